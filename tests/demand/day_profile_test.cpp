// The kiosk's day: the share of demand arrived by an hour, and what a sell-out's hour says.

#include "demand/day_profile.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "demand/day_counts.h"
#include "demand/demand_curve.h"
#include "demand/log_orders.h"

namespace kiosk::demand {
namespace {

// F(t) minute by minute: each minute of an hour carries that hour's weight over its minutes.
double BruteShare(const DayProfile& profile, Clock t) {
    double total = 0, before = 0;
    for (Clock m = profile.Opens(); m < profile.Closes(); ++m) {
        const auto hour = static_cast<std::size_t>((m - profile.Opens()) / 60);
        const Clock hourStart = profile.Opens() + static_cast<Clock>(hour) * 60;
        const Clock length = std::min<Clock>(60, profile.Closes() - hourStart);
        const double perMinute = profile.Hourly()[hour] / length;
        total += perMinute;
        if (m < t)
            before += perMinute;
    }
    return before / total;
}

TEST(DayProfile, ShareByAnHourIsTheMinutesSumOfTheProfile) {
    const DayProfile standard;
    EXPECT_EQ(6 * 60, standard.Opens());
    EXPECT_EQ(20 * 60, standard.Closes());
    // Fourteen hours weighing 14 down to 1: by 11:00, 14 + 13 + 12 + 11 + 10 of 105.
    EXPECT_DOUBLE_EQ(60.0 / 105, standard.ShareBy(11 * 60));
    // Half of the day's demand has come by 10:15, well before the middle of the day.
    EXPECT_DOUBLE_EQ(0.5, standard.ShareBy(10 * 60 + 15));
    const DayProfile shortLast(7 * 60, 19 * 60 + 30, {});  // 12.5 hours, the last one short
    const DayProfile custom(8 * 60, 10 * 60 + 20, {1, 3, 2});
    for (const DayProfile* profile : {&standard, &shortLast, &custom})
        for (Clock t = profile->Opens(); t <= profile->Closes(); t += 7)
            EXPECT_NEAR(BruteShare(*profile, t), profile->ShareBy(t), 1e-12)
                << ClockText(t) << " from " << ClockText(profile->Opens());
    EXPECT_DOUBLE_EQ(0, standard.ShareBy(5 * 60));
    EXPECT_DOUBLE_EQ(1, standard.ShareBy(21 * 60));
}

TEST(DayProfile, ASellOutsHourScalesWhatSold) {
    const DayProfile standard;
    // 30 gone by 11:00: 29 / (60 / 105) = 50.75, whole copies below it.
    EXPECT_EQ(50, standard.DemandOfSellOut(30, 11 * 60));
    // Gone at closing: the delivery, no more.
    EXPECT_EQ(30, standard.DemandOfSellOut(30, 20 * 60));
    EXPECT_EQ(1, standard.DemandOfSellOut(1, 7 * 60));
    // The most copies n whose share by then, summed minute by minute, is within the copies
    // sold before the last one: n x F(t) <= delivered - 1.
    for (const auto& [delivered, t] : std::vector<std::pair<std::int64_t, Clock>>{
             {30, 11 * 60}, {12, 6 * 60 + 35}, {40, 9 * 60 + 10}, {7, 14 * 60 + 55}, {2, 19 * 60}}) {
        const double share = BruteShare(standard, t);
        std::int64_t n = delivered;
        while (static_cast<double>(n + 1) * share <= static_cast<double>(delivered - 1) + 1e-9)
            ++n;
        EXPECT_EQ(n, standard.DemandOfSellOut(delivered, t)) << delivered << " at " << ClockText(t);
    }

    // Counted: the hour's demand is seen; a sell-out without an hour, or with one outside the
    // opening hours, says only "at least delivered"; sales as demand stay at the delivery.
    const std::vector<Day> days = {{30, 30, 1, 0, 11 * 60}, {30, 30, 1, 7},
                                   {30, 30, 1, 14, 21 * 60}, {30, 20, 1, 21}};
    const WeekdayCounts counts = CountDays(days).weekdays[0];
    EXPECT_EQ(50, counts.highest);
    EXPECT_EQ(4, counts.Days());
    EXPECT_EQ(3, counts.SellOutDays());
    EXPECT_EQ(1, counts.timed.at(50).days);
    EXPECT_EQ(2, counts.soldOut.at(30).days);
    // The day selling 20 is a quarter; the timed one is seen at 50, the others at risk to 30
    // (without the hour the three would be alike: the curve at 0.75 up to 30 alone).
    EXPECT_DOUBLE_EQ(0.75, ProductLimitOf(counts).AtLeast(50));
    EXPECT_DOUBLE_EQ(0, ProductLimitOf(counts).AtLeast(51));
    EXPECT_DOUBLE_EQ(0, SalesAsDemandOf(counts).AtLeast(31));
}

// A noted hour only adds: the curve and the order with it are never below those without it.
TEST(DayProfile, ASellOutsHourNeverLowersTheCurveOrTheOrder) {
    const DayProfile standard;
    // Mondays: 60 of 70 sold, 30 gone by 11:00 (seen at 50), 20 of 30 sold, and 20 gone by
    // 07:00 (19 / (14 / 105) = 142.5, seen at 142).
    std::vector<Day> days = {{70, 60, 1, 0}, {30, 30, 1, 7, 11 * 60}, {30, 20, 1, 14},
                             {20, 20, 1, 21, 7 * 60}};
    const DemandCurve timed = ProductLimitOf(CountDays(days).weekdays[0]);
    for (Day& day : days)
        day.soldOutAt.reset();
    const DemandCurve untimed = ProductLimitOf(CountDays(days).weekdays[0]);
    // Without hours: 20 leaves 2 of 3 at risk, 60 the last one; nothing above 70.
    // Seen at 50 and 142: 3/4 after 20, 1/2 after 50, 1/4 after 60, to 142. The 1/2 is below
    // the 2/3 the days above 30 lend the sell-out without its hour: there the curve keeps 2/3.
    struct Point {
        std::int64_t volume;
        double withHours, without;
    };
    const Point points[] = {{20, 1, 1},          {21, 0.75, 2.0 / 3}, {50, 0.75, 2.0 / 3},
                            {51, 2.0 / 3, 2.0 / 3}, {60, 2.0 / 3, 2.0 / 3}, {61, 0.25, 0},
                            {142, 0.25, 0},      {143, 0, 0}};
    for (const Point& point : points) {
        EXPECT_DOUBLE_EQ(point.withHours, timed.AtLeast(point.volume)) << point.volume;
        EXPECT_DOUBLE_EQ(point.without, untimed.AtLeast(point.volume)) << point.volume;
    }
    EXPECT_EQ(142, timed.Highest());
    EXPECT_EQ(70, untimed.Highest());
    // At a critical ratio of 1/2 the order is 60 either way: seen at 50 and left there, the
    // sell-out at 11:00 would have put it at 50.
    const Prices half{30, 20, 10};
    EXPECT_EQ(60, BestOrder(untimed, half).volume);
    EXPECT_EQ(60, BestOrder(timed, half).volume);
    // A copy that pays where a fifth of them sells: the early sell-out's hour takes the order
    // to 142.
    const Prices thin{40, 8, 0};
    EXPECT_EQ(60, BestOrder(untimed, thin).volume);
    EXPECT_EQ(142, BestOrder(timed, thin).volume);
}

TEST(DayProfile, ClockTextsAndBadProfiles) {
    EXPECT_EQ(std::optional<Clock>(11 * 60 + 5), ParseClock("11:05"));
    EXPECT_EQ("06:00", ClockText(6 * 60));
    for (const char* bad : {"24:00", "11:60", "1:05", "11.05", "", "11:05 ", "ab:cd"})
        EXPECT_EQ(std::nullopt, ParseClock(bad)) << bad;
    EXPECT_THROW(DayProfile(10 * 60, 10 * 60), std::invalid_argument);
    EXPECT_THROW(DayProfile(6 * 60, 8 * 60, {1}), std::invalid_argument);
    EXPECT_THROW(DayProfile(6 * 60, 8 * 60, {1, -1}), std::invalid_argument);
    EXPECT_THROW(DayProfile(6 * 60, 8 * 60, {0, 0}), std::invalid_argument);
}

// What an owner types for the kiosk's hours, and what it says of a time in the log.
TEST(DayProfile, OpeningHoursAsTyped) {
    struct Case {
        const char* text;
        std::optional<Clock> opens, closes;
    };
    const Case cases[] = {
        {"07:00-21:00", 7 * 60, 21 * 60},
        {"00:00-23:59", 0, 23 * 60 + 59},
        {"06:30-06:31", 6 * 60 + 30, 6 * 60 + 31},
        {"21:00-07:00", {}, {}},  // overnight is not a day
        {"07:00-07:00", {}, {}},
        {"07:00 - 21:00", {}, {}},
        {"7:00-21:00", {}, {}},
        {"07:00-24:00", {}, {}},
        {"07:00", {}, {}},
        {"", {}, {}},
    };
    for (const Case& c : cases) {
        const std::optional<OpeningHours> hours = ParseOpeningHours(c.text);
        ASSERT_EQ(hours.has_value(), c.opens.has_value()) << c.text;
        if (hours) {
            EXPECT_EQ(hours->opens, *c.opens) << c.text;
            EXPECT_EQ(hours->closes, *c.closes) << c.text;
        }
    }
    for (const DayShapeName& shape : kDayShapes)
        EXPECT_EQ(ParseDayShape(shape.name), shape.shape) << shape.name;
    for (const char* bad : {"Early", "", "morning", "early "})
        EXPECT_EQ(ParseDayShape(bad), std::nullopt) << bad;
}

TEST(DayProfile, ShapesOverOtherHours) {
    // 07:00 to 10:00, three hours: early 3, 2, 1; even 1, 1, 1; late 1, 2, 3.
    struct Case {
        DayShape shape;
        std::vector<double> hourly;
        double shareBy8;
    };
    const Case cases[] = {{DayShape::Early, {3, 2, 1}, 0.5},
                          {DayShape::Even, {1, 1, 1}, 1.0 / 3},
                          {DayShape::Late, {1, 2, 3}, 1.0 / 6}};
    for (const Case& c : cases) {
        const DayProfile profile(7 * 60, 10 * 60, c.shape);
        EXPECT_EQ(profile.Hourly(), c.hourly) << DayShapeText(c.shape);
        EXPECT_EQ(profile.Shape(), c.shape);
        EXPECT_NEAR(profile.ShareBy(8 * 60), c.shareBy8, 1e-12) << DayShapeText(c.shape);
    }
    // A time in the log belongs to the day: after opening, up to closing.
    const DayProfile hours(7 * 60, 21 * 60, DayShape::Early);
    for (const auto& [t, within] : std::vector<std::pair<Clock, bool>>{
             {7 * 60, false}, {7 * 60 + 1, true}, {6 * 60 + 30, false}, {21 * 60, true},
             {21 * 60 + 1, false}, {20 * 60 + 30, true}})
        EXPECT_EQ(hours.Within(t), within) << ClockText(t);
    EXPECT_THROW(DayProfile(10 * 60, 7 * 60, DayShape::Even), std::invalid_argument);
}

}  // namespace
}  // namespace kiosk::demand
