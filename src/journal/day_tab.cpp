/*
 * Shows one day of the journal in an editable table and carries it between the model and the log.
 * The jobs given to Background read or write through a SalesJournal built on the connection they
 * receive, and return a function that updates the model and the status line. The day on screen is
 * the model's AsRead().date, not the date field's value. A newly picked date is therefore put back
 * until MayLeave has dealt with the unsaved edits and Open loads the new day.
 */
#include "journal/day_tab.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <map>

#include "data/sales_journal.h"
#include "demand/day_profile.h"
#include "demand/sales_day.h"
#include "journal/background.h"
#include "journal/date_field.h"
#include "journal/day_model.h"
#include "journal/prompts.h"
#include "journal/translate.h"
#include "odbc/connection.h"
#include "ui_day_tab.h"

namespace kiosk::journal {

namespace {

std::string Iso(const QDate& date) {
    return date.toString(Qt::ISODate).toStdString();
}

// Takes the date as the model keeps it, so "2024-03-05" becomes "05.03.2024"; text that is no ISO
// date gives an empty string.
QString Shown(const std::string& iso) {
    return QDate::fromString(QString::fromStdString(iso), Qt::ISODate)
        .toString(QStringLiteral("dd.MM.yyyy"));
}

// What the day's table shows, read in the background.
struct StoredDay {
    values::JournalDay day;
    std::map<std::int32_t, QString> names;
    std::map<std::int32_t, kiosk::data::DayIssue> issues;
    demand::DayProfile hours;
};

StoredDay ReadStoredDay(kiosk::data::SalesJournal& journal, const std::string& date) {
    // The initializers follow the order of the members and run from left to right; the empty
    // braces hold the place of names, which the loop fills.
    StoredDay read{journal.ReadDay(date), {}, journal.IssuesOnSale(date), journal.KioskHours()};
    for (const values::JournalPaper& paper : journal.Papers())
        read.names[paper.id] = QString::fromStdString(paper.name);
    return read;
}

}  // namespace

DayTab::DayTab(Background& background, QWidget* parent)
    : QWidget(parent),
      ui_(std::make_unique<Ui::DayTab>()),
      background_(background),
      model_(new DayModel(this)) {
    ui_->setupUi(this);
    ui_->dayDate->AllowEveryLogDay();
    // A day's sales are entered up to tomorrow, as the writes take them.
    ui_->dayDate->setMaximumDate(QDate::fromString(
        QString::fromStdString(demand::DayText(demand::LatestSalesDay(demand::Today()))),
        Qt::ISODate));
    ui_->dayTable->setModel(model_);
    QHeaderView* header = ui_->dayTable->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Has to come after the call above, which sets the mode of every section and would undo the
    // stretch, and after setModel, which gives the header its sections.
    header->setSectionResizeMode(DayColumnIndex(DayColumn::Name), QHeaderView::Stretch);

    connect(ui_->dayDate, &QDateEdit::dateChanged, this,
            [this](QDate date) { Guarded(this, [&] { DateChosen(date); }); });
    connect(ui_->saveDay, &QPushButton::clicked, this, [this] { Guarded(this, [&] { Save(); }); });
    connect(ui_->copyYesterday, &QPushButton::clicked, this,
            [this] { Guarded(this, [&] { CopyYesterday(); }); });
    // Only the first row of a changed range is asked for its problem, so a change over several
    // rows reports the top one.
    connect(model_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from) {
        ui_->dayStatus->setText(model_->RowProblem(from.row()));
    });
}

// Defined here because Ui::DayTab is only declared in the header, and unique_ptr needs the
// complete type to delete it.
DayTab::~DayTab() = default;

QDate DayTab::Date() const {
    return ui_->dayDate->date();
}

void DayTab::ShowDate(const QDate& date) {
    // setDate would otherwise emit dateChanged and run DateChosen again, for a date set by the
    // code and not picked by the owner.
    const QSignalBlocker blocker(ui_->dayDate);
    ui_->dayDate->setDate(date);
}

void DayTab::Open(const QDate& date) {
    // The field moves at once, but the model keeps the former day until the function returned by
    // the job runs, so for a while Date() and AsRead().date can differ.
    ShowDate(date);
    const std::string day = Iso(date);
    background_.Run(tr("Читаю день %1…").arg(date.toString(QStringLiteral("dd.MM.yyyy"))), true,
                    [this, day](Connection& connection, const CancelFlag&) -> Background::Then {
                        kiosk::data::SalesJournal journal(connection);
                        StoredDay read = ReadStoredDay(journal, day);
                        return [this, read = std::move(read)] {
                            model_->SetDay(read.day, read.names, read.issues, read.hours);
                            ui_->dayStatus->clear();
                        };
                    });
}

void DayTab::ReadHours() {
    background_.Run(tr("Читаю часы работы киоска…"), true,
                    [this](Connection& connection, const CancelFlag&) -> Background::Then {
                        // Only the hours are read and handed over; the day is not fetched again,
                        // because SetDay would replace the edits.
                        const demand::DayProfile hours =
                            kiosk::data::SalesJournal(connection).KioskHours();
                        return [this, hours] { model_->SetHours(hours); };
                    });
}

void DayTab::DateChosen(const QDate& date) {
    // With the 5th shown and the 6th picked, the field goes back to the 5th and MayLeave asks if
    // there are edits. Open(6th) then moves the field forward again, while Cancel leaves the 5th
    // in both places. Before a day has been read, shown is invalid and the field keeps the picked
    // date.
    const QDate shown =
        QDate::fromString(QString::fromStdString(model_->AsRead().date), Qt::ISODate);
    if (date == shown)
        return;
    // Back to the day shown until the owner has said what becomes of its changes.
    if (shown.isValid())
        ShowDate(shown);
    MayLeave([this, date] { Open(date); });
}

bool DayTab::IsEdited() const {
    return model_->IsEdited();
}

void DayTab::MayLeave(std::function<void()> then) {
    // A value still in an open cell editor is not in the model yet; without this, IsEdited could
    // miss it and the edit would be lost without a question.
    ui_->dayTable->CommitEdit();
    if (!IsEdited()) {
        then();
        return;
    }
    const auto answer = Ask(
        this, {QMessageBox::Question,
               tr("Изменения за %1 не сохранены. Сохранить их?").arg(Shown(model_->AsRead().date)),
               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes});
    // No leaves the edits in the model and relies on `then` to replace them. Yes hands `then` to
    // Save, which runs it only after a successful write, so a cell with a problem also keeps the
    // owner here. Cancel drops it.
    if (answer == QMessageBox::No)
        then();
    else if (answer == QMessageBox::Yes)
        Save(std::move(then));
}

bool DayTab::Save(std::function<void()> then) {
    ui_->dayTable->CommitEdit();
    if (model_->HasProblems()) {
        ui_->dayStatus->setText(model_->FirstProblem());
        ShowError(this, tr("День не сохранён: исправьте отмеченные ячейки."));
        return false;
    }
    // The first attempt does not overwrite; SaveOver calls itself with true only after the owner
    // has agreed to it. The true returned below means the job was handed over, not that the day is
    // stored.
    SaveOver(false, std::move(then));
    return true;
}

void DayTab::SaveOver(bool overwrite, std::function<void()> then) {
    // Both days are copied here, so the job works on its own values and does not reach into the
    // model.
    const values::JournalDay asRead = model_->AsRead();
    const values::JournalDay edited = model_->Edited();
    // Puts the day as read back after the write into the model, so the next save is compared with
    // what is now stored. `then` goes last because it may open another day, which would replace
    // this one.
    const auto saved = [this, then](const StoredDay& read) {
        model_->SetDay(read.day, read.names, read.issues, read.hours);
        ui_->dayStatus->setText(tr("День сохранён."));
        emit Saved();
        if (then)
            then();
    };
    background_.Run(
        tr("Сохраняю день %1…").arg(Shown(asRead.date)), true,
        [asRead, edited, overwrite, saved](Connection& connection,
                                           const CancelFlag& cancel) -> Background::Then {
            kiosk::data::SalesJournal journal(connection);
            journal.SaveDay(asRead, edited, overwrite, [&cancel] { cancel.ThrowIfRaised(); });
            StoredDay read = ReadStoredDay(journal, asRead.date);
            return [saved, read = std::move(read)] { saved(read); };
        },
        [this, asRead, then](std::exception_ptr error) {
            try {
                // Rethrown to sort the failure by type; anything other than the two types caught
                // below leaves this handler as an exception.
                std::rethrow_exception(error);
            } catch (const kiosk::data::ChangedElsewhere&) {
                const auto answer =
                    Ask(this, {QMessageBox::Warning,
                               tr("День %1 изменили в другом месте, пока он был открыт здесь.\n\n"
                                  "Да: записать ваши числа вместо тех.\n"
                                  "Нет: показать то, что записано сейчас.\n"
                                  "Отмена: вернуться к правке.")
                                   .arg(Shown(asRead.date)),
                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                               QMessageBox::Cancel});
                // Yes saves again and still carries `then`. No reloads the stored day and Cancel
                // keeps the edits; both drop `then`, so the step that was waiting for the save
                // does not happen.
                if (answer == QMessageBox::Yes)
                    SaveOver(true, then);
                else if (answer == QMessageBox::No)
                    Open(QDate::fromString(QString::fromStdString(asRead.date), Qt::ISODate));
            } catch (const kiosk::data::InvalidSale& refused) {
                // The log changed around the day (another day's sales of the issue).
                model_->MarkRefusedSale(refused.Id(), refused.Problem(), refused.Why().hours);
                ui_->dayStatus->setText(model_->FirstProblem());
                ShowError(this, tr("День не сохранён: исправьте отмеченные ячейки."));
            }
        });
}

void DayTab::CopyYesterday() {
    // Starts from the day in the model, not the date field, since the copies go into the rows of
    // that day.
    const QDate day = QDate::fromString(QString::fromStdString(model_->AsRead().date), Qt::ISODate);
    if (!day.isValid())
        return;
    const QDate before = day.addDays(-1);
    const std::string iso = Iso(before);
    background_.Run(
        tr("Читаю поставки за %1…").arg(before.toString(QStringLiteral("dd.MM.yyyy"))), true,
        [this, iso, before](Connection& connection, const CancelFlag&) -> Background::Then {
            values::JournalDay yesterday = kiosk::data::SalesJournal(connection).ReadDay(iso);
            return [this, yesterday = std::move(yesterday), before] {
                // Fills the model only; nothing is written to the log until the day is saved.
                const int filled = model_->CopyDeliveries(yesterday);
                ui_->dayStatus->setText(
                    filled == 0 ? tr("За %1 поставок нет, или они уже указаны.")
                                      .arg(before.toString(QStringLiteral("dd.MM.yyyy")))
                                : tr("Поставки за %1 скопированы: газет %2.")
                                      .arg(before.toString(QStringLiteral("dd.MM.yyyy")))
                                      .arg(filled));
                ui_->dayTable->setFocus();
            };
        });
}

}  // namespace kiosk::journal
