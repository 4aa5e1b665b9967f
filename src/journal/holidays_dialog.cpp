/*
 * Fills a checkable list with the public holidays of the year in a spin box and hands back the
 * ones newly ticked. A change of year rebuilds the list in ShowYear, a tick runs Review, and both
 * end by asking Chosen whether OK may be pressed. Each row keeps its ISO date under Qt::UserRole,
 * which ties it to daysOff_ without reading the shown text back. Ticks live only in the rows, so
 * changing the year drops them.
 */
#include "journal/holidays_dialog.h"

#include <QDate>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include "demand/public_holidays.h"
#include "demand/sales_day.h"
#include "journal/order_sheet_document.h"
#include "journal/prompts.h"
#include "journal/translate.h"
#include "ui_holidays_dialog.h"

namespace kiosk::journal {

namespace {

QString HolidayName(demand::Holiday holiday) {
    using enum demand::Holiday;
    switch (holiday) {
        case NewYear:
            return Tr("Holiday", "Новогодние каникулы");
        case Christmas:
            return Tr("Holiday", "Рождество Христово");
        case DefenderDay:
            return Tr("Holiday", "День защитника Отечества");
        case WomensDay:
            return Tr("Holiday", "Международный женский день");
        case LabourDay:
            return Tr("Holiday", "Праздник Весны и Труда");
        case VictoryDay:
            return Tr("Holiday", "День Победы");
        case RussiaDay:
            return Tr("Holiday", "День России");
        case UnityDay:
            return Tr("Holiday", "День народного единства");
    }
    return {};
}

}  // namespace

HolidaysDialog::HolidaysDialog(int year, std::set<std::string> daysOff, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::HolidaysDialog>()), daysOff_(std::move(daysOff)) {
    ui_->setupUi(this);
    ui_->buttons->button(QDialogButtonBox::Ok)->setText(tr("Добавить отмеченные"));
    connect(ui_->holidayYear, &QSpinBox::valueChanged, this,
            [this](int chosen) { Guarded(this, [&] { ShowYear(chosen); }); });
    connect(ui_->holidays, &QListWidget::itemChanged, this,
            [this] { Guarded(this, [&] { Review(); }); });
    connect(ui_->buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui_->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    {
        // The first fill comes from the explicit ShowYear below, since valueChanged is not emitted
        // when the spin box already holds this year. Blocking the signal keeps the list from being
        // built twice otherwise. The year is then read back because the spin box limits it to its
        // own range.
        const QSignalBlocker blocker(ui_->holidayYear);
        ui_->holidayYear->setValue(year);
    }
    ShowYear(ui_->holidayYear->value());
}

HolidaysDialog::~HolidaysDialog() = default;

// Works through valueChanged, so setting the year already shown leaves the list and its ticks as
// they are.
void HolidaysDialog::SetYear(int year) {
    ui_->holidayYear->setValue(year);
}

void HolidaysDialog::ShowYear(int year) {
    // Rows join the list before their data, flags and check state are set, and each of those steps
    // would emit itemChanged and run Review on a half-made row. Review runs once at the end
    // instead.
    const QSignalBlocker blocker(ui_->holidays);
    ui_->holidays->clear();
    for (const demand::HolidayDay& holiday : demand::PublicHolidays(year)) {
        const std::string iso = demand::DayText(holiday.day);
        const QDate date = QDate::fromString(QString::fromStdString(iso), Qt::ISODate);
        const bool off = daysOff_.contains(iso);
        QString text = tr("%1, %2 — %3")
                           .arg(date.toString(QStringLiteral("dd.MM.yyyy")),
                                WeekdayName(date.dayOfWeek()), HolidayName(holiday.holiday));
        if (off)
            text += ' ' + tr("(уже выходной)");
        auto* item = new QListWidgetItem(text, ui_->holidays);
        item->setData(Qt::UserRole, QString::fromStdString(iso));
        // Never ticked for the owner: a day already off is shown as such and cannot be unticked.
        item->setFlags(off ? Qt::ItemIsUserCheckable : Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(off ? Qt::Checked : Qt::Unchecked);
    }
    Review();
}

std::vector<std::string> HolidaysDialog::Chosen() const {
    std::vector<std::string> chosen;
    for (int i = 0; i < ui_->holidays->count(); ++i) {
        const QListWidgetItem* item = ui_->holidays->item(i);
        const std::string day = item->data(Qt::UserRole).toString().toStdString();
        // Days already off are ticked too, so the check state alone would return them as new.
        if (item->checkState() == Qt::Checked && !daysOff_.contains(day))
            chosen.push_back(day);
    }
    return chosen;
}

void HolidaysDialog::Review() {
    ui_->buttons->button(QDialogButtonBox::Ok)->setEnabled(!Chosen().empty());
}

}  // namespace kiosk::journal
