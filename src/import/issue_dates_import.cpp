/*
 * Turns CSV bytes into dated issue rows matched to known papers, along with the problems found on
 * the way. A missing date or title heading ends the parse before any record is read. After that a
 * record's field checks all run before it is judged, so one line can bring several problems at
 * once. Rows and problems share one result, and a record that added a problem gives no row.
 */
#include "import/issue_dates_import.h"

#include <map>
#include <utility>

#include "import/csv_reading.h"
#include "import/csv_records.h"
#include "values/journal_values.h"
#include "values/paper_names.h"

namespace kiosk::import {

// The value rules these checks are written in.
using namespace kiosk::values;

namespace {

// kIssueDateColumns stays last, so that it counts the columns before it; the others index `at`
// below.
enum IssueDateColumn : std::size_t { kDate, kTitle, kNumber, kIssueDateColumns };

constexpr Heading kIssueDateHeadings[] = {
    {kDate, "Дата"},      {kDate, "Date"},         {kTitle, "Издание"},  {kTitle, "Газета"},
    {kTitle, "Название"}, {kTitle, "Наименование"}, {kTitle, "Newspaper"}, {kTitle, "Title"},
    {kNumber, "Номер"},   {kNumber, "Выпуск"},     {kNumber, "Number"},  {kNumber, "Issue"},
};

}  // namespace

ParsedIssueDates ParseIssueDatesCsv(std::string_view bytes,
                                    const std::vector<JournalPaper>& papers) {
    ParsedIssueDates result;
    const std::string text = DecodeCsv(bytes);
    RecordReader reader(text, DetectSeparator(text));
    using Kind = ImportProblemKind;
    // Adds to result.problems, so the growth of that vector tells whether a check failed.
    const Problems problems{result.problems};
    Record header;
    if (!ReadHeader(reader, header, problems))
        return result;
    const std::vector<std::optional<std::size_t>> at =
        FindHeadings(header, kIssueDateHeadings, kIssueDateColumns, problems);
    if (!at[kDate])
        problems.Add(header.line, Kind::NoDateColumn, {HeadingsOf(kIssueDateHeadings, kDate)});
    if (!at[kTitle])
        problems.Add(header.line, Kind::NoNewspaperColumn,
                     {HeadingsOf(kIssueDateHeadings, kTitle)});
    // Past this point at[kDate] and at[kTitle] hold a column; at[kNumber] may still be empty, as
    // the number is optional.
    if (!result.problems.empty())
        return result;

    const PaperNames names(papers);
    std::map<std::pair<std::int32_t, std::string>, int> seen;  // title and day: the first line
    Record record;
    bool anyRow = false;
    while (NextRow(reader, record, problems, anyRow)) {
        const int line = record.line;
        const std::size_t before = result.problems.size();
        CheckFieldCount(record, header, problems);
        const std::string_view dateField = FieldAt(record, at[kDate]);
        const std::optional<std::string> day = ParseDay(dateField);
        if (!day)
            problems.Add(line, Kind::BadDate, {std::string(dateField)});
        const std::string_view title = FieldAt(record, at[kTitle]);
        const NameMatch match = names.Find(title);
        if (match.kind == NameMatch::Kind::None)
            problems.Add(line, Kind::UnknownNewspaper, {std::string(title)});
        else if (match.kind == NameMatch::Kind::Shared)
            problems.Add(line, Kind::SharedName, {std::string(title), MatchedIds(papers, match)});
        const std::string_view numberField = FieldAt(record, at[kNumber]);
        const IssueNumberCheck number = CheckIssueNumber(numberField);
        if (number.problem == ValueProblem::NameTooLong)
            problems.Add(line, Kind::NameTooLong,
                         {std::string(numberField), std::to_string(kNameChars)});
        else if (number.problem == ValueProblem::NameHasControl)
            problems.Add(line, Kind::NameHasControl, {std::string(numberField)});
        // An unchanged count means that the day was parsed and the title matched one paper, which
        // the reads of *day and match.papers.front() below rely on.
        if (result.problems.size() != before)
            continue;
        const JournalPaper& paper = papers[match.papers.front()];
        const auto [it, added] = seen.emplace(std::make_pair(paper.id, *day), line);
        if (!added) {
            problems.Add(line, Kind::TwiceInFile, {paper.name, *day, std::to_string(it->second)});
            continue;
        }
        result.rows.push_back({line, *day, paper.id, paper.name, number.value});
    }
    if (!anyRow)
        problems.Add(0, Kind::NoRows);
    return result;
}

}  // namespace kiosk::import
