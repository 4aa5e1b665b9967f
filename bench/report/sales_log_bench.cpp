// kiosk-report --sales --by-weekday on a five-year daily sales log (1,826 days) of 200
// newspapers, 365,200 rows in SQLite, in process (connect, read tab2 and the log in one
// snapshot, screen, estimate, write the text), against a bare ODBC fetch of the same rows over
// its own connection (row arrays bound to plain buffers, nothing kept). Prints the ratio.

#include <benchmark/benchmark.h>
#include <sql.h>
#include <sqlext.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "five_year_log.h"
#include "ratios.h"
#include "sales_by_weekday.h"

namespace {

void Check(SQLRETURN rc, const char* what) {
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
        std::fprintf(stderr, "ODBC call failed: %s\n", what);
        std::abort();
    }
}

void BareFetch(benchmark::State& state) {
    const std::string& connectionString = kiosk::bench::FiveYearLogConnection();
    std::size_t rows = 0;
    for (auto _ : state) {
        SQLHANDLE env = nullptr, dbc = nullptr, stmt = nullptr;
        Check(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env), "env");
        Check(SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3),
                            0),
              "version");
        Check(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc), "dbc");
        std::string connection = connectionString;
        Check(SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(connection.data()), SQL_NTS,
                               nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT),
              "connect");
        Check(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt), "stmt");
        std::string sql = "select Den, Id, Postavleno, Prodano from Prodazhi";
        Check(SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS), "exec");
        constexpr SQLULEN kArray = 1024;
        constexpr SQLLEN kDayBytes = 32;
        std::vector<char> days(kArray * kDayBytes);
        std::vector<SQLBIGINT> numbers[3];
        std::vector<SQLLEN> indicators[4];
        for (auto& i : indicators)
            i.resize(kArray);
        Check(
            SQLSetStmtAttr(stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(kArray), 0),
            "array");
        SQLULEN fetched = 0;
        Check(SQLSetStmtAttr(stmt, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0), "fetched");
        Check(SQLBindCol(stmt, 1, SQL_C_CHAR, days.data(), kDayBytes, indicators[0].data()),
              "bind");
        for (int c = 0; c < 3; ++c) {
            numbers[c].resize(kArray);
            Check(SQLBindCol(stmt, static_cast<SQLUSMALLINT>(c + 2), SQL_C_SBIGINT,
                             numbers[c].data(), sizeof(SQLBIGINT), indicators[c + 1].data()),
                  "bind");
        }
        rows = 0;
        while (true) {
            const SQLRETURN rc = SQLFetch(stmt);
            if (rc == SQL_NO_DATA)
                break;
            Check(rc, "fetch");
            rows += fetched;
        }
        benchmark::DoNotOptimize(rows);
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        SQLDisconnect(dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, env);
    }
    state.counters["Rows"] = static_cast<double>(rows);
}

void SalesByWeekday(benchmark::State& state) {
    const std::string& connectionString = kiosk::bench::FiveYearLogConnection();
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = kiosk::bench::SalesByWeekday(connectionString);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["OutputBytes"] = static_cast<double>(bytes);
}

BENCHMARK(BareFetch)->Name("SalesLog/bare_odbc_fetch")->Apply(kiosk::bench::MedianOfFive);
BENCHMARK(SalesByWeekday)->Name("SalesLog/sales_by_weekday")->Apply(kiosk::bench::MedianOfFive);

}  // namespace

int main(int argc, char** argv) {
    return kiosk::bench::RunWithRatios(
        argc, argv, kiosk::bench::Order::AsRegistered,
        [](const kiosk::bench::RatioReporter& reporter) {
            reporter.PrintMedianRatio("--sales --by-weekday / bare ODBC fetch of the log",
                                      "SalesLog/sales_by_weekday", "SalesLog/bare_odbc_fetch");
        });
}
