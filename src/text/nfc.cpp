/*
 * Composes UTF-8 text in three passes over a list of code points: decompose each one fully, sort
 * the marks by combining class, then join pairs again. Different spellings of one character meet
 * in the same decomposed sequence, so they end up composed alike. The lookups are binary searches,
 * so the included tables must stay sorted by the key each search compares. Plain ASCII and
 * malformed text come back unchanged.
 */
#include "text/nfc.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "text/text.h"

namespace kiosk::text {

namespace {

struct Decomposition {
    char32_t composite, first, second;
};
struct CombiningClass {
    char32_t first, last;
    std::uint8_t value;
};
struct Composition {
    char32_t first, second, composite;
};

#include "text/nfc_table.inc"

// Hangul syllables compose and decompose by arithmetic.
constexpr char32_t kSBase = 0xAC00, kLBase = 0x1100, kVBase = 0x1161, kTBase = 0x11A7;
// The 28 trailing choices include having none, so kTBase lies one before the first trailing
// consonant and an index of 0 means no third part.
constexpr char32_t kLCount = 19, kVCount = 21, kTCount = 28;
constexpr char32_t kNCount = kVCount * kTCount, kSCount = kLCount * kNCount;

std::uint8_t ClassOf(char32_t c) {
    const auto it =
        std::upper_bound(std::begin(kCombiningClasses), std::end(kCombiningClasses), c,
                         [](char32_t value, const CombiningClass& r) { return value < r.first; });
    // A code point outside the ranges has class 0, which the passes below treat as a starter.
    if (it == std::begin(kCombiningClasses) || c > std::prev(it)->last)
        return 0;
    return std::prev(it)->value;
}

void Decompose(char32_t c, std::vector<char32_t>& out) {
    if (c >= kSBase && c < kSBase + kSCount) {
        const char32_t s = c - kSBase;
        // For U+D55C, s is 10588: 10588 / 588 = 18 gives U+1112, the remainder 4 / 28 = 0 gives
        // U+1161, and 10588 % 28 = 4 gives U+11AB.
        out.push_back(kLBase + s / kNCount);
        out.push_back(kVBase + (s % kNCount) / kTCount);
        if (s % kTCount != 0)
            out.push_back(kTBase + s % kTCount);
        return;
    }
    const auto it = std::lower_bound(
        std::begin(kDecompositions), std::end(kDecompositions), c,
        [](const Decomposition& d, char32_t value) { return d.composite < value; });
    if (it == std::end(kDecompositions) || it->composite != c) {
        out.push_back(c);
        return;
    }
    // The parts may have decompositions of their own, hence the recursion. A second of 0 marks a
    // mapping to a single code point.
    Decompose(it->first, out);
    if (it->second != 0)
        Decompose(it->second, out);
}

// The primary composite of the pair; 0 when there is none.
char32_t Compose(char32_t first, char32_t second) {
    if (first >= kLBase && first < kLBase + kLCount && second >= kVBase &&
        second < kVBase + kVCount)
        return kSBase + ((first - kLBase) * kVCount + (second - kVBase)) * kTCount;
    // Only a syllable without a trailing consonant, a multiple of 28 from kSBase, can take one.
    if (first >= kSBase && first < kSBase + kSCount && (first - kSBase) % kTCount == 0 &&
        second > kTBase && second < kTBase + kTCount)
        return first + (second - kTBase);
    const auto it = std::lower_bound(
        std::begin(kCompositions), std::end(kCompositions), std::pair{first, second},
        [](const Composition& c, const std::pair<char32_t, char32_t>& value) {
            return std::pair{c.first, c.second} < value;
        });
    if (it == std::end(kCompositions) || it->first != first || it->second != second)
        return 0;
    return it->composite;
}

}  // namespace

std::string Nfc(std::string_view utf8) {
    if (std::all_of(utf8.begin(), utf8.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(utf8);
    std::vector<char32_t> points;
    for (std::string_view rest = utf8; !rest.empty();) {
        char32_t c = 0;
        const std::size_t n = Utf8Sequence(rest, c);
        if (n == 0)
            return std::string(utf8);
        Decompose(c, points);
        rest.remove_prefix(n);
    }
    // Canonical order: each run of marks sorted by class, stably.
    for (std::size_t i = 0; i < points.size();) {
        if (ClassOf(points[i]) == 0) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < points.size() && ClassOf(points[end]) != 0)
            ++end;
        // Marks of equal class must keep their typed order, since it is significant; an unstable
        // sort could change the text.
        std::stable_sort(points.begin() + static_cast<std::ptrdiff_t>(i),
                         points.begin() + static_cast<std::ptrdiff_t>(end),
                         [](char32_t a, char32_t b) { return ClassOf(a) < ClassOf(b); });
        i = end;
    }
    // Composition: a code point joins the last starter unless something between them is a
    // starter or of a class at least its own (blocked). `between` is the class of the last code
    // point after the starter, -1 when there is none.
    std::vector<char32_t> composed;
    std::size_t starter = SIZE_MAX;
    int between = -1;
    for (const char32_t c : points) {
        const int cls = ClassOf(c);
        // Marks are sorted by now, so the last kept one has the highest class since the starter. A
        // joined mark is not kept and leaves `between` alone: in a, U+0323, U+0302 both marks join
        // in turn, giving U+1EAD. A second starter can join only when directly adjacent, as Hangul
        // parts do.
        if (starter != SIZE_MAX && (between == -1 || between < cls))
            if (const char32_t joined = Compose(composed[starter], c)) {
                composed[starter] = joined;
                continue;
            }
        if (cls == 0) {
            starter = composed.size();
            between = -1;
        } else {
            between = cls;
        }
        composed.push_back(c);
    }
    std::string out;
    out.reserve(utf8.size());
    for (const char32_t c : composed)
        AppendUtf8(out, c);
    return out;
}

}  // namespace kiosk::text
