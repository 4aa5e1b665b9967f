// "The log cannot tell" only where ordering above the highest delivery could matter: the
// generous tail, the share of the day's profit it must gain, and ties that never flip it.

#include "demand/materiality.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "demand/log_orders.h"

namespace kiosk::demand {
namespace {

std::vector<Day> MondaysOf(std::initializer_list<std::pair<std::int64_t, std::int64_t>> pairs) {
    std::vector<Day> days;
    for (const auto& [delivered, sold] : pairs)
        days.push_back({delivered, sold, 1});
    return days;
}

WeekdayCounts Monday(const std::vector<Day>& days) {
    return CountDays(days).weekdays[0];
}

TEST(Materiality, TheGenerousTailStartsWhereFiveDaysAreAtRiskAndFallsSlowerThanSeen) {
    // Exact 5, 6, 7, 8 and six sell-outs at 10: P(demand >= v) falls by a tenth at each exact
    // day to 0.6 at 9 and 10. Six days are at risk at 9, none at 10: the tail starts at 10 with
    // 0.6. Below it 4 events over 10 + 9 + 8 + 7 + 6 = 40 days at risk at 5 to 9: a hazard of
    // 0.1, lowered by 1 / sqrt(4) of itself.
    const WeekdayCounts counts =
        Monday(MondaysOf({{10, 5}, {10, 6}, {10, 7}, {10, 8}, {10, 10}, {10, 10}, {10, 10}, {10, 10},
                     {10, 10}, {10, 10}}));
    const DemandCurve curve = ProductLimitOf(counts);
    const Tail tail = GenerousTail(counts, curve);
    EXPECT_EQ(10, tail.from);
    EXPECT_DOUBLE_EQ(0.6, tail.level);
    EXPECT_DOUBLE_EQ(0.05, tail.hazard);
    EXPECT_DOUBLE_EQ(0.6, TailAtLeast(curve, tail, 10));
    EXPECT_DOUBLE_EQ(0.6 * 0.95 * 0.95, TailAtLeast(curve, tail, 12));
    EXPECT_DOUBLE_EQ(0.7, TailAtLeast(curve, tail, 8));

    // Fewer than five days in all: the tail starts at the highest delivery.
    const WeekdayCounts few = Monday(MondaysOf({{10, 4}, {10, 10}}));
    EXPECT_EQ(10, GenerousTail(few, ProductLimitOf(few)).from);
}

TEST(Materiality, ADeliveryMistypedFarAboveTheRestLeavesTheTailAsAnOrdinaryOneWould) {
    // One day delivered a billion copies and sold 7: what it shows is a demand of 7, as it would
    // delivered 10, and the tail is the same. Its figures are kept at the volumes the log has,
    // never at every volume up to the billion.
    constexpr std::int64_t kBillion = 1'000'000'000;
    const auto tailOf = [](std::int64_t delivered) {
        const WeekdayCounts counts =
            Monday(MondaysOf({{10, 5}, {10, 6}, {delivered, 7}, {10, 8}, {10, 10}, {10, 10},
                              {10, 10}, {10, 10}, {10, 10}, {10, 10}}));
        return GenerousTail(counts, ProductLimitOf(counts));
    };
    const Tail ordinary = tailOf(10), mistyped = tailOf(kBillion);
    EXPECT_EQ(ordinary.from, mistyped.from);
    EXPECT_EQ(ordinary.level, mistyped.level);
    EXPECT_EQ(ordinary.hazard, mistyped.hazard);

    // Too few days to trust: the tail starts at the highest delivery, the billion, with the
    // hazard of the days below it, which no day at risk above 10 changes.
    const auto fewOf = [](std::int64_t delivered) {
        const WeekdayCounts few = Monday(MondaysOf({{delivered, 4}, {10, 6}, {10, 10}}));
        return GenerousTail(few, ProductLimitOf(few));
    };
    const Tail near = fewOf(10), far = fewOf(kBillion);
    EXPECT_EQ(10, near.from);
    EXPECT_EQ(kBillion, far.from);
    EXPECT_GT(near.hazard, 0);
    EXPECT_EQ(near.hazard, far.hazard);
}

struct MatterCase {
    std::string name;
    double purchase;
    double profitPerDay;
    bool matters;
};

class Matter : public testing::TestWithParam<MatterCase> {};

TEST_P(Matter, OrderingAboveMattersOnlyBeyondAShareOfTheDaysProfit) {
    // Demand at least 10 always; above 10 it halves with each copy: P = 1/4 at 11, 1/8 at 12.
    // At a sale of 10 and no return, copy 11 gains 2.5 - purchase, copy 12 1.25 - purchase.
    const MatterCase& c = GetParam();
    const DemandCurve curves[] = {DemandCurve(10, {}, {})};
    const Tail tails[] = {{10, 0.5, 0.5}};
    const double shares[] = {1};
    EXPECT_EQ(c.matters,
              AboveMatters(curves, tails, shares, Prices{10, c.purchase, 0}, 10, c.profitPerDay));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Matter,
    testing::Values(
        // Copy 11 gains 0.5: more than 0.1% of 400, less than 0.1% of 600.
        MatterCase{"AboveTheShare", 2, 400, true}, MatterCase{"BelowTheShare", 2, 600, false},
        // Copies 11 and 12 gain 1.5 + 0.25 against 0.1% of 1,500 and of 2,000.
        MatterCase{"TwoCopiesAbove", 1, 1500, true}, MatterCase{"TwoCopiesBelow", 1, 2000, false},
        // No copy above 10 gains at all.
        MatterCase{"NothingGains", 3, 1, false},
        // An order that earns nothing: any gain matters.
        MatterCase{"NoProfitYet", 2, 0, true}),
    [](const testing::TestParamInfo<MatterCase>& info) { return info.param.name; });

TEST(Materiality, ATailThatNeverFallsMattersWhileACopyGains) {
    const DemandCurve curves[] = {DemandCurve(10, {}, {})};
    const Tail flat[] = {{10, 0.5, 0}};
    const double shares[] = {1};
    EXPECT_TRUE(AboveMatters(curves, flat, shares, Prices{10, 4, 0}, 10, 1e9));
    EXPECT_FALSE(AboveMatters(curves, flat, shares, Prices{10, 6, 0}, 10, 1));
}

TEST(Materiality, ATieNeverFlipsTheFlag) {
    // Twelve days selling 1 to 12 of 24, twelve selling out at 24: P(demand >= 13 to 24) is 1/2,
    // computed as 0.5000000000000001. At the ratio 1/2 the copies from 13 up gain nothing: the
    // order is 12 and the log can tell, with no probe.
    std::vector<Day> days;
    for (std::int64_t sold = 1; sold <= 12; ++sold)
        days.push_back({24, sold, 1});
    for (int i = 0; i < 12; ++i)
        days.push_back({24, 24, 1});
    const DemandCurve curve = ProductLimit(days);
    ASSERT_GT(curve.AtLeast(24), 0.5);
    const Prices half{2, 1, 0};
    const LogOrder order = OrderFrom(days, curve, half);
    EXPECT_EQ(12, order.order.volume);
    EXPECT_TRUE(order.demandKnown);
    EXPECT_EQ(std::nullopt, order.probe);

    // The same level held flat above 24: still nothing to gain.
    const DemandCurve curves[] = {curve};
    const Tail flat[] = {{24, curve.AtLeast(24), 0}};
    const double shares[] = {1};
    EXPECT_FALSE(AboveMatters(curves, flat, shares, half, 24, 0));
}

TEST(Materiality, ScalingMovesTheCurveAndItsTailTogether) {
    // Drops after 10 (to 1/2) and 20 (to 0): by 1.5 after 15 and 30.
    const DemandCurve curve(20, {10, 20}, {0.5, 0});
    const DemandCurve scaled = Scaled(curve, 1.5);
    EXPECT_EQ(30, scaled.Highest());
    EXPECT_DOUBLE_EQ(1, scaled.AtLeast(15));
    EXPECT_DOUBLE_EQ(0.5, scaled.AtLeast(16));
    EXPECT_DOUBLE_EQ(0.5, scaled.AtLeast(30));
    // Doubled, the tail falls as far over twice the copies: (1 - 0.1)^2 = 1 - 0.19.
    const Tail tail = Scaled(Tail{20, 0.5, 0.19}, 2);
    EXPECT_EQ(40, tail.from);
    EXPECT_NEAR(0.1, tail.hazard, 1e-12);
}

struct ScaledCase {
    std::string name;
    double purchase;
    bool matters;
};

class ScaledMatter : public testing::TestWithParam<ScaledCase> {};

TEST_P(ScaledMatter, TheTailStartsWhereTheScaledCurveEnds) {
    // P(demand >= 50) = 1/2 and the tail from 50 falls to 0.8 of itself per copy once scaled by
    // 0.58, where 50 x 0.58 comes out a hair below 29. Scaled, the curve ends at 29 with 1/2 and
    // the tail gives 0.4 at 30, 0.32 at 31. At a sale of 10 and no return copy 30 gains
    // 4 - purchase, copy 31 less than nothing; a tail started a copy early would give 0.32 at 30.
    const ScaledCase& c = GetParam();
    constexpr double level = 0.58;
    const DemandCurve curves[] = {Scaled(DemandCurve(50, {49}, {0.5}), level)};
    const Tail tails[] = {Scaled(Tail{50, 0.5, 1 - std::pow(0.8, level)}, level)};
    const double shares[] = {1};
    ASSERT_EQ(29, curves[0].Highest());
    EXPECT_EQ(29, tails[0].from);
    EXPECT_NEAR(0.4, TailAtLeast(curves[0], tails[0], 30), 1e-12);
    // The day earns 100: 0.1 is the share a gain must pass.
    EXPECT_EQ(c.matters, AboveMatters(curves, tails, shares, Prices{10, c.purchase, 0},
                                      curves[0].Highest(), 100));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScaledMatter,
    testing::Values(
        // Copy 30 gains 0.4, or 0.15: above the share.
        ScaledCase{"CopyThirtyGainsEnough", 3.6, true}, ScaledCase{"JustEnough", 3.85, true},
        // Copy 30 gains 0.05, below the share; then nothing.
        ScaledCase{"CopyThirtyGainsTooLittle", 3.95, false},
        // Copy 30 loses.
        ScaledCase{"CopyThirtyLoses", 4.4, false}),
    [](const testing::TestParamInfo<ScaledCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kiosk::demand
