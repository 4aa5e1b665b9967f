/*
 * Previews issue dates that were parsed beforehand, using the row limit, problem list and value
 * quoting of the sales import's preview. All the work happens in the constructor: it fills the
 * table, the summary and the problems, then settles once whether OK is enabled. The parsed data is
 * not kept, so the dialog does not follow later changes to it.
 */
#include "journal/issue_dates_dialog.h"

#include <QDate>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

#include "journal/import_dialog.h"
#include "ui_issue_dates_dialog.h"

namespace kiosk::journal {

IssueDatesDialog::IssueDatesDialog(const import::ParsedIssueDates& parsed, const QString& fileName,
                                   QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::IssueDatesDialog>()) {
    ui_->setupUi(this);
    connect(ui_->buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui_->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    ui_->buttons->button(QDialogButtonBox::Ok)->setText(tr("Записать"));

    QTableWidget* table = ui_->issueRows;
    table->setRowCount(static_cast<int>(std::min(parsed.rows.size(), kShownLines)));
    for (int row = 0; row < table->rowCount(); ++row) {
        const import::IssueDateRow& r = parsed.rows[static_cast<std::size_t>(row)];
        // The ISO date is turned round for reading: "2024-03-05" shows as "05.03.2024". Text that
        // is no valid date gives an invalid QDate and so an empty cell, as does a missing issue
        // number.
        const QString cells[] = {QString::number(r.line),
                                 QDate::fromString(QString::fromStdString(r.date), Qt::ISODate)
                                     .toString(QStringLiteral("dd.MM.yyyy")),
                                 QString::fromStdString(r.name),
                                 QString::fromStdString(r.number.value_or(""))};
        for (int column = 0; column < 4; ++column)
            table->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    table->resizeColumnsToContents();
    QString summary = tr("%1: выпусков %2.")
                          .arg(QuotedValue(fileName.toStdString()))
                          .arg(static_cast<qulonglong>(parsed.rows.size()));
    if (parsed.rows.size() > kShownLines)
        summary += ' ' + tr("Показаны первые %1.").arg(static_cast<qulonglong>(kShownLines));
    ui_->summary->setText(summary);

    const std::vector<import::ImportProblem>& problems = parsed.problems;
    ListProblems(ui_->problemsList, problems);
    ui_->problemsLabel->setVisible(!problems.empty());
    ui_->problemsList->setVisible(!problems.empty());
    // Kept in a member because Writable() must give the same answer as the OK button after the
    // parsed data is gone.
    writable_ = problems.empty() && !parsed.rows.empty();
    ui_->buttons->button(QDialogButtonBox::Ok)->setEnabled(writable_);
}

IssueDatesDialog::~IssueDatesDialog() = default;

bool IssueDatesDialog::Writable() const {
    return writable_;
}

}  // namespace kiosk::journal
