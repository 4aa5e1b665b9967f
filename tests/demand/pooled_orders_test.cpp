// The orders of a newspaper's counted days: the pooled order as a mixture of the weekdays' own
// estimates, whether the log can tell it, days with nothing delivered, the weekdays a newspaper
// comes out on, full-credit returns and recency weights.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "demand/critical_ratio.h"
#include "demand/log_orders.h"
#include "demand/sales_day.h"

namespace kiosk::demand {
namespace {

// Monday 2 March 2026 and the days after it.
const std::int64_t kMonday = *DayNumber("2026-03-02");

Day On(std::int64_t day, std::int64_t delivered, std::int64_t sold) {
    return {delivered, sold, IsoWeekday(day), day};
}

std::int64_t LatestOf(const std::vector<Day>& days) {
    std::int64_t latest = days.front().dayNumber;
    for (const Day& day : days)
        latest = std::max(latest, day.dayNumber);
    return latest;
}

NewspaperOrders Orders(const std::vector<Day>& days, const Prices& prices,
                       std::optional<PublicationDays> schedule = std::nullopt) {
    return OrdersOf(CountDays(days), prices, LatestOf(days), schedule);
}

void ExpectLevels(const std::vector<double>& expected, const DemandCurve& curve) {
    ASSERT_EQ(static_cast<std::int64_t>(expected.size()), curve.Highest() + 2);
    for (std::size_t v = 0; v < expected.size(); ++v)
        EXPECT_DOUBLE_EQ(expected[v], curve.AtLeast(static_cast<std::int64_t>(v)))
            << "P(demand >= " << v << ")";
}

std::vector<double> Steps(std::initializer_list<std::pair<int, double>> runs) {
    std::vector<double> levels;
    for (const auto& [count, level] : runs)
        levels.insert(levels.end(), static_cast<std::size_t>(count), level);
    return levels;
}

// Mondays: sold 2 of 10, and 10 of 10. Tuesdays: 20 of 20 twice. Each weekday's curve: Monday
// 1/2 from 3 to 10 and 0 above its highest delivery, Tuesday 1 up to 20.
const std::vector<Day> kStrongTuesdays = {On(kMonday, 10, 2), On(kMonday + 1, 20, 20),
                                          On(kMonday + 7, 10, 10), On(kMonday + 8, 20, 20)};

TEST(PooledOrder, MixesTheWeekdaysCappedAtTheirHighestDeliveries) {
    // A copy pays while P(demand >= it) > 3/5. Half the days are Mondays: 1/2 x 1/2 + 1/2 from
    // 3 to 10, then 1/2 from Tuesdays alone to 20. All days in one estimate would say 3/4 up
    // to 20 and order 20: the Tuesdays' big deliveries lent to the Mondays.
    const Prices prices{6, 4, 1};
    const NewspaperOrders orders = Orders(kStrongTuesdays, prices);
    ExpectLevels(Steps({{3, 1}, {8, .75}, {10, .5}, {1, 0}}), orders.curve);
    EXPECT_EQ(10, orders.pooled.order.volume);
    // E[min(10, D)] = 2 + 8 x 3/4 = 8: 6 x 8 + 1 x 2 - 4 x 10.
    EXPECT_DOUBLE_EQ(10, orders.pooled.order.profitPerDay);
    EXPECT_EQ(4, orders.pooled.days);
    EXPECT_EQ(3, orders.pooled.sellOutDays);
    // P(demand < each weekday's highest) = 1 - (1/2 x 1/2 + 1/2 x 1) = 1/4, below the ratio
    // 2/5; one exact day: the probe is a tenth of 20 above it.
    EXPECT_FALSE(orders.pooled.demandKnown);
    EXPECT_EQ(22, orders.pooled.probe);
    // Sales as demand, over the same days: 2, 10, 20, 20.
    ExpectLevels(Steps({{3, 1}, {8, .75}, {10, .5}, {1, 0}}), orders.naive);
    EXPECT_EQ(10, orders.naiveOrder.volume);
    for (const WeekdayOrder& weekday : orders.weekdays)
        EXPECT_EQ(weekday.published, weekday.pooled);
}

struct KnownCase {
    std::string name;
    std::vector<Day> days;
    Prices prices;
    std::int64_t order;
    bool demandKnown;
    std::optional<std::int64_t> probe;
};

class PooledDemandKnown : public testing::TestWithParam<KnownCase> {};

TEST_P(PooledDemandKnown, BothWaysTheLogCannotTell) {
    const KnownCase& c = GetParam();
    const NewspaperOrders orders = Orders(c.days, c.prices);
    EXPECT_EQ(c.order, orders.pooled.order.volume);
    EXPECT_EQ(c.demandKnown, orders.pooled.demandKnown);
    EXPECT_EQ(c.probe, orders.pooled.probe);
}

// Mondays: 2 of 10 and 10 of 10 (1/2 from 3 to 10). Tuesdays: 15 of 20 and 12 of 20 (1 to 12,
// 1/2 to 15, 0 above).
const std::vector<Day> kTwoTails = {On(kMonday, 10, 2), On(kMonday + 1, 20, 15),
                                    On(kMonday + 7, 10, 10), On(kMonday + 8, 20, 12)};

INSTANTIATE_TEST_SUITE_P(
    Table, PooledDemandKnown,
    testing::Values(
        // Mixture: 1 to 2, 1/4 + 1/2 to 10, 1/2 to 12, 1/4 to 15, 0 to 20. A copy pays above
        // 4/5: 2. Held flat, the Mondays' 1/4 goes on above 10, which changes nothing here,
        // and P(demand < each weekday's highest) = 3/4 is not below the ratio 1/5.
        KnownCase{"FlatTailKeepsTheOrder", kTwoTails, Prices{6, 5, 1}, 2, true, std::nullopt},
        // Ratio 7/10 (a copy pays above 3/10): capped, 12 is the last above it. Above the
        // highest delivery, 20, only the Mondays' tail goes on, held flat at 1/2 (two days, one
        // event): 1/4 of the mixture, below 3/10, so no copy above 20 can gain.
        KnownCase{"NoCopyAboveTheHighestGains", kTwoTails, Prices{11, 4, 1}, 12, true,
                  std::nullopt},
        // At a ratio of 8/10 the Mondays' quarter is enough: the log cannot tell. The probe: 20
        // and the spread of the exact 2, 15 and 12, 5.56, rounded up.
        KnownCase{"ATailAboveTheHighestGains", kTwoTails, Prices{11, 3, 1}, 15, false, 26},
        // Every day sold out on one weekday: today's rule, P(demand < 20) = 0.
        KnownCase{"AllSoldOut",
                  {On(kMonday, 20, 20), On(kMonday + 7, 20, 20)},
                  Prices{6, 3, 1},
                  20,
                  false,
                  22}),
    [](const testing::TestParamInfo<KnownCase>& info) { return info.param.name; });

TEST(PooledOrder, DaysWithNothingDeliveredObserveNothing) {
    // Three days with nothing delivered among two that were: counted apart, in no estimate.
    const std::vector<Day> days = {On(kMonday, 0, 0), On(kMonday + 1, 10, 7), On(kMonday + 2, 0, 0),
                                   On(kMonday + 7, 10, 10), On(kMonday + 9, 0, 0)};
    const std::vector<Day> delivered = {days[1], days[3]};
    const Prices prices{6, 3, 1};
    const NewspaperOrders with = Orders(days, prices), without = Orders(delivered, prices);
    EXPECT_EQ(3, with.undelivered);
    EXPECT_EQ(0, without.undelivered);
    EXPECT_EQ(2, with.pooled.days);
    EXPECT_EQ(1, with.pooled.sellOutDays);
    EXPECT_EQ(without.pooled.order.volume, with.pooled.order.volume);
    EXPECT_EQ(without.pooled.demandKnown, with.pooled.demandKnown);
    for (std::int64_t v = 0; v <= 11; ++v) {
        EXPECT_EQ(without.curve.AtLeast(v), with.curve.AtLeast(v));
        EXPECT_EQ(without.naive.AtLeast(v), with.naive.AtLeast(v));
    }
    // Only days with nothing delivered: no order, and no sell-out at 0.
    const NewspaperOrders none = Orders({On(kMonday, 0, 0), On(kMonday + 1, 0, 0)}, prices);
    EXPECT_FALSE(none.HasOrder());
    EXPECT_EQ(0, none.pooled.sellOutDays);
    EXPECT_EQ(2, none.undelivered);
}

// Twelve weeks of a newspaper; `deliveredOn(weekday, week)` says whether it came that day
// (delivered 10, sold 6, or 0 of 0). The log ends on the last Sunday.
template <class Delivered>
std::vector<Day> TwelveWeeks(Delivered deliveredOn) {
    std::vector<Day> days;
    for (int week = 0; week < 12; ++week)
        for (int w = 1; w <= 7; ++w) {
            const bool came = deliveredOn(w, week);
            days.push_back(On(kMonday + 7 * week + w - 1, came ? 10 : 0, came ? 6 : 0));
        }
    return days;
}

struct PublicationCase {
    std::string name;
    std::vector<Day> days;
    std::uint8_t published;  // bit w - 1 for weekday w
    std::int32_t pooledDays;
};

class Publication : public testing::TestWithParam<PublicationCase> {};

TEST_P(Publication, LastFourOccurrencesDecide) {
    const PublicationCase& c = GetParam();
    const NewspaperOrders orders = Orders(c.days, Prices{6, 3, 1});
    EXPECT_EQ(c.published, orders.published.mask);
    EXPECT_EQ(c.pooledDays, orders.pooled.days);
    for (const WeekdayOrder& weekday : orders.weekdays) {
        SCOPED_TRACE(weekday.weekday);
        EXPECT_EQ(orders.published.Has(weekday.weekday), weekday.published);
        if (weekday.published)
            continue;
        EXPECT_EQ(0, weekday.log.order.volume);
        EXPECT_EQ(0, weekday.log.order.profitPerDay);
        EXPECT_EQ(std::nullopt, weekday.log.probe);
        EXPECT_TRUE(weekday.log.demandKnown);
        EXPECT_FALSE(weekday.pooled);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Publication,
    testing::Values(
        PublicationCase{"Weekly", TwelveWeeks([](int w, int) { return w == 4; }), 0x08, 12},
        // The Sunday issue stopped four weeks before the log's end: its eight old Sundays
        // stay out of the pooled order.
        PublicationCase{"SundayStopped",
                        TwelveWeeks([](int w, int week) { return w != 7 || week < 8; }), 0x7f >> 1,
                        72},
        // Missed once among the last four: still published; the missed day counts nowhere.
        PublicationCase{"SundayMissedOnce",
                        TwelveWeeks([](int w, int week) { return w != 7 || week != 10; }), 0x7f,
                        83},
        // Three weeks without a Sunday: the fourth-last Sunday had one.
        PublicationCase{"SundayBackWithinFour",
                        TwelveWeeks([](int w, int week) { return w != 7 || week < 9; }), 0x7f, 81}),
    [](const testing::TestParamInfo<PublicationCase>& info) { return info.param.name; });

TEST(PublicationDays, TheScheduleOverridesTheLog) {
    const std::vector<Day> weekly = TwelveWeeks([](int w, int) { return w == 4; });
    PublicationDays schedule;
    schedule.mask = 0;
    schedule.Set(4, true);
    schedule.Set(1, true);
    const NewspaperOrders orders = Orders(weekly, Prices{6, 3, 1}, schedule);
    EXPECT_EQ(schedule, orders.published);
    // Monday is published but has no usable day: the pooled order, from Thursdays.
    EXPECT_TRUE(orders.weekdays[0].published);
    EXPECT_TRUE(orders.weekdays[0].pooled);
    EXPECT_EQ(orders.pooled.order.volume, orders.weekdays[0].log.order.volume);
    EXPECT_GT(orders.pooled.order.volume, 0);
    EXPECT_FALSE(orders.weekdays[1].published);
    // A schedule with Thursday off takes those days out, though they were delivered.
    schedule.Set(4, false);
    const NewspaperOrders off = Orders(weekly, Prices{6, 3, 1}, schedule);
    EXPECT_FALSE(off.HasOrder());
    EXPECT_FALSE(off.weekdays[3].published);
    EXPECT_EQ(12, off.weekdays[3].log.days);
}

TEST(PublicationDays, InferredFromEachWeekdaysLatestDelivery) {
    // The log ends on Wednesday 25 March 2026: its last four Mondays are 2, 9, 16 and 23
    // March, its last four Wednesdays 4 to 25 March.
    const std::int64_t end = *DayNumber("2026-03-25");
    std::array<std::optional<std::int64_t>, 7> latest;
    latest[0] = *DayNumber("2026-03-02");  // the fourth-last Monday: published
    latest[1] = *DayNumber("2026-03-02");  // before the fourth-last Tuesday (3 March): not
    latest[2] = end;                       // the log's last day
    latest[3] = *DayNumber("2026-02-19");  // the fifth-last Thursday: not
    const PublicationDays days = InferPublication(latest, end);
    EXPECT_TRUE(days.Has(1));
    EXPECT_FALSE(days.Has(2));
    EXPECT_TRUE(days.Has(3));
    EXPECT_FALSE(days.Has(4));
    for (int w = 5; w <= 7; ++w)
        EXPECT_FALSE(days.Has(w)) << "never delivered: " << w;
}

struct CreditCase {
    std::string name;
    Prices prices;
    std::optional<double> ratio;
    bool fullCredit;
    std::int64_t order;
};

class Credit : public testing::TestWithParam<CreditCase> {};

TEST_P(Credit, FullCreditOrdersAboveHistoryWhereACopyCanGain) {
    const CreditCase& c = GetParam();
    // Sold 4 of 10 and 6 of 12: no demand was ever seen above 6. Where an unsold copy costs
    // nothing and a sold one gains, the order is the probe: 12 and the spread 1 of 4 and 6.
    const std::vector<Day> days = {On(kMonday, 10, 4), On(kMonday + 7, 12, 6)};
    const NewspaperOrders orders = Orders(days, c.prices);
    EXPECT_EQ(c.fullCredit, orders.fullCredit);
    ASSERT_EQ(c.ratio.has_value(), orders.criticalRatio.has_value());
    if (c.ratio) {
        EXPECT_DOUBLE_EQ(*c.ratio, *orders.criticalRatio);
    }
    EXPECT_EQ(c.order, orders.pooled.order.volume);
    EXPECT_DOUBLE_EQ(ProfitPerDay(orders.curve, c.prices, c.order),
                     orders.pooled.order.profitPerDay);
    EXPECT_EQ(c.order > 12, orders.pooled.probe == c.order);
    EXPECT_EQ(c.order, orders.weekdays[0].log.order.volume);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Credit,
    testing::Values(CreditCase{"ReturnAtPurchase", {10, 6, 6}, 1.0, true, 13},
                    CreditCase{"ReturnAbovePurchase", {10, 5, 6}, 1.25, true, 13},
                    CreditCase{"ReturnBelowPurchase", {10, 6, 5}, 0.8, false, 6},
                    // Nothing to gain by a sale: the most delivered, as before.
                    CreditCase{"SaleAtReturn", {6, 6, 6}, std::nullopt, true, 12}),
    [](const testing::TestParamInfo<CreditCase>& info) { return info.param.name; });

TEST(CriticalRatio, OneRuleForDoublesAndExactPrices) {
    const auto exact = CriticalRatio<__int128>(90000, 50000, 0);
    ASSERT_TRUE(exact);
    EXPECT_EQ(40000, static_cast<std::int64_t>(exact->numerator));
    EXPECT_EQ(90000, static_cast<std::int64_t>(exact->denominator));
    EXPECT_DOUBLE_EQ(4. / 9, *CriticalRatioOf({9, 5, 0}));
    EXPECT_FALSE(CriticalRatio(5, 3, 5));
}

// Weighted product-limit and sales-as-demand levels by their definitions, day by day.
struct BruteForce {
    std::vector<double> estimate, naive;
};

BruteForce ByDefinition(const std::vector<Day>& days, double halfLifeWeeks, std::int64_t highest) {
    std::int64_t latest = 0;
    for (const Day& day : days)
        latest = std::max(latest, day.dayNumber);
    auto weight = [&](const Day& day) {
        return std::pow(2.0, -static_cast<double>(latest - day.dayNumber) / (7 * halfLifeWeeks));
    };
    BruteForce result;
    double level = 1, all = 0;
    for (const Day& day : days)
        all += weight(day);
    for (std::int64_t v = 0; v <= highest; ++v) {
        double soldAtLeast = 0;
        for (const Day& day : days)
            if (day.sold >= v)
                soldAtLeast += weight(day);
        result.naive.push_back(soldAtLeast / all);
        result.estimate.push_back(level);
        double seen = 0, atRisk = 0;
        for (const Day& day : days) {
            if (!day.SoldOut() && day.sold == v)
                seen += weight(day);
            if ((!day.SoldOut() && day.sold >= v) || (day.SoldOut() && day.delivered > v))
                atRisk += weight(day);
        }
        if (atRisk > 0)
            level *= 1 - seen / atRisk;
    }
    // Nothing above the highest delivery.
    result.estimate.push_back(0);
    result.naive.push_back(0);
    return result;
}

TEST(HalfLife, WeightsEveryCountAsTheSumOverItsDays) {
    // Twenty Fridays with sales and sell-outs that drift upwards: recent days weigh more.
    std::vector<Day> days;
    for (int week = 0; week < 20; ++week) {
        const std::int64_t delivered = 10 + week % 4;
        const std::int64_t sold = std::min<std::int64_t>(delivered, 4 + (week * 7) % 9);
        days.push_back(On(kMonday + 4 + 7 * week, delivered, sold));
    }
    for (const double weeks : {0.5, 3.0, 52.0}) {
        SCOPED_TRACE(weeks);
        const NewspaperCounts counts = CountDays(days, weeks);
        const WeekdayCounts& fridays = counts.weekdays[4];
        // Days stay days: the eight-day rule and the shares count them unweighted.
        EXPECT_EQ(20, fridays.Days());
        const BruteForce expected = ByDefinition(days, weeks, fridays.highest);
        const DemandCurve estimate = ProductLimitOf(fridays), naive = SalesAsDemandOf(fridays);
        for (std::int64_t v = 0; v <= fridays.highest + 1; ++v) {
            const auto i = static_cast<std::size_t>(v);
            EXPECT_NEAR(expected.estimate[i], estimate.AtLeast(v), 1e-12) << "estimate at " << v;
            EXPECT_NEAR(expected.naive[i], naive.AtLeast(v), 1e-12) << "naive at " << v;
        }
    }
    // A half-life so short that every old day's weight would vanish: the old days still make
    // a curve, all of them alike.
    const NewspaperCounts tiny = CountDays(days, 1e-6);
    for (const WeekdayCounts& weekday : tiny.weekdays) {
        const DemandCurve curve = ProductLimitOf(weekday);
        for (std::int64_t v = 0; v <= weekday.highest + 1; ++v)
            EXPECT_FALSE(std::isnan(curve.AtLeast(v))) << v;
    }
    // The latest day weighs 1 and one half-life earlier a half.
    const NewspaperCounts two =
        CountDays(std::vector<Day>{On(kMonday, 10, 3), On(kMonday + 14, 10, 5)}, 2.0);
    EXPECT_DOUBLE_EQ(0.5, two.weekdays[0].exact.at(3).weight);
    EXPECT_DOUBLE_EQ(1.0, two.weekdays[0].exact.at(5).weight);
}

}  // namespace
}  // namespace kiosk::demand
