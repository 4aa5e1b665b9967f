// kiosk-report --sales --by-weekday on a five-year daily sales log (1,826 days) of 200
// newspapers, 365,200 rows in SQLite, in process (connect, read tab2 and the log in one
// snapshot, screen, estimate, write the text), against a bare ODBC fetch of the same rows over
// its own connection (row arrays bound to plain buffers, nothing kept); and the same on a log
// of 100 dailies and 100 weeklies logged by issue. Prints the ratios.

#include <benchmark/benchmark.h>

#include <string>

#include "bare_fetch.h"
#include "five_year_log.h"
#include "mixed_log.h"
#include "ratios.h"
#include "sales_by_weekday.h"

namespace {

void BareFetch(benchmark::State& state) {
    const std::string& connectionString = kiosk::bench::FiveYearLogConnection();
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = kiosk::bench::BareFetch(connectionString);
        benchmark::DoNotOptimize(rows);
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

// The mixed log, made on the first call.
const std::string& MixedLogConnection() {
    static const std::string connection = [] {
        kiosk::bench::MakeMixedLog(KIOSK_BENCH_MIXED_DB);
        return std::string("Driver=SQLite3;Database=") + KIOSK_BENCH_MIXED_DB;
    }();
    return connection;
}

void MixedBareFetch(benchmark::State& state) {
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = kiosk::bench::BareFetch(MixedLogConnection());
        benchmark::DoNotOptimize(rows);
    }
    state.counters["Rows"] = static_cast<double>(rows);
}

void MixedSalesByWeekday(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = kiosk::bench::SalesByWeekday(MixedLogConnection());
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["OutputBytes"] = static_cast<double>(bytes);
}

BENCHMARK(BareFetch)->Name("SalesLog/bare_odbc_fetch")->Apply(kiosk::bench::MedianOfFive);
BENCHMARK(SalesByWeekday)->Name("SalesLog/sales_by_weekday")->Apply(kiosk::bench::MedianOfFive);
BENCHMARK(MixedBareFetch)->Name("MixedLog/bare_odbc_fetch")->Apply(kiosk::bench::MedianOfFive);
BENCHMARK(MixedSalesByWeekday)
    ->Name("MixedLog/sales_by_weekday")
    ->Apply(kiosk::bench::MedianOfFive);

}  // namespace

int main(int argc, char** argv) {
    return kiosk::bench::RunWithRatios(
        argc, argv, kiosk::bench::Order::AsRegistered,
        [](const kiosk::bench::RatioReporter& reporter) {
            reporter.PrintMedianRatio("--sales --by-weekday / bare ODBC fetch of the log",
                                      "SalesLog/sales_by_weekday", "SalesLog/bare_odbc_fetch");
            reporter.PrintMedianRatio(
                "--sales --by-weekday / bare ODBC fetch, dailies and weeklies (target 1.3x)",
                "MixedLog/sales_by_weekday", "MixedLog/bare_odbc_fetch");
        });
}
