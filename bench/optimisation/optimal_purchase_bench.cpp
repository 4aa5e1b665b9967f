// The optimisation against the literal matrix algorithm, in one run. Besides Google Benchmark's
// own table, prints the time per matrix element (n x n of them, whatever is actually formed) and
// the ratio to both literal baselines for every table size.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_tables.h"
#include "literal_purchase.h"

namespace kiosk::bench {
namespace {

using Purchase = PurchaseChoice (*)(std::span<const DemandRow>, std::span<const std::int32_t>,
                                    const NewspaperRow&);

template <Purchase purchase, Table (*make)(std::int32_t, std::uint32_t)>
void Run(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    const Table t = make(n, 20 + static_cast<std::uint32_t>(n));
    PurchaseChoice choice;
    for (auto _ : state) {
        choice = purchase(t.rows, t.query, t.paper);
        benchmark::DoNotOptimize(choice);
    }
    // Shown beside the times, so that a run also shows both algorithms agreeing.
    state.counters["BestTotal"] = choice.BestTotal;
    state.counters["ChosenRow"] = choice.ChosenRow;
}

// The literal algorithm with its matrix allocated (and its pages touched) before the clock runs:
// the arithmetic alone, without the cost of obtaining n x n doubles.
void LiteralArithmetic(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    const Table t = DistinctVolumes(n, 20 + static_cast<std::uint32_t>(n));
    std::vector<double> matrix(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 1.0);
    PurchaseChoice choice;
    for (auto _ : state) {
        choice = literal::OptimalPurchase(t.rows, t.query, t.paper, matrix);
        benchmark::DoNotOptimize(choice);
    }
    state.counters["BestTotal"] = choice.BestTotal;
    state.counters["ChosenRow"] = choice.ChosenRow;
}

Table Distinct(std::int32_t n, std::uint32_t seed) {
    return DistinctVolumes(n, seed);
}
Table Repeating(std::int32_t n, std::uint32_t seed) {
    return RepeatingVolumes(n, seed);
}

// The literal algorithm at 20,000 rows holds 3.2 GB and takes seconds: a few iterations only.
BENCHMARK(Run<literal::OptimalPurchase, Distinct>)
    ->Name("Literal/distinct")
    ->Arg(300)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Run<literal::OptimalPurchase, Distinct>)
    ->Name("Literal/distinct")
    ->Arg(20000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LiteralArithmetic)
    ->Name("Literal/distinct/preallocated")
    ->Arg(300)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LiteralArithmetic)
    ->Name("Literal/distinct/preallocated")
    ->Arg(20000)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Run<OptimalPurchase, Distinct>)
    ->Name("OptimalPurchase/distinct")
    ->Arg(300)
    ->Arg(3000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Run<OptimalPurchase, Repeating>)
    ->Name("OptimalPurchase/repeating")
    ->Arg(300)
    ->Arg(3000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

// Collects each run's time per iteration and result, and closes with the ratios to both literal
// baselines.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            Row& row = rows_[run.run_name.function_name][std::stol(run.run_name.args)];
            row.seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            row.best = static_cast<long>(run.counters.at("BestTotal").value);
            row.chosen = static_cast<long>(run.counters.at("ChosenRow").value);
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto literal = rows_.find("Literal/distinct");
        const auto arithmetic = rows_.find("Literal/distinct/preallocated");
        if (literal == rows_.end() || arithmetic == rows_.end()) {
            return;
        }
        std::printf("\n%-30s %6s %11s %11s %14s %11s %10s\n", "", "n", "ns/element", "vs literal",
                    "vs arithmetic", "BestTotal", "ChosenRow");
        for (const auto& [name, byN] : rows_) {
            for (const auto& [n, row] : byN) {
                const double perElement = row.seconds * 1e9 / (static_cast<double>(n) * n);
                std::printf("%-30s %6ld %11.3f %10.2fx %13.2fx %11ld %10ld\n", name.c_str(), n,
                            perElement, Ratio(literal->second, n, row.seconds),
                            Ratio(arithmetic->second, n, row.seconds), row.best, row.chosen);
            }
        }
    }

  private:
    struct Row {
        double seconds = 0;
        long best = 0, chosen = 0;
    };

    static double Ratio(const std::map<long, Row>& base, long n, double seconds) {
        const auto it = base.find(n);
        return it == base.end() ? 0.0 : it->second.seconds / seconds;
    }

    std::map<std::string, std::map<long, Row>> rows_;
};

}  // namespace
}  // namespace kiosk::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    kiosk::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
