// kiosk-report --sales --by-weekday on a large daily sales log (200 newspapers x 10,000 days,
// 2,000,000 rows in SQLite) against a bare ODBC block fetch of the same four columns. Each run
// is a fresh process of its own, so that its peak resident memory is its own; fetch and report
// take turns for five rounds, with the cheapest fetch of the same rows (32-bit integers, a
// 16-byte day) beside them. Prints the ratios of the median times and the difference of the
// median peaks: the report should stay within 1.3x the fetch's time and 32 MB of its memory.

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bare_fetch.h"
#include "five_year_log.h"
#include "sales_by_weekday.h"

namespace {

constexpr int kDays = 10000;
constexpr int kRounds = 5;

std::string Connection() {
    return std::string("Driver=SQLite3;Database=") + KIOSK_BENCH_DB;
}

// One run in this process: "seconds cpu-seconds peak-KiB items" on standard output.
int Child(const std::string& mode) {
    const auto start = std::chrono::steady_clock::now();
    const std::size_t got = mode == "fetch"      ? kiosk::bench::BareFetch(Connection())
                            : mode == "cheapest" ? kiosk::bench::BareFetch(Connection(), true)
                                                 : kiosk::bench::SalesByWeekday(Connection());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    // The processor time is the steadier figure on a machine that others share; it includes
    // the start of the process, the same for both.
    std::printf("%.6f %.6f %ld %zu\n", took.count(),
                seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_maxrss, got);
    return 0;
}

struct Run {
    double seconds = 0, cpuSeconds = 0;
    long peakKiB = 0;
};

Run RunChild(const std::string& self, const std::string& mode) {
    const std::string command = "'" + self + "' --child " + mode;
    FILE* pipe = popen(command.c_str(), "r");
    Run run;
    std::size_t got = 0;
    if (pipe == nullptr ||
        std::fscanf(pipe, "%lf %lf %ld %zu", &run.seconds, &run.cpuSeconds, &run.peakKiB, &got) !=
            4 ||
        pclose(pipe) != 0) {
        std::fprintf(stderr, "the %s run failed\n", mode.c_str());
        std::exit(1);
    }
    return run;
}

template <class Member>
double Median(std::vector<Run> runs, Member member) {
    std::sort(runs.begin(), runs.end(),
              [&](const Run& a, const Run& b) { return a.*member < b.*member; });
    return static_cast<double>(runs[runs.size() / 2].*member);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--child")
        return Child(argv[2]);
    if (!std::filesystem::exists(KIOSK_BENCH_DB)) {
        std::printf("making the log (%d rows) ...\n", kDays * kiosk::bench::kLogPapers);
        kiosk::bench::MakeDailyLog(KIOSK_BENCH_DB, kDays);
    }
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<Run> fetch, cheapest, sales;
    for (int round = 0; round < kRounds; ++round) {
        fetch.push_back(RunChild(self, "fetch"));
        cheapest.push_back(RunChild(self, "cheapest"));
        sales.push_back(RunChild(self, "sales"));
        std::printf("round %d: fetch %.3f s, %ld KiB; cheapest fetch %.3f s; --sales "
                    "--by-weekday %.3f s, %ld KiB\n",
                    round + 1, fetch.back().seconds, fetch.back().peakKiB,
                    cheapest.back().seconds, sales.back().seconds, sales.back().peakKiB);
    }
    const double fetchSeconds = Median(fetch, &Run::seconds);
    const double salesSeconds = Median(sales, &Run::seconds);
    const double fetchPeak = Median(fetch, &Run::peakKiB), salesPeak = Median(sales, &Run::peakKiB);
    std::printf(
        "\n--sales --by-weekday / bare ODBC fetch of the log (medians): %.3fx (target "
        "1.3x); processor time %.3fx\n",
        salesSeconds / fetchSeconds,
        Median(sales, &Run::cpuSeconds) / Median(fetch, &Run::cpuSeconds));
    std::printf("against the cheapest fetch (32-bit integers, a 16-byte day): %.3fx\n",
                salesSeconds / Median(cheapest, &Run::seconds));
    std::printf("peak memory above the fetch's (medians): %.1f MB of %.1f MB (target 32 MB)\n",
                (salesPeak - fetchPeak) / 1024, fetchPeak / 1024);
    return 0;
}
