#pragma once

// The ASCII rules that text from files, connection strings and drivers is read by: what a blank
// is, trimming, letter case. Bytes outside ASCII pass through untouched, so UTF-8 stays valid
// and no locale can fold a Cyrillic byte.

#include <string>
#include <string_view>

namespace kiosk::ascii {

// A space or a tab.
constexpr bool IsBlank(char c) noexcept {
    return c == ' ' || c == '\t';
}

// A blank, CR or LF.
constexpr bool IsSpace(char c) noexcept {
    return IsBlank(c) || c == '\r' || c == '\n';
}

// s without leading and trailing blanks; empty when it is all blanks.
std::string_view Trim(std::string_view s) noexcept;
// s without leading and trailing blanks, CRs and LFs (a value typed or pasted).
std::string_view TrimSpace(std::string_view s) noexcept;

// s with A-Z as a-z.
std::string Lower(std::string_view s);

}  // namespace kiosk::ascii
