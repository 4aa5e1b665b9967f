// The ASCII rules: blanks are spaces and tabs only, and letter case touches A-Z alone, so that
// UTF-8 names and values come through byte for byte.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "text/ascii.h"

namespace kiosk {
namespace {

TEST(Ascii, TrimTakesSpacesAndTabsFromBothEndsOnly) {
    const struct {
        std::string_view in, out;
    } cases[] = {
        {"", ""},
        {" \t \t", ""},
        {"\tDriver = SQLite3 ", "Driver = SQLite3"},
        {"a", "a"},
        // Other white space is the value's own.
        {"\r\nx\n", "\r\nx\n"},
        {"\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ascii::Trim(c.in), c.out) << "[" << c.in << "]";
}

TEST(Ascii, LowerFoldsOnlyLatinLetters) {
    EXPECT_EQ(ascii::Lower("PWD Password_Z09[@"), "pwd password_z09[@");
    // Cyrillic and Windows-1251 bytes stay as they are, whatever the locale.
    EXPECT_EQ(ascii::Lower("ПАРОЛЬ"), "ПАРОЛЬ");
    EXPECT_EQ(ascii::Lower("\xCF\xC0\xD0"), "\xCF\xC0\xD0");
}

}  // namespace
}  // namespace kiosk
