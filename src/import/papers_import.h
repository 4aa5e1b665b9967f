#pragma once

// A spreadsheet's CSV of newspapers read into tab2's rows: the name, the three prices and,
// optionally, the publication days. Read as the sales import reads its files. Pure.

#include <optional>
#include <string_view>
#include <vector>

#include "demand/publication_days.h"
#include "import/csv_import.h"
#include "values/journal_types.h"
#include "values/journal_values.h"

namespace kiosk::import {

struct PaperImportRow {
    int line = 0;
    values::JournalPaper paper;  // Id 0; the name trimmed, the prices in their plain form
    // Nothing when the file has no days column or the cell is empty: the log tells then.
    std::optional<demand::PublicationDays> days;
};

struct ParsedPapers {
    std::vector<PaperImportRow> rows;  // only meaningful when problems is empty
    std::vector<ImportProblem> problems;
    bool hasDays = false;  // the file has a days column
};

// Headings, without case and spaces: the name (Газета / Издание / Название / Наименование /
// Newspaper / Title), the prices (Цена продажи / Sale price, Цена закупки / Purchase price,
// Цена возврата / Return price), and optionally the days (Дни выхода / Days). Prices with a
// decimal point or comma and at most `pricePlaces` decimal places (the price columns' scale,
// SalesJournal::PricePlaces); every problem with its line.
ParsedPapers ParsePapersCsv(std::string_view bytes, int pricePlaces = values::kPricePlaces);

}  // namespace kiosk::import
