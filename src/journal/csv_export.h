#pragma once

// The log and the order sheet as CSV that a spreadsheet opens directly: under a Russian
// interface `;` between fields, a decimal comma and a UTF-8 byte-order mark, otherwise `,` and
// a point. The log's file reads back with the import.

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "demand/screen_log.h"
#include "values/journal_types.h"
#include "journal/order_sheet.h"

namespace kiosk::journal {

struct CsvStyle {
    char separator = ',';
    char decimal = '.';
    bool byteOrderMark = false;
    bool russian = false;  // headings and days in Russian (dd.mm.yyyy)
};
// The style of the interface's language.
CsvStyle InterfaceCsvStyle();

// The log's rows from `from` to `to` (ISO days, both included; none: no bound), one per day and
// newspaper in day and Id order, with a header row; a column of sell-out times where any row
// has one. Rows the log cannot use (no day, no Id) are left out. `written`, when given, gets
// the number of rows after the header.
std::string LogCsv(const std::vector<demand::LogRow>& rows,
                   const std::vector<values::JournalPaper>& papers,
                   const std::optional<std::string>& from, const std::optional<std::string>& to,
                   const CsvStyle& style, std::size_t* written = nullptr);

// The sheet's lines: number, newspaper, the issue of a weekly or monthly, order, and the
// expected profit, per day for a daily and per issue for a weekly or monthly, in two columns.
std::string OrderCsv(const OrderSheet& sheet, const CsvStyle& style);

}  // namespace kiosk::journal
