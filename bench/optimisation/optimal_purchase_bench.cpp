// The optimisation against the literal matrix algorithm, in one run. Besides Google Benchmark's
// own table, prints the time per matrix element of each and the ratio for every table size.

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
    for (auto _ : state) {
        benchmark::DoNotOptimize(purchase(t.rows, t.query, t.paper));
    }
    const double elements = static_cast<double>(n) * n;
    state.counters["s_per_element"] =
        benchmark::Counter(elements * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                benchmark::Counter::kInvert);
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

// Collects each run's time per iteration and closes with the ratios to the literal algorithm.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.run_name.function_name;
            const std::string args = run.run_name.args;
            seconds_[name][std::stol(args)] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto literal = seconds_.find("Literal/distinct");
        if (literal == seconds_.end()) {
            return;
        }
        std::printf("\n%-28s %8s %14s %10s\n", "", "n", "ns/element", "vs literal");
        for (const auto& [name, byN] : seconds_) {
            for (const auto& [n, seconds] : byN) {
                const double perElement = seconds * 1e9 / (static_cast<double>(n) * n);
                const auto base = literal->second.find(n);
                if (base == literal->second.end()) {
                    std::printf("%-28s %8ld %14.4f %10s\n", name.c_str(), n, perElement, "-");
                } else {
                    std::printf("%-28s %8ld %14.4f %9.2fx\n", name.c_str(), n, perElement,
                                base->second / seconds);
                }
            }
        }
    }

  private:
    std::map<std::string, std::map<long, double>> seconds_;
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
