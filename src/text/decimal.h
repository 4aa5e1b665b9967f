#pragma once

// Exact decimals held as a 64-bit count of ten-thousandths (four decimal places). No ODBC here.

#include <cstdint>
#include <string>
#include <string_view>

namespace kiosk::decimal {

inline constexpr std::int64_t kScale = 10000;

enum class ParseStatus { Ok, Invalid, Overflow };

struct ParseResult {
    ParseStatus status = ParseStatus::Invalid;
    std::int64_t count = 0;
};

// Reads "[sign]digits[.digits][e[sign]digits]", surrounding spaces allowed, exactly; more than
// four decimal places are rounded half away from zero. Overflow: the count does not fit.
ParseResult Parse(std::string_view text);

// A double through its shortest round-trip decimal form, so 12.35 gives 123500 exactly.
ParseResult FromDouble(double value);

// count / 10000 rounded to double precision.
double ToDouble(std::int64_t count);

// General number format: no exponent, no trailing zeros, '.' as the separator ("12.5", "-3", "0").
std::string Format(std::int64_t count);

// Hundredths as a decimal with two places: "680.25", "-0.50", "0.00".
std::string FormatHundredths(std::int64_t hundredths);

}  // namespace kiosk::decimal
