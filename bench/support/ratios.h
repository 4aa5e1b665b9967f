#pragma once

// Benchmarks set against a baseline measured in the same run: on a machine others share, only
// such ratios mean anything from one run to the next.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kiosk::bench {

// Google Benchmark's console table, then the ratios the bench prints once every benchmark has
// run. Benchmarks go by the name they were registered with.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    using Print = std::function<void(const RatioReporter&)>;

    explicit RatioReporter(Print print) : print_(std::move(print)) {}

    // Seconds, or a ratio of them, on both clocks.
    struct Clocks {
        double wall = 0, processor = 0;
    };

    // run's median repetition over base's; none when either did not run (a filter left it out,
    // or too few repetitions succeeded for a median).
    std::optional<Clocks> MedianRatio(const std::string& run, const std::string& base) const {
        const auto r = times_.find(run), b = times_.find(base);
        if (r == times_.end() || b == times_.end() || !r->second.median || !b->second.median)
            return std::nullopt;
        return Clocks{r->second.median->wall / b->second.median->wall,
                      r->second.median->processor / b->second.median->processor};
    }

    // "<what> (medians): 1.234x", run's median wall time over base's, on a line of its own;
    // nothing when either did not run.
    void PrintMedianRatio(const std::string& what, const std::string& run,
                          const std::string& base) const {
        if (const auto ratio = MedianRatio(run, base))
            std::printf("\n%s (medians): %.3fx\n", what.c_str(), ratio->wall);
    }

    // Wall time of each of names, its median and its fastest repetition, against base's. The
    // fastest is the one least disturbed by other work; it needs every repetition reported, not
    // the aggregates only.
    void PrintTable(const std::string& base, const std::vector<std::string>& names) const {
        const auto b = times_.find(base);
        if (b == times_.end() || !b->second.median || b->second.wall.empty())
            return;
        const double baseMedian = b->second.median->wall, baseBest = Fastest(b->second.wall);
        std::printf("\nWall time against %s (same run): median, fastest\n", base.c_str());
        for (const std::string& name : names) {
            const auto t = times_.find(name);
            if (t == times_.end() || !t->second.median || t->second.wall.empty())
                continue;
            const double median = t->second.median->wall, best = Fastest(t->second.wall);
            std::printf("  %-14s %9.1f ms %5.2fx %9.1f ms %5.2fx\n", name.c_str(), median * 1e3,
                        median / baseMedian, best * 1e3, best / baseBest);
        }
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
            Times& t = times_[run.run_name.function_name];
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                t.wall.push_back(run.GetAdjustedRealTime() / unit);
            else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                t.median =
                    Clocks{run.GetAdjustedRealTime() / unit, run.GetAdjustedCPUTime() / unit};
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        print_(*this);
    }

  private:
    // Google Benchmark's median of the repetitions, and the wall time of each that succeeded.
    struct Times {
        std::optional<Clocks> median;
        std::vector<double> wall;
    };

    static double Fastest(const std::vector<double>& v) {
        return *std::min_element(v.begin(), v.end());
    }

    Print print_;
    std::map<std::string, Times> times_;
};

// Two iterations a repetition, the median of five shown: a run takes seconds, and one run alone
// says little on a shared machine.
inline void MedianOfFive(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(5)->ReportAggregatesOnly(true);
}

enum class Order {
    AsRegistered,
    // Repetitions in random order: other work on the machine then slows every benchmark alike.
    Interleaved,
};

// Google Benchmark's main with a RatioReporter: the command line picks the benchmarks, and an
// argument it does not know fails the run (1).
inline int RunWithRatios(int argc, char** argv, Order order, RatioReporter::Print print) {
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    if (order == Order::Interleaved && !args.empty())
        args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    RatioReporter reporter(std::move(print));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace kiosk::bench
