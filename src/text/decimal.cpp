#include "text/decimal.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace kiosk::decimal {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Beyond this an exponent only decides between zero and overflow.
constexpr long kExponentCap = 1'000'000;

}  // namespace

// Accepts an optional sign, digits with an optional point, and an optional exponent, with spaces
// allowed around them; other text gives a default ParseResult. For 1.23456 the digits are 123456
// and the exponent -5, so five digits are kept and the next one, 6, rounds 12345 up to 12346. The
// sign is applied last, so halves round away from zero.
ParseResult Parse(std::string_view text) {
    std::size_t pos = 0;
    std::size_t end = text.size();
    while (pos < end && IsSpace(text[pos]))
        ++pos;
    while (end > pos && IsSpace(text[end - 1]))
        --end;

    bool negative = false;
    if (pos < end && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';

    // The value is digits * 10^exponent, digits without leading zeros.
    std::string digits;
    long exponent = 0;
    bool anyDigit = false;
    for (; pos < end && IsDigit(text[pos]); ++pos) {
        anyDigit = true;
        if (!digits.empty() || text[pos] != '0')
            digits += text[pos];
    }
    if (pos < end && text[pos] == '.') {
        for (++pos; pos < end && IsDigit(text[pos]); ++pos) {
            anyDigit = true;
            if (!digits.empty() || text[pos] != '0')
                digits += text[pos];
            // Counted for skipped zeros too: 0.05 leaves the digits "5" and the exponent -2.
            --exponent;
        }
    }
    // A lone sign or point is not a number.
    if (!anyDigit)
        return {};
    if (pos < end && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < end && (text[pos] == '+' || text[pos] == '-')) {
            negativeExponent = text[pos++] == '-';
        }
        if (pos == end || !IsDigit(text[pos]))
            return {};
        long value = 0;
        // Further digits are read but no longer added once the cap is reached, so value stays
        // below ten million and cannot overflow.
        for (; pos < end && IsDigit(text[pos]); ++pos) {
            if (value < kExponentCap)
                value = value * 10 + (text[pos] - '0');
        }
        exponent += negativeExponent ? -value : value;
    }
    if (pos != end)
        return {};
    // Zero is zero under any exponent. Without this, 0e99 would count as too many digits below and
    // report Overflow.
    if (digits.empty())
        return {ParseStatus::Ok, 0};

    // Keep the digits worth at least one ten-thousandth; the next one rounds.
    const long shift = exponent + 4;
    const long kept = static_cast<long>(digits.size()) + shift;
    // The first digit is not zero, so 20 digits or more exceed an int64, while 19 still fit the
    // unsigned magnitude.
    if (kept > 19)
        return {ParseStatus::Overflow, 0};
    std::uint64_t magnitude = 0;
    for (long i = 0; i < kept; ++i) {
        const char d = i < static_cast<long>(digits.size()) ? digits[i] : '0';
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(d - '0');  // at most 19 digits
    }
    // With kept at 0 the first digit alone decides: 0.00005 becomes one ten-thousandth. With kept
    // below 0 the value is under half a unit and stays 0.
    if (kept >= 0 && kept < static_cast<long>(digits.size()) && digits[kept] >= '5') {
        ++magnitude;
    }
    // The negative range reaches one further than the positive.
    const std::uint64_t limit =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
    if (magnitude > limit)
        return {ParseStatus::Overflow, 0};
    // Negated while unsigned, so that the lowest int64 is reached without signed overflow.
    if (negative) {
        return {ParseStatus::Ok, static_cast<std::int64_t>(0 - magnitude)};
    }
    return {ParseStatus::Ok, static_cast<std::int64_t>(magnitude)};
}

// std::to_chars writes the shortest text that reads back as the same double, so 0.1 is parsed as
// "0.1" and not as its long binary expansion. Infinity and NaN count as Overflow.
ParseResult FromDouble(double value) {
    if (!std::isfinite(value))
        return {ParseStatus::Overflow, 0};
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return Parse(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

double ToDouble(std::int64_t count) {
    constexpr std::int64_t kExact = std::int64_t{1} << 53;
    if (count >= -kExact && count <= kExact) {
        // Both operands exact, so the quotient is rounded once.
        return static_cast<double>(count) / static_cast<double>(kScale);
    }
    // Beyond 2^53 a double cannot hold every count, so the division is done in long double.
    return static_cast<double>(static_cast<long double>(count) / kScale);
}

// Drops trailing zeros, and the point with them: 12500 gives "1.25" and 20000 gives "2".
std::string Format(std::int64_t count) {
    const bool negative = count < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    std::string out = negative ? "-" : "";
    out += std::to_string(magnitude / kScale);
    std::uint64_t fraction = magnitude % kScale;
    if (fraction != 0) {
        char places[5] = {'0', '0', '0', '0', '\0'};
        for (int i = 3; i >= 0; --i, fraction /= 10)
            places[i] = static_cast<char>('0' + fraction % 10);
        std::string_view f(places, 4);
        // The fraction is not zero here, so a non-zero digit stops the loop before the view runs
        // empty.
        while (f.back() == '0')
            f.remove_suffix(1);
        out += '.';
        out += f;
    }
    return out;
}

// Unlike Format, always writes two places: 5 gives "0.05" and -150 gives "-1.50".
std::string FormatHundredths(std::int64_t hundredths) {
    const bool negative = hundredths < 0;
    // Through unsigned: the most negative value has no positive counterpart.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(hundredths)
                                             : static_cast<std::uint64_t>(hundredths);
    std::string text = std::to_string(magnitude / 100);
    const auto cents = static_cast<unsigned>(magnitude % 100);
    text += '.';
    text += static_cast<char>('0' + cents / 10);
    text += static_cast<char>('0' + cents % 10);
    return negative ? "-" + text : text;
}

// Stricter than Parse: a minus only at the front, no plus and no exponent, but a comma may stand
// for the point. More than places decimals are refused instead of rounded.
TypedDecimal ParseTyped(std::string_view text, int places) {
    std::size_t pos = 0, end = text.size();
    while (pos < end && IsSpace(text[pos]))
        ++pos;
    while (end > pos && IsSpace(text[end - 1]))
        --end;
    std::string plain(text.substr(pos, end - pos));
    std::size_t digits = 0, points = 0, decimals = 0, lastNonZero = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        char& c = plain[i];
        if (IsDigit(c)) {
            ++digits;
            if (points == 1) {
                ++decimals;
                // Remembers the last decimal that matters, so trailing zeros do not count: "1,500"
                // passes with places at 1, "1,05" does not.
                if (c != '0')
                    lastNonZero = decimals;
            }
        } else if (c == '.' || c == ',') {
            c = '.';
            ++points;
        } else if (c != '-' || i != 0) {
            return {};
        }
    }
    if (digits == 0 || points > 1)
        return {};
    if (static_cast<int>(lastNonZero) > places)
        return {TypedStatus::TooPrecise, 0};
    const ParseResult parsed = Parse(plain);
    if (parsed.status == ParseStatus::Overflow)
        return {TypedStatus::TooLarge, 0};
    if (parsed.status != ParseStatus::Ok)
        return {};
    return {TypedStatus::Ok, parsed.count};
}

std::optional<std::int64_t> RoundedHundredths(double value) {
    const double hundredths = std::round(value * 100);
    // Written as a negation so that NaN, which fails every comparison, is refused too. The bound
    // lies below 2^63, which keeps the cast in range.
    if (!(std::abs(hundredths) < 9e18))
        return std::nullopt;
    return static_cast<std::int64_t>(hundredths);
}

}  // namespace kiosk::decimal
