#pragma once

// The orders of a title counted by issues: which weekdays the estimate reads for it, and the
// order for the issue delivered on a date, with that issue's number and days on sale. A daily's
// orders are its weekdays' as ever.

#include <cstdint>
#include <optional>
#include <string>

#include "demand/issue_calendar.h"
#include "demand/log_orders.h"

namespace kiosk::demand {

// A weekly or monthly none of whose last kPublicationWeeks periods up to the day the log is
// judged at had a delivery has stopped coming out.
inline constexpr std::int64_t kMonthDays = 31;

// The publication days OrdersOf takes for the title: nothing for a daily whose weekdays the log
// tells (the weekday rule); the owner's weekdays for a daily; for a weekly, the weekdays it came
// on lately, read as a daily's are; for a monthly, every weekday its issues came on (each a
// stratum), or none when it has stopped. `judgedAt`: the log's latest day, never later than
// today.
std::optional<PublicationDays> PublishedFor(const TitlePlan& plan, const NewspaperCounts& counts,
                                            std::int64_t judgedAt);

struct IssueOrder {
    std::optional<WeekdayOrder> order;  // nothing: no issue that day
    std::optional<std::string> number;  // from the calendar
    std::int64_t onSaleDays = 0;        // how long it sells, when known; 0 otherwise
};

// The order for the issue delivered on `day`: the stratum of its weekday, or the pooled order
// where the weekday has none of its own; nothing on a day with no issue.
IssueOrder OrderForIssue(const NewspaperOrders& orders, const TitleCalendar& calendar,
                         const TitlePlan& plan, const DaysOff& daysOff, std::int64_t day);

}  // namespace kiosk::demand
