#pragma once

// Databases for tests of every layer. Each test gets one of its own: an SQLite file, a
// PostgreSQL schema or a MariaDB database on the server CTest starts for that engine's tests.
// Each also has a scratch folder of its own (where Put.txt goes). All go away with the object.
//
// Usage:
//     auto db = kiosk::testing::TestDatabase::Create(Engine::PostgreSQL, "create table ...");
//     if (!db) ...skip: the server is not there (under CI=true Create throws instead)
//     Use(db->ConnectionString());
//
// Failures to set a database up throw std::runtime_error with the engine's message, so they
// fail the test in any test framework.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kiosk::testing {

enum class Engine { SQLite, PostgreSQL, MariaDB };
std::string EngineName(Engine engine);  // "SQLite", "PostgreSQL", "MariaDB": usable in test names
// The engine a run of the shared engine tests is for: KIOSK_TEST_ENGINE in the environment (an
// EngineName), which CTest sets beside that engine's server. The tests are built once and run
// once per engine. Without it the run stops with a message.
Engine EngineUnderTest();

// The connection string of the server CTest starts for the engine (the file named by
// KIOSK_PG_CONNFILE or KIOSK_MARIADB_CONNFILE). Without one it returns nothing, or throws
// under CI=true. It holds a password: never print it.
std::optional<std::string> ServerConnectionString(Engine engine);

class TestDatabase {
  public:
    // Runs setupSql (statements separated by ';') in the new database. Returns nullptr when
    // the engine's server is not available outside CI.
    static std::unique_ptr<TestDatabase> Create(Engine engine, std::string_view setupSql = {});
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;
    virtual ~TestDatabase();

    Engine GetEngine() const noexcept { return engine_; }
    // An ODBC connection string for the database.
    const std::string& ConnectionString() const noexcept { return connectionString_; }
    // Runs statements separated by ';'; throws with the engine's message on failure.
    virtual void Exec(std::string_view sql) = 0;

    // A folder of the test's own, removed with the database.
    const std::string& Folder() const noexcept { return folder_; }
    // Writes <Folder>/Put.txt: the line and CR LF. False when it cannot be written.
    bool WritePutTxt(std::string_view firstLine) const;

  protected:
    TestDatabase(Engine engine, std::string connectionString, std::string folder)
        : engine_(engine),
          connectionString_(std::move(connectionString)),
          folder_(std::move(folder)) {}

  private:
    Engine engine_;
    std::string connectionString_;
    std::string folder_;
};

// Makes an SQLite database file at path from sql and returns its connection string; throws
// with SQLite's message on failure.
std::string MakeSqliteFile(const std::string& path, std::string_view sql);

}  // namespace kiosk::testing
