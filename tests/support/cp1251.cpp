/*
 * Converts UTF-8 text to Windows-1251 in one iconv call, through an output buffer sized from the
 * input.
 */
#include "support/cp1251.h"

#include <iconv.h>

#include <stdexcept>

namespace kiosk::testing {

std::string ToCp1251(std::string_view utf8) {
    const iconv_t cd = iconv_open("CP1251", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("iconv: no CP1251");
    std::string in(utf8), out(utf8.size(), '\0');  // never longer than the UTF-8
    char* inp = in.data();
    char* outp = out.data();
    std::size_t inLeft = in.size(), outLeft = out.size();
    const std::size_t rc = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    // Closed before the result is checked, so the throw below leaks no descriptor.
    iconv_close(cd);
    if (rc == static_cast<std::size_t>(-1))
        throw std::runtime_error("not in CP1251: " + std::string(utf8));
    // Drops the unused tail: two Cyrillic letters fill 4 bytes of UTF-8 but 2 here.
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace kiosk::testing
