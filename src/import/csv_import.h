#pragma once

// A spreadsheet's CSV of daily sales read into log rows. Pure: no ODBC, no Qt.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "demand/day_profile.h"
#include "demand/issues.h"
#include "demand/sales_day.h"
#include "demand/screen_log.h"
#include "values/journal_types.h"

namespace kiosk::import {

// One data row of the file: the day, the newspaper's Id and both counts.
struct ImportRow {
    int line = 0;      // 1-based line of the file the row came from
    std::string date;  // "YYYY-MM-DD"
    std::int32_t id = 0;
    std::string name;  // the newspaper's, as tab2 holds it
    std::int32_t delivered = 0, sold = 0;
    std::optional<demand::Clock> soldOutAt = std::nullopt;  // on a day that sold out: when
};

// What is wrong with a line of the file, or with a row already in the log. The data layer
// gives only the kind and its values (`args`, in the order each kind lists); the journal words
// them in the owner's language.
enum class ImportProblemKind {
    EmptyFile,
    Utf16,              // the file is UTF-16: save it as UTF-8 or Windows-1251
    CrLineEnds,         // lines ended by CR alone
    NoRows,             // a header and nothing under it
    NotUtf8,            // the line has bytes that are not UTF-8, in a file that otherwise is
    ColumnTwice,        // the heading
    NoDateColumn,       // the headings that name it ("Дата / Date")
    NoNewspaperColumn,  // the headings
    NoDeliveredColumn,  // the headings
    NoSoldColumn,       // neither sold nor returned: the headings of sold, those of returned
    ColumnBeyondHeader, // a column chosen by number (1-based), how many the header has
    ColumnChosenTwice,  // the column's number (1-based)
    QuoteNotClosed,
    MoreFields,        // how many fields the header names
    BadDate,           // the field
    DayAfterTomorrow,  // the field, the latest day a sale can have (YYYY-MM-DD): tomorrow
    UnknownNewspaper,  // the field
    SharedName,        // the field, the Ids of the newspapers that have that name
    BadDelivered,      // the field
    BadSold,           // the field
    BadReturned,       // the field
    NoSoldNorReturned,
    CountsDisagree,  // sold, returned, delivered
    ReturnedAbove,   // returned, delivered
    SoldAbove,       // sold, delivered
    IssueOversold,   // sold over the issue's days so far, its delivery, its day (YYYY-MM-DD)
    NoIssueOnSale,   // sold with nothing delivered and no issue on sale
    ReturnedNoIssueOnSale,  // returned with nothing delivered and no issue on sale
    CopiesOnHand,    // the newspaper: its deliveries are the copies on hand each morning
    BadSoldOutAt,    // the field: not a time HH:MM
    SoldOutAtOutsideHours,  // the field, opening and closing (HH:MM)
    SoldOutAtNotSoldOut,    // the field, sold, delivered
    // The field, sold, the copies of the issue on sale left before the day, its day (YYYY-MM-DD):
    // a day with nothing delivered that did not sell what was left.
    SoldOutAtIssueLeft,
    // Returned, the issue's day, its last day on sale (YYYY-MM-DD): returns on a day of an
    // issue's sales before its end.
    ReturnsAmidIssue,
    TwiceInFile,     // the newspaper, the day (YYYY-MM-DD), the first line
    InTheLog,        // the newspaper, the day (YYYY-MM-DD)
    // A list of newspapers:
    NoNameColumn,        // the headings that name it
    NoPriceColumn,       // the headings of the price missing
    EmptyName,
    NameTooLong,         // the name, how many characters tab2 holds
    NameHasControl,      // the name: a control or text direction character in it
    NameLooksLike,       // the name, the newspaper's it looks like (Latin letters for Cyrillic)
    BadPrice,            // the column's heading as written, the field, the places a price takes
    BadDays,             // the field
    BadOnSaleDays,       // the field
    NameTwiceInFile,     // the name, the first line
    NewspaperExists,     // the name: in tab2 already, and not to be replaced
};

// A problem of the file (line 0, 1 or the header's line for the file as a whole), or of a row
// already in the log.
struct ImportProblem {
    int line = 0;
    ImportProblemKind kind = ImportProblemKind::EmptyFile;
    std::vector<std::string> args;
    bool operator==(const ImportProblem&) const = default;
};

// The problem of a file that no import reads as text (UTF-16, lines ended by CR alone), named
// as such rather than as the columns it seems to lack; nothing for a file that can be read.
std::optional<ImportProblemKind> UnreadableKind(std::string_view bytes);

// The log's rows of the titles a file holds, by Id, each title's ascending by day: plain values
// that the data layer reads.
using LogDays = std::map<std::int32_t, std::vector<demand::TitleDay>>;

// A row of the file whose fields read well, before the checks across a title's rows.
struct CountedRow {
    ImportRow row;  // sold not yet known when only returns were given
    std::int64_t day = 0;
    std::optional<std::int32_t> sold, returned;
    std::string soldOutAtField = {};  // the time as written, with row.soldOutAt
};

struct ParsedImport {
    std::vector<ImportRow> rows;  // only meaningful when problems is empty
    std::vector<ImportProblem> problems;
    // What the checks across each title's rows start from, so that they can be made again beside
    // the log's rows (CheckBesideLog): the rows whose fields read well, and the problems of the
    // lines on their own.
    std::vector<CountedRow> counted;
    std::vector<ImportProblem> lineProblems;
    demand::Calendars calendars;  // and the kiosk's hours, that the rows were checked by
    demand::DayProfile hours = demand::DayProfile();
    LogDays beside;  // the log's rows they were checked beside
};

// The columns of a sales file, in the order --columns and the remembered choices name them.
enum SalesColumn : std::size_t { kDateColumn, kPaperColumn, kDeliveredColumn, kSoldColumn,
                                 kReturnedColumn, kSoldOutAtColumn, kSalesColumns };
inline constexpr std::array<std::string_view, kSalesColumns> kSalesColumnKeys{
    "date", "newspaper", "delivered", "sold", "returned", "sold_out_at"};

// Which field (0-based) holds each column; nothing where the file has none.
using SalesColumns = std::array<std::optional<std::size_t>, kSalesColumns>;

// "date=1,newspaper=2,delivered=3,sold=4" (1-based; returned=N may stand beside or instead of
// sold, sold_out_at=N is the time the last copy went): the columns, or std::invalid_argument saying what is wrong (an unknown or repeated key,
// a number that is not one from 1, a column missing).
SalesColumns ParseSalesColumns(std::string_view text);
// The same form, for remembering a choice.
std::string SalesColumnsText(const SalesColumns& columns);

// The file's header line: its fields as written and the columns their headings name.
struct SalesHeader {
    int line = 0;
    std::vector<std::string> fields;
    SalesColumns recognised;
};
// Nothing when the file has no line that is not blank.
std::optional<SalesHeader> ReadSalesHeader(std::string_view bytes);

// Reads the file's bytes: UTF-8 with or without BOM or CP1251, CRLF or LF, ';' or ',' between
// fields (whichever the header line uses), fields optionally in double quotes. The header names
// the columns, matched without case and spaces (kSalesHeadings): the date, the newspaper (a name
// as PaperNames matches it in tab2.Gaz, or an Id when no newspaper has that name), delivered,
// sold and returned (sold, returned or both when they agree), and optionally the time of a
// sell-out (CheckSoldOutAt: within the kiosk's opening `hours`, on the day a delivery or the
// issue on sale sold out); or `columns` says where each is,
// whatever the headings. Dates dd.mm.yyyy or YYYY-MM-DD, up to the day after `today`. An empty
// delivery is 0: a weekly's or monthly's later days carry its sales alone, and its issues are
// checked as the log counts them (`calendars`: the database's; a title without one has its
// schedule read from the file's rows); returns written on a day with nothing delivered end its
// issue (demand::EndsIssue). Every problem comes with its line, in the file's order; a file
// with no rows under its header is a problem too.
ParsedImport ParseSalesCsv(std::string_view bytes, const std::vector<values::JournalPaper>& papers,
                           const std::optional<SalesColumns>& columns = std::nullopt,
                           std::int64_t today = demand::Today(),
                           const demand::Calendars& calendars = {},
                           const demand::DayProfile& hours = demand::DayProfile());

}  // namespace kiosk::import
