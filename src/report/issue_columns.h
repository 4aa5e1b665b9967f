#pragma once

// How the report's text shows a title by its issues: a daily by its weekdays and per day, a
// weekly or monthly by its issue strata under its schedule and per issue.

#include <QString>
#include <string>
#include <vector>

#include "demand/log_orders.h"
#include "output/cell.h"
#include "output/columns.h"
#include "report/sales_decisions.h"

namespace kiosk::report {

// The weekday's short name in the interface's language (ISO, 1 = Monday).
QString WeekdayName(int weekday);

// The weekday strata a title's own table shows: a daily's every weekday; a weekly's or
// monthly's those its issues came on or it is published on.
bool ShowsStratum(const SalesDecision& decision, const demand::WeekdayOrder& stratum);

// A daily's weekday; a weekly's or monthly's schedule in the interface's language, with the
// weekday where it shows more than one stratum.
std::string StratumLabel(const SalesDecision& decision, int weekday);

// A title's profit in a table of every title: a weekly's or monthly's said to be per issue in
// the cell, so that it is never read, or added up, as a daily's per day.
output::Cell ProfitText(const SalesDecision& decision, output::Cell profit);

// A column's heading in a weekly's or monthly's own table: its rows are issue strata, its
// counts issues and its profits per issue.
const char* PerIssueHeader(const char* header);

template <typename Row>
std::vector<output::Column<Row>> PerIssue(output::Columns<Row> columns) {
    std::vector<output::Column<Row>> renamed(columns.begin(), columns.end());
    for (output::Column<Row>& column : renamed)
        if (column.header)
            column.header = PerIssueHeader(column.header);
    return renamed;
}

}  // namespace kiosk::report
