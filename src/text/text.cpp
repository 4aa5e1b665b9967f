/*
 * Converts between UTF-8, UTF-16 and 8-bit code sets. Utf8Sequence alone decides what is
 * well-formed: the decoders advance by the length it returns and, when that is 0, either report
 * failure or put U+FFFD for one byte and go on. EightBitToUtf8 uses iconv only for code sets other
 * than UTF-8 and ASCII, and falls back to UTF-8 decoding when iconv does not know the name.
 * LocaleToUtf8 depends on the process locale, so setlocale must have run before it for the user's
 * code set to apply.
 */
#include "text/text.h"

#include <iconv.h>
#include <langinfo.h>

#include <string.h>
#include <strings.h>

#include <cerrno>
#include <cstring>

#include "text/secret.h"

namespace kiosk::text {

void AppendUtf8(std::string& out, char32_t c) {
    // The lead byte carries the length and the top bits, each following byte six more: U+0401
    // becomes 0xC0 | 0x10 and 0x80 | 0x01, that is D0 81.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at in[pos], advancing pos; a malformed sequence yields U+FFFD and
// consumes one byte so decoding resynchronises on the next.
char32_t DecodeUtf8(std::string_view in, std::size_t& pos) {
    char32_t c = 0;
    const std::size_t length = Utf8Sequence(in.substr(pos), c);
    if (length == 0) {
        ++pos;
        return kReplacement;
    }
    pos += length;
    return c;
}

// Each byte gives at most three bytes (U+FFFD), so the reserve is never outgrown and the
// text, which may be a connection string, is never copied by a reallocation.
std::string SanitisedUtf8(std::string_view in) {
    std::string out;
    out.reserve(in.size() * 3);
    for (std::size_t pos = 0; pos < in.size();)
        AppendUtf8(out, DecodeUtf8(in, pos));
    return out;
}

bool IsUtf8OrAscii(const char* codeset) {
    // ANSI_X3.4-1968 is glibc's name for ASCII, as the C locale reports it. Taking ASCII as UTF-8
    // keeps multibyte text that a strict ASCII conversion would reject.
    return strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0 ||
           strcasecmp(codeset, "ANSI_X3.4-1968") == 0 || strcasecmp(codeset, "ASCII") == 0 ||
           strcasecmp(codeset, "US-ASCII") == 0 || *codeset == '\0';
}

// Owns a conversion descriptor: closed however the conversion ends.
class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    ~Converter() {
        if (Ok())
            iconv_close(cd_);
    }
    // iconv_open reports failure as -1, not null, and such a value must not reach iconv_close.
    bool Ok() const noexcept { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const noexcept { return cd_; }

  private:
    iconv_t cd_;
};

}  // namespace

std::size_t Utf8Sequence(std::string_view text, char32_t& codePoint) {
    if (text.empty())
        return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    // The smallest code point that needs this length; a smaller result is an overlong form. C0 AF
    // decodes to 0x2F, below 0x80, and is refused.
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if (lead >= 0xC0 && lead < 0xE0) {
        length = 2;
        minimum = 0x80;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3;
        minimum = 0x800;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        length = 4;
        minimum = 0x10000;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        // The output is built up in place, so after a return of 0 it may hold a partial value;
        // callers must look at the length first.
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // A lead of F4 can still reach past the Unicode range, as F4 90 80 80 gives 0x110000, so the
    // upper bound is needed too.
    if (codePoint < minimum || codePoint > 0x10FFFF || surrogate)
        return 0;
    return length;
}

bool IsUtf8(std::string_view text) {
    char32_t codePoint = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = Utf8Sequence(text.substr(pos), codePoint);
        if (length == 0)
            return false;
        pos += length;
    }
    return true;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t c = DecodeUtf8(utf8, pos);
        if (c >= 0x10000) {
            // Less 0x10000, twenty bits remain, ten for each half: U+1F600 leaves 0xF600, giving
            // D83D and DE00.
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        // The bounds check comes before the look at the next unit, so a high surrogate at the end
        // falls through to the replacement below.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::string DriverTextToUtf8(std::u16string_view utf16) {
    bool high = false;
    for (char16_t c : utf16) {
        if (c > 0xFF)
            return Utf16ToUtf8(utf16);
        high = high || c >= 0x80;
    }
    // Pure ASCII reads the same both ways, so only text with some character from U+0080 to U+00FF
    // needs the byte test.
    if (!high)
        return Utf16ToUtf8(utf16);
    std::string bytes(utf16.begin(), utf16.end());
    for (std::size_t pos = 0; pos < bytes.size();) {
        // U+00D0 U+0081 are the bytes D0 81 and come back as U+0401; a lone U+00E9 is a cut-off
        // sequence as bytes, so it stays that character.
        if (DecodeUtf8(bytes, pos) == kReplacement)
            return Utf16ToUtf8(utf16);
    }
    return bytes;
}

std::string EightBitToUtf8(std::string_view bytes, const char* codeset) {
    if (IsUtf8OrAscii(codeset))
        return SanitisedUtf8(bytes);
    const Converter converter("UTF-8", codeset);
    if (!converter.Ok())
        return SanitisedUtf8(bytes);
    // The text may be a connection string: the buffers are zeroed, and the output grows only
    // through secret::Append.
    std::string out;
    out.reserve(bytes.size() * 3);
    constexpr std::size_t kChunk = 4096;
    char buffer[kChunk];
    struct WipeBuffer {
        char* data;
        // As a destructor this also runs when an append throws, so converted text does not stay on
        // the stack.
        ~WipeBuffer() { explicit_bzero(data, kChunk); }
    } wipeBuffer{buffer};
    std::string replacement;
    AppendUtf8(replacement, kReplacement);
    auto* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = kChunk;
        const std::size_t rc = iconv(converter.get(), &in, &inLeft, &outPtr, &outLeft);
        // Appended before the result is examined: when iconv stops at a bad byte, what it
        // converted up to there is already in the buffer.
        secret::Append(out, std::string_view(buffer, static_cast<std::size_t>(outPtr - buffer)));
        // E2BIG only means that the buffer is full; iconv has moved in and inLeft forward, and the
        // next round continues from there.
        if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // An undefined byte (EILSEQ) or, in a multibyte set, a cut-off one (EINVAL).
            secret::Append(out, replacement);
            // iconv leaves the input at the offending byte, so without stepping over it the loop
            // would never end.
            ++in;
            --inLeft;
        }
    }
    return out;
}

std::string LocaleToUtf8(std::string_view bytes) {
    return EightBitToUtf8(bytes, nl_langinfo(CODESET));
}

}  // namespace kiosk::text
