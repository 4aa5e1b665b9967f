/*
 * Shows the order sheet of a date and prints it or saves it as a PDF. Show starts a job that reads
 * and computes the sheet; the function the job returns stores it in order_ and renders it.
 * Viewing, printing and saving build their HTML from order_ with the copy ticked at that moment,
 * so switching copies needs no new computing.
 */
#include "journal/order_tab.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QSignalBlocker>

#include "data/sales_log.h"
#include "demand/sales_day.h"
#include "journal/background.h"
#include "journal/date_field.h"
#include "journal/file_dialogs.h"
#include "journal/prompts.h"
#include "odbc/connection.h"
#include "ui_order_tab.h"

namespace kiosk::journal {

OrderTab::OrderTab(Background& background, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::OrderTab>()), background_(background) {
    ui_->setupUi(this);
    ui_->orderDate->AllowEveryLogDay();
    connect(ui_->orderDate, &QDateEdit::dateChanged, this,
            [this](QDate date) { Guarded(this, [&] { Show(date); }); });
    connect(ui_->ownerCopy, &QCheckBox::toggled, this,
            [this] { Guarded(this, [&] { Render(); }); });
    connect(ui_->printOrder, &QPushButton::clicked, this,
            [this] { Guarded(this, [&] { Print(); }); });
    connect(ui_->saveOrderPdf, &QPushButton::clicked, this,
            [this] { Guarded(this, [&] { ChoosePdf(); }); });
}

OrderTab::~OrderTab() = default;

QDate OrderTab::Date() const {
    return ui_->orderDate->date();
}

void OrderTab::Show(const QDate& date) {
    // When a caller names the date, the field must follow without emitting dateChanged, which
    // would enter Show again and start a second job. When the field itself made the call, the
    // dates already match.
    if (ui_->orderDate->date() != date) {
        const QSignalBlocker blocker(ui_->orderDate);
        ui_->orderDate->setDate(date);
    }
    const demand::CalendarDay day = FromQDate(date);
    background_.Run(tr("Считаю заказ на %1…").arg(date.toString(QStringLiteral("dd.MM.yyyy"))),
                    true,
                    [this, day](Connection& connection, const CancelFlag&) -> Background::Then {
                        // The job leaves the tab alone: the sheet travels inside the returned
                        // function, and only that touches order_ and the view.
                        OrderSheet sheet =
                            ReadOrderSheet(connection, std::string(kSalesLogTable), day);
                        return [this, sheet = std::move(sheet)] {
                            // The captured sheet is const in a lambda that is not mutable, so this
                            // copies it.
                            order_ = sheet;
                            Render();
                        };
                    });
}

void OrderTab::Render() {
    ui_->orderView->setHtml(OrderSheetHtml(order_, Copy()));
}

SheetCopy OrderTab::Copy() const {
    return ui_->ownerCopy->isChecked() ? SheetCopy::Owner : SheetCopy::Distributor;
}

void OrderTab::Print() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    // The dialog puts the user's choices into `printer`, so printing has to come after it.
    if (dialog.exec() == QDialog::Accepted)
        PrintSheetHtml(OrderSheetHtml(order_, Copy()), printer);
}

QString OrderTab::PdfName() const {
    // The owner's copy shows the profits: a name of its own, so that it is not sent by mistake.
    const QString date = QString::fromStdString(order_.date);
    // The date is that of the computed sheet, as in "zakaz-2024-03-09.pdf", not the one in the
    // date field.
    return Copy() == SheetCopy::Owner ? QStringLiteral("zakaz-%1-vladelets.pdf").arg(date)
                                      : QStringLiteral("zakaz-%1.pdf").arg(date);
}

void OrderTab::ChoosePdf() {
    const QString path =
        ChooseFileToSave(this, tr("Сохранить заказ в PDF"), PdfName(), tr("PDF (*.pdf)"));
    if (!path.isEmpty())
        SavePdf(path);
}

void OrderTab::SavePdf(const QString& path) {
    SaveSheetPdf(OrderSheetHtml(order_, Copy()), SheetTitle(order_.date), path);
}

}  // namespace kiosk::journal
