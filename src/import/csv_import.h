#pragma once

// A spreadsheet's CSV of daily sales read into log rows. Pure: no ODBC, no Qt.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "import/journal_types.h"

namespace kiosk::journal {

// One data row of the file: the day, the newspaper's Id and both counts.
struct ImportRow {
    int line = 0;      // 1-based line of the file the row came from
    std::string date;  // "YYYY-MM-DD"
    std::int32_t id = 0;
    std::string name;  // the newspaper's, as tab2 holds it
    std::int32_t delivered = 0, sold = 0;
};

// What is wrong with a line of the file, or with a row already in the log. The data layer
// gives only the kind and its values (`args`, in the order each kind lists); the journal words
// them in the owner's language.
enum class ImportProblemKind {
    EmptyFile,
    NoRows,       // a header and nothing under it
    NotUtf8,      // the line has bytes that are not UTF-8, in a file that otherwise is
    ColumnTwice,  // the heading
    NoDateColumn,
    NoNewspaperColumn,
    NoDeliveredColumn,
    NoSoldColumn,  // neither sold nor returned
    QuoteNotClosed,
    MoreFields,        // how many fields the header names
    BadDate,           // the field
    UnknownNewspaper,  // the field
    SharedName,        // the field, the Ids of the newspapers that have that name
    BadDelivered,      // the field
    BadSold,           // the field
    BadReturned,       // the field
    NoSoldNorReturned,
    CountsDisagree,  // sold, returned, delivered
    ReturnedAbove,   // returned, delivered
    SoldAbove,       // sold, delivered
    TwiceInFile,     // the newspaper, the day (YYYY-MM-DD), the first line
    InTheLog,        // the newspaper, the day (YYYY-MM-DD)
};

// A problem of the file (line 0, 1 or the header's line for the file as a whole), or of a row
// already in the log.
struct ImportProblem {
    int line = 0;
    ImportProblemKind kind = ImportProblemKind::EmptyFile;
    std::vector<std::string> args;
    bool operator==(const ImportProblem&) const = default;
};

struct ParsedImport {
    std::vector<ImportRow> rows;  // only meaningful when problems is empty
    std::vector<ImportProblem> problems;
};

// Reads the file's bytes: UTF-8 with or without BOM or CP1251, CRLF or LF, ';' or ',' between
// fields (whichever the header line uses), fields optionally in double quotes. The header names
// the columns, matched without case and spaces: Дата/Date, Газета/Newspaper (a name as
// PaperNames matches it in tab2.Gaz, or an Id when no newspaper has that name),
// Привезли/Поставлено/Delivered, Продано/Sold, Возврат/Returned (sold, returned or both when
// they agree). Dates dd.mm.yyyy or YYYY-MM-DD. Every problem comes with its line, in the
// file's order; a file with no rows under its header is a problem too.
ParsedImport ParseSalesCsv(std::string_view bytes, const std::vector<JournalPaper>& papers);

}  // namespace kiosk::journal
