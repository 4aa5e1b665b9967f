/*
 * Reads and writes the sales log, one day at a time for the journal's editor or a whole parsed
 * file for an import. Each operation gets its session from Start, which connects if need be;
 * reading runs inside a ReadSnapshot, writing inside a WriteTransaction with the table locked.
 * Changes to the table's definition come before the write transaction begins, and what depends on
 * stored rows is checked under the lock. A refusal leaves as an exception, so the commit is
 * reached only when the steps before it have passed.
 */
#include "data/sales_journal.h"

#include <algorithm>
#include <map>
#include <set>

#include "data/journal_session.h"
#include "data/schema.h"
#include "data/table_exists.h"
#include "demand/sales_day.h"
#include "import/issue_rows.h"
#include "odbc/connection.h"
#include "odbc/errors.h"
#include "odbc/internal/odbc.h"
#include "odbc/internal/parameters.h"
#include "odbc/internal/read_snapshot.h"
#include "odbc/internal/write_transaction.h"
#include "text/ascii.h"
#include "values/journal_values.h"

namespace kiosk::data {

namespace {

// Rows an import's replacing deletes in one execution.
constexpr std::size_t kImportBatch = 512;

// What a log says whose check on sales refuses an issue's later day in a form the journal does
// not know to replace (EnsureIssueDays).
constexpr const char* kOlderCheck =
    "the log's table has a check that refuses sales with nothing delivered, so an issue's later "
    "days cannot be written; give Prodano the check Prodano >= 0 in its place";

// A row of the log by its key, the day and the Id as parameters.
const std::string kWhereDayAndId = " where " + std::string(schema::sales::kDay) + " = ? and " +
                                   std::string(schema::sales::kId) + " = ?";

// Sales with nothing delivered may be an issue's later day: the issue decides (true), once the
// title's rows around the day are read.
bool CheckLine(const std::string& day, const values::JournalLine& line,
               const demand::DayProfile& hours) {
    // Delivered 0 with sold 3 returns true and is left to the issue, while delivered 5 with sold 6
    // throws. An empty delivered count does not equal 0, so it never takes the first way out.
    values::ValueProblem problem = values::CheckCounts(line.delivered, line.sold);
    if (problem == values::ValueProblem::SoldAboveDelivered && line.delivered == 0)
        return true;
    // A time is judged only once the counts are in order. For a line left to its issue, SaveDay
    // judges the time later, when it knows how many copies were left.
    if (problem == values::ValueProblem::None && line.soldOutAt)
        problem = values::CheckSoldOutAt(*line.soldOutAt, line.delivered, line.sold, hours);
    if (problem != values::ValueProblem::None)
        throw InvalidValue(ProblemWith(Refusal::Subject::Line, problem, day, line.id,
                                       demand::OpeningHours{hours.Opens(), hours.Closes()}));
    return false;
}

}  // namespace

SalesJournal::SalesJournal(Connection& connection, std::string logTable)
    : connection_(connection), table_(std::move(logTable)) {
    // The name is joined into the statements as text, since a table name cannot be a parameter, so
    // anything but a plain name is refused before it can reach one.
    if (!IsPlainTableName(table_))
        throw std::invalid_argument("not a plain table name: " + table_);
}

// Connects on first use. The engine is asked for once and kept for the life of the journal, also
// across a reconnection.
odbc::Engine SalesJournal::GetEngine() {
    if (!connection_.Connected())
        connection_.SetConnected(true);
    if (!engine_)
        engine_ = connection_.OdbcConnection().GetEngine();
    return *engine_;
}

SalesJournal::Session SalesJournal::Start() {
    // This comes first because it opens the connection that OdbcConnection is taken from.
    const odbc::Engine engine = GetEngine();
    return Session{connection_.OdbcConnection(), engine,
                   connection_.GetTimeOuts().commandSeconds};
}

bool SalesJournal::LogExists() {
    return TableExists(table_);
}

bool SalesJournal::HasSoldOutAt(const Session& session) const {
    return ColumnExists(session.dbc, table_, schema::sales::kSoldOutAt, session.timeout);
}

void SalesJournal::EnsureSoldOutAt() {
    const Session session = Start();
    // Before any write transaction: a server may end one at a change of a table.
    if (!ColumnExists(session.dbc, table_, schema::sales::kSoldOutAt, session.timeout))
        session.Run(schema::AddColumn(table_, schema::sales::kSoldOutAtColumn, session.engine));
}

void SalesJournal::CreateLog() {
    const Session session = Start();
    session.Run(schema::CreateTable(schema::kSalesLog, session.engine, table_));
}

values::JournalDay SalesJournal::ReadDay(const std::string& date) {
    const std::string day = CheckedDay(date);
    const Session session = Start();
    // The newspapers and the day's counts are read in one snapshot, so where the driver supports
    // transactions another client's save cannot fall between the two reads.
    ReadSnapshot snapshot(session.dbc);
    const std::vector<values::JournalPaper> papers = session.Papers();
    const std::map<std::int32_t, Counts> stored =
        session.StoredDay(table_, day, HasSoldOutAt(session));
    snapshot.End();
    values::JournalDay result{day, {}};
    // The lines follow the newspapers, not the log: a newspaper without a stored row gets an empty
    // line, and a stored row whose Id tab2 lacks does not appear.
    for (const values::JournalPaper& paper : papers) {
        values::JournalLine& line = result.lines.emplace_back();
        line.id = paper.id;
        if (const auto it = stored.find(paper.id); it != stored.end()) {
            line.delivered = it->second.delivered;
            line.sold = it->second.sold;
            line.soldOutAt = it->second.soldOutAt;
        }
    }
    return result;
}

// Writes only the lines that differ from what is stored; a line without a delivered count deletes
// its row. asRead is what the editor started from, and unless overwrite is set each edited line
// must still be stored that way. beforeCommit runs after the writes with the transaction still
// open, so an exception from it prevents the commit.
void SalesJournal::SaveDay(const values::JournalDay& asRead, const values::JournalDay& edited,
                           bool overwrite, const std::function<void()>& beforeCommit) {
    const std::string day = CheckedDay(edited.date);
    if (CheckedDay(asRead.date) != day)
        throw std::invalid_argument("SaveDay: the day read is another day");
    if (const values::ValueProblem problem = values::CheckSalesDay(day, demand::Today());
        problem != values::ValueProblem::None)
        throw InvalidValue(ProblemWith(Refusal::Subject::Day, problem, day));
    // The kiosk's hours judge a sell-out's time; read only when a line has one.
    const bool anyTime = std::any_of(edited.lines.begin(), edited.lines.end(),
                                     [](const values::JournalLine& line) { return line.soldOutAt; });
    const demand::DayProfile hours = anyTime ? KioskHours() : demand::DayProfile();
    // An Id may stand in one line only, as the day and the Id are the key by which rows are
    // updated and deleted.
    std::set<std::int32_t> ids;
    std::vector<const values::JournalLine*> byIssue;
    for (const values::JournalLine& line : edited.lines) {
        if (CheckLine(day, line, hours))
            byIssue.push_back(&line);
        if (!ids.insert(line.id).second)
            throw InvalidValue(Refusal{.reason = Refusal::Reason::Twice, .day = day, .id = line.id});
    }
    // The calendars are needed only to find the issue of a later day, so an ordinary day is saved
    // without reading them.
    const demand::Calendars calendars =
        byIssue.empty() ? demand::Calendars{} : ImportCalendars(demand::Today());
    std::map<std::int32_t, Counts> read;
    for (const values::JournalLine& line : asRead.lines)
        read[line.id] = {line.delivered, line.sold, line.soldOutAt};
    // These two may alter the table itself, so they run before the write transaction. A change
    // made here stays even if the save is refused further on.
    if (anyTime)
        EnsureSoldOutAt();
    if (!byIssue.empty())
        EnsureIssueDays();

    const Session session = Start();
    // Even when no edited line has a time, an existing column takes part, so that removing a
    // stored time counts as a change and writes NULL.
    const bool withTimes = anyTime || HasSoldOutAt(session);
    WriteTransaction transaction(session.dbc);
    // The lock comes before the reading: the comparison with asRead and the sorting into groups
    // hold only while no other save can change the rows.
    session.LockForWriting(table_);
    const std::map<std::int32_t, Counts> stored = session.StoredDay(table_, day, withTimes);
    // A missing row counts as empty Counts. A row another client added since the reading therefore
    // differs from the empty line in asRead and is refused, while a row missing both times is no
    // change.
    const auto storedCounts = [&stored](std::int32_t id) {
        const auto it = stored.find(id);
        return it == stored.end() ? Counts{} : it->second;
    };
    if (!overwrite) {
        for (const values::JournalLine& line : edited.lines) {
            const auto it = read.find(line.id);
            if (storedCounts(line.id) != (it == read.end() ? Counts{} : it->second))
                throw ChangedElsewhere(day + ": changed by another client since it was read");
        }
    }

    // A later day is valid only against the title's other rows, so it is checked here under the
    // lock and before anything is written. A fault other than SoldAboveDelivered is reported as no
    // copies left.
    for (const values::JournalLine* line : byIssue) {
        const Session::IssueCheck check = session.CheckIssue(table_, day, *line, calendars);
        values::ValueProblem problem = values::ValueProblem::None;
        if (check.fault)
            problem = *check.fault == demand::IssueFault::SoldAboveDelivered
                          ? values::ValueProblem::SoldAboveDelivered
                          : values::ValueProblem::NoCopiesLeft;
        else if (line->soldOutAt)  // the day sold out when it sold what the issue had left
            problem = values::CheckSoldOutAt(
                *line->soldOutAt, line->delivered, line->sold, hours,
                check.onSale ? std::optional<std::int64_t>(check.onSale->left) : std::nullopt);
        if (problem != values::ValueProblem::None)
            throw InvalidSale(line->id, problem,
                              day + ", Id " + std::to_string(line->id) + ": " +
                                  std::string(values::Describe(problem)),
                              demand::OpeningHours{hours.Opens(), hours.Closes()});
    }

    // The groups point into edited.lines. With 10 delivered and 4 sold stored, an edit to 10 and 6
    // is changed, an emptied delivered count is removed, and the same counts are skipped; 10 and 6
    // with nothing stored is added. An empty line with nothing stored joins no group.
    std::vector<const values::JournalLine*> removed, changed, added;
    for (const values::JournalLine& line : edited.lines) {
        const Counts now{line.delivered, line.sold, line.soldOutAt};
        const bool isStored = stored.count(line.id) != 0;
        if (isStored && now == storedCounts(line.id))
            continue;
        if (!line.delivered) {
            if (isStored)
                removed.push_back(&line);
        } else {
            (isStored ? changed : added).push_back(&line);
        }
    }
    if (!removed.empty()) {
        // The parameter types stand in the order of the question marks, and the batch is as large
        // as the group, so one execution covers it.
        auto remove = session.Prepare("delete from " + table_ + kWhereDayAndId,
                                      {ParameterType::Day, ParameterType::Int32}, removed.size());
        for (std::size_t i = 0; i < removed.size(); ++i) {
            remove->SetText(i, 0, day);
            remove->SetInt(i, 1, removed[i]->id);
        }
        remove->Execute(removed.size());
    }
    if (!changed.empty()) {
        std::vector<ParameterType> types{ParameterType::Int32, ParameterType::Int32};
        // The time's type must stand between the counts and the key, where its question mark
        // stands in the statement.
        if (withTimes)
            types.push_back(ParameterType::Clock);
        types.insert(types.end(), {ParameterType::Day, ParameterType::Int32});
        auto update = session.Prepare(
            "update " + table_ + " set " + std::string(schema::sales::kDelivered) + " = ?, " +
                std::string(schema::sales::kSold) + " = ?" +
                (withTimes ? ", " + std::string(schema::sales::kSoldOutAt) + " = ?"
                           : std::string()) +
                kWhereDayAndId,
            std::move(types), changed.size());
        // Parameters count from 0: delivered 0, sold 1, then with times the time 2, day 3 and Id
        // 4; without them the day is 2 and the Id 3.
        const std::size_t key = withTimes ? 3 : 2;
        for (std::size_t i = 0; i < changed.size(); ++i) {
            update->SetInt(i, 0, changed[i]->delivered);
            update->SetInt(i, 1, changed[i]->sold);
            if (withTimes && changed[i]->soldOutAt)
                update->SetText(i, 2, session.StoredClock(*changed[i]->soldOutAt));
            else if (withTimes)
                update->SetNull(i, 2);
            update->SetText(i, key, day);
            update->SetInt(i, key + 1, changed[i]->id);
        }
        update->Execute(changed.size());
    }
    // Both counts are dereferenced here, so a line in this group must have a sold count beside its
    // delivered one.
    std::vector<import::ImportRow> rows;
    for (const values::JournalLine* line : added)
        rows.push_back({0, day, line->id, {}, *line->delivered, *line->sold, line->soldOutAt});
    session.Insert(table_, rows, {}, withTimes);
    if (beforeCommit)
        beforeCommit();
    transaction.Commit();
}

// With replace set, stored rows are no obstacle and the database is not asked. Otherwise the
// answer holds for the moment of reading only; Import asks again under its lock.
std::vector<import::ImportProblem> SalesJournal::CheckExisting(const import::ParsedImport& parsed,
                                                               bool replace) {
    if (replace)
        return {};
    const Session session = Start();
    ReadSnapshot snapshot(session.dbc);
    std::vector<import::ImportProblem> problems = session.AlreadyStored(table_, parsed);
    snapshot.End();
    return problems;
}

import::ParsedImport SalesJournal::CheckBesideLog(const import::ParsedImport& parsed) {
    // Without counted rows there is nothing to work out from the log, and without a log nothing to
    // compare with, so the file comes back as it was given.
    if (parsed.counted.empty() || !LogExists())
        return parsed;
    const Session session = Start();
    ReadSnapshot snapshot(session.dbc);
    const import::LogDays logged = session.LoggedBeside(table_, parsed);
    snapshot.End();
    return import::CheckBesideLog(parsed, logged);
}

// Writes the file's rows in one transaction and returns their number. A file with counted rows is
// worked out afresh against the log under the lock, and that result is written; any other file is
// written as parsed. With replace, rows of the same day and Id are deleted first; without it, one
// row already stored refuses the whole file.
std::size_t SalesJournal::Import(const import::ParsedImport& file, bool replace,
                                 const std::function<void(std::size_t)>& progress) {
    const bool read = !file.counted.empty();
    // A file with counted rows is refused here for its line problems only; whether its rows fit
    // their issues is settled by CheckBesideLog under the lock.
    if (!(read ? file.lineProblems : file.problems).empty())
        throw InvalidValue(Refusal{.reason = Refusal::Reason::FileHasProblems});
    // A sell-out's time in any row the file read: the check beside the log may pass it.
    const bool withTimes =
        read ? std::any_of(file.counted.begin(), file.counted.end(),
                           [](const import::CountedRow& row) { return row.row.soldOutAt; })
             : std::any_of(file.rows.begin(), file.rows.end(),
                           [](const import::ImportRow& row) { return row.soldOutAt; });
    if (withTimes)
        EnsureSoldOutAt();
    // An issue's later days, as the file gave them: sales or returns with nothing delivered.
    const bool issueDays =
        read ? std::any_of(file.counted.begin(), file.counted.end(),
                           [](const import::CountedRow& row) {
                               // A count the file left out is taken as 0: delivered 0 with
                               // returned 4 is a later day, delivered 0 alone is not.
                               return row.row.delivered == 0 &&
                                      (row.sold.value_or(0) > 0 || row.returned.value_or(0) > 0);
                           })
             : std::any_of(file.rows.begin(), file.rows.end(),
                           [](const import::ImportRow& row) { return row.sold > row.delivered; });
    // Decided from the file as it was read, because the checked rows exist only once the write
    // transaction is open, too late to change the table.
    if (issueDays)
        EnsureIssueDays();
    const Session session = Start();
    WriteTransaction transaction(session.dbc);
    session.LockForWriting(table_);
    // Under the lock: no save can come between the log's rows read here and the rows written.
    import::ParsedImport checked;
    if (read) {
        checked = import::CheckBesideLog(file, session.LoggedBeside(table_, file));
        if (!checked.problems.empty())
            throw ImportRefused(checked.problems,
                                std::to_string(checked.problems.size()) +
                                    " rows do not fit the issues in the log: nothing is written");
    }
    // From here on parsed is what is deleted, looked up, inserted and counted, never file
    // directly, since the check may have given other rows.
    const import::ParsedImport& parsed = read ? checked : file;
    // 300 rows give a capacity of 300 and 1300 rows give 512; an empty file still gives 1, so the
    // statement is never prepared for no rows.
    const std::size_t capacity =
        std::min(kImportBatch, std::max<std::size_t>(parsed.rows.size(), 1));
    if (replace) {
        auto remove = session.Prepare("delete from " + table_ + kWhereDayAndId,
                                      {ParameterType::Day, ParameterType::Int32}, capacity);
        for (std::size_t start = 0; start < parsed.rows.size(); start += capacity) {
            // The last batch may be short: 1300 rows go as 512, 512 and 276.
            const std::size_t n = std::min(capacity, parsed.rows.size() - start);
            for (std::size_t i = 0; i < n; ++i) {
                remove->SetText(i, 0, parsed.rows[start + i].date);
                remove->SetInt(i, 1, parsed.rows[start + i].id);
            }
            remove->Execute(n);
        }
    } else if (std::vector<import::ImportProblem> stored = session.AlreadyStored(table_, parsed);
               !stored.empty()) {
        throw AlreadyInLog(std::move(stored));
    }
    try {
        session.Insert(table_, parsed.rows, progress, withTimes);
    } catch (const DatabaseError& error) {
        // A log made before weeklies could be logged refuses their later days at its check.
        const bool laterDays =
            std::any_of(parsed.rows.begin(), parsed.rows.end(),
                        [](const import::ImportRow& row) { return row.sold > row.delivered; });
        // A check's violation: its SQLSTATE class, or SQLite's driver's general state and words.
        const std::string what = ascii::Lower(error.what());
        // rfind from position 0 tests for a prefix, so any state beginning with 23 matches.
        const bool check = error.SqlState().rfind("23", 0) == 0 ||
                           what.find("constraint") != std::string::npos;
        // Both must hold: a violation in a file without later days has some other cause, such as a
        // repeated key, and goes on unchanged with its own type.
        if (laterDays && check)
            throw InvalidValue(table_ + ": " + kOlderCheck + " (" + error.what() + ")");
        throw;
    }
    // The commit stands outside the try block, so an error it raises is not reworded as the
    // table's check.
    transaction.Commit();
    return parsed.rows.size();
}

}  // namespace kiosk::data
