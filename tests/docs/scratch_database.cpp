#include "scratch_database.h"

#include <gtest/gtest.h>
#include <sqlext.h>
#include <strings.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "markdown_blocks.h"

namespace kiosk::testing {

namespace fs = std::filesystem;

namespace {

bool UnderCi() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string_view(ci) == "true";
}

std::string UniqueName(const std::string& prefix) {
    static std::atomic<int> counter{0};
    static const unsigned seed = std::random_device{}() % 100000;
    return prefix + std::to_string(::getpid()) + "_" + std::to_string(seed) + "_" +
           std::to_string(counter++);
}

std::string Diagnostic(SQLSMALLINT type, SQLHANDLE h) {
    SQLCHAR state[6] = {};
    SQLCHAR message[1024] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    SQLGetDiagRec(type, h, 1, state, &native, message, sizeof message, &length);
    return reinterpret_cast<const char*>(message);
}

struct Statement {
    explicit Statement(SQLHANDLE dbc) { SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { SQLFreeHandle(SQL_HANDLE_STMT, h); }
    SQLHANDLE h = SQL_NULL_HANDLE;
};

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

std::string WithKey(const std::string& connection, const std::string& key,
                    const std::string& value) {
    std::string out;
    bool replaced = false;
    std::istringstream pairs(connection);
    std::string pair;
    while (std::getline(pairs, pair, ';')) {
        if (pair.empty())
            continue;
        const std::string name = pair.substr(0, pair.find('='));
        if (strcasecmp(name.c_str(), key.c_str()) == 0) {
            pair = key + "=" + value;
            replaced = true;
        }
        out += (out.empty() ? "" : ";") + pair;
    }
    if (!replaced)
        out += ";" + key + "=" + value;
    return out;
}

std::string ValueOf(const std::string& connection, const std::string& key) {
    std::istringstream pairs(connection);
    std::string pair;
    while (std::getline(pairs, pair, ';')) {
        const auto equals = pair.find('=');
        if (equals != std::string::npos &&
            strcasecmp(pair.substr(0, equals).c_str(), key.c_str()) == 0)
            return pair.substr(equals + 1);
    }
    return {};
}

std::optional<std::string> ServerConnectionString(Engine engine) {
    const char* variable =
        engine == Engine::PostgreSQL ? "KIOSK_PG_CONNFILE" : "KIOSK_MARIADB_CONNFILE";
    const char* file = std::getenv(variable);
    std::string line;
    if (file != nullptr) {
        std::ifstream in(file);
        std::getline(in, line);
    }
    if (line.empty()) {
        if (UnderCi())
            ADD_FAILURE() << "CI=true but " << variable << " names no connection string";
        return std::nullopt;
    }
    return line;
}

OdbcSession::OdbcSession(const std::string& connectionString) {
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_);
    SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_);
    std::string text = connectionString;
    const SQLRETURN rc = SQLDriverConnect(dbc_, nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                                          SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    connected_ = SQL_SUCCEEDED(rc);
    if (!connected_)
        error_ = Diagnostic(SQL_HANDLE_DBC, dbc_);
}

OdbcSession::~OdbcSession() {
    if (connected_)
        SQLDisconnect(dbc_);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
    SQLFreeHandle(SQL_HANDLE_ENV, env_);
}

std::string OdbcSession::Exec(std::string_view script) {
    for (const std::string& statement : SplitStatements(script)) {
        Statement stmt(dbc_);
        std::string text = statement;
        const SQLRETURN rc =
            SQLExecDirect(stmt.h, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
        if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
            return Diagnostic(SQL_HANDLE_STMT, stmt.h) + "\nin: " + statement;
    }
    return {};
}

std::vector<std::vector<std::string>> OdbcSession::Rows(const std::string& query) {
    Statement stmt(dbc_);
    std::vector<std::vector<std::string>> rows;
    std::string text = query;
    if (!SQL_SUCCEEDED(SQLExecDirect(stmt.h, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS))) {
        ADD_FAILURE() << Diagnostic(SQL_HANDLE_STMT, stmt.h) << "\nin: " << query;
        return rows;
    }
    SQLSMALLINT columns = 0;
    SQLNumResultCols(stmt.h, &columns);
    while (SQL_SUCCEEDED(SQLFetch(stmt.h))) {
        auto& row = rows.emplace_back();
        for (SQLUSMALLINT c = 1; c <= columns; ++c) {
            char value[256] = {};
            SQLLEN indicator = 0;
            SQLGetData(stmt.h, c, SQL_C_CHAR, value, sizeof value, &indicator);
            row.emplace_back(indicator == SQL_NULL_DATA ? "" : value);
        }
    }
    return rows;
}

void Scratch::Exec(std::string_view script) const {
    OdbcSession session(connection_);
    ASSERT_TRUE(session.Connected()) << session.Error();
    const std::string error = session.Exec(script);
    ASSERT_EQ(error, "");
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
        session.Exec("drop database if exists " + name_ +
                     (engine_ == Engine::PostgreSQL ? " with (force)" : ""));
    }
}

std::unique_ptr<Scratch> MakeScratch(Engine engine) {
    if (engine == Engine::SQLite)
        return std::make_unique<SqliteFile>();
    const std::optional<std::string> server = ServerConnectionString(engine);
    if (!server)
        return nullptr;
    if (engine == Engine::PostgreSQL)
        return std::make_unique<PostgresSchema>(*server);
    return std::make_unique<ServerDatabase>(engine, *server);
}

}  // namespace kiosk::testing
