/*
 * Carries the journal's common reads and writes over one open connection, building each statement
 * from the schema's names and binding its values through a batch from Prepare. What comes back
 * passes through small converters: prices through StoredPrice, whole numbers through Narrow,
 * sell-out times through the clock parser. The session's engine decides how a write lock is taken
 * and how a time is written. Parameters are counted from 0 while result columns are counted from
 * 1, so the two numberings must not be mixed.
 */
#include "data/journal_session.h"

#include <algorithm>
#include <set>

#include "data/schema.h"
#include "values/journal_values.h"
#include "odbc/internal/cells.h"
#include "text/decimal.h"

namespace kiosk::data {

namespace {

// Rows in one insert statement: 800 parameters, within every engine's limit.
constexpr std::size_t kRowsPerInsert = 200;

// NULL becomes an empty text. A price that does not parse is passed on as stored rather than
// dropped, so a reader still sees what the table holds.
std::string StoredPrice(const std::optional<std::string>& stored) {
    if (!stored)
        return {};
    const decimal::ParseResult parsed = decimal::Parse(*stored);
    return parsed.status == decimal::ParseStatus::Ok ? decimal::Format(parsed.count) : *stored;
}

}  // namespace

std::string Name(std::string_view name) {
    return std::string(name);
}

// The range is tested in 64 bits before the cast: 2147483648 gives nothing instead of wrapping to
// a negative Id or count.
std::optional<std::int32_t> Narrow(const std::optional<std::int64_t>& value) {
    if (!value || *value < INT32_MIN || *value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

// Callers get the parser's text back, not their own, so they should bind the result. The exception
// carries the text as it was given.
std::string CheckedDay(std::string_view day) {
    const std::optional<std::string> iso = values::ParseDay(day);
    if (!iso)
        throw InvalidValue(
            ProblemWith(Refusal::Subject::Day, values::ValueProblem::NotADay, std::string(day)));
    return *iso;
}

// `types` needs one entry for each question mark in `sql`, in the same order; `capacity` is the
// number of parameter rows the batch can hold for one execution.
std::unique_ptr<ParameterBatch> SalesJournal::Session::Prepare(const std::string& sql,
                                                               std::vector<ParameterType> types,
                                                               std::size_t capacity) const {
    return std::make_unique<ParameterBatch>(dbc, sql, std::move(types), capacity,
                                            engine == odbc::Engine::SQLite, timeout);
}

// The SQLite update matches no row, so it takes the lock without changing data, but it needs a
// column Id in `table`. MariaDB locks the newspapers' rows whatever `table` is, which makes
// writers of different tables wait for each other too. On an engine not known nothing is locked.
void SalesJournal::Session::LockForWriting(std::string_view table) const {
    const std::string name(table);
    if (engine == odbc::Engine::SQLite)  // the write lock now rather than at the first change
        Run("update " + name + " set Id = Id where 0 = 1");
    else if (engine == odbc::Engine::PostgreSQL)  // readers go on; writers wait
        Run("lock table " + name + " in share row exclusive mode");
    else if (engine == odbc::Engine::MariaDB)  // every newspaper's row, and the gaps between
        Run("select " + Name(schema::papers::kId) + " from " + Name(schema::kPapers.name) +
            " for update");
}

std::vector<values::JournalPaper> SalesJournal::Session::Papers() const {
    // The cells below are read by position, so their numbers follow the column order of
    // schema::kPapers: reordering the columns there means renumbering here.
    const odbc::Statement stmt = Run("select " + schema::ColumnList(schema::kPapers) + " from " +
                                     Name(schema::kPapers.name) + " order by " +
                                     Name(schema::papers::kId));
    std::vector<values::JournalPaper> papers;
    while (odbc::NextRow(stmt)) {
        const std::optional<std::int32_t> id = Narrow(odbc::IntegerCell(stmt, 1));
        values::JournalPaper paper;
        paper.name = odbc::TextCell(stmt, 2).value_or("");
        paper.sale = StoredPrice(odbc::ShortTextCell(stmt, 3));
        paper.purchase = StoredPrice(odbc::ShortTextCell(stmt, 4));
        paper.ret = StoredPrice(odbc::ShortTextCell(stmt, 5));
        if (!id)
            continue;  // a row without an Id cannot be logged
        paper.id = *id;
        papers.push_back(std::move(paper));
    }
    return papers;
}

void SalesJournal::Session::WritePaper(const std::string& sql,
                                       const values::JournalPaper& paper) const {
    // The Id comes last to suit an update's where clause, so an insert passed here has to list its
    // Id column last as well. Prices are handed over as text and typed as decimals, never passing
    // through floating point.
    auto write = Prepare(sql, {ParameterType::Text, ParameterType::Decimal, ParameterType::Decimal,
                               ParameterType::Decimal, ParameterType::Int32});
    write->SetText(0, 0, paper.name);
    write->SetText(0, 1, paper.sale);
    write->SetText(0, 2, paper.purchase);
    write->SetText(0, 3, paper.ret);
    write->SetInt(0, 4, paper.id);
    write->Execute(1);
}

// One query fetches every logged row between the import's first and last day, and the rows are
// then matched in memory. An import holding only the 1st and the 5th therefore reads all five
// days, but needs one round trip instead of one for each row.
std::vector<import::ImportProblem> SalesJournal::Session::AlreadyStored(
    const std::string& table, const import::ParsedImport& parsed) const {
    // With no rows, the search below would return the end iterator twice, and reading a date
    // through it would be undefined.
    if (parsed.rows.empty())
        return {};
    // Dates are compared as text, which gives calendar order only because they are written year
    // first with fixed widths.
    const auto [first, last] = std::minmax_element(
        parsed.rows.begin(), parsed.rows.end(),
        [](const import::ImportRow& a, const import::ImportRow& b) { return a.date < b.date; });
    const std::string day(schema::sales::kDay);
    auto select = Prepare("select " + day + ", " + Name(schema::sales::kId) + " from " + table +
                              " where " + day + " between ? and ?",
                          {ParameterType::Day, ParameterType::Day});
    select->SetText(0, 0, first->date);
    select->SetText(0, 1, last->date);
    select->Execute(1);
    // Keyed by day and Id together. Only the first ten characters of a day are kept, so a driver's
    // "2024-03-01 00:00:00" still matches an import's "2024-03-01".
    std::set<std::pair<std::string, std::int32_t>> stored;
    while (odbc::NextRow(select->Statement())) {
        const std::optional<std::string> den = odbc::ShortTextCell(select->Statement(), 1);
        const std::optional<std::int32_t> id = Narrow(odbc::IntegerCell(select->Statement(), 2));
        if (den && id)
            stored.emplace(den->substr(0, 10), *id);
    }
    std::vector<import::ImportProblem> problems;
    // Problems come out in the import's own row order, and a day and newspaper repeated in the
    // import is reported for each of its rows.
    for (const import::ImportRow& row : parsed.rows)
        if (stored.count({row.date, row.id}) != 0)
            problems.push_back(
                {row.line, import::ImportProblemKind::InTheLog, {row.name, row.date}});
    return problems;
}

// Rows go in statements of many VALUES lists: a driver that prepares every execution anew
// (SQLite's) parses once for all of them, and a server gets one round trip.
void SalesJournal::Session::Insert(const std::string& table, const std::vector<import::ImportRow>& rows,
                                   const std::function<void(std::size_t)>& progress,
                                   bool withTimes) const {
    // At most two statements are prepared: 450 rows run `full` for 200 and 200, then `tail` for
    // the last 50. With 400 rows `tail` stays empty.
    std::unique_ptr<ParameterBatch> full, tail;
    const std::size_t width = withTimes ? 5 : 4;
    for (std::size_t start = 0; start < rows.size(); start += kRowsPerInsert) {
        const std::size_t n = std::min(kRowsPerInsert, rows.size() - start);
        // A reference, so that the batch prepared below stays in `full` or `tail` for the next
        // round.
        std::unique_ptr<ParameterBatch>& insert = n == kRowsPerInsert ? full : tail;
        if (!insert) {
            std::string sql = "insert into " + table + " (" +
                              schema::ColumnList(schema::kSalesLog) +
                              (withTimes ? ", " + Name(schema::sales::kSoldOutAt) : std::string()) +
                              ") values ";
            const std::string values = withTimes ? "(?, ?, ?, ?, ?)" : "(?, ?, ?, ?)";
            std::vector<ParameterType> types;
            for (std::size_t i = 0; i < n; ++i) {
                sql += (i == 0 ? "" : ", ") + values;
                // The types repeat in the order of the question marks, with the time last because
                // its column is appended after the log's own.
                types.insert(types.end(), {ParameterType::Day, ParameterType::Int32,
                                           ParameterType::Int32, ParameterType::Int32});
                if (withTimes)
                    types.push_back(ParameterType::Clock);
            }
            insert = Prepare(sql, std::move(types));
        }
        // All rows share the batch's single parameter row, so a value's place is worked out from
        // its row: with times, the third row (i = 2) has its sold count at 5 * 2 + 3 = 13.
        for (std::size_t i = 0; i < n; ++i) {
            const import::ImportRow& row = rows[start + i];
            insert->SetText(0, width * i, row.date);
            insert->SetInt(0, width * i + 1, row.id);
            insert->SetInt(0, width * i + 2, row.delivered);
            insert->SetInt(0, width * i + 3, row.sold);
            // A batch is used again for the next rows: every time is set, NULL where none.
            if (withTimes && row.soldOutAt)
                insert->SetText(0, width * i + 4, StoredClock(*row.soldOutAt));
            else if (withTimes)
                insert->SetNull(0, width * i + 4);
        }
        insert->Execute(1);
        // Reports the rows written so far, not the size of this statement: 200, 400, 450 for 450
        // rows.
        if (progress)
            progress(start + n);
    }
}

std::string SalesJournal::Session::StoredClock(demand::Clock clock) const {
    // A time column takes the seconds too; SQLite's text keeps the time as the owner wrote it.
    return demand::ClockText(clock) + (engine == odbc::Engine::SQLite ? "" : ":00");
}

std::map<std::int32_t, Counts> SalesJournal::Session::StoredDay(const std::string& table,
                                                               const std::string& day,
                                                               bool withTimes) const {
    using namespace schema::sales;
    // The time column is named only on request, since a log without it would refuse the whole
    // statement.
    auto select = Prepare("select " + Name(kId) + ", " + Name(kDelivered) + ", " + Name(kSold) +
                              (withTimes ? ", " + Name(kSoldOutAt) : std::string()) + " from " +
                              table + " where " + Name(kDay) + " = ?",
                          {ParameterType::Day});
    select->SetText(0, 0, day);
    select->Execute(1);
    std::map<std::int32_t, Counts> stored;
    while (odbc::NextRow(select->Statement())) {
        const odbc::Statement& stmt = select->Statement();
        const std::optional<std::int32_t> id = Narrow(odbc::IntegerCell(stmt, 1));
        // A NULL count stays empty and so remains distinct from a stored 0.
        Counts counts{Narrow(odbc::IntegerCell(stmt, 2)), Narrow(odbc::IntegerCell(stmt, 3))};
        if (withTimes)
            if (const std::optional<std::string> clock = odbc::ShortTextCell(stmt, 4))
                counts.soldOutAt = demand::ParseStoredClock(*clock);
        // Should an Id come twice for the day, the first row read is kept, as emplace does not
        // overwrite.
        if (id)
            stored.emplace(*id, counts);
    }
    return stored;
}

}  // namespace kiosk::data
