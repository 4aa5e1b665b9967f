#pragma once

// The baseline of the benches that read the sales log: a bare ODBC block fetch of the log's four
// columns over its own connection, row arrays bound to plain buffers, nothing kept.

#include <sql.h>
#include <sqlext.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace kiosk::bench {

inline void CheckOdbc(SQLRETURN rc, const char* what) {
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
        std::fprintf(stderr, "ODBC call failed: %s\n", what);
        std::abort();
    }
}

// The rows fetched. `cheapest`: 32-bit integers and a 16-byte day instead of 64-bit integers
// and the report's 32-byte day, the least a fetch of these columns can bind.
inline std::size_t BareFetch(const std::string& connectionString, bool cheapest = false) {
    SQLHANDLE env = nullptr, dbc = nullptr, stmt = nullptr;
    CheckOdbc(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env), "env");
    CheckOdbc(
        SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
        "version");
    CheckOdbc(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc), "dbc");
    std::string connection = connectionString;
    CheckOdbc(SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(connection.data()), SQL_NTS,
                               nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT),
              "connect");
    CheckOdbc(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt), "stmt");
    std::string sql = "select Den, Id, Postavleno, Prodano from Prodazhi";
    CheckOdbc(SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS), "exec");
    constexpr SQLULEN kArray = 1024;
    const SQLLEN kDayBytes = cheapest ? 16 : 32;
    std::vector<char> days(kArray * static_cast<std::size_t>(kDayBytes));
    std::vector<SQLBIGINT> numbers[3];
    std::vector<SQLINTEGER> narrow[3];
    std::vector<SQLLEN> indicators[4];
    for (auto& i : indicators)
        i.resize(kArray);
    CheckOdbc(
        SQLSetStmtAttr(stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(kArray), 0),
        "array");
    SQLULEN fetched = 0;
    CheckOdbc(SQLSetStmtAttr(stmt, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0), "fetched");
    CheckOdbc(SQLBindCol(stmt, 1, SQL_C_CHAR, days.data(), kDayBytes, indicators[0].data()),
              "bind");
    for (int c = 0; c < 3; ++c) {
        numbers[c].resize(kArray);
        narrow[c].resize(kArray);
        CheckOdbc(cheapest ? SQLBindCol(stmt, static_cast<SQLUSMALLINT>(c + 2), SQL_C_SLONG,
                                        narrow[c].data(), sizeof(SQLINTEGER),
                                        indicators[c + 1].data())
                           : SQLBindCol(stmt, static_cast<SQLUSMALLINT>(c + 2), SQL_C_SBIGINT,
                                        numbers[c].data(), sizeof(SQLBIGINT),
                                        indicators[c + 1].data()),
                  "bind");
    }
    std::size_t rows = 0;
    while (true) {
        const SQLRETURN rc = SQLFetch(stmt);
        if (rc == SQL_NO_DATA)
            break;
        CheckOdbc(rc, "fetch");
        rows += fetched;
    }
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return rows;
}

}  // namespace kiosk::bench
