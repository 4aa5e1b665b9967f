#include "demand/issues.h"

#include <algorithm>

#include "demand/sales_day.h"

namespace kiosk::demand {

namespace {

std::vector<std::int64_t> Deliveries(std::span<const TitleDay> days,
                                     std::optional<std::int64_t> today) {
    std::vector<std::int64_t> deliveries;
    for (const TitleDay& day : days)
        if (day.delivered > 0 && (!today || day.day <= *today))
            deliveries.push_back(day.day);
    return deliveries;
}

// The next row with a delivery after `index`, as a day.
std::optional<std::int64_t> NextDelivery(std::span<const TitleDay> days, std::size_t index) {
    for (std::size_t next = index + 1; next < days.size(); ++next)
        if (days[next].delivered > 0)
            return days[next].day;
    return std::nullopt;
}

// The issue being gathered.
struct Gathering {
    std::size_t first = 0;  // the delivery's row
    std::int64_t start = 0, delivered = 0, sold = 0;
    std::optional<std::int64_t> last;  // its last day on sale, when known
    bool faulty = false;

    bool Covers(std::int64_t day) const { return !last || day <= *last; }
};

}  // namespace

TitlePlan PlanOf(const TitleCalendar& calendar, std::span<const TitleDay> days,
                 std::optional<std::int64_t> today) {
    const std::vector<std::int64_t> deliveries = Deliveries(days, today);
    TitlePlan plan;
    if (!deliveries.empty())
        plan.anchor = deliveries.back();
    if (calendar.schedule) {
        plan.schedule = calendar.schedule->kind == Schedule::Kind::Monthly
                            ? MonthlyFrom(deliveries)
                            : *calendar.schedule;
        return plan;
    }
    plan.inferred = true;
    if (const std::optional<Schedule> inferred = InferSchedule(deliveries)) {
        plan.schedule = *inferred;
        return plan;
    }
    plan.weekdayRule = true;
    plan.schedule = Schedule::Weekdays(PublicationDays{});
    return plan;
}

namespace {

// Walks the rows once: the issues with their faults, handed to `issue(gathering)` when each
// closes, each row's fault to `fault`, each row with neither delivery nor sales to `empty`, and
// each row's issue (its delivery's row, if any) to `member`.
template <class OnIssue, class OnFault, class OnEmpty, class OnMember>
void Walk(std::span<const TitleDay> days, const TitleCalendar& calendar, const TitlePlan& plan,
          const DaysOff& daysOff, OnIssue issue, OnFault fault, OnEmpty empty, OnMember member) {
    const bool oneDay = plan.schedule.Daily() && !calendar.onSaleDays;
    // The issue being gathered, when `isOpen`.
    Gathering open;
    bool isOpen = false;
    const auto close = [&] {
        if (isOpen)
            issue(open);
        isOpen = false;
    };
    for (std::size_t i = 0; i < days.size(); ++i) {
        const TitleDay& row = days[i];
        if (row.delivered > 0) {
            close();
            // A daily's issue is its day: nothing to look up.
            const std::optional<std::int64_t> last =
                oneDay ? std::optional<std::int64_t>(row.day)
                       : LastOnSale(calendar, plan, daysOff, row.day, NextDelivery(days, i));
            open = Gathering{i, row.day, row.delivered, row.sold, last};
            isOpen = true;
            member(i, std::optional<std::size_t>(i));
            if (row.sold > row.delivered) {
                open.faulty = true;
                fault(i, IssueFault::SoldAboveDelivered);
            }
            continue;
        }
        if (isOpen && !open.Covers(row.day))
            close();
        member(i, isOpen ? std::optional<std::size_t>(open.first) : std::nullopt);
        if (row.sold == 0) {
            empty(row);
            continue;
        }
        if (!isOpen) {
            fault(i, oneDay ? IssueFault::SoldAboveDelivered : IssueFault::NoIssueOnSale);
            continue;
        }
        open.sold += row.sold;
        if (!open.faulty && open.sold > open.delivered) {
            open.faulty = true;
            fault(i, IssueFault::IssueOversold);
        }
    }
    close();
}

}  // namespace

TitleIssues IssuesOf(std::span<const TitleDay> days, const TitleCalendar& calendar,
                     const DaysOff& daysOff, std::optional<std::int64_t> today, bool members) {
    TitleIssues result;
    result.plan = PlanOf(calendar, days, today);
    result.observations.reserve(days.size());
    Walk(
        days, calendar, result.plan, daysOff,
        [&](const Gathering& issue) {
            if (!issue.faulty)
                result.observations.push_back(
                    {issue.delivered, issue.sold, IsoWeekday(issue.start), issue.start});
        },
        [&](std::size_t index, IssueFault fault) { result.faults.push_back({index, fault}); },
        [&](const TitleDay& row) {
            result.observations.push_back({0, 0, IsoWeekday(row.day), row.day});
        },
        [&](std::size_t, std::optional<std::size_t> first) {
            if (members)
                result.issueOf.push_back(first);
        });
    return result;
}

std::vector<RowFault> IssueFaults(std::span<const TitleDay> days, const TitleCalendar& calendar,
                                  const DaysOff& daysOff, std::optional<std::int64_t> today) {
    return IssuesOf(days, calendar, daysOff, today).faults;
}

std::optional<std::size_t> CopiesOnHand(std::span<const TitleDay> days) {
    const auto onHand = [&](std::size_t i) {
        const TitleDay& before = days[i];
        const TitleDay& after = days[i + 1];
        return after.day == before.day + 1 && before.sold > 0 && after.delivered > 0 &&
               after.delivered == before.delivered - before.sold;
    };
    // Three days running: two may match by chance on a daily with small figures.
    for (std::size_t i = 0; i + 3 < days.size(); ++i)
        if (onHand(i) && onHand(i + 1) && onHand(i + 2))
            return i;
    return std::nullopt;
}

bool EndsIssue(const TitleCalendar& calendar, const TitlePlan& plan, const DaysOff& daysOff,
               std::int64_t start, std::optional<std::int64_t> nextDelivery, std::int64_t day) {
    if (day < start)
        return false;
    const std::optional<std::int64_t> last =
        LastOnSale(calendar, plan, daysOff, start, nextDelivery);
    if (!last)
        return true;
    std::optional<std::int64_t> next = NextIssue(calendar, plan, daysOff, start);
    if (nextDelivery)
        next = std::min(next.value_or(*nextDelivery), *nextDelivery);
    return day == *last || (next && day == *next);
}

std::optional<OnSale> IssueOnSale(std::span<const TitleDay> days, const TitleCalendar& calendar,
                                  const DaysOff& daysOff, std::int64_t day,
                                  std::optional<std::int64_t> today) {
    const TitlePlan plan = PlanOf(calendar, days, today);
    std::optional<OnSale> found;
    for (std::size_t i = 0; i < days.size() && days[i].day < day; ++i) {
        const TitleDay& row = days[i];
        if (row.delivered > 0) {
            const std::optional<std::int64_t> next = NextDelivery(days, i);
            const auto last = LastOnSale(calendar, plan, daysOff, row.day, next);
            found = OnSale{row.day, row.delivered, row.delivered - row.sold,
                           EndsIssue(calendar, plan, daysOff, row.day, next, day)};
            if (last && *last < day)
                found.reset();
        } else if (found) {
            found->left -= row.sold;
        }
    }
    if (found)
        found->left = std::max<std::int64_t>(0, found->left);
    return found;
}

}  // namespace kiosk::demand
