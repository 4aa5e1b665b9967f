#include "import/issue_rows.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "demand/issue_calendar.h"
#include "demand/issues.h"
#include "demand/sales_day.h"
#include "import/csv_reading.h"
#include "values/journal_values.h"
#include "values/sold_from_returned.h"

namespace kiosk::import {

// The value rules these checks are written in.
using namespace kiosk::values;

namespace {

using Kind = ImportProblemKind;

// A daily's row on its own: returns are the day's unsold copies.
bool CheckDailyRow(CountedRow& counted, const Problems& problems) {
    ImportRow& row = counted.row;
    const std::int32_t delivered = row.delivered;
    const int line = row.line;
    if (counted.returned) {
        const std::int32_t returned = *counted.returned;
        if (counted.sold && *counted.sold + std::int64_t{returned} != delivered) {
            problems.Add(line, Kind::CountsDisagree,
                         {std::to_string(*counted.sold), std::to_string(returned),
                          std::to_string(delivered)});
            return false;
        }
        if (!counted.sold && returned > delivered) {
            problems.Add(line, Kind::ReturnedAbove,
                         {std::to_string(returned), std::to_string(delivered)});
            return false;
        }
        if (!counted.sold)
            counted.sold = delivered - returned;
        row.sold = *counted.sold;
        return true;
    }
    row.sold = *counted.sold;
    if (row.sold > delivered) {
        problems.Add(line, Kind::SoldAbove, {std::to_string(row.sold), std::to_string(delivered)});
        return false;
    }
    return true;
}

// The file's row that brings a fault to the log's row `index`: the latest of the file's rows of
// the same issue before it, else the title's first in the file.
std::size_t FileRowBefore(const std::vector<CountedRow*>& rows, const std::vector<bool>& logged,
                          const demand::TitleIssues& issues, std::size_t index) {
    std::optional<std::size_t> sameIssue, firstOfFile;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (logged[i])
            continue;
        if (!firstOfFile)
            firstOfFile = i;
        if (i < index && issues.issueOf[i] && issues.issueOf[i] == issues.issueOf[index])
            sameIssue = i;
    }
    return sameIssue ? *sameIssue : firstOfFile.value_or(index);
}

std::vector<demand::TitleDay> DaysOf(const std::vector<CountedRow*>& rows) {
    std::vector<demand::TitleDay> days;
    days.reserve(rows.size());
    for (const CountedRow* counted : rows)
        days.push_back({counted->day, counted->row.delivered, counted->row.sold});
    return days;
}

// A sell-out's time against the kiosk's hours and the day's copies: its delivery, or with
// nothing delivered what was left of the issue on sale (`left`, the issue's row `issue`).
bool CheckTime(const CountedRow& counted, const demand::DayProfile& hours,
               std::optional<std::int64_t> left, const CountedRow* issue,
               const Problems& problems) {
    const ImportRow& row = counted.row;
    if (!row.soldOutAt)
        return true;
    const ValueProblem problem =
        CheckSoldOutAt(*row.soldOutAt, row.delivered, row.sold, hours, left);
    const std::string& field = counted.soldOutAtField;
    if (problem == ValueProblem::ClockOutsideHours)
        problems.Add(row.line, Kind::SoldOutAtOutsideHours,
                     {field, demand::ClockText(hours.Opens()), demand::ClockText(hours.Closes())});
    else if (problem != ValueProblem::None && row.delivered == 0 && issue != nullptr)
        problems.Add(row.line, Kind::SoldOutAtIssueLeft,
                     {field, std::to_string(row.sold),
                      std::to_string(std::max<std::int64_t>(0, *left)), issue->row.date});
    else if (problem != ValueProblem::None)
        problems.Add(row.line, Kind::SoldOutAtNotSoldOut,
                     {field, std::to_string(row.sold), std::to_string(row.delivered)});
    return problem == ValueProblem::None;
}

// The latest row with a delivery before `index`.
std::optional<std::size_t> DeliveryBefore(const std::vector<CountedRow*>& rows, std::size_t index) {
    for (std::size_t i = index; i-- > 0;)
        if (rows[i]->row.delivered > 0)
            return i;
    return std::nullopt;
}
// The day of the next row with a delivery after `index`.
std::optional<std::int64_t> DeliveryAfter(const std::vector<CountedRow*>& rows, std::size_t index) {
    for (std::size_t i = index + 1; i < rows.size(); ++i)
        if (rows[i]->row.delivered > 0)
            return rows[i]->day;
    return std::nullopt;
}

// Returns alone on a day with nothing delivered that ends its issue: the day sold what was left
// of the issue less them, as the day's entry takes them (values::SoldOf). Whether any was.
bool SalesFromReturns(const std::vector<CountedRow*>& rows, const demand::TitleIssues& issues,
                      const demand::TitleCalendar& calendar, const demand::Calendars& calendars,
                      const Problems& problems, std::vector<bool>& refused) {
    bool any = false;
    std::map<std::size_t, std::int64_t> left;  // by the issue's row: what the rows so far left
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::optional<std::size_t> issue = issues.issueOf[i];
        if (!issue)
            continue;
        CountedRow& counted = *rows[i];
        if (*issue == i)
            left[i] = counted.row.delivered;
        if (counted.returned && !counted.sold && counted.row.delivered == 0 &&
            demand::EndsIssue(calendar, issues.plan, calendars.daysOff, rows[*issue]->day,
                              DeliveryAfter(rows, *issue), counted.day)) {
            const std::int64_t onHand = std::max<std::int64_t>(0, left[*issue]);
            const SoldFromReturned from =
                SoldOf(static_cast<std::int32_t>(onHand), *counted.returned);
            if (from.problem != ReturnedProblem::None) {
                problems.Add(counted.row.line, Kind::ReturnedAbove,
                             {std::to_string(*counted.returned), std::to_string(onHand)});
                refused[i] = true;
                counted.returned.reset();  // said once: not against the issue's sales too
            } else {
                counted.row.sold = *from.sold;
                any = true;
            }
        }
        left[*issue] -= counted.row.sold;
    }
    return any;
}

// A weekly's or monthly's rows: each issue's sales against its delivery, its returns (written
// on a day that ends it: its last day on sale or the day the next issue comes) against both,
// and a sell-out's time against the copies the day had. `logged`: which rows are the log's;
// `loggedFaults`, the faults of the log's rows before the file's came among them, by day.
void CheckIssueRows(const std::vector<CountedRow*>& rows, const std::vector<bool>& logged,
                    const std::map<std::int64_t, demand::IssueFault>& loggedFaults,
                    const demand::TitleIssues& issues,
                    const demand::TitleCalendar& calendar, const demand::Calendars& calendars,
                    const demand::DayProfile& hours, const Problems& problems,
                    std::vector<bool>& refused) {
    for (const demand::RowFault& fault : issues.faults) {
        const CountedRow& counted = *rows[fault.index];
        const ImportRow& row = counted.row;
        std::size_t told = fault.index;  // the file's row whose fault it is
        if (logged[fault.index]) {
            if (const auto had = loggedFaults.find(counted.day);
                had != loggedFaults.end() && had->second == fault.fault)
                continue;
            told = FileRowBefore(rows, logged, issues, fault.index);
        }
        refused[told] = true;
        const int line = rows[told]->row.line;
        switch (fault.fault) {
            case demand::IssueFault::SoldAboveDelivered:
                problems.Add(line, Kind::SoldAbove,
                             {std::to_string(row.sold), std::to_string(row.delivered)});
                break;
            case demand::IssueFault::IssueOversold: {
                const std::size_t first = *issues.issueOf[fault.index];
                std::int64_t sold = 0;
                for (std::size_t i = first; i <= fault.index; ++i)
                    if (issues.issueOf[i] == first)
                        sold += rows[i]->row.sold;
                problems.Add(line, Kind::IssueOversold,
                             {std::to_string(sold), std::to_string(rows[first]->row.delivered),
                              rows[first]->row.date});
                break;
            }
            case demand::IssueFault::NoIssueOnSale:
                problems.Add(line, Kind::NoIssueOnSale, {std::to_string(row.sold)});
                break;
        }
    }
    // The copies of each issue left before each of its rows, for the times of its sell-out.
    std::map<std::size_t, std::int64_t> left;  // by the issue's row
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::optional<std::size_t> issue = issues.issueOf[i];
        const bool sellsFromIssue = issue && rows[i]->row.delivered == 0;
        if (issue && *issue == i)
            left[i] = rows[i]->row.delivered;
        if (!refused[i] &&
            !CheckTime(*rows[i], hours,
                       sellsFromIssue ? std::optional<std::int64_t>(left[*issue]) : std::nullopt,
                       sellsFromIssue ? rows[*issue] : nullptr, problems))
            refused[i] = true;
        if (issue)
            left[*issue] -= rows[i]->row.sold;
    }
    // Returns by the issue they end: on a delivery, the issue before it; otherwise the latest
    // issue, when the day ends it.
    std::map<std::size_t, std::pair<std::int64_t, std::size_t>> returnsOf;  // returned, its row
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]->returned)
            continue;
        const ImportRow& row = rows[i]->row;
        const std::optional<std::size_t> issue = DeliveryBefore(rows, i);
        if (!issue) {
            if (row.delivered == 0) {
                problems.Add(row.line, Kind::ReturnedNoIssueOnSale,
                             {std::to_string(*rows[i]->returned)});
                refused[i] = true;
            }
            continue;  // an issue the file does not hold
        }
        const std::int64_t start = rows[*issue]->day;
        const std::optional<std::int64_t> next = DeliveryAfter(rows, *issue);
        if (row.delivered == 0 &&
            !demand::EndsIssue(calendar, issues.plan, calendars.daysOff, start, next,
                               rows[i]->day)) {
            if (issues.issueOf[i] == issue) {
                const std::optional<std::int64_t> last =
                    demand::LastOnSale(calendar, issues.plan, calendars.daysOff, start, next);
                problems.Add(row.line, Kind::ReturnsAmidIssue,
                             {std::to_string(*rows[i]->returned), rows[*issue]->row.date,
                              demand::DayText(*last)});
            } else {
                problems.Add(row.line, Kind::ReturnedNoIssueOnSale,
                             {std::to_string(*rows[i]->returned)});
            }
            refused[i] = true;
            continue;
        }
        auto& [returned, last] = returnsOf[*issue];
        returned += *rows[i]->returned;
        last = i;
    }
    for (const auto& [first, returns] : returnsOf) {
        std::int64_t sold = 0;
        for (std::size_t i = first; i < rows.size(); ++i)
            if (issues.issueOf[i] == first)
                sold += rows[i]->row.sold;
        const std::int64_t delivered = rows[first]->row.delivered;
        if (sold + returns.first != delivered) {
            problems.Add(rows[returns.second]->row.line, Kind::CountsDisagree,
                         {std::to_string(sold), std::to_string(returns.first),
                          std::to_string(delivered)});
            refused[returns.second] = true;
        }
    }
}

}  // namespace

void CheckCountedRows(std::vector<CountedRow> counted, const demand::Calendars& calendars,
                      const demand::DayProfile& hours, const LogDays& logged,
                      ParsedImport& result) {
    const Problems problems{result.problems};
    std::map<std::int32_t, std::vector<CountedRow*>> titles;
    for (CountedRow& row : counted)
        titles[row.row.id].push_back(&row);
    std::vector<bool> refusedAll(counted.size());
    const auto indexOf = [&](const CountedRow* row) {
        return static_cast<std::size_t>(row - counted.data());
    };
    for (auto& [id, rows] : titles) {
        std::stable_sort(rows.begin(), rows.end(), [](const CountedRow* a, const CountedRow* b) {
            return a->day < b->day;
        });
        const auto found = calendars.titles.find(id);
        const demand::TitleCalendar calendar =
            found == calendars.titles.end() ? demand::TitleCalendar{} : found->second;
        // With only returns, a row's sales are what the day did not return (a daily) or none
        // (a later day of an issue): the plan reads deliveries alone, so it comes first.
        for (CountedRow* row : rows)
            row->row.sold = row->sold.value_or(0);
        // The log's rows on the days the file does not hold: the plan reads them too.
        const std::vector<demand::TitleDay>* loggedDays = nullptr;
        std::vector<demand::TitleDay> besideFile;
        if (const auto stored = logged.find(id); stored != logged.end()) {
            loggedDays = &stored->second;
            std::set<std::int64_t> inFile;
            for (const CountedRow* row : rows)
                inFile.insert(row->day);
            for (const demand::TitleDay& day : stored->second)
                if (!inFile.contains(day.day))
                    besideFile.push_back(day);
        }
        std::vector<demand::TitleDay> days = DaysOf(rows);
        days.insert(days.end(), besideFile.begin(), besideFile.end());
        std::sort(days.begin(), days.end(), [](const demand::TitleDay& a,
                                               const demand::TitleDay& b) { return a.day < b.day; });
        const demand::TitlePlan plan = demand::PlanOf(calendar, days, calendars.today);
        if (plan.schedule.Daily() && !calendar.onSaleDays) {
            for (CountedRow* row : rows)
                refusedAll[indexOf(row)] = !CheckDailyRow(*row, problems) ||
                                           !CheckTime(*row, hours, std::nullopt, nullptr, problems);
        } else {
            // The log's rows among the file's, as rows of line 0.
            std::vector<CountedRow> fromLog;
            for (const demand::TitleDay& day : besideFile) {
                const auto sold = static_cast<std::int32_t>(day.sold);
                fromLog.push_back({{0, demand::DayText(day.day), id, rows.front()->row.name,
                                    static_cast<std::int32_t>(day.delivered), sold},
                                   day.day, sold, std::nullopt});
            }
            std::vector<CountedRow*> all = rows;
            for (CountedRow& row : fromLog)
                all.push_back(&row);
            std::stable_sort(all.begin(), all.end(),
                             [](const CountedRow* a, const CountedRow* b) { return a->day < b->day; });
            std::vector<bool> isLogged(all.size());
            for (std::size_t i = 0; i < all.size(); ++i)
                isLogged[i] = all[i]->row.line == 0;
            // The log's own faults, before the file's rows came among its days.
            std::map<std::int64_t, demand::IssueFault> loggedFaults;
            if (loggedDays)
                for (const demand::RowFault& fault : demand::IssueFaults(
                         *loggedDays, calendar, calendars.daysOff, calendars.today))
                    loggedFaults.emplace((*loggedDays)[fault.index].day, fault.fault);
            std::vector<bool> refused(all.size());
            demand::TitleIssues issues =
                demand::IssuesOf(days, calendar, calendars.daysOff, calendars.today, true);
            if (SalesFromReturns(all, issues, calendar, calendars, problems, refused))
                issues = demand::IssuesOf(DaysOf(all), calendar, calendars.daysOff,
                                          calendars.today, true);
            CheckIssueRows(all, isLogged, loggedFaults, issues, calendar, calendars, hours,
                           problems, refused);
            for (std::size_t i = 0; i < all.size(); ++i)
                if (!isLogged[i])
                    refusedAll[indexOf(all[i])] = refused[i];
        }
        if (const std::optional<std::size_t> onHand = demand::CopiesOnHand(DaysOf(rows))) {
            problems.Add(rows[*onHand]->row.line, Kind::CopiesOnHand, {rows[*onHand]->row.name});
            for (CountedRow* row : rows)
                refusedAll[indexOf(row)] = true;
        }
    }
    for (std::size_t i = 0; i < counted.size(); ++i)
        if (!refusedAll[i])
            result.rows.push_back(std::move(counted[i].row));
}

std::optional<LogSpan> SpanBesideLog(const ParsedImport& parsed) {
    if (parsed.counted.empty())
        return std::nullopt;
    LogSpan span;
    const auto [first, last] = std::minmax_element(
        parsed.counted.begin(), parsed.counted.end(),
        [](const CountedRow& a, const CountedRow& b) { return a.day < b.day; });
    // Within the calendar's days, so that each end is a date a statement takes.
    span.from =
        std::max(first->day - demand::kLongestIssueGap, demand::DayNumber(demand::kFirstDay));
    span.to = std::min(last->day + demand::kLongestIssueGap, demand::DayNumber(demand::kLastDay));
    for (const CountedRow& row : parsed.counted)
        span.ids.insert(row.row.id);
    return span;
}

}  // namespace kiosk::import
