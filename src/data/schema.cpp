/*
 * Turns the table descriptions into SQL text and works out how to replace the sales log's older
 * check; it only builds statements and runs none. CreateTable, AddColumn and Replace all spell a
 * column through ColumnDefinition, so its type and checks come out alike in each. For the older
 * check, Query asks the catalogue, IsOlder picks the conditions to change, and Replace or Rebuild
 * gives the statements. Table names go into the text as they come, so they must already be plain.
 */
#include "data/schema.h"

#include <algorithm>
#include <cstddef>

namespace kiosk::schema {

namespace {

std::string TypeOf(Type type, odbc::Engine engine) {
    switch (type) {
        case Type::Integer:
            return "integer";
        case Type::Name:
            return "varchar(50)";
        case Type::Price:
            return "decimal(18, 2)";
        case Type::Day:
            return engine == odbc::Engine::SQLite ? "text" : "date";
        case Type::Clock:
            return engine == odbc::Engine::SQLite ? "text" : "time";
    }
    return {};
}

// SQLite keeps any text in a text column: the day must read back as itself. date() alone
// would keep 30 February; the modifier carries it into March, so it no longer matches.
std::string SqliteCheck(const Column& column, odbc::Engine engine) {
    if (engine != odbc::Engine::SQLite)
        return {};
    // The checks below compare with "is", not "=": for text that is no date, date() gives NULL,
    // and a check whose result is NULL passes. With "is" that text is refused, while a NULL in a
    // column that allows it still passes.
    const std::string name(column.name);
    if (column.type == Type::Day)
        return "date(" + name + ", '+0 days') is " + name;
    // "HH:MM": time() reads it back with its seconds, or gives NULL for what is no time.
    if (column.type == Type::Clock)
        return "time(" + name + " || ':00') is " + name + " || ':00'";
    return {};
}

// On SQLite the log's Den becomes "Den text not null check (date(Den, '+0 days') is Den)"; Prodano
// becomes "Prodano integer not null check (Prodano >= 0)" on each engine.
std::string ColumnDefinition(const Column& column, odbc::Engine engine) {
    std::string sql = std::string(column.name) + ' ' + TypeOf(column.type, engine);
    if (column.required)
        sql += " not null";
    // The engine's check and the column's own are written as separate clauses, so a column may
    // carry both; an empty one is left out.
    for (const std::string& check : {SqliteCheck(column, engine), std::string(column.check)})
        if (!check.empty())
            sql += " check (" + check + ")";
    return sql;
}

// "A, B, C": the name of each item.
template <class Items, class Name>
std::string Joined(const Items& items, Name name) {
    std::string list;
    for (const auto& item : items) {
        if (!list.empty())
            list += ", ";
        list += name(item);
    }
    return list;
}


}  // namespace

std::string CreateTable(const Table& table, odbc::Engine engine, std::string_view name) {
    std::string sql = "create table " + std::string(name.empty() ? table.name : name) + " (";
    // The first column follows the bracket with only a line break; the later ones get a comma
    // before it.
    const char* separator = "\n    ";
    for (const Column& column : table.columns) {
        sql += separator;
        sql += ColumnDefinition(column, engine);
        separator = ",\n    ";
    }
    if (!table.key.empty())
        sql += ",\n    primary key (" +
               Joined(table.key, [](std::string_view key) { return key; }) + ")";
    return sql + "\n)";
}

std::string AddColumn(std::string_view table, const Column& column, odbc::Engine engine) {
    return "alter table " + std::string(table) + " add " + ColumnDefinition(column, engine);
}

std::string ColumnList(const Table& table) {
    return Joined(table.columns, [](const Column& column) { return column.name; });
}

namespace older_check {

namespace {

// Folds ASCII letters only and leaves other bytes alone, whatever the locale.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// The log's own check on sales, as a column's.
const Column& SoldColumn() {
    for (const Column& column : kSalesLog.columns)
        if (column.name == sales::kSold)
            return column;
    return kSalesLog.columns.front();
}

// Built from the column's description, so a replaced check reads the same as a new log's: "check
// (Prodano >= 0)".
std::string OwnCheck() {
    return "check (" + std::string(SoldColumn().check) + ")";
}

// Where a quoted name or literal that starts at `at` ends (the index after its closing quote).
std::size_t AfterQuoted(std::string_view sql, std::size_t at) {
    // A bracketed name closes with a different character from the one that opens it; the other
    // quotes close with themselves.
    const char close = sql[at] == '[' ? ']' : sql[at];
    for (std::size_t i = at + 1; i < sql.size(); ++i)
        if (sql[i] == close) {
            // For 'it''s' starting at 0, the quotes at 3 and 4 are taken as a pair, the one at 6
            // closes, and the result is 7.
            if (i + 1 < sql.size() && sql[i + 1] == close && close != ']') {
                ++i;  // a doubled quote stands for itself
                continue;
            }
            return i + 1;
        }
    // An unclosed quote runs to the end of the text, so callers still move forward and stop.
    return sql.size();
}

bool IsQuote(char c) {
    return c == '\'' || c == '"' || c == '`' || c == '[';
}

// Bytes from 0x80 up count as part of a word, so a keyword's letters next to a non-ASCII letter
// are not taken for the keyword. The cast matters where char is signed.
bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

// Quotes inside the name are not doubled; this relies on a plain name, which holds none.
std::string TableLiteral(std::string_view table) {
    return "'" + std::string(table) + "'";
}

}  // namespace

// "shop.Prodazhi" splits into the schema "shop" and the name "Prodazhi"; without a dot the schema
// is empty and the connection's current one is meant. An engine with no case of its own gets an
// empty string.
std::string Query(std::string_view table, odbc::Engine engine) {
    const std::size_t dot = table.find('.');
    const std::string schema(dot == std::string_view::npos ? std::string_view() : table.substr(0, dot));
    const std::string name(dot == std::string_view::npos ? table : table.substr(dot + 1));
    switch (engine) {
        // The constant 'Table' gives these rows the same three columns as MariaDB's. For a table
        // that does not exist to_regclass gives NULL, so the query returns no rows instead of
        // failing.
        case odbc::Engine::PostgreSQL:
            return "select conname, pg_get_constraintdef(oid), 'Table' from pg_constraint "
                   "where contype = 'c' and conrelid = to_regclass(" +
                   TableLiteral(table) + ")";
        // Names are compared without regard to case only where the server's lower_case_table_names
        // setting is not 0.
        case odbc::Engine::MariaDB:
            return "select constraint_name, check_clause, level "
                   "from information_schema.check_constraints where constraint_schema = " +
                   (schema.empty() ? std::string("database()") : TableLiteral(schema)) +
                   " and (table_name = " + TableLiteral(name) +
                   " or (@@lower_case_table_names <> 0 and lower(table_name) = lower(" +
                   TableLiteral(name) + ")))";
        // Indexes SQLite makes itself, such as a primary key's, have no statement and are left
        // out; creating the table makes them again.
        case odbc::Engine::SQLite:
            // The table's statement first: the others are made again after it.
            return "select type, sql from " + (schema.empty() ? std::string() : schema + ".") +
                   "sqlite_master where tbl_name = " + TableLiteral(name) +
                   " collate nocase and sql is not null order by type <> 'table'";
        case odbc::Engine::Other:
            break;
    }
    return {};
}

// Looks only for both column names, in any case and order, since each catalogue words a condition
// its own way. "Prodano >= 0" names one of them and is kept.
bool IsOlder(std::string_view condition) {
    const std::string lower = Lower(condition);
    return lower.find(Lower(sales::kSold)) != std::string::npos &&
           lower.find(Lower(sales::kDelivered)) != std::string::npos;
}

// For one older table check named c on PostgreSQL, the result is: alter table Prodazhi drop
// constraint "c", add check (Prodano >= 0).
std::optional<std::string> Replace(std::string_view table, std::span<const Check> checks,
                                   odbc::Engine engine) {
    std::string changes;
    bool soldRedefined = false;
    const auto add = [&changes](const std::string& change) {
        changes += (changes.empty() ? " " : ", ") + change;
    };
    for (const Check& check : checks) {
        if (!IsOlder(check.condition))
            continue;
        if (engine == odbc::Engine::MariaDB && check.onColumn) {
            // A column's own check goes with the column's definition.
            for (const Column& column : kSalesLog.columns)
                if (Lower(column.name) == Lower(check.name)) {
                    // Restating the column without the old condition removes it. When the column
                    // is Prodano, its definition already brings the new check, so none is added at
                    // the end.
                    add("modify " + ColumnDefinition(column, engine));
                    soldRedefined = soldRedefined || column.name == sales::kSold;
                }
            continue;
        }
        std::string quoted;
        const char quote = engine == odbc::Engine::MariaDB ? '`' : '"';
        // A quote character inside the name is doubled, so that it does not end the quoted name
        // early.
        for (const char c : check.name) {
            if (c == quote)
                quoted += c;
            quoted += c;
        }
        add("drop constraint " + std::string(1, quote) + quoted + std::string(1, quote));
    }
    if (changes.empty())
        return std::nullopt;
    if (!soldRedefined)
        add("add " + OwnCheck());
    return "alter table " + std::string(table) + changes;
}

// Copies the statement piece by piece, changing only the older checks: "check (Prodano between 0
// and Postavleno)" becomes "check (Prodano >= 0)".
std::optional<std::vector<std::string>> Rebuild(std::string_view table, std::string_view tableSql,
                                                std::span<const std::string> others) {
    std::string sql;
    bool replaced = false;
    for (std::size_t i = 0; i < tableSql.size();) {
        // Quoted text is copied whole, so the word "check" or a bracket inside a name or literal
        // is not read as SQL.
        if (IsQuote(tableSql[i])) {
            const std::size_t end = AfterQuoted(tableSql, i);
            sql.append(tableSql.substr(i, end - i));
            i = end;
            continue;
        }
        // The characters on both sides must not belong to a word, so "checked" and "recheck" do
        // not match.
        const bool word = (i == 0 || !IsWordChar(tableSql[i - 1])) &&
                          Lower(tableSql.substr(i, 5)) == "check" &&
                          (i + 5 == tableSql.size() || !IsWordChar(tableSql[i + 5]));
        std::size_t open = i + 5;
        while (word && open < tableSql.size() &&
               (tableSql[open] == ' ' || tableSql[open] == '\t' || tableSql[open] == '\n' ||
                tableSql[open] == '\r'))
            ++open;
        if (!word || open >= tableSql.size() || tableSql[open] != '(') {
            sql += tableSql[i++];
            continue;
        }
        // The condition runs to the bracket that closes the one after "check".
        std::size_t close = open + 1;
        // Counts nested brackets and steps over quoted ones; in "((a) or b)" the condition ends at
        // the last bracket, not after a.
        for (int depth = 1; close < tableSql.size(); ) {
            if (IsQuote(tableSql[close])) {
                close = AfterQuoted(tableSql, close);
                continue;
            }
            if (tableSql[close] == '(')
                ++depth;
            else if (tableSql[close] == ')' && --depth == 0)
                break;
            ++close;
        }
        // When the closing bracket never comes, close is already the text's length, and the limit
        // keeps end from passing it.
        const std::size_t end = std::min(close + 1, tableSql.size());
        if (IsOlder(tableSql.substr(open + 1, close - open - 1))) {
            sql += OwnCheck();
            replaced = true;
        } else {
            sql.append(tableSql.substr(i, end - i));
        }
        i = end;
    }
    if (!replaced)
        return std::nullopt;
    // The rows wait in a temporary table while the log is made anew under its own name, so that
    // views over it keep naming it.
    const std::string name(table);
    const std::string copy = "temp.kiosk_log_copy";
    // The order matters: a leftover copy goes first, the rows are saved before the log is dropped,
    // and the drop frees its name for the new statement. "select *" fits by position, as only
    // checks have changed and the columns keep their order.
    std::vector<std::string> statements{"drop table if exists " + copy,
                                        "create temp table kiosk_log_copy as select * from " + name,
                                        "drop table " + name, sql,
                                        "insert into " + name + " select * from " + copy,
                                        "drop table " + copy};
    // These come last: dropping the log took its indexes and triggers with it, and a trigger made
    // before the insert could fire on the copied rows.
    statements.insert(statements.end(), others.begin(), others.end());
    return statements;
}

}  // namespace older_check

}  // namespace kiosk::schema
