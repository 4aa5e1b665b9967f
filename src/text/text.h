#pragma once

// Text conversions shared by the ODBC layer and the configuration file. No ODBC here.

#include <string>
#include <string_view>

namespace kiosk::text {

// Length of the well-formed UTF-8 sequence at the start of `text`, with its code point; 0 when
// the text is empty or its first byte starts none (stray, overlong, surrogate, cut off).
std::size_t Utf8Sequence(std::string_view text, char32_t& codePoint);

// Appends the code point (at most U+10FFFF, no surrogate) as UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);

// True when every byte belongs to a well-formed UTF-8 sequence.
bool IsUtf8(std::string_view text);

// Invalid input never fails: a bad sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// For names and messages from drivers: SQLite's driver hands its UTF-8 column names to the wide
// API one byte per character. Text whose characters are all below U+0100 and whose bytes form
// UTF-8 with some multibyte sequence is taken as those bytes; anything else as UTF-16.
std::string DriverTextToUtf8(std::u16string_view utf16);

// 8-bit text in the given code set (an iconv name such as "CP1251") to UTF-8. UTF-8 and
// plain ASCII code sets are taken as UTF-8. Bytes the code set does not define become U+FFFD.
std::string EightBitToUtf8(std::string_view bytes, const char* codeset);
// The same with the code set of the current LC_CTYPE locale.
std::string LocaleToUtf8(std::string_view bytes);

}  // namespace kiosk::text
