#include "journal/calendar_tab.h"

#include <QDate>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "data/sales_journal.h"
#include "journal/background.h"
#include "journal/prompts.h"
#include "odbc/connection.h"
#include "ui_calendar_tab.h"

namespace kiosk::journal {

namespace {

QString DayText(const std::string& iso) {
    return QDate::fromString(QString::fromStdString(iso), Qt::ISODate)
        .toString(QStringLiteral("dd.MM.yyyy"));
}

}  // namespace

CalendarTab::CalendarTab(Background& background, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::CalendarTab>()), background_(background) {
    ui_->setupUi(this);
    ui_->newDayOff->setDate(QDate::currentDate());
    connect(ui_->addDayOff, &QPushButton::clicked, this,
            [this] { Guarded(this, [&] { AddDay(); }); });
    connect(ui_->removeDayOff, &QPushButton::clicked, this,
            [this] { Guarded(this, [&] { RemoveDay(); }); });
}

CalendarTab::~CalendarTab() = default;

void CalendarTab::Load(const QString& status) {
    background_.Run(tr("Читаю выходные дни…"), true,
                    [this, status](Connection& connection, const CancelFlag&) -> Background::Then {
                        std::vector<std::string> days =
                            kiosk::data::SalesJournal(connection).DaysOff();
                        return [this, days = std::move(days), status] {
                            ui_->daysOff->clear();
                            for (const std::string& day : days) {
                                auto* item = new QListWidgetItem(DayText(day));
                                item->setData(Qt::UserRole, QString::fromStdString(day));
                                ui_->daysOff->addItem(item);
                            }
                            ui_->calendarStatus->setText(status);
                        };
                    });
}

std::vector<std::string> CalendarTab::Shown() const {
    std::vector<std::string> days;
    for (int i = 0; i < ui_->daysOff->count(); ++i)
        days.push_back(ui_->daysOff->item(i)->data(Qt::UserRole).toString().toStdString());
    return days;
}

void CalendarTab::AddDay() {
    const std::string day =
        ui_->newDayOff->date().toString(Qt::ISODate).toStdString();
    std::vector<std::string> days = Shown();
    if (std::find(days.begin(), days.end(), day) != days.end())
        return;
    days.push_back(day);
    Write(std::move(days), tr("Выходной %1 добавлен.").arg(DayText(day)));
}

void CalendarTab::RemoveDay() {
    const QListWidgetItem* chosen = ui_->daysOff->currentItem();
    if (!chosen)
        return;
    const std::string day = chosen->data(Qt::UserRole).toString().toStdString();
    std::vector<std::string> days = Shown();
    days.erase(std::remove(days.begin(), days.end(), day), days.end());
    Write(std::move(days), tr("Выходной %1 убран.").arg(DayText(day)));
}

void CalendarTab::Write(std::vector<std::string> days, const QString& status) {
    background_.Run(tr("Сохраняю выходные дни…"), true,
                    [this, days = std::move(days), status](
                        Connection& connection, const CancelFlag&) -> Background::Then {
                        kiosk::data::SalesJournal(connection).SaveDaysOff(days);
                        return [this, status] { Load(status); };
                    });
}

}  // namespace kiosk::journal
