#include "demand/log_orders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kiosk::demand {
namespace {

std::vector<Day> DaysOn(std::initializer_list<std::pair<std::int64_t, std::int64_t>> pairs,
                      int weekday = 1) {
    std::vector<Day> days;
    for (const auto& [delivered, sold] : pairs)
        days.push_back({delivered, sold, weekday});
    return days;
}

// Exact 4 and 6, sell-outs at 8 and 12: P(demand >= v) is 1 to 4, 3/4 at 5 and 6, 1/2 from 7
// to 12 (sales as demand: 1/2 at 7 and 8, 1/4 from 9 to 12).
const std::vector<Day> kHighSellOut = DaysOn({{10, 4}, {10, 6}, {8, 8}, {12, 12}});

// Critical ratio 3/5: a copy pays while P(demand >= it) > 2/5.
constexpr Prices kRatio60{6, 3, 1};
// Critical ratio 1/2: P(demand >= v) = 1/2 from 7 to 12 is a tie over all those volumes.
constexpr Prices kRatio50{5, 3, 1};

struct OrderCase {
    std::string name;
    std::vector<Day> days;
    Prices prices;
    Order order, naive;
    bool demandKnown;
    std::optional<std::int64_t> probe;
};

class LogOrderCase : public testing::TestWithParam<OrderCase> {};

TEST_P(LogOrderCase, OrderNaiveOrderAndWhetherTheLogCanTell) {
    const OrderCase& c = GetParam();
    const LogOrder got = OrderFrom(c.days, ProductLimit(c.days), c.prices);
    EXPECT_EQ(c.order.volume, got.order.volume);
    EXPECT_DOUBLE_EQ(c.order.profitPerDay, got.order.profitPerDay);
    const Order naive = BestOrder(SalesAsDemand(c.days), c.prices);
    EXPECT_EQ(c.naive.volume, naive.volume);
    EXPECT_DOUBLE_EQ(c.naive.profitPerDay, naive.profitPerDay);
    EXPECT_EQ(c.demandKnown, got.demandKnown);
    EXPECT_EQ(c.probe, got.probe);
    // Where the log ends, which the owner's note names: the most delivered, not the order.
    std::int64_t highest = 0;
    for (const Day& day : c.days)
        highest = std::max(highest, day.delivered);
    EXPECT_EQ(highest, got.highest);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LogOrderCase,
    testing::Values(
        // E[min(12, D)] = 4 + 2 x 3/4 + 6 x 1/2 = 8.5: 6 x 8.5 + 1 x 3.5 - 3 x 12 = 18.5.
        // Naive: 8, E = 6.5, 39 + 1.5 - 24. P(demand < 12) = 1/2 < 3/5: the log cannot tell;
        // the exact days 4 and 6 spread by 1.
        OrderCase{"SellOutsHideDemand", kHighSellOut, kRatio60, {12, 18.5}, {8, 16.5}, false, 13},
        // Every volume from 6 to 12 earns 10: the smallest. P(demand < 12) = 1/2 is not below.
        OrderCase{"TieGoesToTheSmaller", kHighSellOut, kRatio50, {6, 10}, {6, 10}, true, {}},
        // No sell-outs: 2, 4, 4, 6 of 10; a copy pays while P > 2/5: order 4, E = 3.5,
        // 21 + .5 - 12 = 9.5.
        OrderCase{"NoSellOuts",
                  DaysOn({{10, 2}, {10, 4}, {10, 4}, {10, 6}}),
                  kRatio60,
                  {4, 9.5},
                  {4, 9.5},
                  true,
                  {}},
        // All sold out up to 20: the order is everything, and the probe a tenth higher. Naive:
        // half the days at 15, so E[min(20, D)] = 17.5, 105 + 2.5 - 60.
        OrderCase{
            "EverySoldOut", DaysOn({{20, 20}, {15, 15}}), kRatio60, {20, 60}, {20, 47.5}, false, 22},
        // Buying costs more than a sale brings: nothing.
        OrderCase{
            "NothingPays", DaysOn({{10, 5}, {10, 10}}), Prices{3, 4, 1}, {0, 0}, {0, 0}, true, {}}),
    [](const testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

TEST(LogOrders, ProfitPerDayByTheFormula) {
    const DemandCurve curve = ProductLimit(kHighSellOut);
    // sale x E[min] + return x E[max(q - D, 0)] - purchase x q with E[min(6, D)] = 5.5.
    EXPECT_DOUBLE_EQ(6 * 5.5 + 1 * 0.5 - 3 * 6, ProfitPerDay(curve, kRatio60, 6));
    EXPECT_DOUBLE_EQ(0, ProfitPerDay(curve, kRatio60, 0));
}

TEST(LogOrders, ProbeGrowsWithTheSpreadOfExactDays) {
    // Exact 2 and 8 spread by 3 around 5; the sell-outs do not count.
    EXPECT_EQ(10 + 3, Probe(DaysOn({{10, 2}, {10, 8}, {10, 10}})));
    // Spread 2.5 rounds up to 3.
    EXPECT_EQ(10 + 3, Probe(DaysOn({{10, 0}, {10, 5}})));
    // No spread at all: still one more.
    EXPECT_EQ(10 + 1, Probe(DaysOn({{10, 4}, {10, 4}, {10, 10}})));
    // One exact day: a tenth of 35, rounded up.
    EXPECT_EQ(35 + 4, Probe(DaysOn({{35, 35}, {30, 20}})));
}

TEST(LogOrders, SaleNotAboveReturnHasNoRatioAndCountsAsKnown) {
    const std::vector<Day> days = DaysOn({{5, 5}});
    EXPECT_TRUE(OrderFrom(days, ProductLimit(days), Prices{2, 1, 2}).demandKnown);
}

TEST(LogOrders, WeekdayWithTooFewDaysTakesThePooledOrder) {
    // Eight Mondays that sell 3 of 10, seven Tuesdays that sell out at 10.
    std::vector<Day> days;
    for (int i = 0; i < kWeekdayDays; ++i)
        days.push_back({10, 3, 1});
    for (int i = 0; i < kWeekdayDays - 1; ++i)
        days.push_back({10, 10, 2});
    const LogOrder pooled = OrderFrom(days, ProductLimit(days), kRatio60);
    const auto orders = ByWeekday(days, pooled, kRatio60);

    EXPECT_EQ(1, orders[0].weekday);
    EXPECT_FALSE(orders[0].pooled);
    EXPECT_EQ(kWeekdayDays, orders[0].log.days);
    EXPECT_EQ(0, orders[0].log.sellOutDays);
    EXPECT_EQ(3, orders[0].log.order.volume);
    EXPECT_TRUE(orders[0].log.demandKnown);

    EXPECT_TRUE(orders[1].pooled);
    EXPECT_EQ(kWeekdayDays - 1, orders[1].log.days);
    EXPECT_EQ(kWeekdayDays - 1, orders[1].log.sellOutDays);
    EXPECT_EQ(pooled.order.volume, orders[1].log.order.volume);
    EXPECT_EQ(pooled.demandKnown, orders[1].log.demandKnown);

    // A weekday without days at all is pooled with none counted.
    EXPECT_TRUE(orders[6].pooled);
    EXPECT_EQ(7, orders[6].weekday);
    EXPECT_EQ(0, orders[6].log.days);
}

}  // namespace
}  // namespace kiosk::demand
