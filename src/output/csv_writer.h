#pragma once

// Records as CSV: a header of the columns' names, then a record per line, CRLF between them
// as RFC 4180 asks.

#include <ostream>
#include <string_view>

#include "output/columns.h"

namespace kiosk::output {

inline constexpr std::string_view kCsvEol = "\r\n";
// With kiosk labels, each record ends in its kiosk's status and, for one not computed, the
// cause: the header's tail and a computed kiosk's.
inline constexpr std::string_view kCsvKioskColumns = ",kiosk_status,kiosk_cause";
inline constexpr std::string_view kCsvKioskOk = ",ok,";

// lead: fields put before the columns' own, each with its comma ("kiosk," or "north,"); tail:
// fields after them, each with its comma before it. field(column) gives each column's own.
template <typename Record, typename Field>
void WriteCsvLine(std::ostream& out, Columns<Record> columns, bool details, std::string_view lead,
                  std::string_view tail, const Field& field) {
    out << lead;
    bool first = true;
    for (const Column<Record>& column : columns) {
        if (column.csv.empty() || !Shown(column, details))
            continue;
        out << (first ? "" : ",") << field(column);
        first = false;
    }
    out << tail << kCsvEol;
}

template <typename Record>
void WriteCsvHeader(std::ostream& out, Columns<Record> columns, bool details,
                    std::string_view lead = {}, std::string_view tail = {}) {
    WriteCsvLine(out, columns, details, lead, tail,
                 [](const Column<Record>& column) { return column.csv; });
}

template <typename Record>
void WriteCsvRecord(std::ostream& out, Columns<Record> columns, const Record& record, bool details,
                    std::string_view lead = {}, std::string_view tail = {}) {
    WriteCsvLine(out, columns, details, lead, tail,
                 [&](const Column<Record>& column) { return CsvCell(column.value(record)); });
}

// A record whose columns' own fields are all empty, between lead and tail.
template <typename Record>
void WriteEmptyCsvRecord(std::ostream& out, Columns<Record> columns, bool details,
                         std::string_view lead, std::string_view tail) {
    WriteCsvLine(out, columns, details, lead, tail,
                 [](const Column<Record>&) { return std::string_view{}; });
}

}  // namespace kiosk::output
