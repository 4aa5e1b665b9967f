#pragma once

// A report's columns, each declared once: the text table, CSV and JSON writers iterate the same
// list, so a column's place, name and value cannot disagree between the formats.

#include <span>
#include <string_view>

#include "output/cell.h"

namespace kiosk::output {

enum class Align { Left, Right };

template <typename Record>
struct Column {
    // The text table's heading, marked with QT_TRANSLATE_NOOP in the writer's context;
    // nullptr: not in text.
    const char* header = nullptr;
    std::string_view csv{};   // the CSV header's name; empty: not in CSV
    std::string_view json{};  // the JSON key; empty: not in JSON
    Align align = Align::Right;
    Cell (*value)(const Record&) = nullptr;
    // What text shows instead of the value, where it says more (a mark, a status in words).
    Cell (*textValue)(const Record&) = nullptr;
    std::string_view absent = "-";  // text's placeholder for an absent value
    bool jsonLineBreak = false;     // JSON starts a new line before this key
    bool detailsOnly = false;       // only when the details are asked for
};

template <typename Record>
using Columns = std::span<const Column<Record>>;

template <typename Record>
bool Shown(const Column<Record>& column, bool details) {
    return details || !column.detailsOnly;
}

}  // namespace kiosk::output
