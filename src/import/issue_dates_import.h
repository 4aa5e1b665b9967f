#pragma once

// A distributor's calendar of issue dates read from a spreadsheet's CSV: "Дата;Издание[;Номер]",
// read as the sales import reads its files. Pure.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/csv_import.h"
#include "values/journal_types.h"

namespace kiosk::import {

struct IssueDateRow {
    int line = 0;
    std::string date;  // "YYYY-MM-DD"
    std::int32_t id = 0;
    std::string name;                   // as tab2 holds it
    std::optional<std::string> number;  // the issue's number, trimmed; nothing when empty
};

struct ParsedIssueDates {
    std::vector<IssueDateRow> rows;  // only meaningful when problems is empty
    std::vector<ImportProblem> problems;
};

// Headings without case and spaces: the date (Дата / Date), the title (Издание / Газета /
// Название / Newspaper / Title) and optionally the number (Номер / Выпуск / Number / Issue), as
// values::CheckIssueNumber takes it. A title's date twice is a problem on the later line.
ParsedIssueDates ParseIssueDatesCsv(std::string_view bytes, const std::vector<values::JournalPaper>& papers);

}  // namespace kiosk::import
