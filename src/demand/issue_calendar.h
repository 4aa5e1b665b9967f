#pragma once

// A title's publication calendar: its schedule, the issue dates a distributor published (which
// win over the schedule), the kiosk's days off and how long an issue stays on sale. Which day
// has an issue, and until when it sells, are decided here for the log, the orders and the sheet.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "demand/schedule.h"

namespace kiosk::demand {

// Public holidays and other days the kiosk is shut, as day numbers.
using DaysOff = std::set<std::int64_t>;

struct TitleCalendar {
    // Nothing: read from the log (InferSchedule, the weekday rule for a daily).
    std::optional<Schedule> schedule = std::nullopt;
    // Issue dates with their numbers where known. From the first to the last of them only these
    // dates have an issue; outside that span the schedule holds.
    std::map<std::int64_t, std::optional<std::string>> dates = {};
    // An issue sells for this many days at most; nothing: until the next one (a daily: its day).
    std::optional<int> onSaleDays = std::nullopt;
};

// The furthest an issue is looked for after another: beyond it, an issue sells until the next
// delivery the log shows.
inline constexpr int kLongestIssueGap = 93;

// What the calendar and the log make of one title: the schedule in force and the day that
// anchors it (the latest delivery).
struct TitlePlan {
    Schedule schedule;
    bool inferred = false;  // read from the log
    bool weekdayRule = false;  // a daily whose weekdays the log tells, as the estimate reads them
    std::optional<std::int64_t> anchor;
};

// Whether an issue comes out on the day: a date of the calendar; otherwise, outside the
// calendar's span, the schedule, except on a day off. A weekly's or monthly's issue due on a day
// off comes on the next day the kiosk is open; a daily's has none.
bool IssueOn(const TitleCalendar& calendar, const TitlePlan& plan, const DaysOff& daysOff,
             std::int64_t day);

// The first issue day after `day`, up to kLongestIssueGap days on.
std::optional<std::int64_t> NextIssue(const TitleCalendar& calendar, const TitlePlan& plan,
                                      const DaysOff& daysOff, std::int64_t day);

// The last day an issue that came on `start` is on sale: its own day for a daily; otherwise the
// day before the next issue (or `nextDelivery`, the log's next one, whichever is first); with
// onSaleDays, that many days but never past the next delivery. Nothing when no end is known.
std::optional<std::int64_t> LastOnSale(const TitleCalendar& calendar, const TitlePlan& plan,
                                       const DaysOff& daysOff, std::int64_t start,
                                       std::optional<std::int64_t> nextDelivery = std::nullopt);

// The issue number the calendar gives for the day, if any.
std::optional<std::string> IssueNumber(const TitleCalendar& calendar, std::int64_t day);

}  // namespace kiosk::demand
