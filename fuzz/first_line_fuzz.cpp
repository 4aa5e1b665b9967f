// The first line of any file, read in any chunks, and whatever the later steps make of it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "odbc/connection_string.h"
#include "odbc/errors.h"
#include "odbc/first_line.h"
#include "text/text.h"

namespace {

void Require(bool condition) {
    if (!condition)
        std::abort();
}

// The rule stated plainly: bytes before the first LF or Ctrl-Z, without any CR.
std::string Reference(std::string_view bytes) {
    std::string line;
    for (char c : bytes) {
        if (c == '\n' || c == '\x1A')
            break;
        if (c != '\r')
            line += c;
    }
    return line;
}

bool IsValidUtf8RoundTrip(const std::string& s) {
    return kiosk::text::Utf16ToUtf8(kiosk::text::Utf8ToUtf16(s)) == s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string expected = Reference(bytes);

    kiosk::config::FirstLineScanner whole;
    whole.Feed(bytes);
    Require(whole.Line() == expected);

    // The same bytes in three chunks cut where the input's first bytes say.
    const std::size_t a = size > 0 ? data[0] % (size + 1) : 0;
    const std::size_t b = size > 1 ? a + data[1] % (size - a + 1) : a;
    kiosk::config::FirstLineScanner chunked;
    for (auto chunk : {bytes.substr(0, a), bytes.substr(a, b - a), bytes.substr(b)}) {
        if (chunked.Feed(chunk))
            break;
    }
    Require(chunked.Line() == expected);
    Require(chunked.Done() == (bytes.find_first_of("\n\x1A") != std::string_view::npos));

    // Any bytes become valid UTF-8, whatever the code set.
    Require(IsValidUtf8RoundTrip(kiosk::text::EightBitToUtf8(expected, "CP1251")));
    Require(IsValidUtf8RoundTrip(kiosk::text::EightBitToUtf8(expected, "UTF-8")));

    // Driver text of any UTF-16 units (pairs of input bytes) becomes valid UTF-8.
    std::u16string units;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        units += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    }
    Require(IsValidUtf8RoundTrip(kiosk::text::DriverTextToUtf8(units)));

    try {
        const std::string odbc = kiosk::ToOdbcConnectionString(expected);
        // The translation never adds a line end.
        Require(odbc.find_first_of("\r\n") == std::string::npos);
    } catch (const kiosk::DatabaseError&) {
        // A provider other than the one for ODBC.
    }
    return 0;
}
