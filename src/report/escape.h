#pragma once

// Making text safe for where it goes: a CSV field, a JSON string, a terminal, a spreadsheet.

#include <string>
#include <string_view>

namespace kiosk::report {

// A CSV field, quoted when it holds a comma, quote, CR or LF (RFC 4180).
std::string CsvField(std::string_view text);
// A JSON string literal with its quotes.
std::string JsonString(std::string_view text);
// Text from the database made safe for a terminal: control characters and bytes that are not
// UTF-8 shown as escapes ("\n", "\x1b", "\u009b"), everything else unchanged.
std::string VisibleText(std::string_view text);
// A text that a spreadsheet would run as a formula ("=", "+", "-", "@", tab or CR first)
// gets a leading single quote; any other text is returned unchanged.
std::string GuardFormula(std::string_view text);

}  // namespace kiosk::report
