#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace kiosk {

// An error reported through ODBC (driver manager or driver). what() is the first diagnostic
// record's message text; it never contains the connection string.
class DatabaseError : public std::runtime_error {
  public:
    explicit DatabaseError(const std::string& message, std::string sqlState = {});
    const std::string& SqlState() const noexcept { return sqlState_; }

  private:
    std::string sqlState_;
};

// An error raised by a data component itself: what() reads "<component>: <message>".
class DataSetError : public std::runtime_error {
  public:
    DataSetError(std::string_view component, std::string_view message);
};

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
