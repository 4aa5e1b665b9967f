// Text for the terminal: what is escaped, and how many columns a text takes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/text.h"
#include "text/visible_text.h"

namespace kiosk::text {
namespace {

TEST(VisibleText, ControlsAndBrokenUtf8AreEscapedAndNothingElse) {
    struct Case {
        std::string in, out;
    };
    const std::vector<Case> cases = {
        {"Правда SPID-инфо «№ 1» \\n", "Правда SPID-инфо «№ 1» \\n"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\t\n\r\x1b\x7f", "\\t\\n\\r\\x1b\\x7f"},
        {"\xc2\x9b"
         "2J \xc2\x85",
         "\\u009b2J \\u0085"},                                     // C1 controls
        {"\xc2\xa0\xf0\x9f\x93\xb0", "\xc2\xa0\xf0\x9f\x93\xb0"},  // no-break space, emoji
        {"\x9b\xff\xd0", "\\x9b\\xff\\xd0"},  // stray, impossible and cut-off bytes
        {"\xc0\xae\xed\xa0\x80", "\\xc0\\xae\\xed\\xa0\\x80"},  // overlong, surrogate
        // Bidirectional controls: embeddings, overrides, isolates and the marks.
        {"9\xe2\x80\xae"
         "01",
         "9\\u202e01"},
        {"\xe2\x80\xaa\xe2\x80\xab\xe2\x80\xac\xe2\x80\xad", "\\u202a\\u202b\\u202c\\u202d"},
        {"\xe2\x81\xa6\xe2\x81\xa7\xe2\x81\xa8\xe2\x81\xa9", "\\u2066\\u2067\\u2068\\u2069"},
        {"\xe2\x80\x8e\xe2\x80\x8f\xd8\x9c", "\\u200e\\u200f\\u061c"},
        // Their neighbours stay: a zero-width joiner in an emoji, a word joiner.
        {"\xe2\x80\x8d\xe2\x81\xa0\xe2\x80\xaf", "\xe2\x80\x8d\xe2\x81\xa0\xe2\x80\xaf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(VisibleText(c.in), c.out);
    }
}

TEST(DisplayWidth, ColumnsOnATerminal) {
    struct Case {
        std::string text;
        std::size_t width;
    };
    const std::vector<Case> cases = {
        {"", 0},
        {"Id", 2},
        {"Правда", 6},            // two bytes each, one column each
        {"日本語", 6},            // wide
        {"ｶﾀｶﾅ", 4},              // halfwidth forms are narrow
        {"ＡＢ", 4},              // fullwidth forms are wide
        {"Cafe\xcc\x81", 4},      // a combining acute accent takes none
        {"\xd0\xb8\xcc\x86", 1},  // и with a combining breve
        {"a\xe2\x80\x8b"
         "b",
         2},                                          // zero-width space
        {"\xf0\x9f\x93\xb0", 2},                      // an emoji
        {"\xe1\x84\x80\xe1\x85\xa1\xe1\x86\xa8", 2},  // a Hangul syllable in jamo
        {"\xf0\xa0\x80\x80", 2},                      // a CJK ideograph beyond the first plane
        {"\xf0\xaa\x9b\xa0", 2},  // unassigned, but kept for ideographs: wide when assigned
        {"\xcd\xb8", 1},           // unassigned (U+0378): one column, as a terminal shows it
        {"\xf0\x9f\xab\xb8", 1},  // U+1FAF8, not assigned in the table's Unicode
        {"\xff"
         "a",
         2},  // a broken byte shows as one escape column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DisplayWidth(c.text), c.width);
    }
}

// One decoder serves the terminal and the conversions: the lengths it gives are what both
// skip, and a malformed start is never taken for a character.
TEST(Utf8Sequence, LengthsAndMalformedStarts) {
    struct Case {
        std::string bytes;
        std::size_t length;
        char32_t codePoint;
    };
    const std::vector<Case> cases = {
        {"a", 1, U'a'},
        {"\xd0\x9f", 2, U'П'},
        {"\xe2\x80\xae", 3, 0x202E},
        {"\xf4\x8f\xbf\xbf", 4, 0x10FFFF},
        {"\xf4\x90\x80\x80", 0, 0},  // beyond U+10FFFF
        {"\xe0\x80\xaf", 0, 0},      // overlong
        {"\xed\xb0\x80", 0, 0},      // surrogate
        {"\xe2\x80", 0, 0},          // cut off
        {"\x80", 0, 0},              // a continuation byte first
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        char32_t codePoint = 0;
        EXPECT_EQ(Utf8Sequence(c.bytes, codePoint), c.length);
        if (c.length != 0) {
            EXPECT_EQ(codePoint, c.codePoint);
        }
    }
    EXPECT_EQ(Utf8ToUtf16("a\xe2\x80x"), u"a\uFFFD\uFFFDx");
}

// A value quoted in a message: escaped as VisibleText, and cut by characters, not bytes, so
// that a 5 MB field gives a short line that says how long the value was.
TEST(QuotedText, CutsLongValuesAtACharacterAndKeepsTheirLength) {
    std::string cyrillic;
    for (int i = 0; i < 100; ++i)
        cyrillic += "ж";
    struct Case {
        std::string value;
        std::size_t maxChars;
        std::string text;
        std::size_t length;
        bool cut;
    };
    const std::vector<Case> cases = {
        {"Правда", 80, "Правда", 6, false},
        {cyrillic, 100, cyrillic, 100, false},
        {cyrillic, 3, "жжж", 100, true},
        {std::string(5'000'000, 'x'), 80, std::string(80, 'x'), 5'000'000, true},
        // Control bytes are escaped after the cut: the escapes do not count against it.
        {"\x1b]0;title\x07\x1b[2J", 80, "\\x1b]0;title\\x07\\x1b[2J", 14, false},
        {"\x1b\x1b\x1b", 2, "\\x1b\\x1b", 3, true},
        {"", 80, "", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.substr(0, 20));
        const Quoted quoted = QuotedText(c.value, c.maxChars);
        EXPECT_EQ(quoted.text, c.text);
        EXPECT_EQ(quoted.length, c.length);
        EXPECT_EQ(quoted.cut, c.cut);
    }
}

}  // namespace
}  // namespace kiosk::text
