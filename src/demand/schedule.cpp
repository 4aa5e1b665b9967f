/*
 * Tells whether a schedule puts an issue on a given day, and reads a schedule back from a title's
 * past deliveries. InferSchedule works from the gaps between the latest deliveries and hands long
 * gaps to MonthlyFrom, which looks for a fixed date or weekday of the month. A bare monthly result
 * carries no day of its own, so Scheduled then needs an anchor to find one. Both readers count on
 * ascending days, and nothing is kept between calls.
 */
#include "demand/schedule.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

#include "demand/sales_day.h"

namespace kiosk::demand {

namespace {

using std::chrono::days;
using std::chrono::sys_days;

CalendarDay DateOf(std::int64_t day) {
    return CalendarDay(sys_days(days(day)));
}

unsigned MonthLength(CalendarDay date) {
    // The month's last day is resolved with its year, so February has 29 days in a leap year.
    const std::chrono::year_month_day_last last(date.year(), date.month() / std::chrono::last);
    return static_cast<unsigned>(last.day());
}

// 1 to 5: which of the month's occurrences of its weekday the day is.
int NthOfMonth(CalendarDay date) {
    // Days 1 to 7 give 1, day 8 gives 2 and days 29 to 31 give 5.
    return static_cast<int>((static_cast<unsigned>(date.day()) - 1) / 7) + 1;
}

bool LastOfMonth(CalendarDay date) {
    // The same weekday a week later would fall in the next month: the 24th is a last one in a
    // month of 30 days, but not in one of 31.
    return static_cast<unsigned>(date.day()) + 7 > MonthLength(date);
}

bool OnMonthDay(CalendarDay date, int monthDay) {
    const unsigned length = MonthLength(date);
    // A day the month lacks moves to its last one: 31 matches April 30th.
    const unsigned want = std::min(static_cast<unsigned>(monthDay), length);
    return static_cast<unsigned>(date.day()) == want;
}

// Mondays from 1970-01-05, the first one after the epoch.
constexpr std::int64_t kFirstMonday = 4;

std::int64_t WeekOf(std::int64_t day) {
    const std::int64_t since = day - kFirstMonday;
    // Rounds down before the first Monday too: day 3 is in week -1, where plain division would put
    // it in week 0 and make that week longer than seven days.
    return since >= 0 ? since / 7 : -((-since + 6) / 7);
}

std::int64_t Modulo(std::int64_t value, std::int64_t by) {
    // The remainder of a negative value is negative in C++; adding `by` brings it into 0 to by -
    // 1, so -1 by 3 gives 2. `by` must be positive.
    return ((value % by) + by) % by;
}

}  // namespace

bool Scheduled(const Schedule& schedule, std::int64_t day, std::optional<std::int64_t> anchor) {
    const int weekday = IsoWeekday(day);
    switch (schedule.kind) {
        case Schedule::Kind::Weekdays:
            return schedule.days.Has(weekday);
        case Schedule::Kind::EveryWeeks: {
            if (weekday != schedule.weekday)
                return false;
            // At least 1, since a zero would divide by zero in Modulo.
            const std::int64_t weeks = std::max(1, schedule.weeks);
            const std::int64_t base = anchor ? WeekOf(*anchor) : 0;
            // Days before the anchor count as well: with an anchor in week 10 and every 2 weeks,
            // weeks 8 and 12 have an issue and week 11 has none.
            return Modulo(WeekOf(day) - base, weeks) == 0;
        }
        case Schedule::Kind::MonthDay:
            return OnMonthDay(DateOf(day), schedule.monthDay);
        case Schedule::Kind::MonthWeekday: {
            if (weekday != schedule.weekday)
                return false;
            const CalendarDay date = DateOf(day);
            return schedule.nth < 0 ? LastOfMonth(date) : NthOfMonth(date) == schedule.nth;
        }
        case Schedule::Kind::Monthly:
            // An anchor on the 31st gives the last day of shorter months.
            return anchor &&
                   OnMonthDay(DateOf(day), static_cast<int>(static_cast<unsigned>(
                                               DateOf(*anchor).day())));
        case Schedule::Kind::ByCalendar:
            return false;
    }
    return false;
}

Schedule MonthlyFrom(std::span<const std::int64_t> deliveries) {
    if (deliveries.size() < 2)
        return Schedule::Monthly();
    const std::size_t from =
        deliveries.size() > kSpacingDeliveries ? deliveries.size() - kSpacingDeliveries : 0;
    const std::span<const std::int64_t> recent = deliveries.subspan(from);
    const CalendarDay first = DateOf(recent.front());
    const int weekday = IsoWeekday(recent.front());
    bool sameNth = true, sameLast = true, sameDay = true;
    // Each delivery is held against the first of the recent ones; a single one that differs rules
    // a pattern out for good.
    for (const std::int64_t day : recent) {
        const CalendarDay date = DateOf(day);
        const bool sameWeekday = IsoWeekday(day) == weekday;
        sameNth = sameNth && sameWeekday && NthOfMonth(date) == NthOfMonth(first);
        sameLast = sameLast && sameWeekday && LastOfMonth(date);
        sameDay = sameDay && date.day() == first.day();
    }
    if (sameDay)
        return Schedule::OnMonthDay(static_cast<int>(static_cast<unsigned>(first.day())));
    // A fifth weekday is also the month's last, so it is left to the check below. Deliveries that
    // are all both fourth and last are read as fourth.
    if (sameNth && NthOfMonth(first) <= 4)
        return Schedule::OnNthWeekday(NthOfMonth(first), weekday);
    if (sameLast)
        return Schedule::OnNthWeekday(-1, weekday);
    return Schedule::Monthly();
}

std::optional<Schedule> InferSchedule(std::span<const std::int64_t> deliveries) {
    if (deliveries.size() < 2)
        return std::nullopt;
    const std::size_t from =
        deliveries.size() > kSpacingDeliveries ? deliveries.size() - kSpacingDeliveries : 0;
    std::vector<std::int64_t> gaps;
    // Seven deliveries give at most six gaps.
    for (std::size_t i = from + 1; i < deliveries.size(); ++i)
        gaps.push_back(deliveries[i] - deliveries[i - 1]);
    // One issue put off by a day off leaves a short gap after it; two are a daily's weekdays.
    const auto shortGaps = std::count_if(gaps.begin(), gaps.end(),
                                         [](std::int64_t gap) { return gap < kWeeklyGap; });
    // With only one or two gaps, no short one is let pass.
    if (shortGaps > (gaps.size() >= 3 ? 1 : 0))
        return std::nullopt;
    std::sort(gaps.begin(), gaps.end());
    // For an even number of gaps this is the upper of the middle two: 7, 7, 14, 14 gives 14.
    const std::int64_t median = gaps[gaps.size() / 2];
    if (median >= kMonthlyGap)
        return MonthlyFrom(deliveries);
    // The weekday most of the recent deliveries came on: a put-off one does not move it.
    std::array<int, 7> onWeekday{};
    for (std::size_t i = from; i < deliveries.size(); ++i)
        ++onWeekday[static_cast<std::size_t>(IsoWeekday(deliveries[i]) - 1)];
    // Starting from the latest delivery's weekday and replacing it only on a strictly higher count
    // lets the latest win a tie for the most.
    int weekday = IsoWeekday(deliveries.back());
    for (int w = 1; w <= 7; ++w)
        if (onWeekday[static_cast<std::size_t>(w - 1)] >
            onWeekday[static_cast<std::size_t>(weekday - 1)])
            weekday = w;
    // Rounds to the nearest whole week: a median of 10 days gives 1 week, 11 gives 2, and 24, the
    // longest that gets here, gives 3.
    const auto weeks = static_cast<int>((median + 3) / 7);
    return Schedule::Every(std::max(1, weeks), weekday);
}

}  // namespace kiosk::demand
