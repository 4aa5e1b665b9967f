/*
 * Shows the calendar and saves each edit through one path: a handler builds a write, Change runs
 * it in the background, and once it succeeds Load reads everything again and refills the widgets.
 * The widgets and issueDates_ are thus a copy of what was read last, not the place where changes
 * are made. Days off are saved as a whole list, which the handlers build from the list widget,
 * while issue dates are saved one by one or as an imported set. Widgets are touched on the
 * window's thread only; the jobs work on values captured beforehand.
 */
#include "journal/calendar_tab.h"

#include <QComboBox>
#include <QDate>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <set>

#include "data/sales_journal.h"
#include "demand/issue_calendar.h"
#include "demand/public_holidays.h"
#include "demand/sales_day.h"
#include "journal/background.h"
#include "journal/holidays_dialog.h"
#include "journal/prompts.h"
#include "odbc/connection.h"
#include "ui_calendar_tab.h"

namespace kiosk::journal {

namespace {

// What one Load brings from the job's thread to the window's, so that the widgets are filled in
// one go after both reads have succeeded.
struct CalendarRead {
    std::vector<values::JournalPaper> papers;
    demand::Calendars calendars;
};

}  // namespace

// Turns "2024-05-09" into "09.05.2024". Text that is not an ISO date gives an empty string, as an
// invalid QDate has no text.
QString CalendarTab::ShownDay(const std::string& iso) {
    return QDate::fromString(QString::fromStdString(iso), Qt::ISODate)
        .toString(QStringLiteral("dd.MM.yyyy"));
}

CalendarTab::CalendarTab(Background& background, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::CalendarTab>()), background_(background) {
    ui_->setupUi(this);
    ui_->newDayOff->setDate(QDate::currentDate());
    ui_->newIssueDate->setDate(QDate::currentDate());
    // Wraps a handler so that its exceptions end in Guarded and do not escape into Qt's event
    // loop. The returned lambda takes no arguments, so it also fits currentIndexChanged, whose
    // index is dropped.
    const auto guarded = [this](void (CalendarTab::*handler)()) {
        return [this, handler] { Guarded(this, [&] { (this->*handler)(); }); };
    };
    connect(ui_->addDayOff, &QPushButton::clicked, this, guarded(&CalendarTab::AddDay));
    connect(ui_->removeDayOff, &QPushButton::clicked, this, guarded(&CalendarTab::RemoveDay));
    connect(ui_->offerHolidays, &QPushButton::clicked, this, guarded(&CalendarTab::OfferHolidays));
    connect(ui_->issueTitle, &QComboBox::currentIndexChanged, this,
            guarded(&CalendarTab::ShowIssueDates));
    connect(ui_->addIssueDate, &QPushButton::clicked, this, guarded(&CalendarTab::AddIssueDate));
    connect(ui_->newIssueNumber, &QLineEdit::returnPressed, this,
            guarded(&CalendarTab::AddIssueDate));
    connect(ui_->removeIssueDate, &QPushButton::clicked, this,
            guarded(&CalendarTab::RemoveIssueDate));
    connect(ui_->importIssueDates, &QPushButton::clicked, this,
            guarded(&CalendarTab::ChooseIssueDatesFile));
    // Sets the issue date controls to their state for the current title, which is disabled while
    // there is none, before the first Load.
    ShowIssueDates();
}

// Defined here, where ui_calendar_tab.h makes Ui::CalendarTab complete; unique_ptr cannot delete
// the type that the header only declares.
CalendarTab::~CalendarTab() = default;

void CalendarTab::Load(const QString& status) {
    background_.Run(tr("Читаю календарь…"), true,
                    [this, status](Connection& connection, const CancelFlag&) -> Background::Then {
                        kiosk::data::SalesJournal journal(connection);
                        CalendarRead read;
                        // Without the papers table the title list stays empty, but the calendars
                        // are still read.
                        if (journal.PapersExist())
                            read.papers = journal.Papers();
                        read.calendars = journal.Calendars();
                        // Everything above runs on the job's thread; the widgets wait for this
                        // closure, which runs on the window's.
                        return [this, read = std::move(read), status] {
                            ui_->daysOff->clear();
                            for (const std::int64_t day : read.calendars.daysOff) {
                                const std::string iso = demand::DayText(day);
                                auto* item = new QListWidgetItem(ShownDay(iso));
                                // The ISO text is kept beside the shown one, since Shown and
                                // RemoveDay collect the days from here.
                                item->setData(Qt::UserRole, QString::fromStdString(iso));
                                ui_->daysOff->addItem(item);
                            }
                            issueDates_.clear();
                            // Titles without dates get no entry; ShowIssueDates shows an empty
                            // table for them.
                            for (const auto& [id, calendar] : read.calendars.titles)
                                if (!calendar.dates.empty())
                                    issueDates_[id] = calendar.dates;
                            {
                                // The title chosen stays chosen while tab2 has it.
                                const QSignalBlocker blocker(ui_->issueTitle);
                                const QVariant chosen = ui_->issueTitle->currentData();
                                ui_->issueTitle->clear();
                                for (const values::JournalPaper& paper : read.papers)
                                    ui_->issueTitle->addItem(QString::fromStdString(paper.name),
                                                             paper.id);
                                // findData gives -1 for a title that is gone, and max turns that
                                // into 0, the first title. In an empty box index 0 selects
                                // nothing.
                                ui_->issueTitle->setCurrentIndex(
                                    std::max(0, ui_->issueTitle->findData(chosen)));
                            }
                            // Called by hand because the blocker above held back the signal that
                            // would have done it.
                            ShowIssueDates();
                            ui_->calendarStatus->setText(status);
                        };
                    });
}

void CalendarTab::Change(const QString& waitingFor, std::function<void(Connection&)> write,
                         const QString& status, std::function<void()> written) {
    // Not cancellable: a write that went on after the wait was left would not be shown.
    background_.Run(waitingFor, false,
                    [this, write = std::move(write), status, written = std::move(written)](
                        Connection& connection, const CancelFlag&) -> Background::Then {
                        // If this throws, the closure below is never returned: `written` is not
                        // called, nothing is read again and Saved is not emitted.
                        write(connection);
                        return [this, status, written] {
                            if (written)
                                written();
                            // Only queues the read, so Saved goes out before the widgets show the
                            // new state.
                            Load(status);
                            emit Saved();
                        };
                    });
}

// Gives the days off as ISO texts in list order; the handlers start from this copy when they build
// the new list.
std::vector<std::string> CalendarTab::Shown() const {
    std::vector<std::string> days;
    for (int i = 0; i < ui_->daysOff->count(); ++i)
        days.push_back(ui_->daysOff->item(i)->data(Qt::UserRole).toString().toStdString());
    return days;
}

void CalendarTab::AddDay() {
    const std::string day = ui_->newDayOff->date().toString(Qt::ISODate).toStdString();
    std::vector<std::string> days = Shown();
    // A day already in the list needs no write, so the click has no effect.
    if (std::find(days.begin(), days.end(), day) != days.end())
        return;
    days.push_back(day);
    Write(std::move(days), tr("Выходной %1 добавлен.").arg(ShownDay(day)));
}

void CalendarTab::RemoveDay() {
    const QListWidgetItem* chosen = ui_->daysOff->currentItem();
    if (!chosen)
        return;
    const std::string day = chosen->data(Qt::UserRole).toString().toStdString();
    std::vector<std::string> days = Shown();
    // Drops every entry equal to the chosen day, then the shortened list replaces the stored one.
    days.erase(std::remove(days.begin(), days.end(), day), days.end());
    Write(std::move(days), tr("Выходной %1 убран.").arg(ShownDay(day)));
}

void CalendarTab::OfferHolidays() {
    const std::vector<std::string> shown = Shown();
    // The year whose holidays are still ahead: the next one once this year's last has passed.
    const int thisYear = QDate::currentDate().year();
    const std::vector<demand::HolidayDay> holidays = demand::PublicHolidays(thisYear);
    // The last entry decides, by a strict comparison. If it were 4 November, this year would still
    // be offered on that day and the next year from 5 November. An empty list keeps this year.
    const int year =
        !holidays.empty() && holidays.back().day < demand::Today() ? thisYear + 1 : thisYear;
    // The days already in the list are handed to the dialog together with the year.
    HolidaysDialog dialog(year, std::set<std::string>(shown.begin(), shown.end()), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::vector<std::string> chosen = dialog.Chosen();
    if (chosen.empty())
        return;
    // The chosen holidays are added to the days shown, because Write replaces the stored list and
    // would lose any day left out.
    std::vector<std::string> days = shown;
    days.insert(days.end(), chosen.begin(), chosen.end());
    Write(std::move(days),
          tr("Выходных добавлено: %1.").arg(static_cast<qulonglong>(chosen.size())));
}

// `days` must be the complete list, not just the change. It is moved into the job, which may start
// only after the handler has returned.
void CalendarTab::Write(std::vector<std::string> days, const QString& status) {
    Change(
        tr("Сохраняю выходные дни…"),
        [days = std::move(days)](Connection& connection) {
            kiosk::data::SalesJournal(connection).SaveDaysOff(days);
        },
        status);
}

}  // namespace kiosk::journal
