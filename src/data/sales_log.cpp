#include "data/sales_log.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>
#include <stdexcept>

#include "data/errors.h"
#include "data/internal/odbc.h"
#include "data/internal/read_snapshot.h"
#include "data/main_window_data.h"

namespace kiosk {

namespace {

bool IsPlainName(std::string_view name) {
    constexpr std::size_t kLongest = 64;
    if (name.empty() || name.size() > kLongest || (name[0] >= '0' && name[0] <= '9'))
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    });
}

constexpr SQLULEN kRowsPerFetch = 1024;
// "YYYY-MM-DD" and room to see that a longer text is not one.
constexpr SQLLEN kDayBufferBytes = 32;

// The log's columns bound to row arrays, one array per fetch.
class LogReader {
  public:
    explicit LogReader(const odbc::Statement& stmt) : stmt_(stmt) {
        const SQLHANDLE h = stmt.get();
        stmt.Check(SQLSetStmtAttr(h, SQL_ATTR_ROW_BIND_TYPE,
                                  reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0));
        stmt.Check(SQLSetStmtAttr(h, SQL_ATTR_ROW_ARRAY_SIZE,
                                  reinterpret_cast<SQLPOINTER>(kRowsPerFetch), 0));
        // The driver may lower the array size.
        stmt.Check(SQLGetStmtAttr(h, SQL_ATTR_ROW_ARRAY_SIZE, &arraySize_, 0, nullptr));
        arraySize_ = std::clamp<SQLULEN>(arraySize_, 1, kRowsPerFetch);
        status_.resize(arraySize_);
        days_.resize(arraySize_ * kDayBufferBytes);
        dayLengths_.resize(arraySize_);
        for (auto& column : numbers_) {
            column.values.resize(arraySize_);
            column.lengths.resize(arraySize_);
        }
        stmt.Check(SQLSetStmtAttr(h, SQL_ATTR_ROWS_FETCHED_PTR, &fetched_, 0));
        stmt.Check(SQLSetStmtAttr(h, SQL_ATTR_ROW_STATUS_PTR, status_.data(), 0));
        stmt.Check(SQLBindCol(h, 1, SQL_C_CHAR, days_.data(), kDayBufferBytes, dayLengths_.data()));
        for (SQLUSMALLINT i = 0; i < numbers_.size(); ++i)
            stmt.Check(SQLBindCol(h, i + 2, SQL_C_SBIGINT, numbers_[i].values.data(),
                                  sizeof(std::int64_t), numbers_[i].lengths.data()));
    }
    LogReader(const LogReader&) = delete;
    LogReader& operator=(const LogReader&) = delete;

    // Appends the next array of rows; false at the end.
    bool AppendNext(std::vector<demand::LogRow>& rows) {
        const SQLRETURN rc = stmt_.Check(SQLFetch(stmt_.get()));
        if (rc == SQL_NO_DATA)
            return false;
        const std::size_t got = std::min<SQLULEN>(fetched_, arraySize_);
        for (std::size_t r = 0; r < got; ++r) {
            if (status_[r] == SQL_ROW_ERROR)
                odbc::ThrowDiagnostic(SQL_HANDLE_STMT, stmt_.get());
            demand::LogRow& row = rows.emplace_back();
            if (dayLengths_[r] != SQL_NULL_DATA) {
                const char* day = days_.data() + r * kDayBufferBytes;
                row.day.emplace(day, ::strnlen(day, kDayBufferBytes));
            }
            row.id = Number(0, r);
            row.delivered = Number(1, r);
            row.sold = Number(2, r);
        }
        return true;
    }

  private:
    std::optional<std::int64_t> Number(std::size_t column, std::size_t r) const {
        if (numbers_[column].lengths[r] == SQL_NULL_DATA)
            return std::nullopt;
        return numbers_[column].values[r];
    }

    struct NumberColumn {
        std::vector<std::int64_t> values;
        std::vector<SQLLEN> lengths;
    };
    const odbc::Statement& stmt_;
    SQLULEN arraySize_ = 0;
    SQLULEN fetched_ = 0;
    std::vector<SQLUSMALLINT> status_;
    std::vector<char> days_;
    std::vector<SQLLEN> dayLengths_;
    std::array<NumberColumn, 3> numbers_;  // Id, Postavleno, Prodano
};

std::vector<demand::LogRow> ReadLog(const Connection& connection, const std::string& table) {
    const odbc::DatabaseConnection& dbc = connection.OdbcConnection();
    const odbc::Statement stmt = dbc.CreateStatement();
    stmt.Check(SQLSetStmtAttr(stmt.get(), SQL_ATTR_QUERY_TIMEOUT,
                              odbc::Seconds(connection.GetTimeOuts().commandSeconds), 0));
    // The name is plain (checked by the caller): unquoted, it resolves as any other does.
    std::string command = "select Den, Id, Postavleno, Prodano from " + table;
    stmt.Check(SQLExecDirect(stmt.get(), reinterpret_cast<SQLCHAR*>(command.data()), SQL_NTS));
    std::vector<demand::LogRow> rows;
    LogReader reader(stmt);
    while (reader.AppendNext(rows)) {
    }
    return rows;
}

}  // namespace

bool IsPlainTableName(std::string_view name) {
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos)
        return IsPlainName(name);
    return IsPlainName(name.substr(0, dot)) && IsPlainName(name.substr(dot + 1));
}

std::vector<demand::LogRow> OpenSalesLog(MainWindowData& data, const std::string& table) {
    if (!IsPlainTableName(table))
        throw std::invalid_argument("not a plain table name: " + table);
    Connection& connection = data.ADOConnection1;
    if (!connection.Connected())
        connection.SetConnected(true);
    ReadSnapshot snapshot(connection.OdbcConnection());
    data.R2.SetActive(true);
    std::vector<demand::LogRow> rows;
    try {
        rows = ReadLog(connection, table);
    } catch (const std::exception& e) {
        throw DataSetError(table, e.what());
    }
    snapshot.End();
    return rows;
}

}  // namespace kiosk
