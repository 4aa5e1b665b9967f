#pragma once

// A prepared statement with its parameters bound to arrays, so that one execution sends many
// rows: how the journal writes a day and an import.

#include "odbc/internal/guard.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "odbc/internal/odbc.h"

namespace kiosk {

enum class ParameterType {
    Int32,
    Text,     // UTF-8, sent as UTF-16; at most kTextParameterChars UTF-16 units
    Day,      // "YYYY-MM-DD"
    Clock,    // "HH:MM" where a day goes as text (SQLite), "HH:MM:SS" as a time elsewhere
    Decimal,  // decimal text with no more places than its column keeps (at most four)
};

inline constexpr std::size_t kTextParameterChars = 256;

class ParameterBatch {
  public:
    // Prepares `sql` (one '?' per type) for up to `capacity` sets of values a run. A day goes as
    // text where the column holds text (SQLite), as a date elsewhere. Statements wait at most
    // timeoutSeconds.
    ParameterBatch(const odbc::DatabaseConnection& dbc, const std::string& sql,
                   std::vector<ParameterType> types, std::size_t capacity, bool dayAsText,
                   int timeoutSeconds);
    ParameterBatch(const ParameterBatch&) = delete;
    ParameterBatch& operator=(const ParameterBatch&) = delete;

    std::size_t Capacity() const noexcept { return capacity_; }
    void SetInt(std::size_t set, std::size_t parameter, std::optional<std::int32_t> value);
    // For the Text, Day and Decimal parameters.
    // NULL for that parameter of that set.
    void SetNull(std::size_t set, std::size_t parameter);
    void SetText(std::size_t set, std::size_t parameter, std::string_view utf8);

    // Runs the statement for the first n sets (closing what the last run left open); throws
    // DatabaseError when any set fails.
    void Execute(std::size_t n);
    const odbc::Statement& Statement() const noexcept { return stmt_; }

  private:
    struct Column {
        ParameterType type;
        std::size_t width = 0;  // bytes of one value
        std::vector<std::int32_t> ints;
        std::vector<char> bytes;  // capacity * width
        std::vector<SQLLEN> indicators;
    };
    const odbc::DatabaseConnection& dbc_;
    int timeoutSeconds_;
    odbc::Statement stmt_;
    std::size_t capacity_;
    std::vector<Column> columns_;
    std::vector<SQLUSMALLINT> status_;
    SQLULEN processed_ = 0;
};

}  // namespace kiosk
