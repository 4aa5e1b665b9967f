#include "text/visible_text.h"

#include <cstdio>

#include "text/text.h"

namespace kiosk::text {

namespace {

// Characters that reorder what follows on screen (the Unicode Bidi_Control set): a name
// holding one could show a figure or a warning reversed.
bool IsBidiControl(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

std::string VisibleText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    char escaped[16];  // room for any unsigned, as the compiler counts
    while (!text.empty()) {
        char32_t codePoint = 0;
        const std::size_t length = Utf8Sequence(text, codePoint);
        if (length == 0) {
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(text[0]));
            out += escaped;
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
        } else if ((codePoint >= 0x80 && codePoint <= 0x9F) || IsBidiControl(codePoint)) {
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

Quoted QuotedText(std::string_view value, std::size_t maxChars) {
    Quoted quoted;
    std::size_t end = value.size();
    for (std::size_t i = 0; i < value.size(); ++i) {
        if ((static_cast<unsigned char>(value[i]) & 0xC0) == 0x80)
            continue;  // a continuation byte
        if (quoted.length == maxChars)
            end = i;
        ++quoted.length;
    }
    quoted.cut = quoted.length > maxChars;
    quoted.text = VisibleText(value.substr(0, end));
    return quoted;
}

}  // namespace kiosk::text
