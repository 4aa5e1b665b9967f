#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace kiosk {

// What went wrong, as far as the programs tell failures apart.
enum class ErrorKind {
    Other,
    TimedOut,      // a wait ran out: logging in, a statement, a lock
    MissingTable,  // the statement names a table the database lacks
};

// The kind of a driver's diagnostic: by its SQLSTATE, and by its words only for the drivers that
// give a general state for a wait that ran out (SQLite's busy wait, MariaDB's read time-out,
// libpq's connect time-out). The one place a diagnostic is read for its kind.
ErrorKind DiagnosticKind(std::string_view sqlState, std::string_view message);

// An error reported through ODBC (driver manager or driver). what() is the first diagnostic
// record's message text; it never contains the connection string.
class DatabaseError : public std::runtime_error {
  public:
    explicit DatabaseError(const std::string& message, std::string sqlState = {});
    DatabaseError(const std::string& message, std::string sqlState, ErrorKind kind);
    const std::string& SqlState() const noexcept { return sqlState_; }
    ErrorKind Kind() const noexcept { return kind_; }

  private:
    std::string sqlState_;
    ErrorKind kind_;
};

// An error raised by a data component itself: what() reads "<component>: <message>". Made from
// a DatabaseError, it keeps that error's SQLSTATE and kind.
class DataSetError : public std::runtime_error {
  public:
    DataSetError(std::string_view component, std::string_view message);
    DataSetError(std::string_view component, const DatabaseError& cause);
    const std::string& SqlState() const noexcept { return sqlState_; }
    ErrorKind Kind() const noexcept { return kind_; }

  private:
    std::string sqlState_;
    ErrorKind kind_ = ErrorKind::Other;
};

// The kind of any error: a database's or a data set's own, Other for the rest.
ErrorKind KindOf(const std::exception& error);

// Two data sets over one table read different rows although opened in one snapshot (the
// table changed under an engine without one), also when read once more: what() reads
// "<first> и <second> прочли разные строки таблицы <table>".
class InconsistentReadError : public std::runtime_error {
  public:
    InconsistentReadError(std::string_view first, std::string_view second, std::string_view table);
};

// A field value that cannot be read as the type asked for, e.g. "'abc' is not a valid integer
// value".
class ConversionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The configuration file could not be opened or read.
class ConfigFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace kiosk
