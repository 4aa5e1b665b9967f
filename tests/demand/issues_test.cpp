#include "demand/issues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demand/date_order.h"
#include "demand/demand_curve.h"
#include "demand/issue_orders.h"
#include "demand/sales_day.h"
#include "demand/screen_log.h"

namespace kiosk::demand {
namespace {

std::int64_t D(const char* iso) {
    return *DayNumber(iso);
}

PublicationDays Only(int weekday) {
    PublicationDays days{0};
    days.Set(weekday, true);
    return days;
}

// ---- Schedules ----

struct ScheduleCase {
    const char* name;
    Schedule schedule;
    std::optional<std::int64_t> anchor;
    std::vector<const char*> on, off;
};

class Schedules : public testing::TestWithParam<ScheduleCase> {};

TEST_P(Schedules, PutIssuesOnTheirDaysAlone) {
    const ScheduleCase& c = GetParam();
    for (const char* day : c.on)
        EXPECT_TRUE(Scheduled(c.schedule, D(day), c.anchor)) << day;
    for (const char* day : c.off)
        EXPECT_FALSE(Scheduled(c.schedule, D(day), c.anchor)) << day;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Schedules,
    testing::Values(
        ScheduleCase{"WeeklyThursday", Schedule::Every(1, 4), {},
                     {"2026-03-05", "2026-03-12", "2027-01-07"}, {"2026-03-04", "2026-03-06"}},
        // Every other Monday, in the weeks of the anchor's.
        ScheduleCase{"FortnightlyMonday", Schedule::Every(2, 1), D("2026-03-02"),
                     {"2026-02-16", "2026-03-02", "2026-03-16", "2026-03-30"},
                     {"2026-02-23", "2026-03-09", "2026-03-23", "2026-03-03"}},
        // A day beyond a short month's end falls on its last day.
        ScheduleCase{"MonthDay31", Schedule::OnMonthDay(31), {},
                     {"2026-01-31", "2026-02-28", "2024-02-29", "2026-04-30"},
                     {"2026-03-30", "2024-02-28", "2026-04-29"}},
        ScheduleCase{"FirstThursday", Schedule::OnNthWeekday(1, 4), {},
                     {"2026-03-05", "2026-04-02", "2026-10-01"},
                     {"2026-03-12", "2026-04-09", "2026-03-06"}},
        ScheduleCase{"LastFriday", Schedule::OnNthWeekday(-1, 5), {},
                     {"2026-03-27", "2026-01-30", "2026-07-31"},
                     {"2026-03-20", "2026-01-23"}},
        ScheduleCase{"BareMonthlyTakesTheAnchorsDay", Schedule::Monthly(), D("2026-02-12"),
                     {"2026-03-12", "2026-04-12"}, {"2026-03-11", "2026-03-13"}},
        ScheduleCase{"BareMonthlyWithoutDeliveries", Schedule::Monthly(), {}, {},
                     {"2026-03-12", "2026-03-01"}},
        ScheduleCase{"ByCalendarAlone", Schedule::ByCalendar(), D("2026-03-05"), {},
                     {"2026-03-05", "2026-03-12"}},
        ScheduleCase{"Weekdays", Schedule::Weekdays(PublicationDays{0x3f}), {},
                     {"2026-03-02", "2026-03-07"}, {"2026-03-08"}}),
    [](const testing::TestParamInfo<ScheduleCase>& info) { return info.param.name; });

struct InferCase {
    const char* name;
    std::vector<const char*> deliveries;
    std::optional<Schedule> expected;
};

class Inference : public testing::TestWithParam<InferCase> {};

TEST_P(Inference, ReadsTheSpacingOfDeliveries) {
    std::vector<std::int64_t> days;
    for (const char* day : GetParam().deliveries)
        days.push_back(D(day));
    EXPECT_EQ(GetParam().expected, InferSchedule(days));
}

INSTANTIATE_TEST_SUITE_P(
    Spacings, Inference,
    testing::Values(
        InferCase{"Weekly", {"2026-02-05", "2026-02-12", "2026-02-19", "2026-02-26"},
                  Schedule::Every(1, 4)},
        // A week's delivery put off by a day still reads as a weekly on the latest's weekday.
        InferCase{"WeeklyOnceLate", {"2026-02-05", "2026-02-13", "2026-02-19", "2026-02-26"},
                  Schedule::Every(1, 4)},
        InferCase{"Fortnightly", {"2026-02-02", "2026-02-16", "2026-03-02"}, Schedule::Every(2, 1)},
        // Tuesday's issue of 5 January put off to Saturday by the holidays: still Tuesdays.
        InferCase{"WeeklyPutOffByADayOff",
                  {"2026-12-15", "2026-12-22", "2026-12-29", "2027-01-09", "2027-01-12"},
                  Schedule::Every(1, 2)},
        InferCase{"MonthDay", {"2026-01-15", "2026-02-15", "2026-03-15"},
                  Schedule::OnMonthDay(15)},
        InferCase{"FirstThursday", {"2026-01-01", "2026-02-05", "2026-03-05", "2026-04-02"},
                  Schedule::OnNthWeekday(1, 4)},
        InferCase{"MonthlyOfNoOneDay", {"2026-01-10", "2026-02-12", "2026-03-11"},
                  Schedule::Monthly()},
        InferCase{"Daily", {"2026-03-02", "2026-03-03", "2026-03-04"}, std::nullopt},
        // Sunday and Monday: days a week apart and a day apart are a daily's weekdays.
        InferCase{"SundayAndMonday",
                  {"2026-03-01", "2026-03-02", "2026-03-08", "2026-03-09", "2026-03-15"},
                  std::nullopt},
        InferCase{"OneDelivery", {"2026-03-05"}, std::nullopt}),
    [](const testing::TestParamInfo<InferCase>& info) { return info.param.name; });

// ---- The calendar ----

TEST(IssueCalendar, ExplicitDatesOverrideTheScheduleWithinTheirSpan) {
    TitleCalendar calendar{Schedule::Every(1, 4), {{D("2026-03-04"), "10"}, {D("2026-03-19"), "11"}}};
    const TitlePlan plan = PlanOf(calendar, {});
    const DaysOff none;
    // The distributor moved the 5th's issue to the 4th and left out the 12th's.
    EXPECT_TRUE(IssueOn(calendar, plan, none, D("2026-03-04")));
    EXPECT_FALSE(IssueOn(calendar, plan, none, D("2026-03-05")));
    EXPECT_FALSE(IssueOn(calendar, plan, none, D("2026-03-12")));
    EXPECT_TRUE(IssueOn(calendar, plan, none, D("2026-03-19")));
    // Outside the span the schedule holds again.
    EXPECT_TRUE(IssueOn(calendar, plan, none, D("2026-02-26")));
    EXPECT_TRUE(IssueOn(calendar, plan, none, D("2026-03-26")));
    EXPECT_EQ("10", IssueNumber(calendar, D("2026-03-04")));
    EXPECT_EQ(D("2026-03-19") - 1, LastOnSale(calendar, plan, none, D("2026-03-04")));
}

TEST(IssueCalendar, ADayOffTakesADailysIssueAndPutsOffAWeeklys) {
    const DaysOff off{D("2026-03-05"), D("2026-03-06")};  // Thursday and Friday
    TitleCalendar daily{Schedule::Weekdays(PublicationDays{})};
    const TitlePlan dailyPlan = PlanOf(daily, {});
    EXPECT_FALSE(IssueOn(daily, dailyPlan, off, D("2026-03-05")));
    EXPECT_TRUE(IssueOn(daily, dailyPlan, off, D("2026-03-07")));
    EXPECT_TRUE(IssueOn(daily, dailyPlan, {}, D("2026-03-05")));

    TitleCalendar weekly{Schedule::Every(1, 4)};
    const TitlePlan weeklyPlan = PlanOf(weekly, {});
    EXPECT_FALSE(IssueOn(weekly, weeklyPlan, off, D("2026-03-05")));
    EXPECT_TRUE(IssueOn(weekly, weeklyPlan, off, D("2026-03-07")));  // the next open day
    EXPECT_FALSE(IssueOn(weekly, weeklyPlan, off, D("2026-03-08")));
    EXPECT_EQ(D("2026-03-11"), LastOnSale(weekly, weeklyPlan, off, D("2026-03-07")));

    // A date the calendar names comes even on a day off.
    daily.dates[D("2026-03-05")] = std::nullopt;
    EXPECT_TRUE(IssueOn(daily, PlanOf(daily, {}), off, D("2026-03-05")));
}

TEST(IssueCalendar, OnSaleForAFixedNumberOfDaysOrUntilTheNextIssue) {
    TitleCalendar calendar{Schedule::Every(1, 1)};
    const TitlePlan plan = PlanOf(calendar, {});
    EXPECT_EQ(D("2026-03-08"), LastOnSale(calendar, plan, {}, D("2026-03-02")));
    // The log's own next delivery ends it sooner.
    EXPECT_EQ(D("2026-03-05"),
              LastOnSale(calendar, plan, {}, D("2026-03-02"), D("2026-03-06")));
    calendar.onSaleDays = 3;
    EXPECT_EQ(D("2026-03-04"), LastOnSale(calendar, plan, {}, D("2026-03-02")));
    EXPECT_EQ(D("2026-03-02"), LastOnSale(calendar, plan, {}, D("2026-03-02"), D("2026-03-03")));
    const TitleCalendar byCalendar{Schedule::ByCalendar(), {{D("2026-03-02"), std::nullopt}}};
    EXPECT_EQ(std::nullopt, LastOnSale(byCalendar, PlanOf(byCalendar, {}), {}, D("2026-03-02")));
}

// ---- Issues from the log ----

testing::AssertionResult IssueIs(const Day& issue, const char* day, std::int64_t delivered,
                                 std::int64_t sold) {
    if (issue.dayNumber == D(day) && issue.delivered == delivered && issue.sold == sold &&
        issue.weekday == IsoWeekday(D(day)))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << DayText(issue.dayNumber) << " " << issue.delivered
                                       << "/" << issue.sold;
}

TEST(Issues, AWeeklySoldOverItsDaysOneSoldOutOneNot) {
    // Delivered on Mondays; the rows between carry sales alone.
    const std::vector<TitleDay> days = {
        {D("2026-03-02"), 20, 8}, {D("2026-03-03"), 0, 5}, {D("2026-03-05"), 0, 7},
        {D("2026-03-09"), 20, 6}, {D("2026-03-10"), 0, 0}, {D("2026-03-12"), 0, 4},
        {D("2026-03-15"), 0, 2}};
    const TitleIssues issues = IssuesOf(days, {}, {});
    EXPECT_EQ(Schedule::Every(1, 1), issues.plan.schedule);
    EXPECT_TRUE(issues.plan.inferred);
    EXPECT_TRUE(issues.faults.empty());
    // The 10th sold nothing of the issue on sale: one of its days, not a day without a delivery.
    ASSERT_EQ(2u, issues.observations.size());
    EXPECT_TRUE(IssueIs(issues.observations[0], "2026-03-02", 20, 20));  // sold out
    EXPECT_TRUE(IssueIs(issues.observations[1], "2026-03-09", 20, 12));
    const NewspaperCounts counts = CountDays(issues.observations);
    EXPECT_EQ(1, counts.weekdays[0].soldOut.at(20).days);
    EXPECT_EQ(1, counts.weekdays[0].exact.at(12).days);
    EXPECT_EQ(2, counts.weekdays[0].Days());
    EXPECT_EQ(0, counts.undelivered);
}

TEST(Issues, AnIssueSoldOverSevenDaysIsOneObservation) {
    std::vector<TitleDay> days = {{D("2026-02-23"), 30, 9}};
    for (int i = 0; i < 7; ++i)
        days.push_back({D("2026-03-02") + i, i == 0 ? 30 : 0, 3});
    const TitleIssues issues = IssuesOf(days, {Schedule::Every(1, 1)}, {});
    ASSERT_EQ(2u, issues.observations.size());
    EXPECT_TRUE(IssueIs(issues.observations[1], "2026-03-02", 30, 21));
}

// A weekly out on Mondays: three issues that did not sell out tell how an issue sells by day
// (half on its first, a quarter on its second, 15% on its third, the rest later); one sold its
// 28 copies out on its third day, one its 10 on its first.
std::vector<TitleDay> WeeklySellingOut() {
    return {{D("2026-03-02"), 30, 10}, {D("2026-03-03"), 0, 5}, {D("2026-03-04"), 0, 3},
            {D("2026-03-05"), 0, 1},   {D("2026-03-06"), 0, 1}, {D("2026-03-09"), 30, 10},
            {D("2026-03-10"), 0, 5},   {D("2026-03-11"), 0, 3}, {D("2026-03-13"), 0, 2},
            {D("2026-03-16"), 30, 10}, {D("2026-03-17"), 0, 5}, {D("2026-03-18"), 0, 3},
            {D("2026-03-19"), 0, 2},   {D("2026-03-23"), 28, 14}, {D("2026-03-24"), 0, 7},
            {D("2026-03-25"), 0, 7},   {D("2026-03-30"), 10, 10}};
}

TEST(Issues, TheDayAnIssueSoldOutIsSharedFromTheIssuesThatDidNot) {
    const TitleIssues issues = IssuesOf(WeeklySellingOut(), {}, {});
    ASSERT_EQ(5u, issues.observations.size());
    ASSERT_EQ(2u, issues.soldOutDays.size());
    // Sold out on the Wednesday: 75% of an issue's demand comes before it, 15% on it.
    const auto& [third, onWednesday] = issues.soldOutDays[0];
    EXPECT_EQ(3u, third);
    EXPECT_EQ(D("2026-03-25"), onWednesday.day);
    EXPECT_DOUBLE_EQ(0.75, onWednesday.before);
    EXPECT_DOUBLE_EQ(0.15, onWednesday.on);
    const auto& [last, onMonday] = issues.soldOutDays[1];
    EXPECT_EQ(4u, last);
    EXPECT_EQ(D("2026-03-30"), onMonday.day);
    EXPECT_DOUBLE_EQ(0, onMonday.before);
    EXPECT_DOUBLE_EQ(0.5, onMonday.on);
    // With two issues that did not sell out there is too little to tell how an issue sells by
    // day: the one gone on its third day tells nothing more, the one gone on its first day had
    // at least that day's demand, all of it as far as the log can tell.
    std::vector<TitleDay> fewer = WeeklySellingOut();
    fewer.erase(fewer.begin() + 9, fewer.begin() + 13);
    const TitleIssues few = IssuesOf(fewer, {}, {});
    ASSERT_EQ(1u, few.soldOutDays.size());
    const auto& [firstDay, onItsFirst] = few.soldOutDays[0];
    EXPECT_EQ(3u, firstDay);
    EXPECT_EQ(D("2026-03-30"), onItsFirst.day);
    EXPECT_DOUBLE_EQ(0, onItsFirst.before);
    EXPECT_DOUBLE_EQ(1, onItsFirst.on);
    // A daily's sell-out is its day's, with its hour alone.
    const std::vector<TitleDay> daily = {{D("2026-03-02"), 10, 4}, {D("2026-03-03"), 10, 10},
                                         {D("2026-03-04"), 10, 5}, {D("2026-03-05"), 10, 6}};
    EXPECT_TRUE(IssuesOf(daily, {}, {}).soldOutDays.empty());
}

struct FaultCase {
    const char* name;
    TitleCalendar calendar;
    std::vector<TitleDay> days;
    std::size_t index;
    IssueFault fault;
    std::size_t issuesLeft;
};

class IssueFaults_ : public testing::TestWithParam<FaultCase> {};

TEST_P(IssueFaults_, NameTheRowAndLeaveTheIssueOut) {
    const FaultCase& c = GetParam();
    const TitleIssues issues = IssuesOf(c.days, c.calendar, {});
    ASSERT_EQ(1u, issues.faults.size());
    EXPECT_EQ(c.index, issues.faults[0].index);
    EXPECT_EQ(c.fault, issues.faults[0].fault);
    std::size_t usable = 0;
    for (const Day& day : issues.observations)
        usable += day.Usable() ? 1 : 0;
    EXPECT_EQ(c.issuesLeft, usable);
    EXPECT_EQ(issues.faults, IssueFaults(c.days, c.calendar, {}));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, IssueFaults_,
    testing::Values(
        // 10 delivered, 6 + 3 + 2 sold: the third day oversells the issue.
        FaultCase{"Oversold",
                  {Schedule::Every(1, 1)},
                  {{D("2026-03-02"), 10, 6}, {D("2026-03-03"), 0, 3}, {D("2026-03-04"), 0, 2},
                   {D("2026-03-09"), 10, 4}},
                  2, IssueFault::IssueOversold, 1},
        // On sale three days: a sale on the fifth has no issue.
        FaultCase{"SaleWithNoIssueOnSale",
                  {Schedule::Every(1, 1), {}, 3},
                  {{D("2026-03-02"), 10, 6}, {D("2026-03-06"), 0, 1}},
                  1, IssueFault::NoIssueOnSale, 1},
        FaultCase{"SaleBeforeAnyDelivery",
                  {Schedule::Every(1, 1)},
                  {{D("2026-03-01"), 0, 2}, {D("2026-03-02"), 10, 6}},
                  0, IssueFault::NoIssueOnSale, 1},
        // A daily's sale with nothing delivered is what it always was.
        FaultCase{"DailySoldWithoutDelivery",
                  {},
                  {{D("2026-03-02"), 10, 6}, {D("2026-03-03"), 0, 1}, {D("2026-03-04"), 9, 9}},
                  1, IssueFault::SoldAboveDelivered, 2},
        FaultCase{"DeliveryDayOversold",
                  {Schedule::Every(1, 1)},
                  {{D("2026-03-02"), 10, 11}, {D("2026-03-09"), 10, 4}},
                  0, IssueFault::SoldAboveDelivered, 1}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

TEST(Issues, ADailysDaysAreItsIssues) {
    const std::vector<TitleDay> days = {{D("2026-03-02"), 10, 10}, {D("2026-03-03"), 12, 7},
                                        {D("2026-03-04"), 0, 0},   {D("2026-03-05"), 11, 3}};
    for (const TitleCalendar& calendar :
         {TitleCalendar{}, TitleCalendar{Schedule::Weekdays(PublicationDays{})}}) {
        const TitleIssues issues = IssuesOf(days, calendar, {});
        ASSERT_EQ(days.size(), issues.observations.size());
        for (std::size_t i = 0; i < days.size(); ++i) {
            EXPECT_EQ(days[i].day, issues.observations[i].dayNumber);
            EXPECT_EQ(days[i].delivered, issues.observations[i].delivered);
            EXPECT_EQ(days[i].sold, issues.observations[i].sold);
        }
        EXPECT_TRUE(issues.plan.schedule.Daily());
    }
    EXPECT_TRUE(PlanOf({}, days).weekdayRule);
}

TEST(Issues, TheScheduleIsNeverReadFromDaysAfterToday) {
    // Weekly until the 9th, then daily rows dated ahead of today.
    std::vector<TitleDay> days = {{D("2026-02-23"), 10, 4}, {D("2026-03-02"), 10, 6},
                                  {D("2026-03-09"), 10, 3}};
    for (int i = 1; i <= 5; ++i)
        days.push_back({D("2026-03-09") + i, 10, 2});
    EXPECT_TRUE(PlanOf({}, days).weekdayRule);
    const TitlePlan plan = PlanOf({}, days, D("2026-03-09"));
    EXPECT_EQ(Schedule::Every(1, 1), plan.schedule);
    EXPECT_EQ(D("2026-03-09"), plan.anchor);
}

TEST(Issues, TheCopiesOnHandPatternIsFound) {
    // A weekly written as what was on hand each morning.
    const std::vector<TitleDay> onHand = {{D("2026-03-02"), 20, 6}, {D("2026-03-03"), 14, 5},
                                          {D("2026-03-04"), 9, 4},  {D("2026-03-05"), 5, 5}};
    EXPECT_EQ(0u, CopiesOnHand(onHand));
    const std::vector<TitleDay> natural = {{D("2026-03-02"), 20, 6}, {D("2026-03-03"), 0, 5},
                                           {D("2026-03-04"), 0, 4}};
    EXPECT_EQ(std::nullopt, CopiesOnHand(natural));
    // A daily whose delivery twice running happens to be yesterday's less its sales.
    const std::vector<TitleDay> daily = {{D("2026-06-22"), 15, 2}, {D("2026-06-23"), 13, 5},
                                         {D("2026-06-24"), 8, 4},  {D("2026-06-25"), 7, 5}};
    EXPECT_EQ(std::nullopt, CopiesOnHand(daily));
}

TEST(Issues, TheDaysEntrySeesTheIssueOnSaleAndWhatIsLeft) {
    const TitleCalendar calendar{Schedule::Every(1, 1)};
    const std::vector<TitleDay> days = {
        {D("2026-03-02"), 20, 8}, {D("2026-03-03"), 0, 5}, {D("2026-03-05"), 0, 2}};
    const std::optional<OnSale> onSale = IssueOnSale(days, calendar, {}, D("2026-03-06"));
    ASSERT_TRUE(onSale);
    EXPECT_EQ(D("2026-03-02"), onSale->start);
    EXPECT_EQ(5, onSale->left);
    // Only the rows before the day count; the next issue ends it.
    EXPECT_EQ(7, IssueOnSale(days, calendar, {}, D("2026-03-04"))->left);
    EXPECT_FALSE(IssueOnSale(days, calendar, {}, D("2026-03-09")));
    EXPECT_FALSE(IssueOnSale(days, {}, {}, D("2026-03-03")));  // read as a daily: one day
}

// Returns go back on an issue's last day on sale or on the day the next one arrives.
TEST(Issues, ReturnsEndAnIssueOnItsLastDayOrWhenTheNextArrives) {
    const struct {
        const char* name;
        TitleCalendar calendar;
        std::optional<std::int64_t> nextDelivery;
        std::vector<const char*> ends, amid;
    } cases[] = {
        {"until the next", {Schedule::Every(1, 1)}, std::nullopt,
         {"2026-03-08", "2026-03-09"}, {"2026-03-02", "2026-03-05", "2026-03-10"}},
        {"the next came early", {Schedule::Every(1, 1)}, D("2026-03-06"),
         {"2026-03-05", "2026-03-06"}, {"2026-03-04", "2026-03-08", "2026-03-09"}},
        {"three days on sale", {Schedule::Every(1, 1), {}, 3}, std::nullopt,
         {"2026-03-04", "2026-03-09"}, {"2026-03-03", "2026-03-05", "2026-03-08"}},
        {"no end known", {Schedule::ByCalendar()}, std::nullopt,
         {"2026-03-02", "2026-03-20"}, {"2026-03-01"}},
    };
    for (const auto& c : cases) {
        const std::vector<TitleDay> days = {{D("2026-03-02"), 20, 8}};
        const TitlePlan plan = PlanOf(c.calendar, days);
        for (const char* day : c.ends)
            EXPECT_TRUE(EndsIssue(c.calendar, plan, {}, D("2026-03-02"), c.nextDelivery, D(day)))
                << c.name << " " << day;
        for (const char* day : c.amid)
            EXPECT_FALSE(EndsIssue(c.calendar, plan, {}, D("2026-03-02"), c.nextDelivery, D(day)))
                << c.name << " " << day;
    }
    // The day's entry hears it with the issue on sale.
    const std::vector<TitleDay> days = {{D("2026-03-02"), 20, 8}, {D("2026-03-03"), 0, 5}};
    const TitleCalendar weekly{Schedule::Every(1, 1)};
    EXPECT_FALSE(IssueOnSale(days, weekly, {}, D("2026-03-05"))->endsOn);
    EXPECT_TRUE(IssueOnSale(days, weekly, {}, D("2026-03-08"))->endsOn);
}

// ---- Orders per issue ----

Prices kPrices{30, 20, 5};

NewspaperOrders OrdersFor(const TitleIssues& issues, std::int64_t judgedAt) {
    const NewspaperCounts counts = CountDays(issues.observations);
    return OrdersOf(counts, kPrices, judgedAt, PublishedFor(issues.plan, counts, judgedAt));
}

TEST(IssueOrders, AMonthlyIsOrderedOnItsIssueDaysAlone) {
    struct Case {
        const char* name;
        Schedule schedule;
        std::vector<const char*> issues;
        const char* next;
        std::vector<const char*> notOut;
    };
    const Case cases[] = {
        {"ByDayOfMonth", Schedule::OnMonthDay(15),
         {"2025-10-15", "2025-11-15", "2025-12-15", "2026-01-15", "2026-02-15"}, "2026-03-15",
         {"2026-03-14", "2026-03-16", "2026-03-08"}},
        {"ByFirstThursday", Schedule::OnNthWeekday(1, 4),
         {"2025-10-02", "2025-11-06", "2025-12-04", "2026-01-01", "2026-02-05"}, "2026-03-05",
         {"2026-03-12", "2026-02-26"}},
        {"BareMonthly", Schedule::Monthly(),
         {"2025-10-09", "2025-11-09", "2025-12-09", "2026-01-09", "2026-02-09"}, "2026-03-09",
         {"2026-03-10", "2026-03-02"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TitleDay> days;
        for (const char* issue : c.issues) {
            days.push_back({D(issue), 12, 5});
            days.push_back({D(issue) + 3, 0, 4});  // sold on later days too
        }
        const TitleCalendar calendar{c.schedule};
        const TitleIssues issues = IssuesOf(days, calendar, {});
        ASSERT_TRUE(issues.faults.empty());
        const NewspaperOrders orders = OrdersFor(issues, D(c.next) - 1);
        ASSERT_TRUE(orders.HasOrder());
        EXPECT_EQ(5, orders.pooled.days);
        const IssueOrder next = OrderForIssue(orders, calendar, issues.plan, {}, D(c.next));
        ASSERT_TRUE(next.order);
        EXPECT_EQ(orders.pooled.order.volume, next.order->log.order.volume);
        EXPECT_LT(27, next.onSaleDays);
        for (const char* day : c.notOut)
            EXPECT_FALSE(OrderForIssue(orders, calendar, issues.plan, {}, D(day)).order) << day;
    }
}

TEST(IssueOrders, AWeeklyStopsAsADailysWeekdayDoes) {
    std::vector<TitleDay> days;
    for (int week = 0; week < 10; ++week)
        days.push_back({D("2026-01-01") + 7 * week, 10, 6});
    const TitleIssues issues = IssuesOf(days, {}, {});
    const std::int64_t lastIssue = days.back().day;
    EXPECT_EQ(Only(4), OrdersFor(issues, lastIssue + 20).published);
    EXPECT_EQ(0, OrdersFor(issues, lastIssue + 7 * kPublicationWeeks + 1).published.mask);
}

TEST(IssueOrders, AnExplicitDateAndADayOffDecideTheDate) {
    std::vector<TitleDay> days;
    for (int week = 0; week < 10; ++week)
        days.push_back({D("2026-01-01") + 7 * week, 10, 6});  // Thursdays
    TitleCalendar calendar{Schedule::Every(1, 4), {{D("2026-03-17"), "12"}, {D("2026-03-26"), "13"}}};
    const DaysOff off{D("2026-03-12")};
    const TitleIssues issues = IssuesOf(days, calendar, off);
    const NewspaperOrders orders = OrdersFor(issues, D("2026-03-11"));
    EXPECT_FALSE(OrderForIssue(orders, calendar, issues.plan, off, D("2026-03-12")).order);
    const IssueOrder friday = OrderForIssue(orders, calendar, issues.plan, off, D("2026-03-13"));
    ASSERT_TRUE(friday.order);
    EXPECT_TRUE(friday.order->pooled);
    EXPECT_EQ(4, friday.onSaleDays);  // until the named Tuesday
    const IssueOrder named = OrderForIssue(orders, calendar, issues.plan, off, D("2026-03-17"));
    ASSERT_TRUE(named.order);
    EXPECT_EQ("12", named.number);
    EXPECT_FALSE(OrderForIssue(orders, calendar, issues.plan, off, D("2026-03-19")).order);
}

// ---- Screening by issues ----

TEST(ScreenByIssues, TheNaturalLayoutCountsAsIssuesAndADailyAsBefore) {
    const std::vector<LogRow> rows = {
        // Newspaper 1, a weekly: Monday's delivery, then sales alone.
        {"2026-03-02", 1, 20, 8}, {"2026-03-03", 1, 0, 5}, {"2026-03-04", 1, 0, 7},
        {"2026-03-09", 1, 20, 6}, {"2026-03-10", 1, 0, 3},
        // Newspaper 2, a daily, with a sale of nothing delivered; the log goes on past the
        // weekly's second issue.
        {"2026-03-02", 2, 10, 10}, {"2026-03-03", 2, 0, 4}, {"2026-03-04", 2, 9, 3},
        {"2026-03-17", 2, 8, 5}};
    const std::vector<std::int64_t> ids = {1, 2};
    const ScreenedLog screened = ScreenLog(rows, ids);
    ASSERT_EQ(1u, screened.bad.size());
    EXPECT_EQ(6u, screened.bad[0].row);
    EXPECT_EQ(Problem::SoldAboveDelivered, screened.bad[0].problem);
    const WeekdayCounts& mondays = screened.newspapers.at(1).weekdays[0];
    EXPECT_EQ(1, mondays.soldOut.at(20).days);
    EXPECT_EQ(1, mondays.exact.at(9).days);
    EXPECT_EQ(2, mondays.Days());
    EXPECT_EQ(Schedule::Every(1, 1), screened.plans.at(1).schedule);
    EXPECT_TRUE(screened.plans.at(2).weekdayRule);
    EXPECT_EQ(1, screened.newspapers.at(2).weekdays[0].Days());
    EXPECT_EQ(1, screened.newspapers.at(2).weekdays[2].Days());

    // On sale two days: the third day's sales have no issue.
    Calendars calendars;
    calendars.titles[1] = {Schedule::Every(1, 1), {}, 2};
    const ScreenedLog twoDays = ScreenLog(rows, ids, {}, calendars);
    ASSERT_EQ(2u, twoDays.bad.size());
    EXPECT_EQ(6u, twoDays.bad[1].row);
    EXPECT_EQ(2u, twoDays.bad[0].row);
    EXPECT_EQ(Problem::NoIssueOnSale, twoDays.bad[0].problem);
    EXPECT_EQ("2026-03-04", twoDays.bad[0].day);
    EXPECT_EQ(1, twoDays.newspapers.at(1).weekdays[0].exact.at(13).days);
}

// A monthly delivered 20 on the 1st, whose six finished issues sold 14, 14, 15, 15, 16 and 17
// over their days; today's issue came yesterday. At 30 / 20 / 5 a copy pays where at least 0.6
// of the issues reach it: the 15th (4 of 6), not the 16th. Counted as finished at its 5, today's
// issue would bring the 15th to 4 of 7 and the order to 14.
std::vector<LogRow> MonthlyLog() {
    std::vector<LogRow> rows;
    const char* issues[] = {"2026-07-01", "2026-08-01", "2026-09-01",
                            "2026-10-01", "2026-11-01", "2026-12-01"};
    const std::int64_t sold[] = {14, 14, 15, 15, 16, 17};
    for (std::size_t i = 0; i < std::size(issues); ++i) {
        rows.push_back({issues[i], 1, 20, 10});
        rows.push_back({DayText(D(issues[i]) + 9), 1, 0, sold[i] - 10});
    }
    rows.push_back({"2026-12-31", 1, 0, 0});  // December's last day: nothing sold, nothing due
    return rows;
}

TEST(ScreenByIssues, AnIssueStillOnSaleWhenTheLogEndsWaitsUntilItEndsOrSellsOut) {
    const std::vector<std::int64_t> ids = {1};
    const auto ordersOf = [&](const std::vector<LogRow>& rows) {
        const ScreenedLog screened = ScreenLog(rows, ids);
        EXPECT_TRUE(screened.bad.empty());
        const std::optional<NewspaperOrders> orders =
            OrdersFromLog(screened, 1, kPrices, *screened.latestDay);
        EXPECT_TRUE(orders && orders->HasOrder());
        return orders.value_or(NewspaperOrders{});
    };
    const NewspaperOrders finished = ordersOf(MonthlyLog());
    EXPECT_EQ(6, finished.pooled.days);
    EXPECT_EQ(0, finished.undelivered);
    EXPECT_EQ(15, finished.pooled.order.volume);
    // 30 x (14 + 4/6) + 5 x 2/6 - 20 x 15
    EXPECT_NEAR(141.6667, finished.pooled.order.profitPerDay, 1e-4);

    std::vector<LogRow> open = MonthlyLog();
    open.push_back({"2027-01-01", 1, 20, 3});
    open.push_back({"2027-01-02", 1, 0, 2});
    const NewspaperOrders withOpen = ordersOf(open);
    EXPECT_EQ(6, withOpen.pooled.days);
    EXPECT_EQ(0, withOpen.pooled.sellOutDays);
    EXPECT_EQ(15, withOpen.pooled.order.volume);
    EXPECT_DOUBLE_EQ(finished.pooled.order.profitPerDay, withOpen.pooled.order.profitPerDay);

    // Sold out already, it shows demand of at least its delivery, as any sell-out does.
    std::vector<LogRow> soldOut = MonthlyLog();
    soldOut.push_back({"2027-01-01", 1, 20, 12});
    soldOut.push_back({"2027-01-02", 1, 0, 8});
    const NewspaperOrders withSoldOut = ordersOf(soldOut);
    EXPECT_EQ(7, withSoldOut.pooled.days);
    EXPECT_EQ(1, withSoldOut.pooled.sellOutDays);

    // Ended by the log's last day, a later row of another title, it counts as it sold; unless
    // that day is past what today allows, a mistyped year.
    open.push_back({"2027-02-01", 2, 10, 4});
    Calendars onTheSecond;
    onTheSecond.today = D("2027-01-02");
    const ScreenedLog typo = ScreenLog(open, std::vector<std::int64_t>{1, 2}, {}, onTheSecond);
    EXPECT_EQ(6, OrdersFromLog(typo, 1, kPrices, *typo.latestDay)->pooled.days);
    const ScreenedLog ended = ScreenLog(open, std::vector<std::int64_t>{1, 2});
    const NewspaperOrders withEnded = *OrdersFromLog(ended, 1, kPrices, *ended.latestDay);
    EXPECT_EQ(7, withEnded.pooled.days);
    EXPECT_EQ(14, withEnded.pooled.order.volume);
}

TEST(ScreenByIssues, ADailysLastDayCountsAsItSold) {
    // A daily's issue is its day: the log's last day has ended it.
    std::vector<LogRow> rows;
    for (std::int64_t day = D("2026-12-01"); day <= D("2027-01-02"); ++day)
        rows.push_back({DayText(day), 1, 10, day == D("2027-01-02") ? 3 : 10});
    const ScreenedLog screened = ScreenLog(rows, std::vector<std::int64_t>{1});
    const NewspaperCounts& counts = screened.newspapers.at(1);
    const WeekdayCounts& saturdays = counts.weekdays[5];
    EXPECT_EQ(D("2027-01-02"), saturdays.latest);
    EXPECT_EQ(1, saturdays.exact.at(3).days);
    EXPECT_EQ(33, Merged(counts, {true, true, true, true, true, true, true}).Days());
}

// Days of a weekly on sale with nothing sold are neither days without a delivery nor faults.
TEST(ScreenByIssues, AnIssuesDayWithNothingSoldIsNoUndeliveredDay) {
    const std::vector<LogRow> rows = {
        {"2026-03-02", 1, 20, 8}, {"2026-03-03", 1, 0, 0}, {"2026-03-04", 1, 0, 5},
        {"2026-03-09", 1, 20, 6}, {"2026-03-10", 1, 0, 0}, {"2026-03-16", 1, 20, 7},
        // No issue on sale: a day without a delivery, as a daily's is.
        {"2026-03-23", 1, 0, 0}, {"2026-03-30", 1, 20, 9}, {"2026-04-06", 1, 20, 4}};
    Calendars calendars;
    calendars.titles[1] = {Schedule::Every(1, 1), {}, 3};
    const ScreenedLog screened = ScreenLog(rows, std::vector<std::int64_t>{1}, {}, calendars);
    EXPECT_TRUE(screened.bad.empty());
    const NewspaperCounts& counts = screened.newspapers.at(1);
    EXPECT_EQ(1, counts.undelivered);
    const WeekdayCounts& mondays = counts.weekdays[0];
    EXPECT_EQ(4, mondays.Days());  // the last issue is still on sale
    EXPECT_EQ(1, mondays.exact.at(13).days);
    EXPECT_EQ(1, mondays.exact.at(6).days);
    const std::optional<NewspaperOrders> orders =
        OrdersFromLog(screened, 1, kPrices, *screened.latestDay);
    ASSERT_TRUE(orders);
    EXPECT_EQ(1, orders->undelivered);
}

// Screened, the sell-out on the third day counts as demand of at least 27 / 0.9 = 30, the one
// on the first day by its hour: 11:00 of the default day, 60/105 of the first day's half, 9 /
// (0.5 x 60 / 105) = 31.5; without the hour 9 / 0.5 = 18.
TEST(ScreenByIssues, AnIssueSoldOutCountsByItsDayAndTheHourOnIt) {
    std::vector<LogRow> rows;
    for (const TitleDay& day : WeeklySellingOut())
        rows.push_back({DayText(day.day), 1, day.delivered, day.sold});
    const std::vector<std::int64_t> ids = {1};
    const auto mondays = [&](const std::vector<LogRow>& log) {
        return ScreenLog(log, ids).newspapers.at(1).weekdays[0];
    };
    const WeekdayCounts byDay = mondays(rows);
    EXPECT_EQ(3, byDay.exact.at(20).days);
    EXPECT_EQ(1, byDay.timed.at(30).days);
    EXPECT_EQ(1, byDay.timed.at(18).days);
    EXPECT_TRUE(byDay.soldOut.empty());
    EXPECT_EQ(0, byDay.hourDays);
    EXPECT_EQ(30, byDay.highest);
    rows.back().soldOutAt = 11 * 60;
    const WeekdayCounts byHour = mondays(rows);
    EXPECT_EQ(1, byHour.timed.at(31).days);
    EXPECT_EQ(1, byHour.timed.at(30).days);
    EXPECT_EQ(1, byHour.hourDays);
    EXPECT_EQ(2, byHour.SellOutDays());
    // An hour on the Wednesday the other went, noon: 0.75 + 0.15 x 69/105 of the demand had
    // come, 27 / 0.8486 = 31.8.
    std::vector<LogRow> both = rows;
    both[15].soldOutAt = 12 * 60;
    const WeekdayCounts byHours = mondays(both);
    EXPECT_EQ(2, byHours.timed.at(31).days);
    EXPECT_EQ(2, byHours.hourDays);
    // Never below the issues counted as "at least delivered".
    const DemandCurve curve = ProductLimitOf(byHour);
    WeekdayCounts plain = byHour;
    plain.timed.clear();
    plain.soldOut = {{28, {1, 1}}, {10, {1, 1}}};
    plain.highest = plain.mostDelivered;
    const DemandCurve without = ProductLimitOf(plain);
    for (std::int64_t v = 0; v <= 32; ++v)
        EXPECT_GE(curve.AtLeast(v), without.AtLeast(v)) << v;
    EXPECT_DOUBLE_EQ(0.4, curve.AtLeast(30));
    EXPECT_DOUBLE_EQ(0.25, without.AtLeast(30));
}

// An hour on the last day an issue sold (22 gone by Friday, when the other issues have sold 95%
// of theirs) makes it demand of 22 where its day alone said "at least 22": left so, it lends its
// weight to the issue its day reads at 30 (27 gone by Wednesday, 90%), 1/3 at 30; seen at 22 it
// leaves 1/6 there, and with nothing noted nothing is seen above the 28 delivered. The hour
// never takes the curve, nor the order where a copy pays at a quarter, below the log without it.
TEST(ScreenByIssues, AnHourNeverLowersWhatTheIssuesDaysTold) {
    std::vector<LogRow> rows;
    for (const TitleDay& day : WeeklySellingOut())
        rows.push_back({DayText(day.day), 1, day.delivered == 30 ? 22 : day.delivered, day.sold});
    const std::pair<const char*, std::int64_t> lastIssue[] = {
        {"2026-04-06", 11}, {"2026-04-07", 5}, {"2026-04-08", 3}, {"2026-04-09", 1},
        {"2026-04-10", 2}};
    for (const auto& [day, sold] : lastIssue)
        rows.push_back({day, 1, std::string_view(day) == "2026-04-06" ? 22 : 0, sold});
    const std::vector<std::int64_t> ids = {1};
    const auto mondays = [&](const std::vector<LogRow>& log) {
        return ScreenLog(log, ids).newspapers.at(1).weekdays[0];
    };
    const WeekdayCounts byDay = mondays(rows);
    EXPECT_EQ(1, byDay.soldOut.at(22).days);
    rows.back().soldOutAt = 12 * 60;
    const WeekdayCounts byHour = mondays(rows);
    EXPECT_EQ(1, byHour.timed.at(22).days);
    const DemandCurve without = ProductLimitOf(byDay), with = ProductLimitOf(byHour);
    EXPECT_DOUBLE_EQ(1.0 / 3, without.AtLeast(30));
    for (std::int64_t v = 0; v <= 31; ++v)
        EXPECT_GE(with.AtLeast(v), without.AtLeast(v)) << v;
    const Prices quarter{40, 10, 0};
    EXPECT_EQ(30, BestOrder(without, quarter).volume);
    EXPECT_EQ(30, BestOrder(with, quarter).volume);
}

// With two issues that did not sell out, an issue gone on its first day is read by its hour as
// a daily's would be, 9 / (60 / 105) = 15.75 at 11:00, and stays "at least delivered" without
// one; one gone on a later day stays so even with an hour.
TEST(ScreenByIssues, TooFewIssuesToShareTheDaysLeaveTheFirstDaysHourAlone) {
    std::vector<LogRow> rows;
    for (const TitleDay& day : WeeklySellingOut())
        if (day.day < D("2026-03-16") || day.day > D("2026-03-19"))
            rows.push_back({DayText(day.day), 1, day.delivered, day.sold});
    const std::vector<std::int64_t> ids = {1};
    const auto mondays = [&](const std::vector<LogRow>& log) {
        return ScreenLog(log, ids).newspapers.at(1).weekdays[0];
    };
    const WeekdayCounts untimed = mondays(rows);
    EXPECT_TRUE(untimed.timed.empty());
    EXPECT_EQ(1, untimed.soldOut.at(10).days);
    EXPECT_EQ(1, untimed.soldOut.at(28).days);
    rows.back().soldOutAt = 11 * 60;
    rows[rows.size() - 2].soldOutAt = 12 * 60;  // the Wednesday the other issue went
    const WeekdayCounts timed = mondays(rows);
    EXPECT_EQ(1, timed.timed.at(15).days);
    EXPECT_EQ(1, timed.timedSold.at(10).days);
    EXPECT_EQ(1, timed.soldOut.at(28).days);
    EXPECT_EQ(1, timed.hourDays);
    // An hour outside the kiosk's hours says nothing.
    rows.back().soldOutAt = 21 * 60;
    EXPECT_TRUE(mondays(rows).timed.empty());
}

}  // namespace
}  // namespace kiosk::demand
