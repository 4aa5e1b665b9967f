/*
 * Turns the bytes of a sales CSV into counted rows and a list of problems placed by line.
 * ParseSalesCsv settles the columns first and stops there if they are wrong; then it checks each
 * record on its own and hands those without a problem to CheckCountedRows, which judges the counts
 * across a title's rows. The result keeps what that last check needs, so CheckBesideLog can repeat
 * it beside logged days without reading the file again. ParseSalesColumns and SalesColumnsText
 * turn a choice of columns from text and back.
 */
#include "import/csv_import.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "text/ascii.h"
#include "import/csv_reading.h"
#include "import/csv_records.h"
#include "import/issue_rows.h"
#include "values/fold.h"
#include "values/journal_values.h"
#include "values/paper_names.h"
#include "values/sold_from_returned.h"
#include "text/text.h"
#include "demand/sales_day.h"

namespace kiosk::import {

namespace {

using ascii::Trim;

// Every heading a sales file may use: the journal's own, English, and the words owners write.
constexpr auto kSalesHeadings = WithNewspaperHeadings(kPaperColumn, std::array<Heading, 22>{{
    {kDateColumn, "Дата"},           {kDateColumn, "Date"},
    {kDeliveredColumn, "Привезли"},  {kDeliveredColumn, "Поставлено"},
    {kDeliveredColumn, "Привоз"},    {kDeliveredColumn, "Завоз"},
    {kDeliveredColumn, "Получено"},  {kDeliveredColumn, "Завезли"},
    {kDeliveredColumn, "Delivered"}, {kSoldColumn, "Продано"},
    {kSoldColumn, "Продажа"},        {kSoldColumn, "Продажи"},
    {kSoldColumn, "Реализовано"},    {kSoldColumn, "Ушло"},
    {kSoldColumn, "Sold"},           {kReturnedColumn, "Возврат"},
    {kReturnedColumn, "Возвраты"},   {kReturnedColumn, "Returned"},
    {kSoldOutAtColumn, "Распродано"}, {kSoldOutAtColumn, "Распродано в"},
    {kSoldOutAtColumn, "sold_out_at"}, {kSoldOutAtColumn, "Sold out at"},
}});

// The problem when a column is missing; sold and returned stand in for each other.
constexpr std::array<std::optional<ImportProblemKind>, kSalesColumns> kMissing{
    ImportProblemKind::NoDateColumn, ImportProblemKind::NoNewspaperColumn,
    ImportProblemKind::NoDeliveredColumn, std::nullopt, std::nullopt, std::nullopt};

// Goes by the headings alone; a column no heading matches stays empty. The copy has no bound of
// its own, so `found` must not hold more entries than SalesColumns has room for.
SalesColumns Recognised(const std::vector<std::string>& fields, std::vector<std::string>& twice) {
    const std::vector<std::optional<std::size_t>> found =
        FindColumns(fields, kSalesHeadings, kSalesColumns, twice);
    SalesColumns columns;
    std::copy(found.begin(), found.end(), columns.begin());
    return columns;
}

// Newspapers by name; a field that no newspaper has as its name may be an Id.
class PaperIndex {
  public:
    explicit PaperIndex(const std::vector<values::JournalPaper>& papers)
        : papers_(papers), names_(papers) {
        // emplace keeps the first newspaper if an Id comes twice.
        for (std::size_t i = 0; i < papers.size(); ++i)
            byId_.emplace(papers[i].id, i);
    }
    // The name goes first: with a newspaper called "7" and another whose Id is 7, the field "7"
    // means the first. A name that several share is returned as it is and is not tried as an Id.
    values::NameMatch Find(std::string_view field) const {
        values::NameMatch match = names_.Find(field);
        if (match.kind == values::NameMatch::Kind::None)
            if (const std::optional<std::int32_t> id = values::ParseCount(field))
                if (const auto it = byId_.find(*id); it != byId_.end())
                    return {values::NameMatch::Kind::One,
                            values::NameMatch::Level::Exact,
                            {it->second}};
        return match;
    }
    const values::JournalPaper& operator[](std::size_t i) const { return papers_[i]; }
    std::vector<std::size_t> LookAlikes(std::string_view field) const {
        return names_.LookAlikes(field);
    }

  private:
    // A reference, not a copy: the list must outlive the index and keep its order, since matches
    // are positions in it.
    const std::vector<values::JournalPaper>& papers_;
    values::PaperNames names_;
    std::unordered_map<std::int32_t, std::size_t> byId_;
};

// A line's problems after those of the lines before it, each line's in the order found.
void SortByLine(std::vector<ImportProblem>& problems) {
    std::stable_sort(problems.begin(), problems.end(),
                     [](const ImportProblem& a, const ImportProblem& b) { return a.line < b.line; });
}

// The lines with bytes that are not UTF-8 come with the rest, in the file's order.
// They are the problems of the lines on their own too.
ParsedImport Finished(ParsedImport result, const std::vector<int>& badLines) {
    if (badLines.empty()) {
        result.lineProblems = result.problems;
        return result;
    }
    // First on its line: the line's other problems may come from the bytes.
    std::vector<ImportProblem> problems;
    // These go in ahead of the others because the stable sort below keeps that order within a
    // line.
    for (const int line : badLines)
        problems.push_back({line, ImportProblemKind::NotUtf8, {}});
    problems.insert(problems.end(), result.problems.begin(), result.problems.end());
    result.problems = std::move(problems);
    SortByLine(result.problems);
    result.lineProblems = result.problems;
    return result;
}

}  // namespace

// Reads a choice such as "date=1,newspaper=2,delivered=3,sold=4" into the 0-based indexes 0, 1, 2
// and 3. The first thing wrong ends it with std::invalid_argument, whose text says what.
SalesColumns ParseSalesColumns(std::string_view text) {
    SalesColumns columns;
    std::size_t start = 0;
    // With <= an empty text, or the nothing after a last comma, still makes one round as an empty
    // item and is refused as not a column. After the last item `start` is size + 1, which ends the
    // loop.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view item = Trim(text.substr(start, comma - start));
        start = comma + 1;
        const std::size_t equals = item.find('=');
        const std::string_view key = Trim(item.substr(0, equals));
        const auto known = std::find(kSalesColumnKeys.begin(), kSalesColumnKeys.end(), key);
        if (equals == std::string_view::npos || known == kSalesColumnKeys.end())
            throw std::invalid_argument("not a column: " + std::string(item) +
                                        " (date, newspaper, delivered, sold, returned, "
                                        "sold_out_at)");
        // The key's place in kSalesColumnKeys is the column's index, so the keys must stay in the
        // order of SalesColumn.
        std::optional<std::size_t>& column =
            columns[static_cast<std::size_t>(known - kSalesColumnKeys.begin())];
        if (column)
            throw std::invalid_argument(std::string(key) + " given twice");
        const std::optional<std::int32_t> number = values::ParseCount(item.substr(equals + 1));
        // Zero must be stopped here: less one and cast to std::size_t it would become a huge
        // index.
        if (!number || *number < 1)
            throw std::invalid_argument(std::string(key) + " takes a column number from 1");
        column = static_cast<std::size_t>(*number - 1);
    }
    for (const SalesColumn needed : {kDateColumn, kPaperColumn, kDeliveredColumn})
        if (!columns[needed])
            throw std::invalid_argument(std::string(kSalesColumnKeys[needed]) + " is missing");
    if (!columns[kSoldColumn] && !columns[kReturnedColumn])
        throw std::invalid_argument("sold or returned is missing");
    return columns;
}

// The reverse of ParseSalesColumns: indexes go back to counting from 1 and unset columns are left
// out. The items come in SalesColumn order, whatever order they were first given in.
std::string SalesColumnsText(const SalesColumns& columns) {
    std::string text;
    for (std::size_t c = 0; c < kSalesColumns; ++c) {
        if (!columns[c])
            continue;
        if (!text.empty())
            text += ',';
        text += std::string(kSalesColumnKeys[c]) + "=" + std::to_string(*columns[c] + 1);
    }
    return text;
}

std::optional<ImportProblemKind> UnreadableKind(std::string_view bytes) {
    switch (CheckReadable(bytes)) {
        case UnreadableFile::Utf16:
            return ImportProblemKind::Utf16;
        case UnreadableFile::CrLineEnds:
            return ImportProblemKind::CrLineEnds;
        case UnreadableFile::None:
            break;
    }
    return std::nullopt;
}

// Reads no further than the header, and gives nothing when there is none. Headings that come twice
// are gathered in `twice` but not passed on to the caller.
std::optional<SalesHeader> ReadSalesHeader(std::string_view bytes) {
    const std::string text = DecodeCsv(bytes);
    RecordReader reader(text, DetectSeparator(text));
    Record header;
    if (!NextHeader(reader, header))
        return std::nullopt;
    std::vector<std::string> twice;
    // Must run before the next line moves the fields out of the header.
    SalesColumns recognised = Recognised(header.fields, twice);
    return SalesHeader{header.line, std::move(header.fields), recognised};
}

// Problems in the file are gathered, not thrown. Unreadable bytes, a missing header or columns
// that do not fit each end the reading early, with the problems so far and no counted rows.
ParsedImport ParseSalesCsv(std::string_view bytes, const std::vector<values::JournalPaper>& papers,
                           const std::optional<SalesColumns>& columns, std::int64_t today,
                           const demand::Calendars& calendars, const demand::DayProfile& hours) {
    ParsedImport result;
    // Adds straight into result.problems, which is why the size of that list can be tested below
    // after helpers have been given `problems`.
    const Problems problems{result.problems};
    if (TellUnreadable(bytes, problems))
        return Finished(std::move(result), {});
    const DecodedCsv decoded = DecodeCsvLines(bytes);
    const std::string& text = decoded.text;
    RecordReader reader(text, DetectSeparator(text));
    using Kind = ImportProblemKind;

    Record header;
    if (!ReadHeader(reader, header, problems))
        return Finished(std::move(result), decoded.badLines);

    // The header, or the columns chosen whatever it says.
    SalesColumns at;
    if (columns) {
        at = *columns;
        std::vector<bool> taken(header.fields.size());
        for (const std::optional<std::size_t>& column : at) {
            if (!column)
                continue;
            const std::string number = std::to_string(*column + 1);
            // The bound is tested first because `taken` has one entry per header field: with 5
            // fields, column 6 (index 5) would read past its end. Choosing column 1 for both date
            // and newspaper is caught by the next test.
            if (*column >= header.fields.size())
                problems.Add(header.line, Kind::ColumnBeyondHeader,
                             {number, std::to_string(header.fields.size())});
            else if (taken[*column])
                problems.Add(header.line, Kind::ColumnChosenTwice, {number});
            else
                taken[*column] = true;
        }
    } else {
        const std::vector<std::optional<std::size_t>> found =
            FindHeadings(header, kSalesHeadings, kSalesColumns, problems);
        std::copy(found.begin(), found.end(), at.begin());
    }
    for (std::size_t c = 0; c < kSalesColumns; ++c)
        if (!at[c] && kMissing[c])
            problems.Add(header.line, *kMissing[c], {HeadingsOf(kSalesHeadings, c)});
    if (!at[kSoldColumn] && !at[kReturnedColumn])
        problems.Add(header.line, Kind::NoSoldColumn,
                     {HeadingsOf(kSalesHeadings, kSoldColumn),
                      HeadingsOf(kSalesHeadings, kReturnedColumn)});
    // With a column missing or wrong, the rows would be read from the wrong fields or none and
    // could each add a problem, so the header's problems are returned alone.
    if (!result.problems.empty())
        return Finished(std::move(result), decoded.badLines);

    const PaperIndex index(papers);
    std::unordered_map<std::uint64_t, int> seen;  // day and Id: the first line with them
    // A day's rows usually follow each other: its date is read once for all of them.
    std::optional<std::string> dateField, day;  // the field as read, and its ISO form
    // Means something only while `day` is set; an unreadable date leaves it at 0.
    std::int64_t dayNumber = 0;
    Record record;
    bool anyRow = false;
    std::vector<CountedRow> counted;
    while (NextRow(reader, record, problems, anyRow)) {
        const int line = record.line;
        const auto field = [&record](const std::optional<std::size_t>& column) {
            return FieldAt(record, column);
        };
        // Every check of this line adds to the one list, so its size at the end tells whether the
        // line raised any. The checks go on after a first problem, so one reading shows all that
        // these checks find on the line.
        const std::size_t before = result.problems.size();
        CheckFieldCount(record, header, problems);

        // An unreadable date is remembered too: it is parsed once, but the test below still
        // reports it on each line that has it.
        if (!dateField || *dateField != field(at[kDateColumn])) {
            dateField = std::string(field(at[kDateColumn]));
            const std::optional<demand::CalendarDay> read = values::ReadDay(*dateField);
            day = read ? std::optional<std::string>(demand::IsoText(*read)) : std::nullopt;
            dayNumber = read ? demand::DayNumber(*read) : 0;
        }
        if (!day)
            problems.Add(line, Kind::BadDate, {std::string(field(at[kDateColumn]))});
        else if (dayNumber > demand::LatestSalesDay(today))
            problems.Add(line, Kind::DayAfterTomorrow,
                         {std::string(field(at[kDateColumn])),
                          demand::DayText(demand::LatestSalesDay(today))});
        const values::NameMatch match = index.Find(field(at[kPaperColumn]));
        // Stays null for an unknown or a shared name, and the check for a day given twice is then
        // skipped.
        const values::JournalPaper* paper =
            match.kind == values::NameMatch::Kind::One ? &index[match.papers.front()] : nullptr;
        if (match.kind == values::NameMatch::Kind::None) {
            const std::string_view name = field(at[kPaperColumn]);
            if (const std::vector<std::size_t> similar = index.LookAlikes(name); !similar.empty())
                problems.Add(line, Kind::NameLooksLike,
                             {std::string(name), index[similar.front()].name});
            else
                problems.Add(line, Kind::UnknownNewspaper, {std::string(name)});
        }
        if (match.kind == values::NameMatch::Kind::Shared)
            problems.Add(line, Kind::SharedName,
                         {std::string(field(at[kPaperColumn])), values::MatchedIds(papers, match)});

        // Reads one count and reports it under the kind given when it cannot be read; the empty
        // result is not used further, as the problem keeps the line from being counted.
        const auto count = [&](SalesColumn column, Kind bad) {
            const std::string_view value = field(at[column]);
            const std::optional<std::int32_t> n = values::ParseCount(value);
            if (!n)
                problems.Add(line, bad, {std::string(value)});
            return n;
        };
        // A weekly's later days may leave the delivery empty: nothing came.
        const std::optional<std::int32_t> delivered =
            field(at[kDeliveredColumn]).empty() ? std::optional<std::int32_t>(0)
                                                : count(kDeliveredColumn, Kind::BadDelivered);
        // An empty field is kept apart from a zero: "0" sold is a count, while sold and returned
        // both empty is a problem.
        const bool hasSold = !field(at[kSoldColumn]).empty();
        const bool hasReturned = !field(at[kReturnedColumn]).empty();
        std::optional<std::int32_t> sold, returned;
        if (!hasSold && !hasReturned)
            problems.Add(line, Kind::NoSoldNorReturned);
        if (hasSold)
            sold = count(kSoldColumn, Kind::BadSold);
        if (hasReturned)
            returned = count(kReturnedColumn, Kind::BadReturned);
        // The time is judged once the day's counts and its issue are known (CheckCountedRows).
        const std::string_view timeField = ascii::TrimSpace(field(at[kSoldOutAtColumn]));
        const std::optional<demand::Clock> soldOutAt =
            timeField.empty() ? std::nullopt : demand::ParseClock(timeField);
        // An empty time just means none was noted; only one that is written and cannot be parsed
        // is a problem.
        if (!timeField.empty() && !soldOutAt)
            problems.Add(line, Kind::BadSoldOutAt, {std::string(timeField)});

        if (day && paper) {
            // The day fills the upper 32 bits and the Id the lower: day 20000 and Id 7 give 20000
            // * 2^32 + 7 = 85899345920007. The Id is cast to 32 bits unsigned first, or a negative
            // one would spread its sign over the day.
            const std::uint64_t key =
                static_cast<std::uint64_t>(dayNumber) << 32 | static_cast<std::uint32_t>(paper->id);
            const auto [it, added] = seen.emplace(key, line);
            if (!added)
                problems.Add(line, Kind::TwiceInFile,
                             {paper->name, *day, std::to_string(it->second)});
        }
        if (result.problems.size() != before)
            continue;
        // No problem on the line means that the day, the newspaper and delivered are all set, so
        // they can be used without a test. Sold and returned go along as read, as either may be
        // empty.
        counted.push_back({{line, *day, paper->id, paper->name, *delivered, 0, soldOutAt},
                           dayNumber, sold, returned, std::string(timeField)});
    }
    // Finished copies the list into lineProblems and sorts it only when there are bad lines to
    // add, so it is put in order here.
    SortByLine(result.problems);
    if (!anyRow) {
        // A problem of the file as a whole: line 0, listed before those of its lines.
        problems.Add(0, Kind::NoRows);
        std::rotate(result.problems.begin(), result.problems.end() - 1, result.problems.end());
    }
    // Has to come before CheckCountedRows: lineProblems must hold just what the lines show on
    // their own, for CheckBesideLog to start again from.
    result = Finished(std::move(result), decoded.badLines);
    // A copy, since `counted` itself is moved into the check below and CheckBesideLog needs the
    // rows again.
    result.counted = counted;
    result.calendars = calendars;
    result.hours = hours;
    // The counts across each title's rows: a daily's day by day, a weekly's issue by issue.
    CheckCountedRows(std::move(counted), calendars, hours, {}, result);
    SortByLine(result.problems);
    return result;
}

// Replaces the outcome of the last check across rows with one made beside `logged`; what was found
// line by line stands. It can be called again with other days, as `counted` is kept.
ParsedImport CheckBesideLog(ParsedImport parsed, const LogDays& logged) {
    // Titles must match one for one, and so must their days by number, delivered and sold; other
    // fields of a day are not compared. Given both ends of each range, std::equal also finds a
    // title or day that only one side has.
    const auto same = [](const LogDays& a, const LogDays& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
            return x.first == y.first &&
                   std::equal(x.second.begin(), x.second.end(), y.second.begin(), y.second.end(),
                              [](const demand::TitleDay& d, const demand::TitleDay& e) {
                                  return d.day == e.day && d.delivered == e.delivered &&
                                         d.sold == e.sold;
                              });
        });
    };
    // The check is made of these alone: beside the same rows, it stands.
    if (same(parsed.beside, logged))
        return parsed;
    // Kept for the next call to compare with.
    parsed.beside = logged;
    // Rows and problems go back to how they stood before any check across rows; otherwise those of
    // the last check would stay among the new ones.
    parsed.rows.clear();
    parsed.problems = parsed.lineProblems;
    CheckCountedRows(parsed.counted, parsed.calendars, parsed.hours, logged, parsed);
    SortByLine(parsed.problems);
    return parsed;
}

}  // namespace kiosk::import
