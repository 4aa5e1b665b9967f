/*
 * Builds keys for comparing names and headings, working on the UTF-8 bytes directly instead of
 * decoding characters. FoldLookAlikes first swaps Latin letters for the Cyrillic ones they
 * resemble, then hands the result to Fold with blanks kept, so both share one lower-casing.
 * Neither keeps state between calls, and letters outside the handled ranges pass through
 * unchanged.
 */
#include "values/fold.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace kiosk::values {

std::string Fold(std::string_view utf8, bool dropSpaces) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
        if (dropSpaces && (b == ' ' || b == '\t'))
            continue;
        if (dropSpaces && b == 0xC2 && next == 0xA0) {  // no-break space
            ++i;
            continue;
        }
        if (b >= 'A' && b <= 'Z') {
            out += static_cast<char>(b - 'A' + 'a');
        } else if (b == 0xD0 && next >= 0x90 && next <= 0x9F) {  // А..П
            // The small letters а to п stay under the lead byte D0, so only the second byte moves:
            // П, D0 9F, becomes D0 BF.
            out += '\xD0';
            out += static_cast<char>(next + 0x20);
            ++i;
        } else if (b == 0xD0 && next >= 0xA0 && next <= 0xAF) {  // Р..Я
            // The small letters р to я lie under D1, so the lead byte changes too: Р, D0 A0,
            // becomes D1 80.
            out += '\xD1';
            out += static_cast<char>(next - 0x20);
            ++i;
        } else if ((b == 0xD0 && next == 0x81) || (b == 0xD1 && next == 0x91)) {  // Ё, ё as е
            out += "\xD0\xB5";
            ++i;
        } else {
            out += static_cast<char>(b);
        }
    }
    return out;
}

std::string FoldLookAlikes(std::string_view utf8) {
    // Latin letter: the UTF-8 of the Cyrillic one it looks like.
    static constexpr std::pair<char, const char*> kLookAlikes[] = {
        {'a', "\xD0\xB0"}, {'e', "\xD0\xB5"}, {'o', "\xD0\xBE"}, {'p', "\xD1\x80"},
        {'c', "\xD1\x81"}, {'x', "\xD1\x85"}, {'y', "\xD1\x83"}, {'A', "\xD0\x90"},
        {'B', "\xD0\x92"}, {'E', "\xD0\x95"}, {'K', "\xD0\x9A"}, {'M', "\xD0\x9C"},
        {'H', "\xD0\x9D"}, {'O', "\xD0\x9E"}, {'P', "\xD0\xA0"}, {'C', "\xD0\xA1"},
        {'T', "\xD0\xA2"}, {'X', "\xD0\xA5"}, {'Y', "\xD0\xA3"}};
    std::string seen;
    seen.reserve(utf8.size() * 2);
    for (const char c : utf8) {
        const auto* it = std::find_if(std::begin(kLookAlikes), std::end(kLookAlikes),
                                      [c](const auto& pair) { return pair.first == c; });
        if (it != std::end(kLookAlikes))
            seen += it->second;
        else
            seen += c;
    }
    // Folding must come after the swap: H has a look-alike but h has none, so lower-casing first
    // would lose the match.
    return Fold(seen, false);
}

}  // namespace kiosk::values
