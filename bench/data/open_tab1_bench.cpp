// Opening R1 over a 1,000,000-row Tab1 (SQLite ODBC driver), measured against
//   - a bare ODBC bulk fetch of the same table: row arrays bound to plain integers, nothing
//     kept (the driver's own floor), and
//   - the sqlite3 tool: select * from tab1 to /dev/null.
// Prints each time as a ratio to the bare fetch, and R1's memory per row once open.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sql.h>
#include <sqlext.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "odbc/connection.h"
#include "odbc/dataset.h"
#include "ratios.h"
#include "sqlite_file.h"

namespace {

// The fill, the row-count checks and the bytes-per-row figure share this count, so changing it
// here keeps them in step.
constexpr int kRows = 1'000'000;
const std::string kDatabase = KIOSK_BENCH_DB;
const std::string kConnectionString = "Driver=SQLite3;Database=" + kDatabase;

void MakeDatabase() {
    kiosk::bench::NewSqliteFile file(
        kDatabase,
        "create table Tab1 (ID integer, Obiom integer, Chisl_pravda integer, Chisl_spid integer);");
    sqlite3_stmt* insert = file.Prepare("insert into Tab1 values (?, ?, ?, ?)");
    // Row 14, for example, becomes (14, 18, 14, 14), since 14 * 37 = 518 leaves 18 modulo 500.
    // PlainTexts repeats the Obiom formula, so the two must change together.
    for (int i = 1; i <= kRows; ++i)
        file.Run(insert, {i, (i * 37) % 500, i % 31, i % 29});
}

// Bytes handed out by malloc, in the arena and in mapped chunks.
std::size_t HeapInUse() {
    // Large blocks get mappings of their own and do not show in uordblks, so big buffers would be
    // missed without hblkhd.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

std::vector<kiosk::DataSet::FieldDecl> R1Fields() {
    return {{"R1ID", "ID", kiosk::FieldType::Integer},
            {"R1Obiom", "Obiom", kiosk::FieldType::Integer},
            {"R1Chisl_pravda", "Chisl_pravda", kiosk::FieldType::Integer},
            {"R1Chisl_spid", "Chisl_spid", kiosk::FieldType::Integer}};
}

void OpenR1(benchmark::State& state) {
    kiosk::Connection connection("ADOConnection1");
    connection.SetConnectionString(kConnectionString);
    // Connected before the loop, so that the time covers opening the data set alone; BareBulkFetch
    // connects outside its loop too.
    connection.SetConnected(true);
    double bytesPerRow = 0;
    for (auto _ : state) {
        // The clock runs only around SetActive: building the data set, reading the heap, checking
        // the count and destroying the data set all happen while it is paused.
        state.PauseTiming();
        auto r1 = std::make_unique<kiosk::DataSet>("R1", kiosk::DataSet::Kind::Table, "Tab1",
                                                   connection, R1Fields());
        // No malloc_trim here: the baselines run on a warm heap too.
        const std::size_t before = HeapInUse();
        state.ResumeTiming();
        r1->SetActive(true);
        state.PauseTiming();
        // Taken while r1 is still open, so the difference is what the open data set holds, not a
        // peak reached on the way.
        const std::size_t after = HeapInUse();
        if (r1->RecordCount() != kRows)
            state.SkipWithError("wrong row count");
        // Growth of 48,000,000 bytes would give 48 here. Each iteration overwrites the figure, so
        // the counter shows the last one.
        bytesPerRow = static_cast<double>(after - before) / kRows;
        r1.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_row"] = bytesPerRow;
}

// SQL_NO_DATA passes along with success, so a fetch loop must test for the end itself. Any other
// result ends the process.
void Check(SQLRETURN rc, const char* what) {
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
        std::fprintf(stderr, "%s failed\n", what);
        std::exit(1);
    }
}

void BareBulkFetch(benchmark::State& state) {
    SQLHANDLE env = nullptr, dbc = nullptr;
    Check(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env), "env");
    // ODBC wants the version declared before a connection handle is allocated from the
    // environment.
    Check(SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
          "version");
    Check(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc), "dbc");
    Check(SQLDriverConnect(dbc, nullptr,
                           reinterpret_cast<SQLCHAR*>(const_cast<char*>(kConnectionString.c_str())),
                           SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT),
          "connect");
    // A million rows take 977 fetches at this size: 976 full blocks and a last one of 576 rows.
    constexpr SQLULEN kArray = 1024;
    std::vector<SQLINTEGER> values[4];
    std::vector<SQLLEN> indicators[4];
    for (auto _ : state) {
        SQLHANDLE stmt = nullptr;
        Check(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt), "stmt");
        Check(
            SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>("select * from tab1")),
                          SQL_NTS),
            "exec");
        // ODBC lets the block size be set after the execute; it takes effect at the next fetch.
        // The buffers bound below must hold this many elements.
        Check(
            SQLSetStmtAttr(stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(kArray), 0),
            "array");
        SQLULEN fetched = 0;
        Check(SQLSetStmtAttr(stmt, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0), "fetched");
        for (int c = 0; c < 4; ++c) {
            // Sized before binding because the driver keeps the raw pointers: a vector that
            // reallocated after SQLBindCol would leave it writing to freed memory.
            values[c].assign(kArray, 0);
            indicators[c].assign(kArray, 0);
            Check(SQLBindCol(stmt, static_cast<SQLUSMALLINT>(c + 1), SQL_C_SLONG, values[c].data(),
                             sizeof(SQLINTEGER), indicators[c].data()),
                  "bind");
        }
        long rows = 0;
        for (;;) {
            const SQLRETURN rc = SQLFetch(stmt);
            if (rc == SQL_NO_DATA)
                break;
            Check(rc, "fetch");
            // Adds the count the driver reported, not kArray, because the last block is short.
            rows += static_cast<long>(fetched);
        }
        benchmark::DoNotOptimize(values[0].data());
        if (rows != kRows)
            state.SkipWithError("wrong row count");
        // Drops the cursor and the bindings, so the next iteration starts with a new statement on
        // the same connection.
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    }
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
}

// What a grid pays per cell: DisplayTextAt over every row of the open R1, against writing the
// same integers from a plain array.
void GridTexts(benchmark::State& state) {
    kiosk::Connection connection("ADOConnection1");
    connection.SetConnectionString(kConnectionString);
    kiosk::DataSet r1("R1", kiosk::DataSet::Kind::Table, "Tab1", connection, R1Fields());
    // Opened once, outside the loop, so only the making of texts is timed.
    r1.SetActive(true);
    kiosk::Field& obiom = r1.FieldByName("Obiom");
    for (auto _ : state) {
        std::size_t total = 0;
        // Records are numbered from 1. Summing the lengths gives every text a use, so the work
        // cannot be optimised away.
        for (std::int32_t row = 1; row <= kRows; ++row)
            total += obiom.DisplayTextAt(row).size();
        benchmark::DoNotOptimize(total);
    }
}

void PlainTexts(benchmark::State& state) {
    std::vector<std::int32_t> values(kRows);
    // Index i stands for row i + 1, so values[0] is 37, as in the table's first row.
    for (int i = 0; i < kRows; ++i)
        values[i] = ((i + 1) * 37) % 500;
    for (auto _ : state) {
        std::size_t total = 0;
        for (std::int32_t v : values)
            total += std::to_string(v).size();
        benchmark::DoNotOptimize(total);
    }
}

void Sqlite3Tool(benchmark::State& state) {
    // The shell handles the quotes and the redirection, so the time includes starting a shell and
    // the tool as well as the query.
    const std::string command =
        std::string(KIOSK_SQLITE3_TOOL) + " '" + kDatabase + "' 'select * from tab1' > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("sqlite3 failed");
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::printf("Making %d rows in %s ...\n", kRows, kDatabase.c_str());
    MakeDatabase();
    for (auto* b : {benchmark::RegisterBenchmark("BareBulkFetch", BareBulkFetch),
                    benchmark::RegisterBenchmark("OpenR1", OpenR1),
                    benchmark::RegisterBenchmark("Sqlite3Tool", Sqlite3Tool),
                    benchmark::RegisterBenchmark("GridTexts", GridTexts),
                    benchmark::RegisterBenchmark("PlainTexts", PlainTexts)}) {
        // One iteration per repetition makes each of the nine results a single complete pass.
        b->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9);
    }
    using kiosk::bench::RatioReporter;
    const int status = kiosk::bench::RunWithRatios(
        argc, argv, kiosk::bench::Order::Interleaved, [](const RatioReporter& reporter) {
            // The first argument is the baseline; the names must match those registered above.
            reporter.PrintTable("BareBulkFetch", {"BareBulkFetch", "OpenR1", "Sqlite3Tool"});
            reporter.PrintTable("PlainTexts", {"PlainTexts", "GridTexts"});
        });
    // Removed only after the run, since the benchmarks read this one file throughout.
    std::remove(kDatabase.c_str());
    return status;
}
