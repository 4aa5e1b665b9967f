#pragma once

// The columns of the orders from the sales log: one entry per column, iterated by every format.

#include <QString>
#include <vector>

#include "output/columns.h"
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

// The weekday's short name in the interface's language (ISO, 1 = Monday).
QString WeekdayName(int weekday);

// One per newspaper; JSON nests the weekdays (when byWeekday) and, with details, the
// candidates.
std::vector<output::Column<SalesDecision>> SalesColumns(bool byWeekday);
// One per newspaper with its order for the date asked for.
output::Columns<SalesDecision> DateColumns();
// One per weekday; CSV repeats the newspaper's Id and name.
output::Columns<WeekdayRow> WeekdayColumns();
// One per candidate; CSV repeats the newspaper's Id and name.
output::Columns<SalesCandidateRow> SalesCandidateColumns();

std::vector<WeekdayRow> WeekdayRows(const SalesDecision& decision);
std::vector<SalesCandidateRow> SalesCandidateRows(const SalesDecision& decision);

}  // namespace kiosk::report
