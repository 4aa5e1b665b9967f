#include "import/issue_rows.h"

#include <algorithm>
#include <map>
#include <string>

#include "demand/issues.h"
#include "demand/sales_day.h"
#include "import/csv_reading.h"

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

std::vector<demand::TitleDay> DaysOf(const std::vector<CountedRow*>& rows) {
    std::vector<demand::TitleDay> days;
    days.reserve(rows.size());
    for (const CountedRow* counted : rows)
        days.push_back({counted->day, counted->row.delivered, counted->row.sold});
    return days;
}

// A weekly's or monthly's rows: each issue's sales against its delivery, and its returns
// (written on its last day or on the day the next issue comes) against both.
void CheckIssueRows(const std::vector<CountedRow*>& rows, const demand::TitleIssues& issues,
                    const Problems& problems, std::vector<bool>& refused) {
    for (const demand::RowFault& fault : issues.faults) {
        const CountedRow& counted = *rows[fault.index];
        const ImportRow& row = counted.row;
        refused[fault.index] = true;
        switch (fault.fault) {
            case demand::IssueFault::SoldAboveDelivered:
                problems.Add(row.line, Kind::SoldAbove,
                             {std::to_string(row.sold), std::to_string(row.delivered)});
                break;
            case demand::IssueFault::IssueOversold: {
                const std::size_t first = *issues.issueOf[fault.index];
                std::int64_t sold = 0;
                for (std::size_t i = first; i <= fault.index; ++i)
                    if (issues.issueOf[i] == first)
                        sold += rows[i]->row.sold;
                problems.Add(row.line, Kind::IssueOversold,
                             {std::to_string(sold), std::to_string(rows[first]->row.delivered),
                              rows[first]->row.date});
                break;
            }
            case demand::IssueFault::NoIssueOnSale:
                problems.Add(row.line, Kind::NoIssueOnSale, {std::to_string(row.sold)});
                break;
        }
    }
    // Returns by the issue they end: the day's own, or on a delivery the one before.
    std::map<std::size_t, std::pair<std::int64_t, std::size_t>> returnsOf;  // returned, its row
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]->returned)
            continue;
        const bool delivery = rows[i]->row.delivered > 0;
        const std::optional<std::size_t> issue =
            delivery ? (i > 0 ? issues.issueOf[i - 1] : std::nullopt) : issues.issueOf[i];
        if (!issue) {
            if (!delivery) {
                problems.Add(rows[i]->row.line, Kind::ReturnedNoIssueOnSale,
                             {std::to_string(*rows[i]->returned)});
                refused[i] = true;
            }
            continue;  // an issue the file does not hold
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
        std::vector<demand::TitleDay> days = DaysOf(rows);
        const demand::TitlePlan plan = demand::PlanOf(calendar, days, calendars.today);
        if (plan.schedule.Daily() && !calendar.onSaleDays) {
            for (CountedRow* row : rows)
                refusedAll[indexOf(row)] = !CheckDailyRow(*row, problems);
        } else {
            std::vector<bool> refused(rows.size());
            CheckIssueRows(rows,
                           demand::IssuesOf(days, calendar, calendars.daysOff, calendars.today,
                                            true),
                           problems, refused);
            for (std::size_t i = 0; i < rows.size(); ++i)
                refusedAll[indexOf(rows[i])] = refused[i];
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

}  // namespace kiosk::import
