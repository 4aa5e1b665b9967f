/*
 * Opens an ODBC connection and runs SQL over it, turning driver failures into text. The
 * constructor records whether the connection came up; without one, Exec returns a message and Rows
 * throws. Both work on a statement handle of their own, freed when the call ends and so before the
 * connection it belongs to.
 */
#include "support/odbc_session.h"

#include <sqlext.h>

#include <stdexcept>

namespace kiosk::testing {

namespace {

// Call it straight after the failed call: the next ODBC call on the same handle clears its
// records. With no record the zeroed buffer gives empty text.
std::string Diagnostic(SQLSMALLINT type, SQLHANDLE h) {
    SQLCHAR state[6] = {};
    SQLCHAR message[1024] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    SQLGetDiagRec(type, h, 1, state, &native, message, sizeof message, &length);
    return reinterpret_cast<const char*>(message);
}

class Statement {
  public:
    explicit Statement(SQLHANDLE dbc) { SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { SQLFreeHandle(SQL_HANDLE_STMT, h_); }
    SQLHANDLE get() const noexcept { return h_; }

  private:
    SQLHANDLE h_ = SQL_NULL_HANDLE;
};

}  // namespace

OdbcSession::OdbcSession(const std::string& connectionString) {
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_);
    // The version has to be set before a connection handle can be allocated from the environment.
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
    // The order matters: ODBC refuses to free a handle that is still connected, or an environment
    // that still has a connection handle.
    if (connected_)
        SQLDisconnect(dbc_);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
    SQLFreeHandle(SQL_HANDLE_ENV, env_);
}

std::string OdbcSession::Exec(std::string_view sql) {
    if (!connected_)
        return "not connected: " + error_;
    Statement stmt(dbc_);
    std::string text(sql);
    SQLRETURN rc = SQLExecDirect(stmt.get(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
    // If the second of three statements fails, the first call succeeds and SQLMoreResults returns
    // the error, which ends the loop and reaches the Diagnostic below. SQL_NO_DATA means the
    // results ran out, or that an update or delete touched no row; both count as success.
    while (SQL_SUCCEEDED(rc))
        rc = SQLMoreResults(stmt.get());
    if (rc == SQL_NO_DATA)
        return {};
    return Diagnostic(SQL_HANDLE_STMT, stmt.get()) + "\nin: " + text;
}

std::vector<std::vector<std::string>> OdbcSession::Rows(const std::string& query) {
    if (!connected_)
        throw std::runtime_error("not connected: " + error_);
    Statement stmt(dbc_);
    std::string text = query;
    if (!SQL_SUCCEEDED(SQLExecDirect(stmt.get(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS)))
        throw std::runtime_error(Diagnostic(SQL_HANDLE_STMT, stmt.get()) + "\nin: " + query);
    SQLSMALLINT columns = 0;
    SQLNumResultCols(stmt.get(), &columns);
    std::vector<std::vector<std::string>> rows;
    while (SQL_SUCCEEDED(SQLFetch(stmt.get()))) {
        auto& row = rows.emplace_back();
        // ODBC numbers result columns from 1.
        for (SQLUSMALLINT c = 1; c <= columns; ++c) {
            char value[256] = {};
            SQLLEN indicator = 0;
            SQLGetData(stmt.get(), c, SQL_C_CHAR, value, sizeof value, &indicator);
            // A NULL is reported through the indicator alone, so in the result it looks the same
            // as an empty text.
            row.emplace_back(indicator == SQL_NULL_DATA ? "" : value);
        }
    }
    return rows;
}

}  // namespace kiosk::testing
