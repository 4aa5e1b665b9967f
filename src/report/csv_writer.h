#pragma once

// Records as CSV: a header of the columns' names, then a record per line, CRLF between them
// as RFC 4180 asks.

#include <ostream>
#include <string_view>

#include "report/columns.h"

namespace kiosk::report {

inline constexpr std::string_view kCsvEol = "\r\n";

// lead: fields put before the columns' own, each with its comma ("kiosk," or "north,").
template <typename Record>
void WriteCsvHeader(std::ostream& out, Columns<Record> columns, bool details,
                    std::string_view lead = {}) {
    out << lead;
    bool first = true;
    for (const Column<Record>& column : columns) {
        if (column.csv.empty() || !Shown(column, details))
            continue;
        out << (first ? "" : ",") << column.csv;
        first = false;
    }
    out << kCsvEol;
}

template <typename Record>
void WriteCsvRecord(std::ostream& out, Columns<Record> columns, const Record& record, bool details,
                    std::string_view lead = {}) {
    out << lead;
    bool first = true;
    for (const Column<Record>& column : columns) {
        if (column.csv.empty() || !Shown(column, details))
            continue;
        out << (first ? "" : ",") << CsvCell(column.value(record));
        first = false;
    }
    out << kCsvEol;
}

}  // namespace kiosk::report
