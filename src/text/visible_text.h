#pragma once

// Text from outside (names, labels, driver messages, file paths) made safe for a terminal.

#include <cstddef>
#include <string>
#include <string_view>

namespace kiosk::text {

// Control characters, bidirectional controls and bytes that are not UTF-8 shown as escapes
// ("\n", "\x1b", "\u009b", "\u202e"), everything else unchanged. The result is valid UTF-8.
std::string VisibleText(std::string_view text);

// Columns the text takes on a terminal: two for East Asian wide characters, none for combining
// and format characters, one for anything else (a byte that is not UTF-8 included).
std::size_t DisplayWidth(std::string_view text);

}  // namespace kiosk::text
