/*
 * Trims and lower-cases by fixed character tests; the trims copy nothing, so their result points
 * into the caller's bytes and must not outlive them.
 */
#include "text/ascii.h"

namespace kiosk::ascii {

std::string_view Trim(std::string_view s) noexcept {
    // Emptiness is tested first, since front() on an empty view is undefined.
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string_view TrimSpace(std::string_view s) noexcept {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace kiosk::ascii
