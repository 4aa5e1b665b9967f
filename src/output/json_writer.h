#pragma once

// A record as a JSON object on one line, or on more where a column asks for a line break
// (the continuation lines are indented by three, to sit under an object of a top-level array).

#include <string>
#include <string_view>
#include <vector>

#include "output/columns.h"
#include "output/escape.h"

namespace kiosk::output {

// lead: members put before the columns' own, each with its comma ("\"kiosk\": \"north\", ").
template <typename Record>
std::string JsonObject(Columns<Record> columns, const Record& record, bool details,
                       std::string_view lead = {}) {
    std::string out = "{";
    out += lead;
    bool first = true;
    for (const Column<Record>& column : columns) {
        if (column.json.empty() || !Shown(column, details))
            continue;
        if (!first)
            out += column.jsonLineBreak ? ",\n   " : ", ";
        first = false;
        out += JsonString(column.json);
        out += ": ";
        out += JsonCell(column.value(record));
    }
    return out + "}";
}

// Each record as an object, for a Cell::Array.
template <typename Record, typename Records>
std::vector<std::string> JsonObjects(Columns<Record> columns, const Records& records,
                                     bool details = false) {
    std::vector<std::string> objects;
    for (const Record& record : records)
        objects.push_back(JsonObject(columns, record, details));
    return objects;
}

}  // namespace kiosk::output
