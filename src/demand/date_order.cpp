/*
 * Finds what one title has in the screened log or in the owner's calendars and hands it to the
 * order and calendar functions. Each lookup gives nothing, rather than a default, when the title
 * or the weekday has no answer.
 */
#include "demand/date_order.h"

#include "demand/issue_orders.h"

namespace kiosk::demand {

std::optional<NewspaperOrders> OrdersFromLog(const ScreenedLog& log, std::int64_t id,
                                             const Prices& prices, std::int64_t publicationDay) {
    // The counts and the plan sit in separate maps under the same id, and an order needs both.
    const auto counts = log.newspapers.find(id);
    const auto plan = log.plans.find(id);
    if (counts == log.newspapers.end() || plan == log.plans.end())
        return std::nullopt;
    return OrdersOf(counts->second, prices, publicationDay,
                    PublishedFor(plan->second, counts->second, publicationDay));
}

std::optional<bool> ScheduledIssueOn(const Calendars& calendars, std::int64_t id,
                                     std::int64_t day) {
    const auto found = calendars.titles.find(id);
    if (found == calendars.titles.end())
        return std::nullopt;
    const TitleCalendar& calendar = found->second;
    if (!calendar.schedule && calendar.dates.empty())
        return std::nullopt;
    TitlePlan plan;
    // Dates without a schedule are still enough to judge by: ByCalendar stands in for the
    // schedule.
    plan.schedule = calendar.schedule.value_or(Schedule::ByCalendar());
    if (plan.schedule.kind == Schedule::Kind::Monthly)
        return std::nullopt;
    return IssueOn(calendar, plan, calendars.daysOff, day);
}

std::optional<WeekdayOrder> OrderOn(std::span<const WeekdayOrder> weekdays, int isoWeekday) {
    for (const WeekdayOrder& order : weekdays)
        if (order.weekday == isoWeekday && order.published)
            return order;
    return std::nullopt;
}

}  // namespace kiosk::demand
