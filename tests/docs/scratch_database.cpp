/*
 * Gives a test a database of its own that goes away with the object holding it. The constructors
 * make the place (a file in a new directory, a PostgreSQL schema or a whole server database) and
 * leave in connection_ a string that leads there; the destructors remove it. Exec and Rows open a
 * new session on that string for each call, so session settings do not carry over between calls
 * unless the string itself makes them.
 */
#include "scratch_database.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <random>
#include <stdexcept>

#include "markdown_blocks.h"

namespace kiosk::testing {

namespace fs = std::filesystem;

namespace {

// The counter separates names within one process and the process id those of processes running
// side by side; the random number, below 100000, makes a clash between machines sharing a server
// unlikely.
std::string UniqueName(const std::string& prefix) {
    static std::atomic<int> counter{0};
    static const unsigned seed = std::random_device{}() % 100000;
    return prefix + std::to_string(::getpid()) + "_" + std::to_string(seed) + "_" +
           std::to_string(counter++);
}

}  // namespace

void Scratch::Exec(std::string_view script) const {
    OdbcSession session(connection_);
    ASSERT_TRUE(session.Connected()) << session.Error();
    // A failed ASSERT returns from Exec alone: the remaining statements are skipped, but the
    // calling test goes on unless it checks for failure.
    for (const std::string& statement : SplitStatements(script))
        ASSERT_EQ(session.Exec(statement), "");
}

std::vector<std::vector<std::string>> Scratch::Rows(const std::string& query) const {
    OdbcSession session(connection_);
    EXPECT_TRUE(session.Connected()) << session.Error();
    return session.Rows(query);
}

SqliteFile::SqliteFile() {
    std::string dir = (fs::temp_directory_path() / "kiosk-guide-XXXXXX").string();
    if (::mkdtemp(dir.data()) == nullptr)
        throw std::runtime_error("cannot make a directory");
    dir_ = dir;
    const std::string file = dir + "/kiosk.db";
    // The driver makes the file; from then on the string is the one the guide recommends.
    OdbcSession create("Driver=SQLite3;Database=" + file);
    if (!create.Connected())
        throw std::runtime_error("cannot create " + file + ": " + create.Error());
    connection_ = "Driver=SQLite3;Database=" + file + ";NoCreat=1";
}

SqliteFile::~SqliteFile() {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

PostgresSchema::PostgresSchema(std::string server)
    : server_(std::move(server)), schema_(UniqueName("kiosk_guide_")) {
    OdbcSession session(server_);
    if (!session.Connected())
        throw std::runtime_error("cannot connect to the PostgreSQL server: " + session.Error());
    const std::string error = session.Exec("create schema " + schema_);
    if (!error.empty())
        throw std::runtime_error(error);
    // Each connection made with this string starts in the new schema, so scripts can use
    // unqualified table names.
    connection_ = server_ + ";ConnSettings=SET search_path TO " + schema_;
}

PostgresSchema::~PostgresSchema() {
    OdbcSession session(server_);
    if (session.Connected())
        session.Exec("drop schema if exists " + schema_ + " cascade");
}

ServerDatabase::ServerDatabase(Engine engine, std::string server)
    : engine_(engine), server_(std::move(server)), name_(UniqueName("kiosk_guide_")) {
    OdbcSession session(server_);
    if (!session.Connected()) {
        throw std::runtime_error("cannot connect to the " + EngineName(engine) +
                                 " server: " + session.Error());
    }
    const std::string error = session.Exec(
        "create database " + name_ + (engine == Engine::MariaDB ? " character set utf8mb4" : ""));
    if (!error.empty())
        throw std::runtime_error(error);
    connection_ = WithKey(server_, "Database", name_);
}

ServerDatabase::~ServerDatabase() {
    OdbcSession session(server_);
    if (session.Connected()) {
        // PostgreSQL refuses to drop a database while other sessions are connected to it; force
        // ends them first.
        session.Exec("drop database if exists " + name_ +
                     (engine_ == Engine::PostgreSQL ? " with (force)" : ""));
    }
}

std::unique_ptr<Scratch> MakeScratch(Engine engine) {
    if (engine == Engine::SQLite)
        return std::make_unique<SqliteFile>();
    const std::optional<std::string> server = ServerConnectionString(engine);
    // Null means that there is no connection string for the server; with a string that does not
    // connect, the constructors below throw instead.
    if (!server)
        return nullptr;
    if (engine == Engine::PostgreSQL)
        return std::make_unique<PostgresSchema>(*server);
    return std::make_unique<ServerDatabase>(engine, *server);
}

}  // namespace kiosk::testing
