/*
 * Runs one prepared statement with sets of parameters held in column-wise arrays. The constructor
 * prepares the SQL and binds the arrays once; the setters then write cells in place, and Execute
 * sends the first n sets. The driver reads the bound memory at execution, so values must be set
 * before Execute. Cells keep their contents between executions, so a reused set needs its old
 * values overwritten or nulled.
 */
#include "odbc/internal/parameters.h"

#include <cstring>
#include <stdexcept>

#include "text/text.h"

namespace kiosk {

namespace {

constexpr std::size_t kDayBytes = 16;
constexpr std::size_t kDecimalBytes = 32;

// Bytes per cell, which is also the stride between sets in a column's buffer.
std::size_t WidthOf(ParameterType type) {
    switch (type) {
        case ParameterType::Int32:
            return sizeof(std::int32_t);
        case ParameterType::Text:
            return kTextParameterChars * sizeof(SQLWCHAR);
        case ParameterType::Day:
        case ParameterType::Clock:
            return kDayBytes;
        case ParameterType::Decimal:
            return kDecimalBytes;
    }
    return 0;
}

}  // namespace

// A capacity of 0 is raised to 1, so the arrays bound here have at least one cell.
ParameterBatch::ParameterBatch(const odbc::DatabaseConnection& dbc, const std::string& sql,
                               std::vector<ParameterType> types, std::size_t capacity,
                               bool dayAsText, int timeoutSeconds)
    : dbc_(dbc),
      timeoutSeconds_(timeoutSeconds),
      stmt_(dbc.CreateStatement(timeoutSeconds)),
      capacity_(capacity < 1 ? 1 : capacity) {
    const SQLHANDLE h = stmt_.get();
    // SQLPrepare takes a non-const pointer, hence the local copy.
    std::string text = sql;
    // Preparing reads the schema, which another connection's exclusive lock holds up.
    dbc_.WaitForLocks(timeoutSeconds_, [&] {
        stmt_.Check(SQLPrepare(h, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS));
    });
    // With a single set, status_ stays empty and Execute's status loop does nothing.
    if (capacity_ > 1) {
        status_.resize(capacity_);
        stmt_.Check(SQLSetStmtAttr(h, SQL_ATTR_PARAM_BIND_TYPE,
                                   reinterpret_cast<SQLPOINTER>(SQL_PARAM_BIND_BY_COLUMN), 0));
        stmt_.Check(SQLSetStmtAttr(h, SQL_ATTR_PARAM_STATUS_PTR, status_.data(), 0));
        // The driver keeps this address and writes to it during execution, so the object must stay
        // where it is.
        stmt_.Check(SQLSetStmtAttr(h, SQL_ATTR_PARAMS_PROCESSED_PTR, &processed_, 0));
    }
    columns_.reserve(types.size());
    for (std::size_t i = 0; i < types.size(); ++i) {
        Column& column = columns_.emplace_back();
        column.type = types[i];
        column.width = WidthOf(types[i]);
        // Cells start as NULL, so a parameter that was never set is sent as NULL. The driver holds
        // pointers into these arrays: resizing them after binding would leave it with stale
        // addresses.
        column.indicators.assign(capacity_, SQL_NULL_DATA);
        SQLSMALLINT cType = SQL_C_CHAR, sqlType = SQL_VARCHAR, digits = 0;
        SQLULEN size = 0;
        SQLPOINTER buffer = nullptr;
        if (column.type == ParameterType::Int32) {
            column.ints.assign(capacity_, 0);
            buffer = column.ints.data();
            cType = SQL_C_SLONG;
            sqlType = SQL_INTEGER;
        } else {
            column.bytes.assign(capacity_ * column.width, 0);
            buffer = column.bytes.data();
            switch (column.type) {
                case ParameterType::Text:
                    cType = SQL_C_WCHAR;
                    sqlType = SQL_WVARCHAR;
                    size = kTextParameterChars;
                    break;
                case ParameterType::Day:
                    sqlType = dayAsText ? SQL_VARCHAR : SQL_TYPE_DATE;
                    size = 10;
                    break;
                case ParameterType::Clock:
                    sqlType = dayAsText ? SQL_VARCHAR : SQL_TYPE_TIME;
                    size = 8;
                    break;
                default:
                    // As many places as an exact decimal holds: the text carries no more
                    // than its column keeps, which the value rules have checked.
                    sqlType = SQL_DECIMAL;
                    // 18 digits with 4 after the point leave 14 before it.
                    size = 18;
                    digits = 4;
                    break;
            }
        }
        // ODBC numbers parameters from 1. For byte columns the width tells the driver where the
        // next set starts: with 16-byte cells, set 2 begins at byte 32.
        stmt_.Check(SQLBindParameter(h, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, cType,
                                     sqlType, size, digits, buffer,
                                     static_cast<SQLLEN>(column.width), column.indicators.data()));
    }
}

void ParameterBatch::SetInt(std::size_t set, std::size_t parameter,
                            std::optional<std::int32_t> value) {
    Column& column = columns_.at(parameter);
    if (column.type != ParameterType::Int32)
        throw std::logic_error("parameter is not an integer");
    column.ints.at(set) = value.value_or(0);
    // The checked access above covers this index too, as both arrays have capacity_ elements.
    column.indicators[set] = value ? 0 : SQL_NULL_DATA;
}

void ParameterBatch::SetNull(std::size_t set, std::size_t parameter) {
    columns_.at(parameter).indicators.at(set) = SQL_NULL_DATA;
}

void ParameterBatch::SetText(std::size_t set, std::size_t parameter, std::string_view utf8) {
    Column& column = columns_.at(parameter);
    if (column.type == ParameterType::Int32)
        throw std::logic_error("parameter is an integer");
    char* cell = column.bytes.data() + set * column.width;
    if (column.type == ParameterType::Text) {
        const std::u16string wide = text::Utf8ToUtf16(utf8);
        const std::size_t bytes = wide.size() * sizeof(char16_t);
        // A text may fill its cell completely: the indicator carries the length in bytes, so no
        // terminator is needed.
        if (bytes > column.width)
            throw std::length_error("text parameter too long");
        std::memcpy(cell, wide.data(), bytes);
        column.indicators.at(set) = static_cast<SQLLEN>(bytes);
        return;
    }
    // One byte is kept for the terminator, so a 16-byte cell takes at most 15 characters.
    if (utf8.size() >= column.width)
        throw std::length_error("parameter too long");
    std::memcpy(cell, utf8.data(), utf8.size());
    cell[utf8.size()] = '\0';
    column.indicators.at(set) = static_cast<SQLLEN>(utf8.size());
}

void ParameterBatch::Execute(std::size_t n) {
    if (n == 0)
        return;
    if (n > capacity_)
        throw std::logic_error("more parameter sets than bound");
    const SQLHANDLE h = stmt_.get();
    // SQL_CLOSE discards a cursor left by the previous execution but keeps the prepared statement
    // and its bindings.
    stmt_.Check(SQLFreeStmt(h, SQL_CLOSE));
    if (capacity_ > 1) {
        // With capacity 100 and n = 3, the driver reads only sets 0 to 2.
        stmt_.Check(SQLSetStmtAttr(h, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(n), 0));
        // Clears statuses of the previous execution, so an old error is not taken for a new one.
        std::fill(status_.begin(), status_.end(), SQL_PARAM_UNUSED);
    }
    dbc_.WaitForLocks(timeoutSeconds_, [&] {
        stmt_.Check(SQLFreeStmt(h, SQL_CLOSE));
        const SQLRETURN rc = SQLExecute(h);
        // An update or delete that matches no row is not a failure.
        if (rc != SQL_NO_DATA)
            stmt_.Check(rc);
    });
    // A driver may report a failed set only in its status.
    for (std::size_t i = 0; i < n && i < status_.size(); ++i)
        if (status_[i] == SQL_PARAM_ERROR)
            odbc::ThrowDiagnostic(SQL_HANDLE_STMT, h);
}

}  // namespace kiosk
