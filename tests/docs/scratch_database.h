#pragma once

// Databases of a test's own on each engine, set up through plain ODBC calls that share no code
// with the program: an SQLite file, a PostgreSQL schema, or a whole database on a server.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/connection_keys.h"
#include "support/odbc_session.h"
#include "support/test_database.h"

namespace kiosk::testing {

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
// is not available (see ServerConnectionString, which throws instead under CI=true).
std::unique_ptr<Scratch> MakeScratch(Engine engine);

}  // namespace kiosk::testing
