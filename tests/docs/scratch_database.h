#pragma once

// Databases of a test's own on each engine, set up through plain ODBC calls that share no code
// with the program: an SQLite file, a PostgreSQL schema, or a whole database on a server.

#include <sql.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiosk::testing {

enum class Engine { SQLite, PostgreSQL, MariaDB };
std::string EngineName(Engine engine);  // usable in test names

// "A=1;B=2" with the value of key (any letter case) replaced, or the pair added.
std::string WithKey(const std::string& connection, const std::string& key,
                    const std::string& value);
// The value of key in a connection string; empty when it has none.
std::string ValueOf(const std::string& connection, const std::string& key);

// The server the test command started for engine: the first line of the file named by
// KIOSK_PG_CONNFILE or KIOSK_MARIADB_CONNFILE. Without one it returns nothing; under CI=true it
// records a test failure first. It holds a password: never print it.
std::optional<std::string> ServerConnectionString(Engine engine);

// Narrow calls only: they pass UTF-8 through, where the SQLite driver has no wide calls and the
// driver manager's own narrowing would mangle Cyrillic names.
class OdbcSession {
  public:
    explicit OdbcSession(const std::string& connectionString);
    OdbcSession(const OdbcSession&) = delete;
    OdbcSession& operator=(const OdbcSession&) = delete;
    ~OdbcSession();
    bool Connected() const { return connected_; }
    const std::string& Error() const { return error_; }

    // Runs each statement of script; empty on success, else the driver's message.
    std::string Exec(std::string_view script);
    // Every row of a query, each value as text ("" for NULL); a failure fails the test.
    std::vector<std::vector<std::string>> Rows(const std::string& query);

  private:
    SQLHANDLE env_ = SQL_NULL_HANDLE;
    SQLHANDLE dbc_ = SQL_NULL_HANDLE;
    bool connected_ = false;
    std::string error_;
};

// Removed with the object. Constructors throw std::runtime_error when the engine refuses.
class Scratch {
  public:
    virtual ~Scratch() = default;
    // What a kiosk's Put.txt would hold to reach it.
    const std::string& ConnectionString() const { return connection_; }
    // Runs a script; a failure fails the test with the engine's message.
    void Exec(std::string_view script) const;
    std::vector<std::vector<std::string>> Rows(const std::string& query) const;

  protected:
    std::string connection_;
};

class SqliteFile final : public Scratch {
  public:
    SqliteFile();
    ~SqliteFile() override;

  private:
    std::filesystem::path dir_;
};

// Reached through the search path, as a kiosk of a chain reaches its schema.
class PostgresSchema final : public Scratch {
  public:
    explicit PostgresSchema(std::string server);
    ~PostgresSchema() override;

  private:
    std::string server_;
    std::string schema_;
};

class ServerDatabase final : public Scratch {
  public:
    ServerDatabase(Engine engine, std::string server);
    ~ServerDatabase() override;
    const std::string& Server() const { return server_; }
    const std::string& Name() const { return name_; }

  private:
    Engine engine_;
    std::string server_;
    std::string name_;
};

// An SQLite file, a PostgreSQL schema or a MariaDB database; nullptr when the engine's server
// is not available (see ServerConnectionString).
std::unique_ptr<Scratch> MakeScratch(Engine engine);

}  // namespace kiosk::testing
