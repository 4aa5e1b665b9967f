/*
 * Builds a throwaway database for a test and removes it afterwards. Create chooses by engine: an
 * SQLite file in a fresh scratch folder, or a uniquely named schema or database on a server whose
 * connection string is read from a file. Setup SQL then runs through the virtual Exec, which goes
 * straight to the SQLite library or, for a server, through a short-lived OdbcSession. On
 * destruction the derived class drops its server-side part first, then the base removes the
 * folder.
 */
#include "support/test_database.h"

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#include "support/odbc_session.h"

namespace kiosk::testing {

namespace {

namespace fs = std::filesystem;

bool UnderCi() {
    const char* ci = std::getenv("CI");
    // The match is exact: CI=1 or CI=TRUE does not count.
    return ci != nullptr && std::string_view(ci) == "true";
}

std::string MakeScratchFolder() {
    std::string dir = (fs::temp_directory_path() / "kiosk-test-XXXXXX").string();
    // mkdtemp makes the folder and overwrites the X's in dir's own buffer, so dir then holds the
    // real name.
    if (::mkdtemp(dir.data()) == nullptr)
        throw std::runtime_error("cannot make a scratch folder for the test");
    return dir;
}

class SqliteDatabase final : public TestDatabase {
  public:
    // NoCreat=1 keeps the driver from making a missing file, so the file must exist before a test
    // connects. The base is initialised first, which lets it read file before file_ takes it over.
    SqliteDatabase(std::string folder, std::string file)
        : TestDatabase(Engine::SQLite, "Driver=SQLite3;Database=" + file + ";NoCreat=1",
                       std::move(folder)),
          file_(std::move(file)) {}
    void Exec(std::string_view sql) override { MakeSqliteFile(file_, sql); }

  private:
    std::string file_;
};

// Connects or throws: a database the test cannot set up fails the test.
void Run(const std::string& connectionString, std::string_view sql) {
    // The session ends with this call, so temporary tables and session settings do not carry over
    // to the next Exec.
    OdbcSession session(connectionString);
    if (!session.Connected())
        throw std::runtime_error("cannot connect to the test server: " + session.Error());
    if (const std::string error = session.Exec(sql); !error.empty())
        throw std::runtime_error(error);
}

// A database of its own on a server: a PostgreSQL schema (the connection string sets the
// search path to it) or a MariaDB database.
class ServerDatabase final : public TestDatabase {
  public:
    ServerDatabase(Engine engine, const std::string& server, std::string name)
        : TestDatabase(engine, ConnectionStringFor(engine, server, name), MakeScratchFolder()),
          server_(server),
          name_(std::move(name)) {
        // If this throws, the destructor below does not run, but the base's does and removes the
        // scratch folder.
        Run(server_,
            std::string(engine == Engine::PostgreSQL ? "create schema " : "create database ") +
                name_);
    }
    ~ServerDatabase() override {
        // A failure is left alone: the server goes with the test run.
        OdbcSession(server_).Exec(GetEngine() == Engine::PostgreSQL
                                      ? "drop schema if exists " + name_ + " cascade"
                                      : "drop database if exists " + name_);
    }
    void Exec(std::string_view sql) override {
        // MariaDB's connector runs several statements in one call only when asked to (its
        // option flag for multiple statements).
        Run(GetEngine() == Engine::MariaDB ? ConnectionString() + ";OPTION=67108864"
                                           : ConnectionString(),
            sql);
    }

  private:
    static std::string ConnectionStringFor(Engine engine, const std::string& server,
                                           const std::string& name) {
        // Either way the test's SQL can use plain table names. The braces keep the whole "set
        // search_path" command together as one value of the connection string.
        if (engine == Engine::PostgreSQL)
            return server + ";ConnSettings={set search_path to " + name + "}";
        return server + ";Database=" + name;
    }

    std::string server_;
    std::string name_;
};

// Joins process id, random seed and counter: process 4321 with seed 1234567 gives "4321_34567_0",
// then "4321_34567_1". The counter separates databases within a process and is atomic for use from
// several threads; the other two keep processes sharing a server apart.
std::string UniqueSuffix() {
    static std::atomic<int> counter{0};
    static const unsigned seed = std::random_device{}();
    return std::to_string(::getpid()) + "_" + std::to_string(seed % 100000) + "_" +
           std::to_string(counter++);
}

}  // namespace

std::string EngineName(Engine engine) {
    switch (engine) {
        case Engine::SQLite:
            return "SQLite";
        case Engine::PostgreSQL:
            return "PostgreSQL";
        case Engine::MariaDB:
            return "MariaDB";
    }
    return "?";
}

Engine EngineUnderTest() {
    const char* name = std::getenv("KIOSK_TEST_ENGINE");
    // The name must match EngineName exactly, letter case included; an unset variable matches
    // nothing and ends in the exit below.
    for (Engine engine : {Engine::SQLite, Engine::PostgreSQL, Engine::MariaDB})
        if (name != nullptr && EngineName(engine) == name)
            return engine;
    std::fputs("KIOSK_TEST_ENGINE must name the engine to test: SQLite, PostgreSQL or MariaDB\n",
               stderr);
    std::exit(2);
}

std::optional<std::string> ServerConnectionString(Engine engine) {
    // Any engine but PostgreSQL reads the MariaDB variable, so SQLite must not be passed; Create
    // handles it before coming here.
    const char* variable =
        engine == Engine::PostgreSQL ? "KIOSK_PG_CONNFILE" : "KIOSK_MARIADB_CONNFILE";
    const char* file = std::getenv(variable);
    std::string line;
    if (file != nullptr) {
        std::ifstream in(file);
        std::getline(in, line);
    }
    // An unset variable, an unreadable file and a blank first line all end up here. The message
    // names the variable and the file's path, not its contents.
    if (line.empty()) {
        if (UnderCi()) {
            throw std::runtime_error("CI=true but the " + EngineName(engine) +
                                     " server's connection string is not available (" + variable +
                                     "=" + (file != nullptr ? file : "<unset>") + ")");
        }
        return std::nullopt;
    }
    return line;
}

TestDatabase::~TestDatabase() {
    // The error_code overload reports a failed removal without throwing, as a destructor must not.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

bool TestDatabase::WritePutTxt(std::string_view firstLine) const {
    // Binary mode writes the CR LF below as it stands on every platform.
    std::ofstream out(folder_ + "/Put.txt", std::ios::binary);
    out.write(firstLine.data(), static_cast<std::streamsize>(firstLine.size()));
    out << "\r\n";
    // Closing flushes the buffer, so a write that fails only then still shows in fail().
    out.close();
    return !out.fail();
}

std::string MakeSqliteFile(const std::string& path, std::string_view sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        // SQLite hands out a handle even when opening fails. It owns the message, so the text is
        // copied before the handle is closed.
        const std::string error = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error("cannot create " + path + ": " + error);
    }
    char* error = nullptr;
    // Runs the statements in turn and stops at the first error; those before it keep their effect.
    // The copy supplies the terminating zero that a string_view need not have.
    const int rc = sqlite3_exec(db, std::string(sql).c_str(), nullptr, nullptr, &error);
    const std::string message = error != nullptr ? error : "?";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error("SQLite: " + message + "\nin: " + std::string(sql));
    return "Driver=SQLite3;Database=" + path;
}

std::unique_ptr<TestDatabase> TestDatabase::Create(Engine engine, std::string_view setupSql) {
    std::unique_ptr<TestDatabase> db;
    if (engine == Engine::SQLite) {
        std::string folder = MakeScratchFolder();
        // The path is built before folder is moved from on the next line.
        const std::string file = folder + "/test.db";
        db = std::make_unique<SqliteDatabase>(std::move(folder), file);
        MakeSqliteFile(file, "");
    } else {
        const std::optional<std::string> server = ServerConnectionString(engine);
        if (!server)
            return nullptr;
        db = std::make_unique<ServerDatabase>(engine, *server, "kiosk_test_" + UniqueSuffix());
    }
    // If the setup SQL throws, db goes out of scope and takes the new database and its folder with
    // it.
    if (!setupSql.empty())
        db->Exec(setupSql);
    return db;
}

}  // namespace kiosk::testing
