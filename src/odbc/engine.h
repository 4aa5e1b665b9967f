#pragma once

// The database engines the system knows by name; the one place their products and drivers are
// told apart.

#include <cstddef>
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

// The engine from a driver's name and library as a connection string or the ODBC configuration
// names them ("SQLite3", "/usr/lib/.../libmaodbc.so"), before connecting: what a driver that
// ignores ODBC's time-out attributes needs in its connection string instead.
constexpr Engine EngineFromDriverName(std::string_view nameOrLibrary) {
    const auto contains = [&](std::string_view word) {
        for (std::size_t at = 0; at + word.size() <= nameOrLibrary.size(); ++at) {
            bool same = true;
            for (std::size_t i = 0; i < word.size() && same; ++i) {
                char c = nameOrLibrary[at + i];
                if (c >= 'A' && c <= 'Z')
                    c = static_cast<char>(c - 'A' + 'a');
                same = c == word[i];
            }
            if (same)
                return true;
        }
        return false;
    };
    if (contains("sqlite"))
        return Engine::SQLite;
    if (contains("mariadb") || contains("maodbc"))
        return Engine::MariaDB;
    if (contains("psqlodbc") || contains("postgresql"))
        return Engine::PostgreSQL;
    return Engine::Other;
}

}  // namespace kiosk::odbc
