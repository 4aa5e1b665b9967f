#pragma once

// A plain ODBC session for setting databases up and reading them back, sharing no code with
// the program under test. Narrow calls only: they pass UTF-8 through, where the SQLite driver
// has no wide calls and the driver manager's own narrowing would mangle Cyrillic names.

#include <sql.h>

#include <string>
#include <string_view>
#include <vector>

namespace kiosk::testing {

class OdbcSession {
  public:
    // Never throws: a failed connection leaves Connected() false and the driver's message in
    // Error().
    explicit OdbcSession(const std::string& connectionString);
    OdbcSession(const OdbcSession&) = delete;
    OdbcSession& operator=(const OdbcSession&) = delete;
    ~OdbcSession();

    bool Connected() const noexcept { return connected_; }
    const std::string& Error() const noexcept { return error_; }

    // Runs sql (one statement, or a batch the driver accepts) through every result, so that an
    // error in a later statement of a batch is seen; empty on success, else the driver's
    // message and the text.
    std::string Exec(std::string_view sql);
    // Every row of a query, each value as text ("" for NULL); throws std::runtime_error with
    // the driver's message on failure.
    std::vector<std::vector<std::string>> Rows(const std::string& query);

  private:
    SQLHANDLE env_ = SQL_NULL_HANDLE;
    SQLHANDLE dbc_ = SQL_NULL_HANDLE;
    bool connected_ = false;
    std::string error_;
};

}  // namespace kiosk::testing
