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
// closes, each row's fault to `fault`, each row with neither delivery nor sales on no issue's
// days to `empty`, and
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
        // Nothing sold of an issue on sale is one of its days, not a day without a delivery.
        if (row.sold == 0) {
            if (!isOpen)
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

namespace {

// The days the issues that sold out sold out on (the last day with sales), with the shares of an
// issue's sales by day since it came, from the issues that did not: `issueOf` as IssuesOf gives
// it with `members`.
std::vector<std::pair<std::size_t, SellOutDay>> SoldOutDaysOf(
    std::span<const TitleDay> days, std::span<const Day> observations,
    std::span<const std::optional<std::size_t>> issueOf) {
    std::vector<double> byDay;  // the sales of the issues that did not sell out, by day since
    double total = 0;
    int unsold = 0;
    std::vector<std::pair<std::size_t, std::int64_t>> soldOut;  // observation, its last day
    // One issue's rows at a time (they follow each other), its sales by day since it came.
    std::vector<std::pair<std::int64_t, std::int64_t>> sales;
    std::int64_t start = 0;
    std::size_t next = 0;  // the usable observations come in the order of their issues
    const auto close = [&] {
        if (sales.empty())
            return;
        while (next < observations.size() &&
               (!observations[next].Usable() || observations[next].dayNumber < start))
            ++next;
        // An issue with a fault has no observation.
        if (next < observations.size() && observations[next].dayNumber == start) {
            if (observations[next].SoldOut())
                soldOut.emplace_back(next, sales.back().first);
            else {
                ++unsold;
                for (const auto& [offset, sold] : sales) {
                    if (byDay.size() <= static_cast<std::size_t>(offset))
                        byDay.resize(static_cast<std::size_t>(offset) + 1, 0.0);
                    byDay[static_cast<std::size_t>(offset)] += static_cast<double>(sold);
                    total += static_cast<double>(sold);
                }
            }
        }
        sales.clear();
    };
    for (std::size_t i = 0; i < days.size(); ++i) {
        if (!issueOf[i] || days[i].sold == 0)
            continue;
        if (const std::int64_t from = days[*issueOf[i]].day; sales.empty() || from != start) {
            close();
            start = from;
        }
        sales.emplace_back(days[i].day - start, days[i].sold);
    }
    close();
    std::vector<std::pair<std::size_t, SellOutDay>> found;
    if (unsold < kShareIssues || !(total > 0)) {
        // Too few to tell how an issue sells by day; but one gone on its first day had at least
        // that day's demand, which its hour alone tells (without one, no more than delivered).
        for (const auto& [index, offset] : soldOut)
            if (offset == 0)
                found.emplace_back(index, SellOutDay{observations[index].dayNumber, 0, 1});
        return found;
    }
    for (const auto& [index, offset] : soldOut) {
        SellOutDay day{observations[index].dayNumber + offset, 0, 0};
        const auto last = static_cast<std::size_t>(offset);
        for (std::size_t d = 0; d < byDay.size() && d <= last; ++d)
            (d < last ? day.before : day.on) += byDay[d] / total;
        found.emplace_back(index, day);
    }
    return found;
}

}  // namespace

TitleIssues IssuesOf(std::span<const TitleDay> days, const TitleCalendar& calendar,
                     const DaysOff& daysOff, std::optional<std::int64_t> today, bool members,
                     std::optional<std::int64_t> logEnd) {
    TitleIssues result;
    result.plan = PlanOf(calendar, days, today);
    result.observations.reserve(days.size());
    // A daily's issue is its day, and its sell-out's hour a day's (the estimate's profile).
    const bool severalDays = !result.plan.schedule.Daily() || calendar.onSaleDays;
    Walk(
        days, calendar, result.plan, daysOff,
        [&](const Gathering& issue) {
            // Still on sale when the log ends, it shows only that demand reached its sales so
            // far, below what a finished issue would show.
            const bool onSale = logEnd && (!issue.last || *issue.last > *logEnd) &&
                                issue.sold < issue.delivered;
            if (!issue.faulty && !onSale)
                result.observations.push_back(
                    {issue.delivered, issue.sold, IsoWeekday(issue.start), issue.start});
        },
        [&](std::size_t index, IssueFault fault) { result.faults.push_back({index, fault}); },
        [&](const TitleDay& row) {
            result.observations.push_back({0, 0, IsoWeekday(row.day), row.day});
        },
        [&](std::size_t, std::optional<std::size_t> first) {
            if (members || severalDays)
                result.issueOf.push_back(first);
        });
    if (severalDays) {
        result.soldOutDays = SoldOutDaysOf(days, result.observations, result.issueOf);
        if (!members)
            result.issueOf = {};
    }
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
