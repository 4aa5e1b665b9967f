/*
 * Reads a list of papers with their prices from CSV, with publication days and days on sale where
 * the file has them. Unreadable bytes, or a missing name or price heading, end the parse before
 * any record is read. Each later record runs through its field checks and a check for repeated
 * names, and gives a row only when none of them added a problem.
 */
#include "import/papers_import.h"

#include <array>
#include <map>
#include <string>

#include "import/csv_reading.h"
#include "import/csv_records.h"
#include "values/journal_values.h"
#include "values/publication_days_text.h"
#include "values/schedule_text.h"
#include "text/ascii.h"

namespace kiosk::import {

namespace {

enum PaperListColumn : std::size_t {
    kNameColumn,
    kSaleColumn,
    kPurchaseColumn,
    kReturnColumn,
    kDaysColumn,
    kOnSaleColumn,
    kPaperListColumns
};

// The size must keep step with the entries: too small a number does not compile, and too large a
// one leaves blank headings at the end.
constexpr auto kPaperHeadings = WithNewspaperHeadings(kNameColumn, std::array<Heading, 12>{{
    {kSaleColumn, "Цена продажи"},     {kSaleColumn, "Sale price"},
    {kPurchaseColumn, "Цена закупки"}, {kPurchaseColumn, "Purchase price"},
    {kReturnColumn, "Цена возврата"},  {kReturnColumn, "Return price"},
    {kDaysColumn, "Дни выхода"},       {kDaysColumn, "Days"},
    {kDaysColumn, "График"},           {kDaysColumn, "Schedule"},
    {kOnSaleColumn, "Дней в продаже"}, {kOnSaleColumn, "Days on sale"},
}});

}  // namespace

ParsedPapers ParsePapersCsv(std::string_view bytes, int pricePlaces) {
    ParsedPapers result;
    const Problems problems{result.problems};
    if (TellUnreadable(bytes, problems))
        return result;
    const std::string text = DecodeCsv(bytes);
    RecordReader reader(text, DetectSeparator(text));
    using Kind = ImportProblemKind;

    Record header;
    if (!ReadHeader(reader, header, problems))
        return result;
    const std::vector<std::optional<std::size_t>> at =
        FindHeadings(header, kPaperHeadings, kPaperListColumns, problems);
    if (!at[kNameColumn])
        problems.Add(header.line, Kind::NoNameColumn, {HeadingsOf(kPaperHeadings, kNameColumn)});
    for (const PaperListColumn price : {kSaleColumn, kPurchaseColumn, kReturnColumn})
        if (!at[price])
            problems.Add(header.line, Kind::NoPriceColumn, {HeadingsOf(kPaperHeadings, price)});
    // Each missing heading has been told by now, so a file without two price columns gets two
    // problems. Beyond this return the name and the three prices are sure to have a column, which
    // *at[column] in the price loop depends on.
    if (!result.problems.empty())
        return result;
    // Lets a caller tell a file without the column from one where a row's field is empty, since
    // the row's own value stays unset in both cases.
    result.hasDays = at[kDaysColumn].has_value();
    result.hasOnSaleDays = at[kOnSaleColumn].has_value();

    std::map<std::string, int> seen;  // name: its first line
    Record record;
    bool anyRow = false;  // an empty list is no problem
    while (NextRow(reader, record, problems, anyRow)) {
        const int line = record.line;
        const auto field = [&record](const std::optional<std::size_t>& column) {
            return FieldAt(record, column);
        };
        // Problems of earlier lines stay in the vector, so a row is judged by growth from this
        // count and not by emptiness.
        const std::size_t before = result.problems.size();
        CheckFieldCount(record, header, problems);
        PaperImportRow row;
        row.line = line;
        const std::string_view name = field(at[kNameColumn]);
        if (const values::ValueProblem check = values::CheckName(name);
            check == values::ValueProblem::EmptyName)
            problems.Add(line, Kind::EmptyName);
        else if (check == values::ValueProblem::NameHasControl)
            problems.Add(line, Kind::NameHasControl, {std::string(name)});
        else if (check != values::ValueProblem::None)
            problems.Add(line, Kind::NameTooLong,
                         {std::string(name), std::to_string(values::kNameChars)});
        // Set even for a refused name, because the check for repeats below reads it.
        row.paper.name = values::TrimmedName(name);
        const std::pair<PaperListColumn, std::string*> prices[] = {
            {kSaleColumn, &row.paper.sale},
            {kPurchaseColumn, &row.paper.purchase},
            {kReturnColumn, &row.paper.ret}};
        // A bad price is told under the heading as the file writes it, trimmed, so the message
        // matches what the user sees. The text is moved into the row even then, which does no harm
        // because the problem keeps the row out of the result.
        for (const auto& [column, price] : prices) {
            values::PriceCheck check = values::CheckPrice(field(at[column]), pricePlaces);
            if (check.problem != values::ValueProblem::None)
                problems.Add(line, Kind::BadPrice,
                             {std::string(ascii::Trim(header.fields[*at[column]])),
                              std::string(field(at[column])), std::to_string(pricePlaces)});
            *price = std::move(check.text);
        }
        // An empty field is no problem and sets nothing. A daily schedule is kept as its days
        // alone and any other as the whole schedule, so a row never gets both from here.
        if (const std::string_view days = field(at[kDaysColumn]); !days.empty()) {
            const std::optional<demand::Schedule> schedule = values::ParseSchedule(days);
            if (!schedule)
                problems.Add(line, Kind::BadDays, {std::string(days)});
            else if (schedule->Daily())
                row.days = schedule->days;
            else
                row.schedule = schedule;
        }
        if (const std::string_view onSale = field(at[kOnSaleColumn]); !onSale.empty()) {
            const values::OnSaleDaysCheck days = values::CheckOnSaleDays(onSale);
            if (days.problem != values::ValueProblem::None)
                problems.Add(line, Kind::BadOnSaleDays, {std::string(onSale)});
            else
                row.onSaleDays = days.value;
        }
        if (!row.paper.name.empty()) {
            const auto [it, added] = seen.emplace(row.paper.name, line);
            if (!added)
                problems.Add(line, Kind::NameTwiceInFile,
                             {row.paper.name, std::to_string(it->second)});
        }
        if (result.problems.size() == before)
            result.rows.push_back(std::move(row));
    }
    return result;
}

}  // namespace kiosk::import
