#include "import/papers_import.h"

#include <array>
#include <map>
#include <string>

#include "import/csv_records.h"
#include "values/journal_values.h"
#include "values/publication_days_text.h"
#include "text/ascii.h"

namespace kiosk::import {

namespace {

enum PaperListColumn : std::size_t {
    kNameColumn,
    kSaleColumn,
    kPurchaseColumn,
    kReturnColumn,
    kDaysColumn,
    kPaperListColumns
};

constexpr auto kPaperHeadings = WithNewspaperHeadings(kNameColumn, std::array<Heading, 8>{{
    {kSaleColumn, "Цена продажи"},     {kSaleColumn, "Sale price"},
    {kPurchaseColumn, "Цена закупки"}, {kPurchaseColumn, "Purchase price"},
    {kReturnColumn, "Цена возврата"},  {kReturnColumn, "Return price"},
    {kDaysColumn, "Дни выхода"},       {kDaysColumn, "Days"},
}});

}  // namespace

ParsedPapers ParsePapersCsv(std::string_view bytes, int pricePlaces) {
    ParsedPapers result;
    if (const std::optional<ImportProblemKind> unreadable = UnreadableKind(bytes)) {
        result.problems.push_back({1, *unreadable, {}});
        return result;
    }
    const std::string text = DecodeCsv(bytes);
    RecordReader reader(text, DetectSeparator(text));
    const auto problem = [&result](int line, ImportProblemKind kind,
                                   std::vector<std::string> args = {}) {
        result.problems.push_back({line, kind, std::move(args)});
    };
    using Kind = ImportProblemKind;

    Record header;
    if (!NextHeader(reader, header)) {
        problem(1, Kind::EmptyFile);
        return result;
    }
    std::vector<std::string> twice;
    const std::vector<std::optional<std::size_t>> at =
        FindColumns(header.fields, kPaperHeadings, kPaperListColumns, twice);
    for (std::string& heading : twice)
        problem(header.line, Kind::ColumnTwice, {std::move(heading)});
    if (!at[kNameColumn])
        problem(header.line, Kind::NoNameColumn, {HeadingsOf(kPaperHeadings, kNameColumn)});
    for (const PaperListColumn price : {kSaleColumn, kPurchaseColumn, kReturnColumn})
        if (!at[price])
            problem(header.line, Kind::NoPriceColumn, {HeadingsOf(kPaperHeadings, price)});
    if (!result.problems.empty())
        return result;
    result.hasDays = at[kDaysColumn].has_value();

    std::map<std::string, int> seen;  // name: its first line
    Record record;
    while (reader.Next(record)) {
        if (IsBlank(record))
            continue;
        const int line = record.line;
        if (record.unclosedQuote) {
            problem(line, Kind::QuoteNotClosed);
            continue;
        }
        const auto field = [&record](const std::optional<std::size_t>& column) {
            return FieldAt(record, column);
        };
        const std::size_t before = result.problems.size();
        if (MoreFieldsThan(record, header.fields.size()))
            problem(line, Kind::MoreFields, {std::to_string(header.fields.size())});
        PaperImportRow row;
        row.line = line;
        const std::string_view name = field(at[kNameColumn]);
        if (const values::ValueProblem check = values::CheckName(name);
            check == values::ValueProblem::EmptyName)
            problem(line, Kind::EmptyName);
        else if (check == values::ValueProblem::NameHasControl)
            problem(line, Kind::NameHasControl, {std::string(name)});
        else if (check != values::ValueProblem::None)
            problem(line, Kind::NameTooLong,
                    {std::string(name), std::to_string(values::kNameChars)});
        row.paper.name = values::TrimmedName(name);
        const std::pair<PaperListColumn, std::string*> prices[] = {
            {kSaleColumn, &row.paper.sale},
            {kPurchaseColumn, &row.paper.purchase},
            {kReturnColumn, &row.paper.ret}};
        for (const auto& [column, price] : prices) {
            values::PriceCheck check = values::CheckPrice(field(at[column]), pricePlaces);
            if (check.problem != values::ValueProblem::None)
                problem(line, Kind::BadPrice,
                        {std::string(ascii::Trim(header.fields[*at[column]])),
                         std::string(field(at[column])), std::to_string(pricePlaces)});
            *price = std::move(check.text);
        }
        if (const std::string_view days = field(at[kDaysColumn]); !days.empty()) {
            row.days = values::ParsePublicationDays(days);
            if (!row.days)
                problem(line, Kind::BadDays, {std::string(days)});
        }
        if (!row.paper.name.empty()) {
            const auto [it, added] = seen.emplace(row.paper.name, line);
            if (!added)
                problem(line, Kind::NameTwiceInFile, {row.paper.name, std::to_string(it->second)});
        }
        if (result.problems.size() == before)
            result.rows.push_back(std::move(row));
    }
    return result;
}

}  // namespace kiosk::import
