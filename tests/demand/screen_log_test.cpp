#include "demand/screen_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "demand/demand_curve.h"
#include "demand/log_orders.h"
#include "demand/publication_days.h"
#include "demand/sales_day.h"
#include "demand/schedule.h"

namespace kiosk::demand {
namespace {

// Rows for these two ids are accepted; the tests use 3 as the id that is not known.
const std::vector<std::int64_t> kNewspapers = {1, 2};

// Joins the counts of the seven weekdays by switching all of them on. The qualified call reaches
// the two-argument function of the enclosing namespace, past this helper of the same name.
WeekdayCounts Merged(const NewspaperCounts& counts) {
    std::array<bool, 7> all;
    all.fill(true);
    return kiosk::demand::Merged(counts, all);
}

// An empty optional, written {} in the cases, plays the part of a NULL column.
LogRow Row(std::optional<std::string> day, std::optional<std::int64_t> id,
           std::optional<std::int64_t> delivered, std::optional<std::int64_t> sold) {
    return {std::move(day), id, delivered, sold};
}

// A good day of newspaper 1 beside the row under test, so that only that row goes.
struct BadCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only characters
    // GoogleTest allows there.
    std::string name;
    LogRow row;
    Problem problem;
};

class OneBadRow : public testing::TestWithParam<BadCase> {};

TEST_P(OneBadRow, IsLeftOutAndNamed) {
    const BadCase& c = GetParam();
    const std::vector<LogRow> rows = {Row("2026-03-02", 1, 10, 7), c.row};
    const ScreenedLog screened = ScreenLog(rows, kNewspapers);
    // Stops the test here if the count is off, since bad[0] is read next.
    ASSERT_EQ(1u, screened.bad.size());
    EXPECT_EQ(1u, screened.bad[0].row);
    EXPECT_EQ(c.problem, screened.bad[0].problem);
    // Day and id come back as they were given, even when empty or not a date.
    EXPECT_EQ(c.row.day, screened.bad[0].day);
    EXPECT_EQ(c.row.id, screened.bad[0].id);
    std::int32_t usable = 0;
    for (const auto& [id, counts] : screened.newspapers)
        usable += Merged(counts).Days();
    EXPECT_EQ(1, usable);
    // The good row survives: 2026-03-02 is a Monday, index 0, and 7 sold of 10 is filed under
    // exact at 7.
    EXPECT_EQ(1, screened.newspapers.at(1).weekdays[0].exact.at(7).days);
}

// The rows use another day and mostly another newspaper than the good row, so none counts as given
// twice. NegativeDelivered also sells more than it got (0 against -1), which pins that Negative is
// reported first.
INSTANTIATE_TEST_SUITE_P(
    EachOnItsOwn, OneBadRow,
    testing::Values(BadCase{"NullDay", Row({}, 2, 10, 7), Problem::Null},
                    BadCase{"NullId", Row("2026-03-03", {}, 10, 7), Problem::Null},
                    BadCase{"NullDelivered", Row("2026-03-03", 2, {}, 7), Problem::Null},
                    BadCase{"NullSold", Row("2026-03-03", 2, 10, {}), Problem::Null},
                    BadCase{"NegativeDelivered", Row("2026-03-03", 2, -1, 0), Problem::Negative},
                    BadCase{"NegativeSold", Row("2026-03-03", 2, 10, -3), Problem::Negative},
                    BadCase{"SoldAboveDelivered", Row("2026-03-03", 2, 10, 11),
                            Problem::SoldAboveDelivered},
                    BadCase{"IdNotInTab2", Row("2026-03-03", 3, 10, 7), Problem::UnknownNewspaper},
                    BadCase{"NotADate", Row("2026-02-30", 2, 10, 7), Problem::NotADay},
                    BadCase{"NotIsoForm", Row("03.03.2026", 2, 10, 7), Problem::NotADay}),
    [](const testing::TestParamInfo<BadCase>& info) { return info.param.name; });

TEST(ScreenLog, ADayTwiceDropsBothRowsAndNoOther) {
    const std::vector<LogRow> rows = {
        Row("2026-03-02", 1, 10, 7), Row("2026-03-02", 1, 10, 10),
        // The same day of another newspaper, and the next day, are fine.
        Row("2026-03-02", 2, 5, 5), Row("2026-03-03", 1, 10, 9),
        // A twice-given day where one row is wrong anyway says why for that row.
        Row("2026-03-04", 2, 5, 6), Row("2026-03-04", 2, 5, 4)};
    const ScreenedLog screened = ScreenLog(rows, kNewspapers);
    // Rows 0, 1, 4 and 5 go, listed in input order. Row 4 sold 6 of 5 and keeps that reason, yet
    // still makes row 5 a repeat.
    ASSERT_EQ(4u, screened.bad.size());
    EXPECT_EQ(0u, screened.bad[0].row);
    EXPECT_EQ(Problem::DayTwice, screened.bad[0].problem);
    EXPECT_EQ(1u, screened.bad[1].row);
    EXPECT_EQ(Problem::DayTwice, screened.bad[1].problem);
    EXPECT_EQ(Problem::SoldAboveDelivered, screened.bad[2].problem);
    EXPECT_EQ(Problem::DayTwice, screened.bad[3].problem);
    ASSERT_EQ(1, Merged(screened.newspapers.at(1)).Days());
    EXPECT_EQ(1, screened.newspapers.at(1).weekdays[1].exact.at(9).days);  // a Tuesday
    ASSERT_EQ(1, Merged(screened.newspapers.at(2)).Days());
    // Row 2 sold 5 of 5, so the one day left for newspaper 2 is a sell-out.
    EXPECT_EQ(1, Merged(screened.newspapers.at(2)).SellOutDays());
}

TEST(ScreenLog, CountsTheSameInAnyOrderAcrossYearsAndNothingDeliveredApart) {
    // Days far apart (before 1970, decades later) and in no order, copies too many for 16 bits;
    // two days with nothing
    // delivered, which count apart; a twice-given day of a newspaper tab2 does not hold names
    // that fault for both its rows.
    std::vector<LogRow> rows = {
        Row("1969-12-29", 1, 10, 4), Row("2026-03-02", 1, 10, 10),
        Row("2026-03-09", 1, 0, 0),  Row("2001-01-01", 1, 12, 7),
        Row("2026-03-16", 1, 10, 4), Row("2026-03-03", 1, 0, 0),
        Row("2026-03-04", 3, 5, 5),  Row("2026-03-04", 3, 5, 4),
        Row("1969-12-30", 2, 8, 8),  Row("2026-03-23", 1, 5000000000, 70000),
    };
    // Newspaper 1 a daily, whose every day is its issue, so that its rows count day by day.
    Calendars calendars;
    calendars.titles[1] = {Schedule::Weekdays(PublicationDays{})};
    for (int turn = 0; turn < 3; ++turn) {
        SCOPED_TRACE(turn);
        const ScreenedLog screened = ScreenLog(rows, kNewspapers, {}, calendars);
        const NewspaperCounts& one = screened.newspapers.at(1);
        const WeekdayCounts& mondays = one.weekdays[0];
        EXPECT_EQ(2, mondays.exact.at(4).days);
        EXPECT_EQ(1, mondays.exact.at(7).days);
        EXPECT_EQ(1, mondays.soldOut.at(10).days);
        EXPECT_EQ(1, mondays.exact.at(70000).days);
        EXPECT_EQ(5, mondays.Days());
        EXPECT_EQ(5000000000, mondays.highest);
        EXPECT_EQ(DayNumber("2026-03-23"), mondays.latest);
        EXPECT_EQ(2, one.undelivered);
        EXPECT_EQ(0, Merged(one).Days() - mondays.Days());
        EXPECT_EQ(1, screened.newspapers.at(2).weekdays[1].soldOut.at(8).days);
        EXPECT_EQ(DayNumber("1969-12-29"), screened.firstDay);
        EXPECT_EQ(DayNumber("2026-03-23"), screened.latestDay);
        EXPECT_EQ(rows.size(), screened.rows);
        ASSERT_EQ(2u, screened.bad.size());
        for (const BadRow& bad : screened.bad) {
            EXPECT_EQ(Problem::UnknownNewspaper, bad.problem);
            EXPECT_EQ("2026-03-04", bad.day);
        }
        EXPECT_LT(screened.bad[0].row, screened.bad[1].row);
        std::rotate(rows.begin(), rows.begin() + 4, rows.end());
    }
}

TEST(ScreenLog, WithTheSeasonChosenASellOutsHourIsNotScaledAgain) {
    // A daily out on Mondays, two years selling 10 of 60, rising by 2 a week from 12 over the
    // last 16 and over the same 16 a year before: the season is chosen. A sell-out of 10 by
    // 08:00 then counts as at least its delivery; with every day alike, as its demand by its
    // hour.
    std::vector<LogRow> rows;
    const std::int64_t first = *DayNumber("2025-01-06");
    for (int k = 0; k < 104; ++k) {
        const int into = k >= 88 ? k - 88 : k >= 36 && k < 52 ? k - 36 : -1;
        rows.push_back(Row(DayText(first + 7 * k), 1, 60, into < 0 ? 10 : 12 + 2 * into));
    }
    rows[60] = {DayText(first + 7 * 60), 1, 10, 10, 8 * 60};
    EstimateRule rule;
    rule.recency = std::nullopt;
    rule.prices[1] = {2, 1, 0};
    Calendars calendars;
    calendars.titles[1].schedule = Schedule::Weekdays(PublicationDays{0x01});
    const ScreenedLog seasonal = ScreenLog(rows, kNewspapers, rule, calendars);
    EXPECT_EQ((Recency{std::nullopt, true, true}), seasonal.recency);
    const WeekdayCounts& mondays = seasonal.newspapers.at(1).weekdays[0];
    EXPECT_TRUE(mondays.timed.empty());
    EXPECT_EQ(1, mondays.soldOut.at(10).days);

    rule.recency = Recency{};
    const ScreenedLog plain = ScreenLog(rows, kNewspapers, rule, calendars);
    const WeekdayCounts& alike = plain.newspapers.at(1).weekdays[0];
    EXPECT_EQ(1, alike.SellOutDays());
    EXPECT_TRUE(alike.soldOut.empty());
}

// Noting when the last copy went never lowers an order: not through the curve, the recency
// chosen or the level ratios. Logs that drift down, step up and stay flat, with every sell-out
// timed anywhere in the day, against the same logs with no time noted.
TEST(ScreenLog, SellOutHoursNeverLowerAnOrder) {
    const Prices priceSets[] = {{30, 20, 10}, {40, 25, 20}, {30, 10, 0}};
    const double trends[] = {0.5, 1, 1.6};
    std::mt19937 random(20260302);
    int raised = 0;
    for (const double trend : trends)
        for (int seed = 0; seed < 3; ++seed) {
            std::vector<LogRow> rows;
            const std::int64_t first = *DayNumber("2025-01-06");
            constexpr int kDays = 300;
            for (int i = 0; i < kDays; ++i) {
                const double mean = 30 * (1 + (trend - 1) * i / kDays) * (i % 7 == 5 ? 1.4 : 1);
                const auto demand = std::poisson_distribution<std::int64_t>(mean)(random);
                const auto delivered = std::max<std::int64_t>(
                    1, std::uniform_int_distribution<std::int64_t>(20, 45)(random));
                const std::int64_t sold = std::min(demand, delivered);
                std::optional<Clock> at;
                if (sold == delivered)
                    at = std::uniform_int_distribution<Clock>(6 * 60 + 1, 20 * 60)(random);
                rows.push_back({DayText(first + i), 1, delivered, sold, at});
            }
            std::vector<LogRow> untimed = rows;
            for (LogRow& row : untimed)
                row.soldOutAt.reset();
            for (const Prices& prices : priceSets) {
                EstimateRule rule;
                rule.recency = std::nullopt;
                rule.prices[1] = prices;
                const ScreenedLog with = ScreenLog(rows, kNewspapers, rule);
                const ScreenedLog without = ScreenLog(untimed, kNewspapers, rule);
                ASSERT_EQ(with.recency, without.recency);
                EXPECT_EQ(with.newspapers.at(1).level, without.newspapers.at(1).level);
                const NewspaperOrders a = OrdersOf(with.newspapers.at(1), prices, *with.latestDay);
                const NewspaperOrders b =
                    OrdersOf(without.newspapers.at(1), prices, *without.latestDay);
                EXPECT_GE(a.pooled.order.volume, b.pooled.order.volume)
                    << trend << " " << seed << " " << prices.purchase;
                for (std::size_t w = 0; w < 7; ++w) {
                    EXPECT_GE(a.weekdays[w].log.order.volume, b.weekdays[w].log.order.volume)
                        << trend << " " << seed << " " << prices.purchase << " weekday " << w;
                    raised += a.weekdays[w].log.order.volume > b.weekdays[w].log.order.volume;
                }
            }
        }
    // The hours do say something.
    EXPECT_GT(raised, 0);
}

// Covers both sides of 1970, a leap day, the day after February in 1900, which had no 29th, and
// both ends of the accepted range.
TEST(SalesDay, DayTextIsTheInverseOfDayNumber) {
    for (const char* text :
         {"1970-01-01", "1969-12-31", "2024-02-29", "1900-01-01", "9999-12-31", "1900-03-01"})
        EXPECT_EQ(text, DayText(*DayNumber(text)));
}

TEST(SalesDay, IsoDatesAndWeekdays) {
    EXPECT_EQ(0, DayNumber("1970-01-01"));
    EXPECT_EQ(-1, DayNumber("1969-12-31"));
    // 54 years of 365 days plus 13 leap days make 19723 for 2024-01-01, and 59 more days reach 29
    // February.
    EXPECT_EQ(19782, DayNumber("2024-02-29"));
    EXPECT_EQ(4, IsoWeekday(*DayNumber("2024-02-29")));
    EXPECT_EQ(6, IsoWeekday(*DayNumber("2000-01-01")));
    // Day 0 is a Thursday, 4, so the day before must give 3; a bare % on a negative day would not.
    EXPECT_EQ(3, IsoWeekday(-1));
    EXPECT_EQ(2, IsoWeekday(*DayNumber("2026-12-15")));
    EXPECT_EQ(1, IsoWeekday(*DayNumber("1900-01-01")));
    EXPECT_EQ(5, IsoWeekday(*DayNumber("9999-12-31")));
    // Wrong form, trailing characters, impossible dates and years before 1900 all give an empty
    // result.
    for (const char* bad : {"2023-02-29", "2026-13-01", "2026-00-10", "2026-1-05", "2026-01-05 ",
                            "2026-01-05 00:00:00", "", "abcd-ef-gh", "0000-01-01", "1899-12-31",
                            "2026-02-30", "2026-04-31"})
        EXPECT_FALSE(DayNumber(bad)) << bad;
}

}  // namespace
}  // namespace kiosk::demand
