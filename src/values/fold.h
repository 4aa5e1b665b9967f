#pragma once

// Names and headings compared without letter case (Latin and Cyrillic, Ё as Е). Pure.

#include <string>
#include <string_view>

namespace kiosk::values {

// The UTF-8 text in lower case; without blanks (also no-break spaces) when dropSpaces.
std::string Fold(std::string_view utf8, bool dropSpaces);

// The text as it looks rather than as it is spelt: each Latin letter that looks like a
// Cyrillic one (a, e, o, p, c, x, y and the capitals A, B, E, K, M, H, O, P, C, T, X, Y) taken
// as that letter, then folded. Two names with one look are easily taken for one newspaper.
std::string FoldLookAlikes(std::string_view utf8);

}  // namespace kiosk::values
