/*
 * Reads cells of the row NextRow last fetched, one function per form of value, passing each ODBC
 * return code through Statement::Check. A database NULL comes back as an empty optional, distinct
 * from empty text or 0.
 */
#include "odbc/internal/cells.h"

#include <cstdint>
#include <cstring>
#include <optional>

#include "text/text.h"

namespace kiosk::odbc {

bool NextRow(const Statement& stmt) {
    return stmt.Check(SQLFetch(stmt.get())) != SQL_NO_DATA;
}

std::optional<std::u16string> WideTextCell(const Statement& stmt, SQLUSMALLINT column) {
    std::u16string value;
    SQLWCHAR buffer[2048];
    constexpr SQLLEN kBufferBytes = sizeof buffer;
    constexpr std::size_t kBufferChars = sizeof buffer / sizeof buffer[0];
    // Each further SQLGetData on the column continues where the last stopped, with up to 2047
    // characters and a terminator per piece. A cell of 5000 characters takes three rounds: 2047,
    // 2047 and 906.
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc = stmt.Check(
            SQLGetData(stmt.get(), column, SQL_C_WCHAR, buffer, kBufferBytes, &indicator));
        if (rc == SQL_NO_DATA)
            break;
        if (indicator == SQL_NULL_DATA)
            return std::nullopt;
        std::size_t chars = kBufferChars - 1;  // a full piece: the rest follows
        if (indicator != SQL_NO_TOTAL && indicator < kBufferBytes)
            chars = static_cast<std::size_t>(indicator) / sizeof(SQLWCHAR);
        value.append(reinterpret_cast<const char16_t*>(buffer), chars);
        if (rc == SQL_SUCCESS || chars < kBufferChars - 1)
            break;
    }
    return value;
}

std::optional<std::string> TextCell(const Statement& stmt, SQLUSMALLINT column) {
    const std::optional<std::u16string> wide = WideTextCell(stmt, column);
    if (!wide)
        return std::nullopt;
    return text::Utf16ToUtf8(*wide);
}

std::optional<std::int64_t> IntegerCell(const Statement& stmt, SQLUSMALLINT column) {
    std::int64_t value = 0;
    SQLLEN indicator = 0;
    stmt.Check(SQLGetData(stmt.get(), column, SQL_C_SBIGINT, &value, sizeof value, &indicator));
    if (indicator == SQL_NULL_DATA)
        return std::nullopt;
    return value;
}

std::optional<std::string> ShortTextCell(const Statement& stmt, SQLUSMALLINT column) {
    char buffer[64] = {};
    SQLLEN indicator = 0;
    // Room for 63 characters and the NUL. The length is taken from the buffer, since the indicator
    // of a longer value counts more than was copied.
    stmt.Check(SQLGetData(stmt.get(), column, SQL_C_CHAR, buffer, sizeof buffer, &indicator));
    if (indicator == SQL_NULL_DATA)
        return std::nullopt;
    return std::string(buffer, ::strnlen(buffer, sizeof buffer));
}

}  // namespace kiosk::odbc
