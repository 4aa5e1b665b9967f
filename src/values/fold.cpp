#include "values/fold.h"

namespace kiosk::journal {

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
            out += '\xD0';
            out += static_cast<char>(next + 0x20);
            ++i;
        } else if (b == 0xD0 && next >= 0xA0 && next <= 0xAF) {  // Р..Я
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

}  // namespace kiosk::journal
