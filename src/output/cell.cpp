/*
 * Turns one Cell into the characters that a text table, CSV or JSON shows for it. TextCell,
 * CsvCell and JsonCell each handle the kinds their format writes in its own way and hand the
 * others to Plain, so plain numbers have the same digits in all three. The functions keep no state
 * and leave the cell unchanged.
 */
#include "output/cell.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "output/escape.h"
#include "text/decimal.h"

namespace kiosk::output {

std::string FormatNumber(double value) {
    // Fixed notation: a spreadsheet or a reader takes "1e-04" for a text or misreads it. The
    // longest, the smallest subnormal, takes 327 characters.
    char buffer[400];
    // With no precision given, to_chars picks the fewest digits that read back as the same double.
    // It writes no terminating null, so the string is built from the two pointers.
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

namespace {

// What the three formats write alike.
std::string Plain(const Cell& cell) {
    switch (cell.kind) {
        case Cell::Kind::Whole:
            return std::to_string(cell.whole);
        case Cell::Kind::Number:
            return FormatNumber(cell.number);
        case Cell::Kind::Hundredths:
            return decimal::FormatHundredths(cell.whole);
        // Of the kinds the callers pass on, only JsonArray gets here, from TextCell or CsvCell.
        // Cell::Array leaves text empty, so such a cell is blank.
        default:
            return cell.text;
    }
}

}  // namespace

std::string TextCell(const Cell& cell, std::string_view absent) {
    switch (cell.kind) {
        case Cell::Kind::Absent:
            return std::string(absent);
        case Cell::Kind::Text:
            return VisibleText(cell.text);
        case Cell::Kind::Flag:
            return std::to_string(cell.whole);
        default:
            return Plain(cell);
    }
}

std::string CsvCell(const Cell& cell) {
    switch (cell.kind) {
        case Cell::Kind::Absent:
            return {};
        case Cell::Kind::Text:
            // The guard must come first: once "=1,2" is quoted it starts with a double quote, and
            // GuardFormula would no longer see the "=".
            return CsvField(GuardFormula(cell.text));
        case Cell::Kind::Flag:
            return std::to_string(cell.whole);
        default:
            return Plain(cell);
    }
}

std::string JsonCell(const Cell& cell) {
    switch (cell.kind) {
        case Cell::Kind::Absent:
            return "null";
        case Cell::Kind::Number:
            // to_chars writes "inf" or "nan" for such values, and JSON has no literal for either.
            return std::isfinite(cell.number) ? Plain(cell) : std::string("null");
        case Cell::Kind::Text:
            return JsonString(cell.text);
        case Cell::Kind::Flag:
            return cell.whole ? "true" : "false";
        case Cell::Kind::JsonArray: {
            // One per line sits inside an object whose own lines are indented by three.
            const char* first = cell.onePerLine ? "\n    " : "";
            const char* next = cell.onePerLine ? ",\n    " : ", ";
            std::string out = "[";
            // Only the first object takes first, the later ones next: two objects a and b inline
            // give "[a, b]", and an empty list gives "[]".
            for (std::size_t k = 0; k < cell.objects.size(); ++k)
                out += (k ? next : first) + cell.objects[k];
            return out + "]";
        }
        default:
            return Plain(cell);
    }
}

}  // namespace kiosk::output
