#pragma once

// Under a report's table of newspapers, each one's own rows (its candidates, its weekdays) as
// a table of their own under its name, or why it has none.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "output/columns.h"
#include "output/escape.h"
#include "output/text_table.h"
#include "report/warnings.h"

namespace kiosk::report {

// none: why a newspaper has no rows to show, in the user's language; empty when it has them.
// columns: each newspaper's own, where they differ between newspapers.
template <typename Paper, typename Row>
void WritePaperTables(std::ostream& out, const std::vector<Paper>& papers,
                      output::Columns<Row> (*columns)(const Paper&),
                      std::vector<Row> (*rows)(const Paper&),
                      std::optional<std::string> (*none)(const Paper&), const char* context) {
    for (const Paper& paper : papers) {
        out << '\n' << output::VisibleText(Label(paper.paper));
        if (const std::optional<std::string> why = none(paper)) {
            out << ": " << *why << '\n';
            continue;
        }
        out << ":\n";
        output::WriteTable(out, output::MakeTextTable(columns(paper), rows(paper), true, context),
                           "  ");
    }
}

}  // namespace kiosk::report
