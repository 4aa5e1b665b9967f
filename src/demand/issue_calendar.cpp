/*
 * Answers calendar questions by testing one day at a time, with days as plain numbers. The test
 * for a single day is the base: the search for the next issue repeats it forward, and the end of
 * sale is the day before what that search finds. Nothing is kept between calls.
 */
#include "demand/issue_calendar.h"

#include <algorithm>

namespace kiosk::demand {

namespace {

bool WithinDates(const TitleCalendar& calendar, std::int64_t day) {
    // The empty check must come first, as an empty map has no first or last entry to read.
    return !calendar.dates.empty() && day >= calendar.dates.begin()->first &&
           day <= calendar.dates.rbegin()->first;
}

bool ByScheduleOn(const TitlePlan& plan, std::int64_t day) {
    return Scheduled(plan.schedule, day, plan.anchor);
}

}  // namespace

bool IssueOn(const TitleCalendar& calendar, const TitlePlan& plan, const DaysOff& daysOff,
             std::int64_t day) {
    if (WithinDates(calendar, day))
        return calendar.dates.contains(day);
    if (daysOff.contains(day))
        return false;
    if (ByScheduleOn(plan, day))
        return true;
    // With days 10 and 11 off and a weekly's issue due on 10, day 12 steps back over 11 to 10 and
    // gets it.
    if (plan.schedule.Daily())
        return false;
    // An issue due on the days off just before comes today.
    for (std::int64_t before = day - 1; daysOff.contains(before) && !WithinDates(calendar, before);
         --before)
        if (ByScheduleOn(plan, before))
            return true;
    return false;
}

std::optional<std::int64_t> NextIssue(const TitleCalendar& calendar, const TitlePlan& plan,
                                      const DaysOff& daysOff, std::int64_t day) {
    for (std::int64_t next = day + 1; next <= day + kLongestIssueGap; ++next)
        if (IssueOn(calendar, plan, daysOff, next))
            return next;
    return std::nullopt;
}

std::optional<std::int64_t> LastOnSale(const TitleCalendar& calendar, const TitlePlan& plan,
                                       const DaysOff& daysOff, std::int64_t start,
                                       std::optional<std::int64_t> nextDelivery) {
    if (calendar.onSaleDays) {
        // A count below 1 still gives one day. From day 10, 7 days end on 16, or on 13 if the next
        // delivery is on 14.
        const std::int64_t last = start + std::max(1, *calendar.onSaleDays) - 1;
        return nextDelivery ? std::min(last, *nextDelivery - 1) : last;
    }
    if (plan.schedule.Daily())
        return start;
    std::optional<std::int64_t> next = NextIssue(calendar, plan, daysOff, start);
    // With no issue found, the delivery alone sets the end.
    if (nextDelivery)
        next = std::min(next.value_or(*nextDelivery), *nextDelivery);
    if (!next)
        return std::nullopt;
    return *next - 1;
}

std::optional<std::string> IssueNumber(const TitleCalendar& calendar, std::int64_t day) {
    const auto found = calendar.dates.find(day);
    if (found == calendar.dates.end())
        return std::nullopt;
    return found->second;
}

}  // namespace kiosk::demand
