#include "data/sales_journal.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "odbc/connection.h"
#include "text/decimal.h"
#include "odbc/errors.h"
#include "odbc/internal/odbc.h"
#include "odbc/internal/parameters.h"
#include "odbc/internal/read_snapshot.h"
#include "odbc/internal/write_transaction.h"
#include "import/journal_values.h"
#include "import/paper_names.h"
#include "text/text.h"

namespace kiosk::journal {

namespace {

constexpr std::string_view kPapers = "tab2";
// Rows an import's replacing deletes in one execution.
constexpr std::size_t kImportBatch = 512;
// Rows in one insert statement: 800 parameters, within every engine's limit.
constexpr std::size_t kRowsPerInsert = 200;

// ---------------------------------------------------------------------------------------------
// Reading a result row by row.

std::optional<std::string> TextCell(const odbc::Statement& stmt, SQLUSMALLINT column) {
    std::u16string value;
    SQLWCHAR buffer[512];
    constexpr std::size_t kChars = sizeof buffer / sizeof buffer[0];
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc = stmt.Check(
            SQLGetData(stmt.get(), column, SQL_C_WCHAR, buffer, sizeof buffer, &indicator));
        if (rc == SQL_NO_DATA)
            break;
        if (indicator == SQL_NULL_DATA)
            return std::nullopt;
        std::size_t chars = kChars - 1;  // a full piece: the rest follows
        if (indicator != SQL_NO_TOTAL && indicator < static_cast<SQLLEN>(sizeof buffer))
            chars = static_cast<std::size_t>(indicator) / sizeof(SQLWCHAR);
        value.append(reinterpret_cast<const char16_t*>(buffer), chars);
        if (rc == SQL_SUCCESS || chars < kChars - 1)
            break;
    }
    return text::DriverTextToUtf8(value);
}

std::optional<std::int64_t> NumberCell(const odbc::Statement& stmt, SQLUSMALLINT column) {
    std::int64_t value = 0;
    SQLLEN indicator = 0;
    stmt.Check(SQLGetData(stmt.get(), column, SQL_C_SBIGINT, &value, sizeof value, &indicator));
    if (indicator == SQL_NULL_DATA)
        return std::nullopt;
    return value;
}

// A day or a decimal: short ASCII text.
std::optional<std::string> ShortTextCell(const odbc::Statement& stmt, SQLUSMALLINT column) {
    char buffer[64] = {};
    SQLLEN indicator = 0;
    stmt.Check(SQLGetData(stmt.get(), column, SQL_C_CHAR, buffer, sizeof buffer, &indicator));
    if (indicator == SQL_NULL_DATA)
        return std::nullopt;
    return std::string(buffer, ::strnlen(buffer, sizeof buffer));
}

bool NextRow(const odbc::Statement& stmt) {
    return stmt.Check(SQLFetch(stmt.get())) != SQL_NO_DATA;
}

std::string StoredPrice(const std::optional<std::string>& stored) {
    if (!stored)
        return {};
    const decimal::ParseResult parsed = decimal::Parse(*stored);
    return parsed.status == decimal::ParseStatus::Ok ? decimal::Format(parsed.count) : *stored;
}

// ---------------------------------------------------------------------------------------------
// Values checked before anything runs.

std::string CheckedDay(std::string_view day) {
    const std::optional<std::string> iso = ParseDay(day);
    if (!iso)
        throw InvalidValue(std::string(day) + ": " + std::string(Describe(ValueProblem::NotADay)));
    return *iso;
}

// The paper with its name trimmed and its prices in their plain form.
JournalPaper CheckedPaper(const JournalPaper& paper) {
    JournalPaper checked = paper;
    if (paper.id < 0)
        throw InvalidValue("Id: below 0");
    if (const ValueProblem problem = CheckName(paper.name); problem != ValueProblem::None)
        throw InvalidValue("Gaz: " + std::string(Describe(problem)));
    checked.name = TrimmedName(paper.name);
    const std::pair<std::string*, const char*> prices[] = {{&checked.sale, "Chena_prod"},
                                                           {&checked.purchase, "Chena_zak"},
                                                           {&checked.ret, "Chena_vozv"}};
    for (const auto& [price, column] : prices) {
        PriceCheck check = CheckPrice(*price);
        if (check.problem != ValueProblem::None)
            throw InvalidValue(std::string(column) + ": " + std::string(Describe(check.problem)));
        *price = std::move(check.text);
    }
    return checked;
}

void CheckLine(const std::string& day, const JournalLine& line) {
    const ValueProblem problem = CheckCounts(line.delivered, line.sold);
    if (problem != ValueProblem::None)
        throw InvalidValue(day + ", Id " + std::to_string(line.id) + ": " +
                           std::string(Describe(problem)));
}

struct Counts {
    std::optional<std::int32_t> delivered, sold;
    bool operator==(const Counts&) const = default;
};

// A name that the import would take for another newspaper's (the same but for the spaces
// around it) is refused; one that differs only in case is told apart by the exact match.
void CheckNameFree(const std::vector<JournalPaper>& others, const std::string& name) {
    const NameMatch match = PaperNames(others).Find(name);
    if (match.kind != NameMatch::Kind::None && match.level != NameMatch::Level::Folded)
        throw InvalidValue("Gaz: " + name + " is there already");
}

std::optional<std::int32_t> Narrow(const std::optional<std::int64_t>& value) {
    if (!value || *value < INT32_MIN || *value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

}  // namespace

SalesJournal::SalesJournal(Connection& connection, std::string logTable)
    : connection_(connection), table_(std::move(logTable)) {
    if (!IsPlainTableName(table_))
        throw std::invalid_argument("not a plain table name: " + table_);
}

SalesJournal::Engine SalesJournal::GetEngine() {
    if (!connection_.Connected())
        connection_.SetConnected(true);
    if (!engine_) {
        const std::string dbms = connection_.OdbcConnection().DbmsName();
        engine_ = dbms == "SQLite"                       ? Engine::SQLite
                  : dbms == "PostgreSQL"                 ? Engine::PostgreSQL
                  : dbms == "MariaDB" || dbms == "MySQL" ? Engine::MariaDB
                                                         : Engine::Other;
    }
    return *engine_;
}

// Parts shared by the members below, over the open connection.
struct SalesJournal::Session {
    const odbc::DatabaseConnection& dbc;
    bool sqlite;
    bool postgresql;
    bool mariadb;
    int timeout;

    odbc::Statement Run(const std::string& sql) const {
        odbc::Statement stmt = dbc.CreateStatement();
        stmt.Check(SQLSetStmtAttr(stmt.get(), SQL_ATTR_QUERY_TIMEOUT, odbc::Seconds(timeout), 0));
        std::string text = sql;
        const SQLRETURN rc =
            SQLExecDirect(stmt.get(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
        if (rc != SQL_NO_DATA)
            stmt.Check(rc);
        return stmt;
    }
    std::unique_ptr<ParameterBatch> Prepare(const std::string& sql,
                                            std::vector<ParameterType> types,
                                            std::size_t capacity = 1) const {
        return std::make_unique<ParameterBatch>(dbc, sql, std::move(types), capacity, sqlite,
                                                timeout);
    }

    // Taken first in a writing transaction, so that two clients writing `table` take turns
    // and what one read before writing stays as read until it commits.
    void LockForWriting(std::string_view table) const {
        if (sqlite)  // takes the database's write lock now rather than at the first change
            Run("update " + std::string(table) + " set Id = Id where 0 = 1");
        else if (postgresql)  // readers go on; writers wait
            Run("lock table " + std::string(table) + " in share row exclusive mode");
        else if (mariadb)  // every newspaper's row, and the gaps between them
            Run("select Id from " + std::string(kPapers) + " for update");
    }

    std::vector<JournalPaper> Papers() const {
        const odbc::Statement stmt = Run("select Id, Gaz, Chena_prod, Chena_zak, Chena_vozv from " +
                                         std::string(kPapers) + " order by Id");
        std::vector<JournalPaper> papers;
        while (NextRow(stmt)) {
            const std::optional<std::int32_t> id = Narrow(NumberCell(stmt, 1));
            JournalPaper paper;
            paper.name = TextCell(stmt, 2).value_or("");
            paper.sale = StoredPrice(ShortTextCell(stmt, 3));
            paper.purchase = StoredPrice(ShortTextCell(stmt, 4));
            paper.ret = StoredPrice(ShortTextCell(stmt, 5));
            if (!id)
                continue;  // a row without an Id cannot be logged
            paper.id = *id;
            papers.push_back(std::move(paper));
        }
        return papers;
    }

    // Runs an insert or update whose parameters are, in this order, the paper's name, its
    // three prices and its Id.
    void WritePaper(const std::string& sql, const JournalPaper& paper) const {
        auto write =
            Prepare(sql, {ParameterType::Text, ParameterType::Decimal, ParameterType::Decimal,
                          ParameterType::Decimal, ParameterType::Int32});
        write->SetText(0, 0, paper.name);
        write->SetText(0, 1, paper.sale);
        write->SetText(0, 2, paper.purchase);
        write->SetText(0, 3, paper.ret);
        write->SetInt(0, 4, paper.id);
        write->Execute(1);
    }

    // Rows of the import whose day and newspaper the log holds.
    std::vector<ImportProblem> AlreadyStored(const std::string& table,
                                             const ParsedImport& parsed) const {
        if (parsed.rows.empty())
            return {};
        const auto [first, last] = std::minmax_element(
            parsed.rows.begin(), parsed.rows.end(),
            [](const ImportRow& a, const ImportRow& b) { return a.date < b.date; });
        auto select = Prepare("select Den, Id from " + table + " where Den between ? and ?",
                              {ParameterType::Day, ParameterType::Day});
        select->SetText(0, 0, first->date);
        select->SetText(0, 1, last->date);
        select->Execute(1);
        std::set<std::pair<std::string, std::int32_t>> stored;
        while (NextRow(select->Statement())) {
            const std::optional<std::string> day = ShortTextCell(select->Statement(), 1);
            const std::optional<std::int32_t> id = Narrow(NumberCell(select->Statement(), 2));
            if (day && id)
                stored.emplace(day->substr(0, 10), *id);
        }
        std::vector<ImportProblem> problems;
        for (const ImportRow& row : parsed.rows)
            if (stored.count({row.date, row.id}) != 0)
                problems.push_back({row.line, ImportProblemKind::InTheLog, {row.name, row.date}});
        return problems;
    }

    // Rows go in statements of many VALUES lists: a driver that prepares every execution anew
    // (SQLite's) parses once for all of them, and a server gets one round trip.
    void Insert(const std::string& table, const std::vector<ImportRow>& rows,
                const std::function<void(std::size_t)>& progress = {}) const {
        std::unique_ptr<ParameterBatch> full, tail;
        for (std::size_t start = 0; start < rows.size(); start += kRowsPerInsert) {
            const std::size_t n = std::min(kRowsPerInsert, rows.size() - start);
            std::unique_ptr<ParameterBatch>& insert = n == kRowsPerInsert ? full : tail;
            if (!insert) {
                std::string sql =
                    "insert into " + table + " (Den, Id, Postavleno, Prodano) values ";
                std::vector<ParameterType> types;
                for (std::size_t i = 0; i < n; ++i) {
                    sql += i == 0 ? "(?, ?, ?, ?)" : ", (?, ?, ?, ?)";
                    types.insert(types.end(), {ParameterType::Day, ParameterType::Int32,
                                               ParameterType::Int32, ParameterType::Int32});
                }
                insert = Prepare(sql, std::move(types));
            }
            for (std::size_t i = 0; i < n; ++i) {
                const ImportRow& row = rows[start + i];
                insert->SetText(0, 4 * i, row.date);
                insert->SetInt(0, 4 * i + 1, row.id);
                insert->SetInt(0, 4 * i + 2, row.delivered);
                insert->SetInt(0, 4 * i + 3, row.sold);
            }
            insert->Execute(1);
            if (progress)
                progress(start + n);
        }
    }

    std::map<std::int32_t, Counts> StoredDay(const std::string& table,
                                             const std::string& day) const {
        auto select = Prepare("select Id, Postavleno, Prodano from " + table + " where Den = ?",
                              {ParameterType::Day});
        select->SetText(0, 0, day);
        select->Execute(1);
        std::map<std::int32_t, Counts> stored;
        while (NextRow(select->Statement())) {
            const odbc::Statement& stmt = select->Statement();
            const std::optional<std::int32_t> id = Narrow(NumberCell(stmt, 1));
            Counts counts{Narrow(NumberCell(stmt, 2)), Narrow(NumberCell(stmt, 3))};
            if (id)
                stored.emplace(*id, counts);
        }
        return stored;
    }
};

SalesJournal::Session SalesJournal::Start() {
    const Engine engine = GetEngine();
    return Session{connection_.OdbcConnection(), engine == Engine::SQLite,
                   engine == Engine::PostgreSQL, engine == Engine::MariaDB,
                   connection_.GetTimeOuts().commandSeconds};
}

bool SalesJournal::LogExists() {
    const Session session = Start();
    try {
        session.Run("select Id from " + table_ + " where 0 = 1");
        return true;
    } catch (const DatabaseError& e) {
        const std::string& state = e.SqlState();
        const std::string what = e.what();
        // PostgreSQL's own state, the ODBC one, and SQLite's driver, which gives only the text.
        if (state == "42P01" || state == "42S02" || what.find("no such table") != std::string::npos)
            return false;
        throw;
    }
}

void SalesJournal::CreateLog() {
    const Session session = Start();
    // SQLite has no date type: the check keeps the day ISO text, as the report reads it
    // (date() alone keeps 30 February; the modifier carries it into March).
    const std::string day = session.sqlite ? "Den text not null check (date(Den, '+0 days') is Den)"
                                           : "Den date not null";
    session.Run("create table " + table_ + " (\n    " + day +
                ",\n    Id integer not null,\n"
                "    Postavleno integer not null check (Postavleno >= 0),\n"
                "    Prodano integer not null check (Prodano between 0 and Postavleno),\n"
                "    primary key (Den, Id)\n)");
}

std::vector<JournalPaper> SalesJournal::Papers() {
    const Session session = Start();
    return session.Papers();
}

std::int32_t SalesJournal::AddPaper(const JournalPaper& paper) {
    JournalPaper checked = CheckedPaper(paper);
    const Session session = Start();
    WriteTransaction transaction(session.dbc);
    session.LockForWriting(kPapers);
    const std::vector<JournalPaper> papers = session.Papers();
    std::int32_t largest = 0;
    for (const JournalPaper& other : papers) {
        largest = std::max(largest, other.id);
        if (other.id == checked.id)
            throw InvalidValue("Id: " + std::to_string(checked.id) + " is taken");
    }
    CheckNameFree(papers, checked.name);
    if (checked.id == 0) {
        if (largest == INT32_MAX)
            throw InvalidValue("Id: no Id is left");
        checked.id = largest + 1;
    }
    session.WritePaper("insert into " + std::string(kPapers) +
                           " (Gaz, Chena_prod, Chena_zak, Chena_vozv, Id) values (?, ?, ?, ?, ?)",
                       checked);
    transaction.Commit();
    return checked.id;
}

void SalesJournal::UpdatePaper(const JournalPaper& paper) {
    const JournalPaper checked = CheckedPaper(paper);
    const Session session = Start();
    WriteTransaction transaction(session.dbc);
    session.LockForWriting(kPapers);
    std::vector<JournalPaper> others = session.Papers();
    if (std::erase_if(others, [&](const JournalPaper& p) { return p.id == checked.id; }) == 0)
        throw InvalidValue("Id: no newspaper " + std::to_string(checked.id));
    CheckNameFree(others, checked.name);
    session.WritePaper("update " + std::string(kPapers) +
                           " set Gaz = ?, Chena_prod = ?, Chena_zak = ?, Chena_vozv = ? "
                           "where Id = ?",
                       checked);
    transaction.Commit();
}

JournalDay SalesJournal::ReadDay(const std::string& date) {
    const std::string day = CheckedDay(date);
    const Session session = Start();
    ReadSnapshot snapshot(session.dbc);
    const std::vector<JournalPaper> papers = session.Papers();
    const std::map<std::int32_t, Counts> stored = session.StoredDay(table_, day);
    snapshot.End();
    JournalDay result{day, {}};
    for (const JournalPaper& paper : papers) {
        JournalLine& line = result.lines.emplace_back();
        line.id = paper.id;
        if (const auto it = stored.find(paper.id); it != stored.end()) {
            line.delivered = it->second.delivered;
            line.sold = it->second.sold;
        }
    }
    return result;
}

void SalesJournal::SaveDay(const JournalDay& asRead, const JournalDay& edited, bool overwrite) {
    const std::string day = CheckedDay(edited.date);
    if (CheckedDay(asRead.date) != day)
        throw std::invalid_argument("SaveDay: the day read is another day");
    std::set<std::int32_t> ids;
    for (const JournalLine& line : edited.lines) {
        CheckLine(day, line);
        if (!ids.insert(line.id).second)
            throw InvalidValue(day + ", Id " + std::to_string(line.id) + ": twice");
    }
    std::map<std::int32_t, Counts> read;
    for (const JournalLine& line : asRead.lines)
        read[line.id] = {line.delivered, line.sold};

    const Session session = Start();
    WriteTransaction transaction(session.dbc);
    session.LockForWriting(table_);
    const std::map<std::int32_t, Counts> stored = session.StoredDay(table_, day);
    const auto storedCounts = [&stored](std::int32_t id) {
        const auto it = stored.find(id);
        return it == stored.end() ? Counts{} : it->second;
    };
    if (!overwrite) {
        for (const JournalLine& line : edited.lines) {
            const auto it = read.find(line.id);
            if (storedCounts(line.id) != (it == read.end() ? Counts{} : it->second))
                throw ChangedElsewhere(day + ": changed by another client since it was read");
        }
    }

    std::vector<const JournalLine*> removed, changed, added;
    for (const JournalLine& line : edited.lines) {
        const Counts now{line.delivered, line.sold};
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
        auto remove = session.Prepare("delete from " + table_ + " where Den = ? and Id = ?",
                                      {ParameterType::Day, ParameterType::Int32}, removed.size());
        for (std::size_t i = 0; i < removed.size(); ++i) {
            remove->SetText(i, 0, day);
            remove->SetInt(i, 1, removed[i]->id);
        }
        remove->Execute(removed.size());
    }
    if (!changed.empty()) {
        auto update = session.Prepare(
            "update " + table_ + " set Postavleno = ?, Prodano = ? where Den = ? and Id = ?",
            {ParameterType::Int32, ParameterType::Int32, ParameterType::Day, ParameterType::Int32},
            changed.size());
        for (std::size_t i = 0; i < changed.size(); ++i) {
            update->SetInt(i, 0, changed[i]->delivered);
            update->SetInt(i, 1, changed[i]->sold);
            update->SetText(i, 2, day);
            update->SetInt(i, 3, changed[i]->id);
        }
        update->Execute(changed.size());
    }
    std::vector<ImportRow> rows;
    for (const JournalLine* line : added)
        rows.push_back({0, day, line->id, {}, *line->delivered, *line->sold});
    session.Insert(table_, rows);
    transaction.Commit();
}

std::vector<ImportProblem> SalesJournal::CheckExisting(const ParsedImport& parsed, bool replace) {
    if (replace)
        return {};
    const Session session = Start();
    ReadSnapshot snapshot(session.dbc);
    std::vector<ImportProblem> problems = session.AlreadyStored(table_, parsed);
    snapshot.End();
    return problems;
}

std::size_t SalesJournal::Import(const ParsedImport& parsed, bool replace,
                                 const std::function<void(std::size_t)>& progress) {
    if (!parsed.problems.empty())
        throw InvalidValue("the file has problems: nothing is written");
    const Session session = Start();
    WriteTransaction transaction(session.dbc);
    session.LockForWriting(table_);
    const std::size_t capacity =
        std::min(kImportBatch, std::max<std::size_t>(parsed.rows.size(), 1));
    if (replace) {
        auto remove = session.Prepare("delete from " + table_ + " where Den = ? and Id = ?",
                                      {ParameterType::Day, ParameterType::Int32}, capacity);
        for (std::size_t start = 0; start < parsed.rows.size(); start += capacity) {
            const std::size_t n = std::min(capacity, parsed.rows.size() - start);
            for (std::size_t i = 0; i < n; ++i) {
                remove->SetText(i, 0, parsed.rows[start + i].date);
                remove->SetInt(i, 1, parsed.rows[start + i].id);
            }
            remove->Execute(n);
        }
    } else if (const std::vector<ImportProblem> stored = session.AlreadyStored(table_, parsed);
               !stored.empty()) {
        throw InvalidValue(std::to_string(stored.size()) +
                           " rows are in the log already: nothing is written");
    }
    session.Insert(table_, parsed.rows, progress);
    transaction.Commit();
    return parsed.rows.size();
}

}  // namespace kiosk::journal
