#include "data/internal/odbc.h"

#include <algorithm>
#include <string>

#include "data/errors.h"
#include "data/secret.h"
#include "data/text.h"

namespace kiosk::odbc {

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
    }
    return *this;
}

DatabaseConnection::~DatabaseConnection() {
    Disconnect();
}

void DatabaseConnection::Disconnect() noexcept {
    if (connected_)
        SQLDisconnect(get());
    connected_ = false;
}

DatabaseConnection DatabaseConnection::Connect(const Environment& env,
                                               std::string_view odbcConnectionString) {
    SQLHANDLE h = SQL_NULL_HANDLE;
    env.Check(SQLAllocHandle(SQL_HANDLE_DBC, env.get(), &h));
    DatabaseConnection dbc(h);
    // Connection attributes (time-outs and the like) go here, before connecting.

    // The narrow call with UTF-8: SQLite's driver cuts each UTF-16 unit of a wide connection
    // string to one byte, which breaks a database path in Cyrillic; both drivers take UTF-8.
    std::string narrow(odbcConnectionString);
    const secret::WipeOnExit wipe(narrow);
    // Null-terminated: a length argument would cap the string at 32767 bytes. The caller has
    // refused a string with a NUL inside, which this would cut short.
    dbc.Check(SQLDriverConnect(h, nullptr, reinterpret_cast<SQLCHAR*>(narrow.data()), SQL_NTS,
                               nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT));
    dbc.connected_ = true;
    return dbc;
}

Statement DatabaseConnection::CreateStatement() const {
    SQLHANDLE h = SQL_NULL_HANDLE;
    Check(SQLAllocHandle(SQL_HANDLE_STMT, get(), &h));
    return Statement(h);
}

}  // namespace kiosk::odbc
