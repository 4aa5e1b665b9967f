// What the money view adds to kiosk-report --details: the same run in process (read the inputs,
// decide, write the details as text) with and without it, on a 20,000-row Tab1 with 10
// newspapers in SQLite. Prints the ratio of the two after Google Benchmark's table.

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "data/connect_database.h"
#include "data/main_window_data.h"
#include "ratios.h"
#include "report/decisions.h"
#include "report/output.h"
#include "sqlite_file.h"

namespace {

// Tab1's size; the volumes are drawn from 0 to 4999, so many of them repeat.
constexpr int kRows = 20'000;
constexpr int kPapers = 10;
const std::string kDatabase = KIOSK_BENCH_DB;

void MakeDatabase() {
    kiosk::bench::NewSqliteFile file(
        kDatabase,
        kiosk::bench::SqliteTable(kiosk::schema::kDemand) +
            kiosk::bench::SqliteTable(kiosk::schema::kPapers));
    sqlite3_stmt* insert = file.Prepare("insert into Tab1 values (?, ?, ?, ?)");
    std::uint32_t seed = 2024;
    // The multiplication wraps modulo 2^32, which is well defined for unsigned values. The low
    // bits of such a generator repeat quickly, so the lowest eight are dropped. The first call
    // gives 515134, which modulo 5000 is 134.
    auto next = [&seed](std::uint32_t mod) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % mod);
    };
    // The braces evaluate their elements left to right, so the fixed seed gives the same rows in
    // each run; the first volume is 134.
    for (int i = 1; i <= kRows; ++i)
        file.Run(insert, {i, next(5000), next(31), next(31)});
    // Newspaper 1 gets 11.5, 7.0 and 1.1. The remainder keeps the last fraction to one digit, so
    // newspaper 10 gets 1.0 and not 1.10, which would equal newspaper 1's value.
    for (int p = 1; p <= kPapers; ++p)
        file.Exec("insert into tab2 values (" + std::to_string(p) + ", 'Газета " +
                  std::to_string(p) + "', " + std::to_string(10 + p) + ".5, " +
                  std::to_string(6 + p) + ".0, 1." + std::to_string(p % 10) + ")");
}

kiosk::MainWindowData& Data() {
    // Built on the first call and then shared by both variants, so they work on the same database
    // and connection. A failed connection prints its message and aborts.
    static const std::unique_ptr<kiosk::MainWindowData> data = [] {
        MakeDatabase();
        auto d = std::make_unique<kiosk::MainWindowData>();
        if (!kiosk::ConnectDatabaseWith(
                *d, [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); },
                "Driver=SQLite3;Database=" + kDatabase))
            std::abort();
        return d;
    }();
    return *data;
}

template <bool withMoney>
void Details(benchmark::State& state) {
    // Fetched before the loop, so making the database and connecting stay out of the time.
    kiosk::MainWindowData& data = Data();
    kiosk::report::DecisionRequest request;
    request.withCandidates = true;
    // The only setting that differs between the two variants, so their ratio is the cost of the
    // money view.
    request.withMoney = withMoney;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const kiosk::report::Decisions decisions = kiosk::report::ComputeDecisions(data, request);
        std::ostringstream out;
        kiosk::report::WriteDecisions(out, decisions.papers, kiosk::report::Format::Text, true);
        // The size depends on the finished text, which keeps the writing from being optimised
        // away; the counter shows the last iteration's size.
        bytes = out.str().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["OutputBytes"] = static_cast<double>(bytes);
}

// The reporter in main looks both results up by these names, so a rename must be made there too.
BENCHMARK(Details<false>)->Name("Details/decisions")->Apply(kiosk::bench::MedianOfFive);
BENCHMARK(Details<true>)->Name("Details/decisions+money")->Apply(kiosk::bench::MedianOfFive);

}  // namespace

int main(int argc, char** argv) {
    return kiosk::bench::RunWithRatios(argc, argv, kiosk::bench::Order::AsRegistered,
                                       [](const kiosk::bench::RatioReporter& reporter) {
                                           reporter.PrintMedianRatio(
                                               "--details with the money view / without",
                                               "Details/decisions+money", "Details/decisions");
                                       });
}
