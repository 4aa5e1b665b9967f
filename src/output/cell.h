#pragma once

// One value of a report's record before a format writes it. Each format has its own way of
// showing what is absent, a text or a yes/no; a record's columns only say what the value is.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kiosk::output {

struct Cell {
    enum class Kind {
        Absent,      // text: the column's placeholder, CSV: empty, JSON: null
        Whole,       // an integer
        Number,      // a double, as a decimal; JSON writes null for one that is not finite
        Hundredths,  // two decimal places ("15.00")
        Text,        // escaped for the terminal, guarded and quoted for CSV, a JSON string
        Flag,        // CSV: 1 or 0, JSON: true or false
        JsonArray,   // JSON only: objects already written, inline or one per line
    };
    Kind kind = Kind::Absent;
    std::int64_t whole = 0;  // Whole, Hundredths; Flag: 0 or 1
    double number = 0;
    std::string text{};
    std::vector<std::string> objects{};  // JsonArray
    bool onePerLine = false;             // JsonArray

    static Cell Absent() { return {}; }
    static Cell Whole(std::int64_t value) { return {.kind = Kind::Whole, .whole = value}; }
    static Cell Number(double value) { return {.kind = Kind::Number, .number = value}; }
    static Cell Hundredths(std::int64_t value) {
        return {.kind = Kind::Hundredths, .whole = value};
    }
    static Cell Text(std::string value) { return {.kind = Kind::Text, .text = std::move(value)}; }
    static Cell Flag(bool value) { return {.kind = Kind::Flag, .whole = value ? 1 : 0}; }
    static Cell Array(std::vector<std::string> objects, bool onePerLine) {
        return {.kind = Kind::JsonArray, .objects = std::move(objects), .onePerLine = onePerLine};
    }
};

// The cell as each format shows it. absent: what a text table shows for an absent value.
std::string TextCell(const Cell& cell, std::string_view absent);
std::string CsvCell(const Cell& cell);
std::string JsonCell(const Cell& cell);

// Shortest text without an exponent that reads back as the same double ("4", "2.5", "0.0001",
// "900000000").
std::string FormatNumber(double value);

}  // namespace kiosk::output
