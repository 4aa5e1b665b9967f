#pragma once

// A title's log rows gathered into issues: a daily's issue is its day; a weekly's or monthly's
// is its delivery and the sales of the days it stays on sale. The one rule on sales, "an issue's
// sales over its days are at most its delivery", is checked here for the screening of the log,
// the import and the day's entry alike.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "demand/day_counts.h"
#include "demand/issue_calendar.h"

namespace kiosk::demand {

// How many issues that did not sell out it takes to tell how an issue's sales spread over its
// days.
inline constexpr int kShareIssues = 3;

// One row of a title's log.
struct TitleDay {
    std::int64_t day = 0;  // days since 1970-01-01
    std::int64_t delivered = 0, sold = 0;
};

enum class IssueFault {
    SoldAboveDelivered,  // a daily's day, or an issue's first day, sold more than it got
    IssueOversold,       // the issue's sales up to this row exceed its delivery
    NoIssueOnSale,       // copies sold with nothing delivered and no issue on sale
};

struct RowFault {
    std::size_t index = 0;  // of the row among the title's days
    IssueFault fault = IssueFault::SoldAboveDelivered;
    friend bool operator==(const RowFault&, const RowFault&) = default;
};

// The schedule in force for a title: the calendar's, a bare monthly's day read from the
// deliveries, or one read from the spacing of its deliveries on days up to `today` (never from
// a later day); a daily's weekday rule otherwise.
TitlePlan PlanOf(const TitleCalendar& calendar, std::span<const TitleDay> days,
                 std::optional<std::int64_t> today = std::nullopt);

struct TitleIssues {
    TitlePlan plan;
    // One per issue that counts, as the estimate reads a day: its delivery, its sales over all
    // its days, the weekday and day it came; and one with nothing delivered for each row with
    // neither delivery nor sales on no issue's days.
    std::vector<Day> observations;
    std::vector<RowFault> faults;  // in the rows' order; an issue with a fault does not count
    // An issue on sale for several days that sold out: its observation's index and the day its
    // last copy went, with the shares of its demand (SellOutDay) from how the title's issues
    // that did not sell out, at least kShareIssues of them, sold by day since they came. With
    // fewer, one gone on its first day alone, with that day as all of its demand: at least so.
    std::vector<std::pair<std::size_t, SellOutDay>> soldOutDays;
    // With `members`: for each row, the row of the delivery of the issue it counts toward;
    // nothing for a row on no issue's days.
    std::vector<std::optional<std::size_t>> issueOf;
};

// `days` ascending, no day twice. A row with a delivery starts an issue; later rows with sales
// alone count toward it while it is on sale (LastOnSale). With `logEnd`, the log's last day, an
// issue still on sale after it that has not sold out does not count: its demand is not known yet.
TitleIssues IssuesOf(std::span<const TitleDay> days, const TitleCalendar& calendar,
                     const DaysOff& daysOff, std::optional<std::int64_t> today = std::nullopt,
                     bool members = false, std::optional<std::int64_t> logEnd = std::nullopt);

// The same check for a title with one more row or one row changed: the faults of the rows, so
// that a save or an import refuses what the log would not count.
std::vector<RowFault> IssueFaults(std::span<const TitleDay> days, const TitleCalendar& calendar,
                                  const DaysOff& daysOff,
                                  std::optional<std::int64_t> today = std::nullopt);

// Where a title's rows were logged as the copies on hand each morning: the index of the first of
// four rows on consecutive days, each delivery the one before less its sales (sales on each).
std::optional<std::size_t> CopiesOnHand(std::span<const TitleDay> days);

// Whether returns written on `day`, a day with nothing delivered, end the issue that came on
// `start` (`nextDelivery`: the log's next delivery after it, if any): an issue's unsold copies
// go back on its last day on sale or on the day the next issue arrives. An issue whose end is
// not known takes them on any of its days.
bool EndsIssue(const TitleCalendar& calendar, const TitlePlan& plan, const DaysOff& daysOff,
               std::int64_t start, std::optional<std::int64_t> nextDelivery, std::int64_t day);

// The issue on sale on `day` among the title's days (its start), and the copies of it left after
// the rows before `day`: what the day's entry shows and accepts. `endsOn`: returns written on
// `day` end it (EndsIssue).
struct OnSale {
    std::int64_t start = 0;
    std::int64_t delivered = 0, left = 0;
    bool endsOn = false;
};
std::optional<OnSale> IssueOnSale(std::span<const TitleDay> days, const TitleCalendar& calendar,
                                  const DaysOff& daysOff, std::int64_t day,
                                  std::optional<std::int64_t> today = std::nullopt);

}  // namespace kiosk::demand
