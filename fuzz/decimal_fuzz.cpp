// The decimal parser against long double arithmetic, and its round trip through the format.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "text/decimal.h"

namespace {

void Require(bool condition) {
    if (!condition)
        std::abort();
}

bool Plain(const std::string& s) {
    for (char c : s) {
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == ' ' || c == 'e' ||
              c == 'E' || c == '\t' || c == '\r' || c == '\n')) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kiosk::decimal;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ParseResult r = Parse(text);

    if (r.status == ParseStatus::Ok) {
        Require(Plain(text));
        // Whatever is read is written and read back the same.
        Require(Parse(Format(r.count)).count == r.count);
        // Within half a unit of what long double arithmetic makes of it, allowing for that
        // arithmetic's own rounding.
        const long double scaled = std::strtold(text.c_str(), nullptr) * kScale;
        const long double slack = 0.5L + std::fabs(scaled) * 1e-17L + 1e-9L;
        Require(std::fabs(static_cast<long double>(r.count) - scaled) <= slack);
    }

    if (size == sizeof(double)) {
        double value;
        std::memcpy(&value, data, sizeof value);
        const ParseResult d = FromDouble(value);
        if (d.status == ParseStatus::Ok) {
            Require(std::fabs(ToDouble(d.count) - value) <= 0.00005 + std::fabs(value) * 1e-15);
        } else {
            Require(!std::isfinite(value) || std::fabs(value) > 9e14);
        }
    }
    return 0;
}
