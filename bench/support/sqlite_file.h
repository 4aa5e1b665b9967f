#pragma once

// The SQLite files the benches read, made through SQLite's own library: making them is not what
// is measured.

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "data/schema.h"

namespace kiosk::bench {

// "create table ...;" for one of the kiosk's tables, as the system makes it on SQLite.
inline std::string SqliteTable(const schema::Table& table) {
    return schema::CreateTable(table, odbc::Engine::SQLite) + ";\n";
}

// A new file at path (any old one removed) with schema run on it, then filled in one
// transaction that commits when this goes. A failure ends the bench: its figures would be
// about the wrong data.
class NewSqliteFile {
  public:
    NewSqliteFile(const std::string& path, const std::string& schema) {
        std::remove(path.c_str());
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK)
            Fail(path);
        Exec(schema);
        Exec("begin;");
    }
    ~NewSqliteFile() {
        for (sqlite3_stmt* statement : statements_)
            sqlite3_finalize(statement);
        Exec("commit;");
        sqlite3_close(db_);
    }
    NewSqliteFile(const NewSqliteFile&) = delete;
    NewSqliteFile& operator=(const NewSqliteFile&) = delete;

    void Exec(const std::string& sql) {
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            Fail(sql);
    }

    // Finalized with the file.
    sqlite3_stmt* Prepare(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            Fail(sql);
        statements_.push_back(statement);
        return statement;
    }

    // Runs statement once with values bound in order.
    void Run(sqlite3_stmt* statement, std::initializer_list<int> values) {
        int column = 0;
        for (int value : values)
            sqlite3_bind_int(statement, ++column, value);
        if (sqlite3_step(statement) != SQLITE_DONE)
            Fail(sqlite3_sql(statement));
        sqlite3_reset(statement);
    }

  private:
    [[noreturn]] void Fail(const std::string& what) {
        std::fprintf(stderr, "%s: %s\n", what.c_str(), sqlite3_errmsg(db_));
        std::exit(1);
    }

    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> statements_;
};

}  // namespace kiosk::bench
