#pragma once

// The columns of the orders from the sales log: one entry per column, iterated by every format.

#include <QString>
#include <vector>

#include "output/columns.h"
#include "report/issue_columns.h"
#include "report/sales_decisions.h"

namespace kiosk::report {

// One weekday's order of a newspaper.
struct WeekdayRow {
    const SalesDecision& decision;
    const demand::WeekdayOrder& weekday;
};

// One candidate volume of a newspaper.
struct SalesCandidateRow {
    const SalesDecision& decision;
    const SalesCandidate& candidate;
};

// One per newspaper; JSON nests the weekdays (when byWeekday) and, with details, the
// candidates.
std::vector<output::Column<SalesDecision>> SalesColumns(bool byWeekday);
// One per newspaper with its order for the date asked for.
output::Columns<SalesDecision> DateColumns();
// One per weekday; CSV repeats the newspaper's Id and name.
output::Columns<WeekdayRow> WeekdayColumns();
// One per candidate; CSV repeats the newspaper's Id and name.
output::Columns<SalesCandidateRow> SalesCandidateColumns();

// The same as a newspaper's own table in text shows them: a weekly's or monthly's headed by its
// schedule, its issues and its profit per issue.
output::Columns<WeekdayRow> WeekdayColumnsOf(const SalesDecision& decision);
output::Columns<SalesCandidateRow> SalesCandidateColumnsOf(const SalesDecision& decision);

// A daily's seven weekdays; a weekly's or monthly's issue strata alone.
std::vector<WeekdayRow> WeekdayRows(const SalesDecision& decision);
std::vector<SalesCandidateRow> SalesCandidateRows(const SalesDecision& decision);

}  // namespace kiosk::report
