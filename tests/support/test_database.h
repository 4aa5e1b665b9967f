#pragma once

// Databases for tests. Each test gets one of its own: an SQLite file in a fresh directory, or
// a PostgreSQL schema of its own on the server CTest starts (the connection string sets the
// search path to it). Both go away with the object.
//
// Usage:
//     auto db = kiosk::testing::TestDatabase::Create(Engine::PostgreSQL, "create table ...");
//     if (!db) GTEST_SKIP() << "no PostgreSQL server";  // under CI=true this test has failed
//     Use(db->ConnectionString());

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kiosk::testing {

enum class Engine { SQLite, PostgreSQL };
std::string EngineName(Engine engine);  // "SQLite", "PostgreSQL": usable in test names

// The connection string of the PostgreSQL server that CTest starts (file named by
// KIOSK_PG_CONNFILE). Without one it returns nothing; under CI=true it records a test failure
// first. It holds a password: never print it.
std::optional<std::string> PostgresConnectionString();

class TestDatabase {
  public:
    // Runs setupSql (statements separated by ';') in the new database. Returns nullptr when the
    // engine is unavailable (see PostgresConnectionString).
    static std::unique_ptr<TestDatabase> Create(Engine engine, std::string_view setupSql = {});
    virtual ~TestDatabase() = default;

    Engine GetEngine() const noexcept { return engine_; }
    // An ODBC connection string ("SQLite3" or "PostgreSQL Unicode" driver).
    const std::string& ConnectionString() const noexcept { return connectionString_; }
    // Runs statements separated by ';'; a failure fails the test with the engine's message.
    virtual void Exec(std::string_view sql) = 0;

  protected:
    TestDatabase(Engine engine, std::string connectionString)
        : engine_(engine), connectionString_(std::move(connectionString)) {}

  private:
    Engine engine_;
    std::string connectionString_;
};

// Makes an SQLite database file at path from sql and returns its connection string.
std::string MakeSqliteFile(const std::string& path, std::string_view sql);

}  // namespace kiosk::testing
