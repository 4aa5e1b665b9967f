#include "odbc/internal/row_arrays.h"

#include <algorithm>

namespace kiosk {

namespace {

constexpr SQLULEN kRowsPerFetch = 1024;

}  // namespace

RowArrays::RowArrays(const odbc::Statement& stmt) : stmt_(stmt) {
    const SQLHANDLE h = stmt.get();
    stmt.Check(SQLSetStmtAttr(h, SQL_ATTR_ROW_BIND_TYPE,
                              reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0));
    stmt.Check(
        SQLSetStmtAttr(h, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(kRowsPerFetch), 0));
    // The driver may lower the array size.
    stmt.Check(SQLGetStmtAttr(h, SQL_ATTR_ROW_ARRAY_SIZE, &size_, 0, nullptr));
    size_ = std::clamp<SQLULEN>(size_, 1, kRowsPerFetch);
    status_.resize(size_);
    stmt.Check(SQLSetStmtAttr(h, SQL_ATTR_ROWS_FETCHED_PTR, &fetched_, 0));
    stmt.Check(SQLSetStmtAttr(h, SQL_ATTR_ROW_STATUS_PTR, status_.data(), 0));
}

std::size_t RowArrays::Next() {
    const SQLRETURN rc = stmt_.Check(SQLFetch(stmt_.get()));
    if (rc == SQL_NO_DATA)
        return 0;
    const std::size_t got = std::min(fetched_, size_);
    // Every row's status is looked at, whatever the fetch returned: a row the driver failed to
    // convert must not be read as a value.
    for (std::size_t r = 0; r < got; ++r) {
        if (status_[r] == SQL_ROW_ERROR)
            odbc::ThrowDiagnostic(SQL_HANDLE_STMT, stmt_.get());
    }
    return got;
}

}  // namespace kiosk
