#include "odbc/internal/describe.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "odbc/internal/cells.h"
#include "text/text.h"

namespace kiosk {

namespace {

// A wide text attribute of a result column.
std::string TextAttribute(const odbc::Statement& stmt, SQLUSMALLINT column,
                          SQLUSMALLINT attribute) {
    SQLWCHAR value[256] = {};
    SQLSMALLINT bytes = 0;
    stmt.Check(
        SQLColAttributeW(stmt.get(), column, attribute, value, sizeof value, &bytes, nullptr));
    // The driver gives the full length in bytes even when the buffer was too small, so it is
    // halved into UTF-16 units and capped at what fits before the terminator: 600 bytes make 300
    // units, but 255 are taken. A negative length counts as 0.
    const std::size_t chars =
        std::min<std::size_t>(static_cast<std::size_t>(std::max<SQLSMALLINT>(bytes, 0)) / 2, 255);
    std::u16string_view text(reinterpret_cast<const char16_t*>(value), chars);
    return text::DriverTextToUtf8(text.substr(0, text.find(u'\0')));
}

// A numeric attribute arrives through the last argument, so no text buffer is passed; a value
// other than SQL_TRUE reads as false.
bool FlagAttribute(const odbc::Statement& stmt, SQLUSMALLINT column, SQLUSMALLINT attribute) {
    SQLLEN flag = 0;
    stmt.Check(SQLColAttributeW(stmt.get(), column, attribute, nullptr, 0, nullptr, &flag));
    return flag == SQL_TRUE;
}

ColumnDescription Describe(const odbc::Statement& stmt, SQLUSMALLINT column) {
    ColumnDescription d;
    SQLWCHAR name[512] = {};
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT nullable = 0;
    // Here the buffer size and the returned length count characters, not bytes as in
    // SQLColAttributeW, so the length is not halved below.
    stmt.Check(SQLDescribeColW(stmt.get(), column, name, 512, &nameLength, &d.sqlType, &d.size,
                               &d.decimalDigits, &nullable));
    // SQLite's driver may give its byte count as the length, with NULs after the name.
    std::u16string_view wideName(
        reinterpret_cast<const char16_t*>(name),
        std::min<std::size_t>(static_cast<std::size_t>(std::max<SQLSMALLINT>(nameLength, 0)), 511));
    d.name = text::DriverTextToUtf8(wideName.substr(0, wideName.find(u'\0')));
    d.typeName = TextAttribute(stmt, column, SQL_DESC_TYPE_NAME);
    d.autoIncrement = FlagAttribute(stmt, column, SQL_DESC_AUTO_UNIQUE_VALUE);
    d.isUnsigned = FlagAttribute(stmt, column, SQL_DESC_UNSIGNED);
    return d;
}

// "decimal(9,0)" -> 9, 0; "numeric(9)" -> 9, 0; nothing without a precision.
struct PrecisionScale {
    int precision = 0;
    int scale = 0;
};
std::optional<PrecisionScale> ParsePrecisionScale(std::string_view declared) {
    const std::size_t open = declared.find('(');
    const std::size_t close = declared.find(')', open);
    if (open == std::string_view::npos || close == std::string_view::npos)
        return std::nullopt;
    // from_chars skips no blanks, so they are dropped first: "decimal(10, 2)" leaves "10,2",
    // giving 10 and 2.
    std::string digits;
    for (char c : declared.substr(open + 1, close - open - 1)) {
        if (c != ' ' && c != '\t')
            digits += c;
    }
    PrecisionScale ps;
    const char* end = digits.data() + digits.size();
    auto [p, ec] = std::from_chars(digits.data(), end, ps.precision);
    if (ec != std::errc() || ps.precision <= 0)
        return std::nullopt;
    if (p != end) {
        if (*p != ',')
            return std::nullopt;
        // What follows the comma must be one whole number to the end: "9," and "9,2,1" both give
        // nothing.
        auto [q, ec2] = std::from_chars(p + 1, end, ps.scale);
        if (ec2 != std::errc() || q != end || ps.scale < 0)
            return std::nullopt;
    }
    return ps;
}

// The declared type text of a table's column as the driver's catalog gives it. The catalog
// call is a statement like any other: it waits at most the command time-out (another
// connection's lock holds up a read of SQLite's schema), and its cells are read whole.
std::optional<std::string> DeclaredType(const odbc::DatabaseConnection& dbc,
                                        const std::string& table, const std::string& column) {
    odbc::Statement catalog;
    std::string tableArg = table;
    dbc.WaitForLocks(dbc.CommandSeconds(), [&] {
        catalog = dbc.CreateStatement(dbc.CommandSeconds());
        catalog.Check(SQLColumns(catalog.get(), nullptr, 0, nullptr, 0,
                                 reinterpret_cast<SQLCHAR*>(tableArg.data()), SQL_NTS, nullptr,
                                 0));
    });
    while (odbc::NextRow(catalog)) {
        // Columns in ascending order: the table's name (3), the column's (4), its type's (6).
        if (odbc::TextCell(catalog, 3) != table || odbc::TextCell(catalog, 4) != column)
            continue;
        return odbc::TextCell(catalog, 6);
    }
    return std::nullopt;
}

// Puts back the precision and scale a driver left out of a decimal column's description.
void CompleteDecimal(const odbc::DatabaseConnection& dbc, const odbc::Statement& stmt,
                     SQLUSMALLINT column, ColumnDescription& d) {
    if (d.sqlType == SQL_DECIMAL || d.sqlType == SQL_NUMERIC || !IsDecimalTypeName(d.typeName))
        return;
    const std::string table = TextAttribute(stmt, column, SQL_DESC_BASE_TABLE_NAME);
    const std::string base = TextAttribute(stmt, column, SQL_DESC_BASE_COLUMN_NAME);
    // A computed column, such as a sum, has no base column to look up.
    if (table.empty() || base.empty())
        return;
    const std::optional<std::string> declared = DeclaredType(dbc, table, base);
    if (!declared)
        return;
    if (const std::optional<PrecisionScale> ps = ParsePrecisionScale(*declared)) {
        // The SQL type stays: it is what the driver converts values from.
        d.size = static_cast<SQLULEN>(ps->precision);
        d.decimalDigits = static_cast<SQLSMALLINT>(ps->scale);
        d.scaleFromCatalog = true;
    }
}

}  // namespace

std::vector<ColumnDescription> DescribeColumns(const odbc::DatabaseConnection& dbc,
                                               const odbc::Statement& stmt) {
    SQLSMALLINT count = 0;
    stmt.Check(SQLNumResultCols(stmt.get(), &count));
    std::vector<ColumnDescription> columns;
    // ODBC numbers columns from 1; a statement without a result set has a count of 0 and yields an
    // empty list.
    for (SQLUSMALLINT c = 1; c <= static_cast<SQLUSMALLINT>(std::max<SQLSMALLINT>(count, 0)); ++c) {
        columns.push_back(Describe(stmt, c));
        CompleteDecimal(dbc, stmt, c, columns.back());
    }
    return columns;
}

}  // namespace kiosk
