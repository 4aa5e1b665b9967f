#pragma once

// Exact decimals held as a 64-bit count of ten-thousandths (four decimal places). No ODBC here.

#include <cstdint>
#include <optional>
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

// The one written form of a decimal that people type (a price in a cell, a file or an option):
// digits with at most one '.' or ',' among or after them, and a leading '-'; spaces around
// it, nothing else ("12,35", "-1.5", "3."; never "+6.5", "1e1" or "1 000"). Each use says how
// many decimal places it takes: more (trailing zeros not counted) is TooPrecise, never
// rounded away.
enum class TypedStatus { Ok, NotANumber, TooPrecise, TooLarge };
struct TypedDecimal {
    TypedStatus status = TypedStatus::NotANumber;
    std::int64_t count = 0;  // ten-thousandths, when Ok
};
TypedDecimal ParseTyped(std::string_view text, int places);

// The one rounding of money to two places, for every copy and every format: hundredths,
// halves away from zero, of the value as the double holds it (2.675 gives 268); nothing when
// the value is not finite or does not fit.
std::optional<std::int64_t> RoundedHundredths(double value);

// A double through its shortest round-trip decimal form, so 12.35 gives 123500 exactly.
ParseResult FromDouble(double value);

// count / 10000 rounded to double precision.
double ToDouble(std::int64_t count);

// General number format: no exponent, no trailing zeros, '.' as the separator ("12.5", "-3", "0").
std::string Format(std::int64_t count);

// Hundredths as a decimal with two places: "680.25", "-0.50", "0.00".
std::string FormatHundredths(std::int64_t hundredths);

}  // namespace kiosk::decimal
