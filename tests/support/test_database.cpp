#include "support/test_database.h"

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

namespace kiosk::testing {

namespace {

bool UnderCi() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string_view(ci) == "true";
}

class SqliteDatabase final : public TestDatabase {
  public:
    SqliteDatabase(std::filesystem::path dir, std::string connectionString, std::string file)
        : TestDatabase(Engine::SQLite, std::move(connectionString)),
          dir_(std::move(dir)),
          file_(std::move(file)) {}
    ~SqliteDatabase() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    void Exec(std::string_view sql) override { MakeSqliteFile(file_, sql); }

  private:
    std::filesystem::path dir_;
    std::string file_;
};

// A plain ODBC session for setting up PostgreSQL; independent of the code under test.
class OdbcSession {
  public:
    explicit OdbcSession(const std::string& connectionString) {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_);
        SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_);
        const SQLRETURN rc = SQLDriverConnect(
            dbc_, nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>(connectionString.c_str())),
            SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
        connected_ = SQL_SUCCEEDED(rc);
        if (!connected_)
            error_ = Diagnostic(SQL_HANDLE_DBC, dbc_);
    }
    OdbcSession(const OdbcSession&) = delete;
    OdbcSession& operator=(const OdbcSession&) = delete;
    ~OdbcSession() {
        if (connected_)
            SQLDisconnect(dbc_);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
        SQLFreeHandle(SQL_HANDLE_ENV, env_);
    }
    bool Connected() const { return connected_; }
    const std::string& Error() const { return error_; }

    // Empty on success, else the driver's message.
    std::string Exec(std::string_view sql) {
        SQLHANDLE stmt = SQL_NULL_HANDLE;
        SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &stmt);
        std::string text(sql);
        const SQLRETURN rc = SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
        std::string error;
        if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
            error = Diagnostic(SQL_HANDLE_STMT, stmt);
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        return error;
    }

  private:
    static std::string Diagnostic(SQLSMALLINT type, SQLHANDLE h) {
        SQLCHAR state[6] = {};
        SQLCHAR message[1024] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        SQLGetDiagRec(type, h, 1, state, &native, message, sizeof message, &length);
        return reinterpret_cast<const char*>(message);
    }

    SQLHANDLE env_ = SQL_NULL_HANDLE;
    SQLHANDLE dbc_ = SQL_NULL_HANDLE;
    bool connected_ = false;
    std::string error_;
};

class PostgresSchema final : public TestDatabase {
  public:
    PostgresSchema(std::string serverConnectionString, std::string schema)
        : TestDatabase(Engine::PostgreSQL, serverConnectionString +
                                               ";ConnSettings={set search_path to " + schema + "}"),
          server_(std::move(serverConnectionString)),
          schema_(std::move(schema)) {}
    ~PostgresSchema() override {
        OdbcSession session(server_);
        if (session.Connected())
            session.Exec("drop schema if exists " + schema_ + " cascade");
    }
    void Exec(std::string_view sql) override {
        OdbcSession session(ConnectionString());
        ASSERT_TRUE(session.Connected()) << session.Error();
        const std::string error = session.Exec(sql);
        ASSERT_TRUE(error.empty()) << error << "\nin: " << sql;
    }

  private:
    std::string server_;
    std::string schema_;
};

std::string UniqueSuffix() {
    static std::atomic<int> counter{0};
    static const unsigned seed = std::random_device{}();
    return std::to_string(::getpid()) + "_" + std::to_string(seed % 100000) + "_" +
           std::to_string(counter++);
}

}  // namespace

std::string EngineName(Engine engine) {
    return engine == Engine::SQLite ? "SQLite" : "PostgreSQL";
}

std::optional<std::string> PostgresConnectionString() {
    const char* file = std::getenv("KIOSK_PG_CONNFILE");
    std::string line;
    if (file != nullptr) {
        std::ifstream in(file);
        std::getline(in, line);
    }
    if (line.empty()) {
        if (UnderCi()) {
            ADD_FAILURE() << "CI=true but the PostgreSQL server's connection string is not "
                             "available (KIOSK_PG_CONNFILE="
                          << (file != nullptr ? file : "<unset>") << ")";
        }
        return std::nullopt;
    }
    return line;
}

std::string MakeSqliteFile(const std::string& path, std::string_view sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        ADD_FAILURE() << "cannot create " << path << ": " << sqlite3_errmsg(db);
        sqlite3_close(db);
        return {};
    }
    char* error = nullptr;
    if (sqlite3_exec(db, std::string(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        ADD_FAILURE() << "SQLite: " << (error != nullptr ? error : "?") << "\nin: " << sql;
    }
    sqlite3_free(error);
    sqlite3_close(db);
    return "Driver=SQLite3;Database=" + path;
}

std::unique_ptr<TestDatabase> TestDatabase::Create(Engine engine, std::string_view setupSql) {
    if (engine == Engine::SQLite) {
        std::string dir = (std::filesystem::temp_directory_path() / "kiosk-test-XXXXXX").string();
        if (::mkdtemp(dir.data()) == nullptr) {
            ADD_FAILURE() << "cannot make a directory for the test database";
            return nullptr;
        }
        const std::string file = dir + "/test.db";
        auto db = std::make_unique<SqliteDatabase>(dir, MakeSqliteFile(file, setupSql), file);
        return db;
    }
    const std::optional<std::string> server = PostgresConnectionString();
    if (!server)
        return nullptr;
    const std::string schema = "kiosk_test_" + UniqueSuffix();
    {
        OdbcSession session(*server);
        if (!session.Connected()) {
            // The server was announced but cannot be reached: a failure wherever it happens.
            ADD_FAILURE() << "cannot connect to the PostgreSQL test server: " << session.Error();
            return nullptr;
        }
        const std::string error = session.Exec("create schema " + schema);
        if (!error.empty()) {
            ADD_FAILURE() << "cannot create schema: " << error;
            return nullptr;
        }
    }
    auto db = std::make_unique<PostgresSchema>(*server, schema);
    if (!setupSql.empty())
        db->Exec(setupSql);
    return db;
}

}  // namespace kiosk::testing
