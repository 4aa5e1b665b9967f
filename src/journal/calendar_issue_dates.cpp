// The calendar tab's issue dates: a title's dates as a distributor publishes them, added and
// removed one at a time or read from the distributor's CSV file.

#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "data/sales_journal.h"
#include "demand/sales_day.h"
#include "import/issue_dates_import.h"
#include "journal/background.h"
#include "journal/calendar_tab.h"
#include "journal/error_text.h"
#include "journal/file_dialogs.h"
#include "journal/import_file.h"
#include "journal/issue_dates_dialog.h"
#include "journal/prompts.h"
#include "odbc/connection.h"
#include "ui_calendar_tab.h"
#include "values/journal_values.h"

namespace kiosk::journal {

// With no current item the combo box returns an invalid QVariant, which becomes nullopt here.
// Callers must test for it, since a plain toInt would turn it into 0 and pass for an id.
std::optional<std::int32_t> CalendarTab::ChosenTitle() const {
    const QVariant id = ui_->issueTitle->currentData();
    if (!id.isValid())
        return std::nullopt;
    return id.toInt();
}

// Fills the table from issueDates_, the copy Load keeps, without going to the database. It
// therefore has to be called again whenever the copy or the chosen title changes.
void CalendarTab::ShowIssueDates() {
    const std::optional<std::int32_t> id = ChosenTitle();
    QTableWidget* table = ui_->issueDates;
    table->setRowCount(0);
    if (id) {
        // Looked up with find, since operator[] would add an empty entry for a title that has no
        // dates.
        const auto dates = issueDates_.find(*id);
        if (dates != issueDates_.end()) {
            // The map is ordered by day number, so the rows come out from the earliest date to the
            // latest.
            for (const auto& [day, number] : dates->second) {
                const int row = table->rowCount();
                table->insertRow(row);
                const std::string iso = demand::DayText(day);
                auto* date = new QTableWidgetItem(ShownDay(iso));
                // The ISO text travels with the cell because RemoveIssueDate needs the day in that
                // form, not the dd.MM.yyyy shown.
                date->setData(Qt::UserRole, QString::fromStdString(iso));
                table->setItem(row, 0, date);
                table->setItem(row, 1,
                               new QTableWidgetItem(QString::fromStdString(number.value_or(""))));
            }
        }
    }
    // Without a title there is nothing to attach a date to, so the table, the entry fields and
    // both buttons are disabled together.
    for (QWidget* needsTitle :
         std::initializer_list<QWidget*>{ui_->issueDates, ui_->newIssueDate, ui_->newIssueNumber,
                                         ui_->addIssueDate, ui_->removeIssueDate})
        needsTitle->setEnabled(id.has_value());
}

void CalendarTab::AddIssueDate() {
    const std::optional<std::int32_t> id = ChosenTitle();
    if (!id)
        return;
    const std::string day = ui_->newIssueDate->date().toString(Qt::ISODate).toStdString();
    const std::string typed = ui_->newIssueNumber->text().toStdString();
    // Checked here to be said in the owner's words; the write checks it again.
    const values::IssueNumberCheck number = values::CheckIssueNumber(typed);
    if (number.problem != values::ValueProblem::None) {
        ShowError(this, IssueNumberProblemText(number.problem));
        return;
    }
    // The write runs later on another thread, so it gets copies of the id, day and number and
    // reads no widgets. The number field is cleared only after the write has succeeded; on an
    // error the typed text stays.
    Change(
        tr("Сохраняю дату выпуска…"),
        [id = *id, day, typed](Connection& connection) {
            kiosk::data::SalesJournal(connection).SaveIssueDate(id, day, typed);
        },
        tr("Выпуск %1 записан: %2.")
            .arg(number.value
                     ? tr("%1, № %2").arg(ShownDay(day), QString::fromStdString(*number.value))
                     : ShownDay(day),
                 ui_->issueTitle->currentText()),
        [this] { ui_->newIssueNumber->clear(); });
}

void CalendarTab::RemoveIssueDate() {
    const std::optional<std::int32_t> id = ChosenTitle();
    // With no row selected currentRow is -1 and item returns null, which the next check catches.
    const QTableWidgetItem* chosen = ui_->issueDates->item(ui_->issueDates->currentRow(), 0);
    if (!id || !chosen)
        return;
    const std::string day = chosen->data(Qt::UserRole).toString().toStdString();
    Change(
        tr("Убираю дату выпуска…"),
        [id = *id, day](Connection& connection) {
            kiosk::data::SalesJournal(connection).RemoveIssueDate(id, day);
        },
        tr("Выпуск %1 убран: %2.").arg(ShownDay(day), ui_->issueTitle->currentText()));
}

void CalendarTab::ChooseIssueDatesFile() {
    const QString path = ChooseFileToOpen(this, tr("Импорт дат выпусков"),
                                          tr("Таблицы CSV (*.csv *.txt);;Все файлы (*)"));
    // An empty path means the file dialog was dismissed.
    if (!path.isEmpty())
        ImportIssueDates(path);
}

void CalendarTab::ImportIssueDates(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    // This step only reads, so it may be cancelled; nothing is written before the preview is
    // accepted.
    background_.Run(
        tr("Читаю даты выпусков…"), true,
        [this, path, name](Connection& connection, const CancelFlag&) -> Background::Then {
            // Read on the job's thread, so a slow disk does not hold up the window; an exception
            // here reaches the window as the job's error.
            const std::string bytes = ReadImportFile(path);
            kiosk::data::SalesJournal journal(connection);
            import::ParsedIssueDates parsed = import::ParseIssueDatesCsv(
                bytes,
                journal.PapersExist() ? journal.Papers() : std::vector<values::JournalPaper>{});
            // The parsed rows are moved into the closure, since the job's locals are gone by the
            // time the window's thread runs it.
            return [this, parsed = std::move(parsed), name] {
                // Once the wait has ended, so that the window under the preview takes input.
                QTimer::singleShot(0, this, [this, parsed, name] {
                    Guarded(this, [&] { ReviewIssueDates(parsed, name); });
                });
            };
        });
}

void CalendarTab::ReviewIssueDates(const import::ParsedIssueDates& parsed,
                                   const QString& fileName) {
    IssueDatesDialog preview(parsed, fileName, this);
    // Accepting the preview is not enough: a file the dialog does not call writable stops here
    // too.
    if (preview.exec() != QDialog::Accepted || !preview.Writable())
        return;
    // `parsed` is captured by value because Change returns before the job runs, and the caller's
    // object may be gone by then. The count in the status is taken from the parsed rows, before
    // the write, and is shown only if the write succeeds.
    Change(
        tr("Записываю даты выпусков…"),
        [parsed](Connection& connection) {
            kiosk::data::SalesJournal(connection).ImportIssueDates(parsed);
        },
        tr("Записано выпусков: %1.").arg(static_cast<qulonglong>(parsed.rows.size())));
}

}  // namespace kiosk::journal
