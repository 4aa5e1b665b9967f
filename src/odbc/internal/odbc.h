#pragma once

// Move-only owners of ODBC handles and the one checker every ODBC call goes through.

#include "odbc/internal/guard.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "odbc/engine.h"
#include "odbc/time_outs.h"

namespace kiosk::odbc {

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "SQLWCHAR must be UTF-16");

// Throws DatabaseError with the first diagnostic record of the handle unless rc succeeded
// (SQL_SUCCESS_WITH_INFO counts as success). Returns rc so SQL_NO_DATA can be told apart.
SQLRETURN Check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle);
// The same for a failure a call reported in another way (a row status).
[[noreturn]] void ThrowDiagnostic(SQLSMALLINT handleType, SQLHANDLE handle);
// A number of seconds as an attribute's value.
SQLPOINTER Seconds(int seconds);

// The driver manager keeps process-wide state that it does not guard against threads: libltdl's
// list of loaded drivers and its last error (a driver loaded on one thread while another loads
// or unloads one can fail as "Can't open lib ... file not found"), and the configuration's file
// paths and mode behind SQLGetPrivateProfileString. Every call that touches them holds this
// lock: allocating and freeing environments and connections, a driver's first connection
// (which looks it up and loads it), disconnecting (which may unload it) and reading the
// configuration. Later logins with a driver already loaded, and each kiosk's queries, run on
// their own connection outside it. Recursive: a connection that fails is freed while
// connecting still holds it.
std::recursive_mutex& DriverManagerMutex();

template <SQLSMALLINT HandleType>
class Handle {
  public:
    Handle() = default;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle(Handle&& other) noexcept : h_(std::exchange(other.h_, SQLHANDLE{})) {}
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) {
            Reset();
            h_ = std::exchange(other.h_, SQLHANDLE{});
        }
        return *this;
    }
    ~Handle() { Reset(); }

    SQLHANDLE get() const noexcept { return h_; }
    explicit operator bool() const noexcept { return h_ != SQL_NULL_HANDLE; }
    SQLRETURN Check(SQLRETURN rc) const { return odbc::Check(rc, HandleType, h_); }

  protected:
    explicit Handle(SQLHANDLE h) : h_(h) {}
    void Reset() noexcept {
        // Errors while freeing cannot be acted on.
        if (h_ == SQL_NULL_HANDLE)
            return;
        if constexpr (HandleType == SQL_HANDLE_STMT) {
            SQLFreeHandle(HandleType, h_);
        } else {
            const std::lock_guard lock(DriverManagerMutex());
            SQLFreeHandle(HandleType, h_);
        }
        h_ = SQL_NULL_HANDLE;
    }

  private:
    SQLHANDLE h_ = SQL_NULL_HANDLE;
};

class Environment : public Handle<SQL_HANDLE_ENV> {
  public:
    // Allocated with ODBC 3 behaviour.
    static Environment Create();

  private:
    using Handle::Handle;
};

class Statement;

class DatabaseConnection : public Handle<SQL_HANDLE_DBC> {
  public:
    DatabaseConnection() = default;
    DatabaseConnection(DatabaseConnection&& other) noexcept
        : Handle(std::move(other)),
          connected_(std::exchange(other.connected_, false)),
          engine_(other.engine_),
          commandSeconds_(other.commandSeconds_),
          schema_(std::move(other.schema_)),
          session_(std::exchange(other.session_, {})) {}
    DatabaseConnection& operator=(DatabaseConnection&& other) noexcept;
    ~DatabaseConnection();

    // Connects without any prompt and without asking the driver for the completed string
    // (drivers echo the password there), within the login time-out; requests on the
    // connection wait at most the command time-out.
    static DatabaseConnection Connect(const Environment& env, std::string_view odbcConnectionString,
                                      const TimeOuts& timeOuts);
    Statement CreateStatement() const;
    // A statement that waits at most timeoutSeconds for each of its runs.
    Statement CreateStatement(int timeoutSeconds) const;
    // Runs sql (UTF-8) at once on a statement of its own that waits at most timeoutSeconds;
    // the statement, positioned before any rows the sql returns. A statement that changes no
    // row is no error.
    Statement Run(std::string_view sql, int timeoutSeconds) const;

    // The database product as the driver names it, e.g. "PostgreSQL", "MariaDB", "SQLite".
    std::string DbmsName() const;
    // The engine behind DbmsName, as found when connecting.
    Engine GetEngine() const { return engine_; }

    // The schema every transaction on this PostgreSQL connection reads in, set with SET LOCAL
    // inside the transaction (a plain name, checked by the caller; empty: the session's own
    // search path). Throws DatabaseError on another engine. A statement with a time-out outside
    // a transaction is then refused: it would resolve its names in whatever the server session
    // holds, which behind a pooler can be another client's.
    void SetSchema(std::string schema);
    // Whether the driver can run transactions at all.
    bool SupportsTransactions() const;
    // Off: statements run in one transaction until EndTransaction.
    void SetAutoCommit(bool on) const;
    // Whether autocommit is off, so that a statement joins the open transaction.
    bool InTransaction() const noexcept { return session_.manualCommit; }
    void EndTransaction(bool commit) const;
    // Runs a statement that returns no rows, under the command time-out, as Run does.
    void Execute(std::string_view sql) const;
    // The command time-out the connection was made with: each statement's wait at most.
    int CommandSeconds() const noexcept { return commandSeconds_; }

    // Calls `attempt` again while SQLite reports another connection's lock, until
    // timeoutSeconds have passed in all; then its error stands. SQLite's driver spends its busy
    // time-out twice in a statement that meets another writer's reserved lock, so the busy
    // time-out is a short slice (kLockSliceMilliseconds) and the wait is kept here, one
    // time-out whatever the lock. On other engines `attempt` runs once.
    void WaitForLocks(int timeoutSeconds, const std::function<void()>& attempt) const;

  private:
    // What this PostgreSQL connection has set: the driver's own statement time-out is a session
    // setting that it sends before a statement whose time-out differs from the last one. A
    // pooler in transaction mode would hand that setting to other clients, so inside a
    // transaction the driver's value stays as it is and the time-out is set with SET LOCAL.
    struct SessionState {
        bool manualCommit = false;
        int driverTimeout = 0;            // what the driver last set for the session
        std::optional<int> localTimeout;  // SET LOCAL in the current transaction
        bool schemaSet = false;           // SET LOCAL search_path in the current one
    };
    void Disconnect() noexcept;
    // A statement of the given time-out, its settings made for the transaction on PostgreSQL.
    Statement TimedStatement(int timeoutSeconds) const;
    // TimedStatement's own SET LOCALs, which set the time-out that every other statement runs
    // under.
    void ExecuteSetting(std::string_view sql) const;
    void TransactionEnded() const noexcept;
    using Handle::Handle;
    bool connected_ = false;
    Engine engine_ = Engine::Other;
    int commandSeconds_ = TimeOuts{}.commandSeconds;
    std::string schema_;
    mutable SessionState session_;
};

class Statement : public Handle<SQL_HANDLE_STMT> {
  public:
    Statement() = default;
    // Takes ownership of an allocated statement handle.
    explicit Statement(SQLHANDLE owned) : Handle(owned) {}
};

}  // namespace kiosk::odbc
