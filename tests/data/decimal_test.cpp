// Exact decimals: parsing driver text, converting doubles, and the grids' general format.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "text/decimal.h"

namespace kiosk::decimal {
namespace {

struct ParseCase {
    const char* text;
    ParseStatus status;
    // The value in ten-thousandths, so 12.35 is 123500. It is compared only when the status is Ok.
    std::int64_t count;
};

class DecimalParseTest : public ::testing::TestWithParam<ParseCase> {};

// Checks the status first; the 0 given with Invalid and Overflow in the table is a filler and is
// not compared.
TEST_P(DecimalParseTest, Parses) {
    const ParseResult r = Parse(GetParam().text);
    EXPECT_EQ(r.status, GetParam().status);
    if (GetParam().status == ParseStatus::Ok) {
        EXPECT_EQ(r.count, GetParam().count);
    }
}

constexpr auto Ok = ParseStatus::Ok;
constexpr auto Invalid = ParseStatus::Invalid;
constexpr auto Overflow = ParseStatus::Overflow;

// Rounding goes to the nearest ten-thousandth with halves away from zero: 0.00005 gives 1 and
// -0.00005 gives -1, but 0.000049999 gives 0. The range is that of a 64-bit integer, so
// 922337203685477.58075 overflows because it rounds up to one past the maximum. Huge exponents
// must not upset the parser: a tiny value becomes 0, and so does a zero with any exponent.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalParseTest,
    ::testing::Values(
        ParseCase{"12.35", Ok, 123500}, ParseCase{"12.4", Ok, 124000}, ParseCase{"0", Ok, 0},
        ParseCase{"-0.5", Ok, -5000}, ParseCase{"+4", Ok, 40000}, ParseCase{"0.25", Ok, 2500},
        ParseCase{".5", Ok, 5000}, ParseCase{"5.", Ok, 50000}, ParseCase{" 7 ", Ok, 70000},
        ParseCase{"0.0001", Ok, 1}, ParseCase{"1.23456789", Ok, 12346},  // rounded to four places
        ParseCase{"0.00005", Ok, 1}, ParseCase{"0.000049999", Ok, 0}, ParseCase{"-0.00005", Ok, -1},
        ParseCase{"2.00004999", Ok, 20000}, ParseCase{"1.0e+300", Overflow, 0},
        ParseCase{"1.5E3", Ok, 15000000}, ParseCase{"1e-4", Ok, 1},
        ParseCase{"1e-99999999999", Ok, 0}, ParseCase{"0e999999999", Ok, 0},
        ParseCase{"000000000000000000000012.5", Ok, 125000},
        ParseCase{"922337203685477.5807", Ok, std::numeric_limits<std::int64_t>::max()},
        ParseCase{"-922337203685477.5808", Ok, std::numeric_limits<std::int64_t>::min()},
        ParseCase{"922337203685477.5808", Overflow, 0},
        ParseCase{"922337203685477.58075", Overflow, 0},  // rounds past the top
        ParseCase{"99999999999999999999", Overflow, 0}, ParseCase{"", Invalid, 0},
        ParseCase{".", Invalid, 0}, ParseCase{"-", Invalid, 0}, ParseCase{"$12.50", Invalid, 0},
        ParseCase{"12,5", Invalid, 0}, ParseCase{"1e", Invalid, 0}, ParseCase{"NaN", Invalid, 0},
        ParseCase{"1 2", Invalid, 0}, ParseCase{"--1", Invalid, 0}));

TEST(DecimalFromDoubleTest, UsesTheShortestDecimalForm) {
    // Through the shortest form, not value * 10000: 12.35 * 10000 is 123499.99999999999.
    EXPECT_EQ(FromDouble(12.35).count, 123500);
    EXPECT_EQ(FromDouble(0.1).count, 1000);
    EXPECT_EQ(FromDouble(-2.5).count, -25000);
    // 1.00005 is 10000.5 ten-thousandths, and the half rounds up to 10001.
    EXPECT_EQ(FromDouble(1.00005).count, 10001);
    EXPECT_EQ(FromDouble(1e-20).count, 0);
    EXPECT_EQ(FromDouble(1e300).status, Overflow);
    // NaN has no status of its own and is reported as Overflow, like infinity, though Parse calls
    // the text "NaN" Invalid.
    EXPECT_EQ(FromDouble(std::numeric_limits<double>::quiet_NaN()).status, Overflow);
    EXPECT_EQ(FromDouble(std::numeric_limits<double>::infinity()).status, Overflow);
}

TEST(DecimalToDoubleTest, DividesByTenThousand) {
    EXPECT_EQ(ToDouble(123500), 12.35);
    EXPECT_EQ(ToDouble(-5000), -0.5);
    EXPECT_EQ(ToDouble(1), 0.0001);
    // A double cannot hold all 19 digits of this count, so the quotient and the literal agree as
    // the same nearest double.
    EXPECT_EQ(ToDouble(std::numeric_limits<std::int64_t>::max()), 922337203685477.5807);
}

TEST(DecimalFormatTest, GeneralFormat) {
    EXPECT_EQ(Format(40000), "4");
    EXPECT_EQ(Format(25000), "2.5");
    EXPECT_EQ(Format(123500), "12.35");
    EXPECT_EQ(Format(1), "0.0001");
    EXPECT_EQ(Format(-5000), "-0.5");
    EXPECT_EQ(Format(0), "0");
    // The lowest count has no positive counterpart in 64 bits, so it cannot be formatted by simply
    // negating it first.
    EXPECT_EQ(Format(std::numeric_limits<std::int64_t>::min()), "-922337203685477.5808");
    // Whatever Format writes, Parse reads back.
    for (std::int64_t c : {std::int64_t{7}, std::int64_t{-123456789}, std::int64_t{10000000}}) {
        // The three counts are written as "0.0007", "-12345.6789" and "1000": leading zeros after
        // the point, a sign, and no fraction.
        EXPECT_EQ(Parse(Format(c)).count, c);
    }
}

}  // namespace
}  // namespace kiosk::decimal
