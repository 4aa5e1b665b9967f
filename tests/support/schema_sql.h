#pragma once

// The kiosk's tables as the system creates them, for a test's setup SQL: a fixture that builds
// its own copy would drift from the real one.

#include <string>
#include <string_view>

#include "data/schema.h"
#include "support/test_database.h"

namespace kiosk::testing {

inline odbc::Engine OdbcEngine(Engine engine) {
    switch (engine) {
        case Engine::SQLite:
            return odbc::Engine::SQLite;
        case Engine::PostgreSQL:
            return odbc::Engine::PostgreSQL;
        case Engine::MariaDB:
            return odbc::Engine::MariaDB;
    }
    return odbc::Engine::Other;
}

// "create table ...;" for the engine, ready to have statements appended.
inline std::string CreateTable(const schema::Table& table, Engine engine = Engine::SQLite,
                               std::string_view name = {}) {
    return schema::CreateTable(table, OdbcEngine(engine), name) + ";\n";
}

// Tab1 and tab2, which the window and the report read.
inline std::string KioskTables(Engine engine = Engine::SQLite) {
    return CreateTable(schema::kDemand, engine) + CreateTable(schema::kPapers, engine);
}

}  // namespace kiosk::testing
