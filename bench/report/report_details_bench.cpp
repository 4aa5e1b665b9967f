// What the money view adds to kiosk-report --details: the same run in process (read the inputs,
// decide, write the details as text) with and without it, on a 20,000-row Tab1 with 10
// newspapers in SQLite. Prints the ratio of the two after Google Benchmark's table.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "data/connect_database.h"
#include "data/main_window_data.h"
#include "report/decisions.h"
#include "report/output.h"

namespace {

constexpr int kRows = 20'000;
constexpr int kPapers = 10;
const std::string kDatabase = KIOSK_BENCH_DB;

void MakeDatabase() {
    std::remove(kDatabase.c_str());
    sqlite3* db = nullptr;
    sqlite3_open(kDatabase.c_str(), &db);
    sqlite3_exec(db,
                 "create table Tab1 (ID integer, Obiom integer, Chisl_pravda integer, "
                 "Chisl_spid integer);"
                 "create table tab2 (Id integer, Gaz varchar(50), Chena_prod decimal(18,1), "
                 "Chena_zak decimal(18,1), Chena_vozv decimal(18,1)); begin;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "insert into Tab1 values (?, ?, ?, ?)", -1, &insert, nullptr);
    std::uint32_t seed = 2024;
    auto next = [&seed](std::uint32_t mod) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % mod);
    };
    for (int i = 1; i <= kRows; ++i) {
        sqlite3_bind_int(insert, 1, i);
        sqlite3_bind_int(insert, 2, next(5000));
        sqlite3_bind_int(insert, 3, next(31));
        sqlite3_bind_int(insert, 4, next(31));
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    for (int p = 1; p <= kPapers; ++p) {
        const std::string sql = "insert into tab2 values (" + std::to_string(p) + ", 'Газета " +
                                std::to_string(p) + "', " + std::to_string(10 + p) + ".5, " +
                                std::to_string(6 + p) + ".0, 1." + std::to_string(p % 10) + ")";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_exec(db, "commit;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

kiosk::MainWindowData& Data() {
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
    kiosk::MainWindowData& data = Data();
    kiosk::report::DecisionRequest request;
    request.withCandidates = true;
    request.withMoney = withMoney;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const kiosk::report::Decisions decisions = kiosk::report::ComputeDecisions(data, request);
        std::ostringstream out;
        kiosk::report::WriteDecisions(out, decisions.papers, kiosk::report::Format::Text, true);
        bytes = out.str().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["OutputBytes"] = static_cast<double>(bytes);
}

// Seconds a run, on a machine others share: medians of a few repetitions.
BENCHMARK(Details<false>)
    ->Name("Details/decisions")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(Details<true>)
    ->Name("Details/decisions+money")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.aggregate_name == "median")
                seconds_[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto base = seconds_.find("Details/decisions");
        const auto money = seconds_.find("Details/decisions+money");
        if (base != seconds_.end() && money != seconds_.end())
            std::printf("\n--details with the money view / without (medians): %.3fx\n",
                        money->second / base->second);
    }

  private:
    std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
