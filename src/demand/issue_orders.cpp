#include "demand/issue_orders.h"

#include <algorithm>
#include <array>

#include "demand/date_order.h"
#include "demand/sales_day.h"

namespace kiosk::demand {

namespace {

std::optional<std::int64_t> PeriodOf(const Schedule& schedule) {
    switch (schedule.kind) {
        case Schedule::Kind::EveryWeeks:
            return 7 * static_cast<std::int64_t>(std::max(1, schedule.weeks));
        case Schedule::Kind::MonthDay:
        case Schedule::Kind::MonthWeekday:
        case Schedule::Kind::Monthly:
            return kMonthDays;
        case Schedule::Kind::Weekdays:
        case Schedule::Kind::ByCalendar:
            break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PublicationDays> PublishedFor(const TitlePlan& plan, const NewspaperCounts& counts,
                                            std::int64_t judgedAt) {
    if (plan.weekdayRule)
        return std::nullopt;
    if (plan.schedule.Daily())
        return plan.schedule.days;
    // A weekly's weekdays as a daily's are read: those with an issue lately, so that a day it
    // moved from long ago neither orders nor pools.
    if (plan.schedule.kind == Schedule::Kind::EveryWeeks) {
        std::array<std::optional<std::int64_t>, 7> latest;
        for (std::size_t w = 0; w < latest.size(); ++w)
            latest[w] = counts.weekdays[w].latest;
        return InferPublication(latest, judgedAt);
    }
    PublicationDays days{0};
    const std::optional<std::int64_t> period = PeriodOf(plan.schedule);
    if (period && plan.anchor && *plan.anchor < judgedAt - kPublicationWeeks * *period)
        return days;
    for (int w = 1; w <= 7; ++w)
        days.Set(w, counts.weekdays[static_cast<std::size_t>(w - 1)].Days() > 0);
    return days;
}

IssueOrder OrderForIssue(const NewspaperOrders& orders, const TitleCalendar& calendar,
                         const TitlePlan& plan, const DaysOff& daysOff, std::int64_t day) {
    IssueOrder result;
    if (!IssueOn(calendar, plan, daysOff, day))
        return result;
    result.number = IssueNumber(calendar, day);
    if (const std::optional<std::int64_t> last = LastOnSale(calendar, plan, daysOff, day))
        result.onSaleDays = *last - day + 1;
    const int weekday = IsoWeekday(day);
    result.order = OrderOn(orders.weekdays, weekday);
    // A weekly's issue on a weekday it never came on before, or a daily's on a date the
    // calendar names: the pooled order, as for any weekday short of days of its own.
    const bool named = calendar.dates.contains(day);
    if (!result.order && orders.HasOrder() && orders.published.mask != 0 &&
        (!plan.schedule.Daily() || named)) {
        WeekdayOrder pooled;
        pooled.weekday = weekday;
        pooled.log = orders.pooled;
        pooled.log.days = orders.weekdays[static_cast<std::size_t>(weekday - 1)].log.days;
        pooled.log.sellOutDays = orders.weekdays[static_cast<std::size_t>(weekday - 1)].log.sellOutDays;
        pooled.pooled = true;
        result.order = pooled;
    }
    return result;
}

}  // namespace kiosk::demand
