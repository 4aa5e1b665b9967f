#pragma once

// Names and headings compared without letter case (Latin and Cyrillic, Ё as Е). Pure.

#include <string>
#include <string_view>

namespace kiosk::journal {

// The UTF-8 text in lower case; without blanks (also no-break spaces) when dropSpaces.
std::string Fold(std::string_view utf8, bool dropSpaces);

}  // namespace kiosk::journal
