#pragma once

// Move-only owners of ODBC handles and the one checker every ODBC call goes through.

#include "data/internal/guard.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <string>
#include <string_view>
#include <utility>

namespace kiosk::odbc {

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "SQLWCHAR must be UTF-16");

// Throws DatabaseError with the first diagnostic record of the handle unless rc succeeded
// (SQL_SUCCESS_WITH_INFO counts as success). Returns rc so SQL_NO_DATA can be told apart.
SQLRETURN Check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle);
// The same for a failure a call reported in another way (a row status).
[[noreturn]] void ThrowDiagnostic(SQLSMALLINT handleType, SQLHANDLE handle);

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
        if (h_ != SQL_NULL_HANDLE)
            SQLFreeHandle(HandleType, h_);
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
        : Handle(std::move(other)), connected_(std::exchange(other.connected_, false)) {}
    DatabaseConnection& operator=(DatabaseConnection&& other) noexcept;
    ~DatabaseConnection();

    // Connects without any prompt and without asking the driver for the completed string
    // (drivers echo the password there).
    static DatabaseConnection Connect(const Environment& env,
                                      std::string_view odbcConnectionString);
    Statement CreateStatement() const;

  private:
    void Disconnect() noexcept;
    using Handle::Handle;
    bool connected_ = false;
};

class Statement : public Handle<SQL_HANDLE_STMT> {
  public:
    Statement() = default;
    // Takes ownership of an allocated statement handle.
    explicit Statement(SQLHANDLE owned) : Handle(owned) {}
};

}  // namespace kiosk::odbc
