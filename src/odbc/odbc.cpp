#include "odbc/internal/odbc.h"

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "odbc/driver_time_outs.h"
#include "odbc/errors.h"
#include "text/ascii.h"
#include "text/secret.h"
#include "text/text.h"

namespace kiosk::odbc {

std::recursive_mutex& DriverManagerMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

namespace {

// Opens the driver's library for good, so that the driver manager's loading it finds it in
// memory and its unloading never unmaps it. A library named without a folder is where the
// driver manager keeps drivers: the folder "odbc" beside its own library.
bool KeepLoaded(const std::string& library) {
    if (library.empty())
        return false;
    constexpr int kFlags = RTLD_LAZY | RTLD_NODELETE;
    if (library.find('/') != std::string::npos)
        return ::dlopen(library.c_str(), kFlags) != nullptr;
    if (::dlopen(library.c_str(), kFlags) != nullptr)
        return true;
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&SQLDriverConnect), &info) == 0 || !info.dli_fname)
        return false;
    const std::string manager = info.dli_fname;
    const std::string folder = manager.substr(0, manager.rfind('/') + 1) + "odbc/";
    return ::dlopen((folder + library).c_str(), kFlags) != nullptr;
}

// Whether the driver is loaded for good, loading it the first time it is asked for; under
// DriverManagerMutex.
bool DriverLoaded(const DriverEntry& driver) {
    static std::map<std::string, bool> loaded;
    const std::string& key = driver.library.empty() ? driver.name : driver.library;
    if (key.empty())
        return false;
    const auto [it, added] = loaded.emplace(key, false);
    if (added)
        it->second = KeepLoaded(driver.library);
    return it->second;
}

}  // namespace

SQLPOINTER Seconds(int seconds) {
    return reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(seconds));
}

SQLRETURN Check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle) {
    if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA)
        return rc;
    if (rc == SQL_INVALID_HANDLE)
        throw DatabaseError("Invalid ODBC handle");
    ThrowDiagnostic(handleType, handle);
}

void ThrowDiagnostic(SQLSMALLINT handleType, SQLHANDLE handle) {
    if (handle == SQL_NULL_HANDLE)
        throw DatabaseError("Invalid ODBC handle");
    // Only the first record: some drivers misbehave when asked for more.
    SQLWCHAR state[6] = {};
    SQLINTEGER nativeError = 0;
    SQLSMALLINT length = 0;
    std::u16string message(512, u'\0');
    SQLRETURN diag = SQLGetDiagRecW(handleType, handle, 1, state, &nativeError,
                                    reinterpret_cast<SQLWCHAR*>(message.data()),
                                    static_cast<SQLSMALLINT>(message.size()), &length);
    if (diag == SQL_SUCCESS_WITH_INFO && length >= static_cast<SQLSMALLINT>(message.size())) {
        message.assign(static_cast<std::size_t>(length) + 1, u'\0');
        diag = SQLGetDiagRecW(handleType, handle, 1, state, &nativeError,
                              reinterpret_cast<SQLWCHAR*>(message.data()),
                              static_cast<SQLSMALLINT>(message.size()), &length);
    }
    if (!SQL_SUCCEEDED(diag))
        throw DatabaseError("ODBC call failed");
    message.resize(std::min<std::size_t>(static_cast<std::size_t>(length), message.size()));
    while (!message.empty() && message.back() == u'\0')
        message.pop_back();
    std::u16string stateText;
    for (SQLWCHAR c : state) {
        if (c == 0)
            break;
        stateText += static_cast<char16_t>(c);
    }
    throw DatabaseError(text::DriverTextToUtf8(message), text::Utf16ToUtf8(stateText));
}

Environment Environment::Create() {
    const std::lock_guard lock(DriverManagerMutex());
    SQLHANDLE h = SQL_NULL_HANDLE;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h))) {
        // No handle yet to ask for a diagnostic.
        throw DatabaseError("Cannot allocate the ODBC environment");
    }
    Environment env(h);
    env.Check(
        SQLSetEnvAttr(h, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0));
    return env;
}

DatabaseConnection& DatabaseConnection::operator=(DatabaseConnection&& other) noexcept {
    if (this != &other) {
        Disconnect();
        Handle::operator=(std::move(other));
        connected_ = std::exchange(other.connected_, false);
        engine_ = other.engine_;
        commandSeconds_ = other.commandSeconds_;
        schema_ = std::move(other.schema_);
        session_ = std::exchange(other.session_, {});
    }
    return *this;
}

DatabaseConnection::~DatabaseConnection() {
    Disconnect();
}

void DatabaseConnection::Disconnect() noexcept {
    if (connected_) {
        const std::lock_guard lock(DriverManagerMutex());
        SQLDisconnect(get());
    }
    connected_ = false;
}

DatabaseConnection DatabaseConnection::Connect(const Environment& env,
                                               std::string_view odbcConnectionString,
                                               const TimeOuts& timeOuts) {
    std::unique_lock lock(DriverManagerMutex());
    SQLHANDLE h = SQL_NULL_HANDLE;
    env.Check(SQLAllocHandle(SQL_HANDLE_DBC, env.get(), &h));
    DatabaseConnection dbc(h);
    // Connection attributes go here, before connecting. Drivers that ignore the time-outs get
    // their own keywords in the connection string instead.
    dbc.Check(SQLSetConnectAttr(h, SQL_ATTR_LOGIN_TIMEOUT, Seconds(timeOuts.loginSeconds), 0));
    dbc.Check(
        SQLSetConnectAttr(h, SQL_ATTR_CONNECTION_TIMEOUT, Seconds(timeOuts.commandSeconds), 0));

    // The driver is loaded under the lock, once, and kept: the driver manager's look-ups and
    // loading are not safe against threads. Then logins run alongside each other, so that a
    // chain of kiosks does not wait for one slow or silent server after another. A driver
    // that cannot be loaded that way logs in under the lock.
    if (DriverLoaded(FindDriver(odbcConnectionString)))
        lock.unlock();

    // The narrow call with UTF-8: SQLite's driver cuts each UTF-16 unit of a wide connection
    // string to one byte, which breaks a database path in Cyrillic; both drivers take UTF-8.
    std::string narrow(odbcConnectionString);
    const secret::WipeOnExit wipe(narrow);
    // Null-terminated: a length argument would cap the string at 32767 bytes. The caller has
    // refused a string with a NUL inside, which this would cut short.
    const SQLRETURN rc = SQLDriverConnect(h, nullptr, reinterpret_cast<SQLCHAR*>(narrow.data()),
                                          SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    dbc.Check(rc);
    dbc.connected_ = true;
    dbc.engine_ = EngineFromDbmsName(dbc.DbmsName());
    dbc.commandSeconds_ = timeOuts.commandSeconds;
    return dbc;
}

Statement DatabaseConnection::CreateStatement() const {
    SQLHANDLE h = SQL_NULL_HANDLE;
    Check(SQLAllocHandle(SQL_HANDLE_STMT, get(), &h));
    Statement stmt(h);
    // A statement without a time-out of its own keeps the driver's session value as it is:
    // with 0 the driver would send a SET of its own first.
    if (engine_ == Engine::PostgreSQL && session_.driverTimeout != 0)
        stmt.Check(SQLSetStmtAttr(h, SQL_ATTR_QUERY_TIMEOUT, Seconds(session_.driverTimeout), 0));
    return stmt;
}

Statement DatabaseConnection::CreateStatement(int timeoutSeconds) const {
    if (engine_ == Engine::PostgreSQL)
        return TimedStatement(timeoutSeconds);
    Statement stmt = CreateStatement();
    stmt.Check(SQLSetStmtAttr(stmt.get(), SQL_ATTR_QUERY_TIMEOUT, Seconds(timeoutSeconds), 0));
    return stmt;
}

Statement DatabaseConnection::TimedStatement(int timeoutSeconds) const {
    if (!session_.manualCommit) {
        if (!schema_.empty())
            throw DatabaseError(
                "a statement outside a transaction on a connection whose schema "
                "is set in each transaction");
        // On its own the statement is its own transaction: the driver's session value is it.
        Statement stmt = CreateStatement();
        stmt.Check(SQLSetStmtAttr(stmt.get(), SQL_ATTR_QUERY_TIMEOUT, Seconds(timeoutSeconds), 0));
        session_.driverTimeout = timeoutSeconds;
        return stmt;
    }
    // Each is marked as set once its statement has run, so that a failure leaves the marks as the
    // server has the settings.
    if (!schema_.empty() && !session_.schemaSet) {
        ExecuteSetting("SET LOCAL search_path TO " + schema_);
        session_.schemaSet = true;
    }
    if (session_.localTimeout != timeoutSeconds) {
        ExecuteSetting("SET LOCAL statement_timeout = " +
                       std::to_string(timeoutSeconds * 1000LL));
        session_.localTimeout = timeoutSeconds;
    }
    return CreateStatement();
}

void DatabaseConnection::SetSchema(std::string schema) {
    if (!schema.empty() && engine_ != Engine::PostgreSQL)
        throw DatabaseError("a kiosk's schema is set on PostgreSQL only, not on " + DbmsName());
    schema_ = std::move(schema);
}

void DatabaseConnection::TransactionEnded() const noexcept {
    session_.localTimeout.reset();
    session_.schemaSet = false;
}

void DatabaseConnection::WaitForLocks(int timeoutSeconds,
                                      const std::function<void()>& attempt) const {
    if (engine_ != Engine::SQLite) {
        attempt();
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    for (;;) {
        try {
            attempt();
            return;
        } catch (const DatabaseError& error) {
            // "database is locked": nothing of the statement was done, so it may run again.
            if (error.Kind() != ErrorKind::TimedOut ||
                std::chrono::steady_clock::now() + std::chrono::milliseconds(kLockSliceMilliseconds) >
                    deadline)
                throw;
        }
    }
}

Statement DatabaseConnection::Run(std::string_view sql, int timeoutSeconds) const {
    Statement stmt;
    WaitForLocks(timeoutSeconds, [&] {
        stmt = CreateStatement(timeoutSeconds);
        std::string text(sql);
        const SQLRETURN rc =
            SQLExecDirect(stmt.get(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
        if (rc != SQL_NO_DATA)
            stmt.Check(rc);
    });
    return stmt;
}

std::string DatabaseConnection::DbmsName() const {
    SQLCHAR name[128] = {};
    SQLSMALLINT length = 0;
    Check(SQLGetInfo(get(), SQL_DBMS_NAME, name, sizeof name, &length));
    return reinterpret_cast<const char*>(name);
}

bool DatabaseConnection::SupportsTransactions() const {
    SQLUSMALLINT capable = SQL_TC_NONE;
    Check(SQLGetInfo(get(), SQL_TXN_CAPABLE, &capable, sizeof capable, nullptr));
    return capable != SQL_TC_NONE;
}

void DatabaseConnection::SetAutoCommit(bool on) const {
    const SQLULEN mode = on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF;
    Check(SQLSetConnectAttr(get(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(mode), 0));
    if (session_.manualCommit != !on)
        TransactionEnded();
    session_.manualCommit = !on;
}

void DatabaseConnection::EndTransaction(bool commit) const {
    // Whatever the outcome, the server's SET LOCALs are gone with the transaction.
    TransactionEnded();
    // A commit on SQLite waits for the readers of the file to finish.
    WaitForLocks(commandSeconds_, [&] {
        Check(SQLEndTran(SQL_HANDLE_DBC, get(), commit ? SQL_COMMIT : SQL_ROLLBACK));
    });
}

void DatabaseConnection::Execute(std::string_view sql) const {
    // On PostgreSQL a transaction's SET TRANSACTION must come before any other statement, the
    // time-out's SET LOCAL included; it waits on no lock, and the driver's session time-out
    // still bounds it.
    if (engine_ == Engine::PostgreSQL && ascii::Lower(sql.substr(0, 4)) == "set ")
        ExecuteSetting(sql);
    else
        Run(sql, commandSeconds_);
}

void DatabaseConnection::ExecuteSetting(std::string_view sql) const {
    // The statement that sets the time-out itself: it takes no lock and waits on nothing.
    const Statement stmt = CreateStatement();
    std::string text(sql);
    stmt.Check(SQLExecDirect(stmt.get(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS));
}

}  // namespace kiosk::odbc
