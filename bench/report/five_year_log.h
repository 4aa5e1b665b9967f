#pragma once

// A daily sales log of 200 newspapers in an SQLite file: five years (1,826 days, 365,200 rows)
// for the benchmarks that read the log (kiosk-report --sales, kiosk-journal), and any other
// length for the large-log bench.

#include <algorithm>
#include <cstdint>
#include <string>

#include "sqlite_file.h"

namespace kiosk::bench {

inline constexpr int kLogDays = 1826;
inline constexpr int kLogPapers = 200;

// tab2 and an empty log; the newspapers named `prefix` and their number, with prices that vary.
// The log a bare table, as one kept by hand or by another program may be; `keyed`, as
// kiosk-journal makes it, keyed by day and newspaper.
inline std::string LogTables(bool keyed = false) {
    return SqliteTable(schema::kPapers) +
           (keyed ? SqliteTable(schema::kSalesLog)
                  : "create table Prodazhi (Den text, Id integer, Postavleno integer, Prodano "
                    "integer);");
}
inline void AddLogPapers(NewSqliteFile& file, const std::string& prefix) {
    for (int p = 1; p <= kLogPapers; ++p)
        file.Exec("insert into tab2 values (" + std::to_string(p) + ", '" + prefix + " " +
                  std::to_string(p) + "', " + std::to_string(10 + p % 7) + ".5, " +
                  std::to_string(6 + p % 5) + ".0, 1." + std::to_string(p % 10) + ")");
}

inline void MakeDailyLog(const std::string& path, int days, bool keyed = false) {
    NewSqliteFile file(path, LogTables(keyed));
    AddLogPapers(file, "Газета");
    sqlite3_stmt* insert = file.Prepare(
        "insert into Prodazhi values (date('2021-01-04', '+' || ? || ' days'), ?, ?, ?)");
    std::uint32_t seed = 2026;
    auto next = [&seed](std::uint32_t mod) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % mod);
    };
    for (int day = 0; day < days; ++day) {
        for (int p = 1; p <= kLogPapers; ++p) {
            // Demand around 20 to 220 copies, more on Friday and Saturday; deliveries near it,
            // so that about a third of the days sell out.
            const int mean = 20 + p, weekday = day % 7;
            const int demand = mean + (weekday >= 4 && weekday <= 5 ? mean / 4 : 0) +
                               next(static_cast<std::uint32_t>(mean / 2 + 1)) - mean / 4;
            const int delivered = mean + next(static_cast<std::uint32_t>(mean / 4 + 1));
            file.Run(insert, {day, p, delivered, std::min(delivered, std::max(0, demand))});
        }
    }
}

inline void MakeFiveYearLog(const std::string& path) {
    MakeDailyLog(path, kLogDays);
}

// The connection string of the log at the bench's KIOSK_BENCH_DB, made on the first call: a run
// whose filter leaves out every benchmark on it does not wait for it.
inline const std::string& FiveYearLogConnection() {
    static const std::string connection = [] {
        MakeFiveYearLog(KIOSK_BENCH_DB);
        return std::string("Driver=SQLite3;Database=") + KIOSK_BENCH_DB;
    }();
    return connection;
}

}  // namespace kiosk::bench
