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

// Writes a log's rows: days counted from Monday 2021-01-04, the counts drawn from one seeded
// sequence, so that every machine and run measures the same log.
class LogRows {
  public:
    explicit LogRows(NewSqliteFile& file)
        : file_(file),
          insert_(file.Prepare(
              "insert into Prodazhi values (date('2021-01-04', '+' || ? || ' days'), ?, ?, ?)")) {}

    // From 0 to below - 1.
    int Draw(int below) {
        seed_ = seed_ * 1103515245u + 12345u;
        return static_cast<int>((seed_ >> 8) % static_cast<std::uint32_t>(below));
    }

    void Add(int day, int paper, int delivered, int sold) {
        file_.Run(insert_, {day, paper, delivered, sold});
    }

    // A daily's day: demand around mean + extra, the delivery near the mean, so that about a
    // third of the days sell out.
    void AddDaily(int day, int paper, int mean, int extra = 0) {
        const int demand = mean + extra + Draw(mean / 2 + 1) - mean / 4;
        const int delivered = mean + Draw(mean / 4 + 1);
        Add(day, paper, delivered, std::min(delivered, std::max(0, demand)));
    }

  private:
    NewSqliteFile& file_;
    sqlite3_stmt* insert_;
    std::uint32_t seed_ = 2026;
};

inline void MakeDailyLog(const std::string& path, int days, bool keyed = false) {
    NewSqliteFile file(path, LogTables(keyed));
    AddLogPapers(file, "Газета");
    LogRows rows(file);
    for (int day = 0; day < days; ++day) {
        // Demand around 20 to 220 copies, more on Friday and Saturday.
        const int weekday = day % 7;
        for (int p = 1; p <= kLogPapers; ++p) {
            const int mean = 20 + p;
            rows.AddDaily(day, p, mean, weekday >= 4 && weekday <= 5 ? mean / 4 : 0);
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
