/*
 * Rewrites a text for one kind of reader: a CSV field, a JSON literal, a terminal line or a
 * spreadsheet cell. The four functions keep no state and do not call one another, so a caller that
 * needs two treatments chains them itself, and the order counts: a formula guard applied after CSV
 * quoting would look at the opening quote instead of the text. The CSV and JSON forms work byte by
 * byte and pass bytes from 0x80 up unchanged; the terminal form decodes UTF-8 first.
 */
#include "report/escape.h"

#include <cstdio>

namespace kiosk::report {

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        // A quote inside a quoted field is doubled: a"b comes out as "a""b".
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // The cast matters where char is signed: a UTF-8 byte such as 0xD0 would be
                // negative there, count as below 0x20 and be escaped.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

namespace {

// Length of the well-formed UTF-8 sequence at the start of `text` and its code point; 0 when
// the first byte does not start one.
std::size_t Utf8Sequence(std::string_view text, char32_t& codePoint) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Reads the first byte unchecked, so the text must not be empty; VisibleText's loop condition
    // sees to that.
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    // The smallest code point that needs this length. C0 AF decodes to 0x2F, below 0x80, so this
    // overlong form is refused at the end.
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
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // A lead byte of F4 can still go past the last code point: F4 90 80 80 gives 0x110000.
    if (codePoint < minimum || codePoint > 0x10FFFF || surrogate)
        return 0;
    return length;
}

}  // namespace

std::string VisibleText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    char escaped[8];
    while (!text.empty()) {
        char32_t codePoint = 0;
        const std::size_t length = Utf8Sequence(text, codePoint);
        if (length == 0) {
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(text[0]));
            out += escaped;
            // Drops one byte only, so that the next one is tried as a start of its own: E2
            // followed by "A" gives "\xe2A".
            text.remove_prefix(1);
            continue;
        }
        if (codePoint == '\n') {
            out += "\\n";
        } else if (codePoint == '\r') {
            out += "\\r";
        } else if (codePoint == '\t') {
            out += "\\t";
        } else if (codePoint < 0x20 || codePoint == 0x7F) {
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(codePoint));
            out += escaped;
        } else if (codePoint >= 0x80 && codePoint <= 0x9F) {
            // C1 controls: some terminals take U+009B as the start of an escape sequence.
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(codePoint));
            out += escaped;
        } else {
            out += text.substr(0, length);
        }
        text.remove_prefix(length);
    }
    return out;
}

std::string GuardFormula(std::string_view text) {
    // The emptiness test must come first, as front() is undefined on an empty text. A negative
    // number passed as text is guarded too: "-5" becomes "'-5".
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
        return "'" + std::string(text);
    return std::string(text);
}

}  // namespace kiosk::report
