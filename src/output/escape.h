#pragma once

// Making text safe for where it goes: a CSV field, a JSON string, a terminal, a spreadsheet.

#include <string>
#include <string_view>

#include "text/visible_text.h"

namespace kiosk::output {

// A CSV field, quoted when it holds a comma, quote, CR or LF (RFC 4180).
std::string CsvField(std::string_view text);
// A JSON string literal with its quotes.
std::string JsonString(std::string_view text);
// The terminal's escaping is shared with the window's start-up messages.
using text::VisibleText;
// A text that a spreadsheet would run as a formula ("=", "+", "-", "@", tab or CR first)
// gets a leading single quote; any other text is returned unchanged.
std::string GuardFormula(std::string_view text);

}  // namespace kiosk::output
