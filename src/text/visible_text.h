#pragma once

// Text from outside (names, labels, driver messages, file paths) made safe for a terminal.

#include <cstddef>
#include <string>
#include <string_view>

namespace kiosk::text {

// Control characters, bidirectional controls and bytes that are not UTF-8 shown as escapes
// ("\n", "\x1b", "\u009b", "\u202e"), everything else unchanged. The result is valid UTF-8.
std::string VisibleText(std::string_view text);

// How many characters of a value from outside a message quotes.
inline constexpr std::size_t kQuotedChars = 80;

// A value from outside as a message quotes it: visible (as VisibleText) and, when it has more
// than maxChars characters, only the first maxChars of them; `length` then has how many it had
// (counted by their first bytes), for the message to say so.
struct Quoted {
    std::string text;
    std::size_t length = 0;
    bool cut = false;
};
Quoted QuotedText(std::string_view value, std::size_t maxChars = kQuotedChars);

// Columns the text takes on a terminal: two for East Asian wide characters, none for combining
// and format characters, one for anything else (a byte that is not UTF-8 included).
std::size_t DisplayWidth(std::string_view text);

}  // namespace kiosk::text
