/*
 * Answers From, To and LogChosen straight from the form's widgets, so they can still be read after
 * the dialog closes, as long as it exists.
 */
#include "journal/export_dialog.h"

#include "ui_export_dialog.h"

namespace kiosk::journal {

ExportDialog::ExportDialog(const QDate& day, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::ExportDialog>()) {
    ui_->setupUi(this);
    // For 15 March this proposes 16 February to 15 March; the added day keeps the same date from
    // appearing at both ends.
    ui_->fromDate->setDate(day.addMonths(-1).addDays(1));
    ui_->toDate->setDate(day);
    connect(ui_->buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui_->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

ExportDialog::~ExportDialog() = default;

bool ExportDialog::LogChosen() const {
    return ui_->logChoice->isChecked();
}

QDate ExportDialog::From() const {
    return ui_->fromDate->date();
}

QDate ExportDialog::To() const {
    return ui_->toDate->date();
}

}  // namespace kiosk::journal
