/*
 * Builds the complete CSV text in memory before SaveFile is called, so an error while reading or
 * formatting happens before the target path is touched.
 */
#include "journal/exports.h"

#include "data/papers_data_set.h"
#include "data/sales_journal.h"
#include "data/sales_log.h"
#include "files/save_file.h"
#include "odbc/connection.h"

namespace kiosk::journal {

std::size_t ExportLogFile(Connection& connection, const QString& path,
                          const std::optional<std::string>& from,
                          const std::optional<std::string>& to, const CsvStyle& style) {
    // Comes first because OpenSalesLog takes papersSet.R2, and the set has to stay alive during
    // that call.
    PapersDataSet papersSet(connection, PapersOrder::ById);
    const std::vector<demand::LogRow> rows =
        OpenSalesLog(connection, papersSet.R2, std::string(kSalesLogTable));
    const std::vector<values::JournalPaper> papers = kiosk::data::SalesJournal(connection).Papers();
    std::size_t written = 0;
    // The bounds are applied while the text is made, not when the log is read; the same call fills
    // in the row count.
    const std::string csv = LogCsv(rows, papers, from, to, style, &written);
    // The view does not copy the text, so csv must outlive the call.
    files::SaveFile(path, QByteArrayView(csv.data(), static_cast<qsizetype>(csv.size())));
    return written;
}

void ExportOrderFile(const OrderSheet& sheet, const QString& path, const CsvStyle& style) {
    const std::string csv = OrderCsv(sheet, style);
    files::SaveFile(path, QByteArrayView(csv.data(), static_cast<qsizetype>(csv.size())));
}

}  // namespace kiosk::journal
