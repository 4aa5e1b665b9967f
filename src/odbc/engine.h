#pragma once

// The database engines the system knows by name; the one place their products are told apart.

#include <string_view>

namespace kiosk::odbc {

enum class Engine { SQLite, PostgreSQL, MariaDB, Other };

// The engine from the product name its driver reports (SQL_DBMS_NAME).
constexpr Engine EngineFromDbmsName(std::string_view dbms) {
    if (dbms == "SQLite")
        return Engine::SQLite;
    if (dbms == "PostgreSQL")
        return Engine::PostgreSQL;
    if (dbms == "MariaDB" || dbms == "MySQL")  // MariaDB's driver may name its origin
        return Engine::MariaDB;
    return Engine::Other;
}

}  // namespace kiosk::odbc
