/*
 * Measures text in terminal columns by decoding one code point at a time and looking each up in
 * range tables by binary search, so those must stay sorted and free of overlaps.
 */
#include <algorithm>
#include <span>
#include <string_view>

#include "text/text.h"
#include "text/visible_text.h"

namespace kiosk::text {

namespace {

struct Range {
    char32_t first, last;
};

#include "text/display_width_table.inc"

bool In(std::span<const Range> ranges, char32_t c) {
    const auto it =
        std::upper_bound(ranges.begin(), ranges.end(), c,
                         [](char32_t value, const Range& r) { return value < r.first; });
    // The candidate is the last range starting at or before c; with none, std::prev would step
    // before the table.
    return it != ranges.begin() && c <= std::prev(it)->last;
}

}  // namespace

std::size_t DisplayWidth(std::string_view text) {
    std::size_t width = 0;
    while (!text.empty()) {
        char32_t c = 0;
        const std::size_t length = Utf8Sequence(text, c);
        if (length == 0) {
            ++width;
            text.remove_prefix(1);
            continue;
        }
        if (c < 0x80)
            ++width;
        else if (!In(kZeroWidth, c))
            width += In(kDoubleWidth, c) ? 2 : 1;
        text.remove_prefix(length);
    }
    return width;
}

}  // namespace kiosk::text
