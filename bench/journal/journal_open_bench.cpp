// Opening kiosk-journal on a five-year log of 200 newspapers (365,200 rows, SQLite) until
// tomorrow's orders are shown (connect, the offer's check for the log, tab2, today's entry,
// the order sheet read, decided and laid out in the window), in process on the offscreen
// platform, against kiosk-report --sales --by-weekday on the same database in process. Prints
// the ratio.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTextBrowser>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "data/main_window_data.h"
#include "five_year_log.h"
#include "journal/journal_window.h"
#include "report/kiosk_run.h"
#include "report/sales_output.h"

namespace {

const std::string kDatabase = KIOSK_BENCH_DB;
const std::string kConnectionString = "Driver=SQLite3;Database=" + kDatabase;

void EnsureDatabase() {
    static const bool made = (kiosk::bench::MakeFiveYearLog(kDatabase), true);
    (void)made;
}

void Report(benchmark::State& state) {
    EnsureDatabase();
    using namespace kiosk::report;
    const Kiosk kiosk{std::nullopt, Kiosk::Source::ConnectionString, kConnectionString};
    SalesRequest request;
    request.byWeekday = true;
    for (auto _ : state) {
        const KioskOutcome outcome = ComputeSalesKiosk(kiosk, request, "Prodazhi", {});
        if (!outcome.sales || outcome.sales->papers.size() != kiosk::bench::kLogPapers)
            std::abort();
        std::ostringstream out;
        SalesWriter writer(out, Format::Text, false, true, false);
        writer.Write(std::nullopt, outcome.sales->papers);
        writer.Finish();
        benchmark::DoNotOptimize(out.str().size());
    }
}

void Journal(benchmark::State& state) {
    EnsureDatabase();
    for (auto _ : state) {
        auto data = std::make_unique<kiosk::MainWindowData>();
        data->ADOConnection1.SetConnectionString(kConnectionString);
        data->ADOConnection1.SetConnected(true);
        kiosk::journal::JournalWindow window(*data);
        window.show();
        if (!window.Start() || window.Order().lines.size() != kiosk::bench::kLogPapers)
            std::abort();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.findChild<QTextBrowser*>()->document()->blockCount());
    }
}

// Seconds a run, on a machine others share: medians of a few repetitions.
BENCHMARK(Report)
    ->Name("Journal/kiosk_report_sales_by_weekday")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(Journal)
    ->Name("Journal/open_with_tomorrows_orders")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.aggregate_name == "median") {
                const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
                seconds_[run.run_name.function_name] = run.GetAdjustedRealTime() / unit;
                cpuSeconds_[run.run_name.function_name] = run.GetAdjustedCPUTime() / unit;
            }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto base = seconds_.find("Journal/kiosk_report_sales_by_weekday");
        const auto run = seconds_.find("Journal/open_with_tomorrows_orders");
        if (base == seconds_.end() || run == seconds_.end())
            return;
        // The processor time too: on a machine others share, wall time alone is noisy.
        std::printf(
            "\njournal opened with tomorrow's orders / kiosk-report --sales "
            "--by-weekday (medians): %.3fx wall, %.3fx processor (target at most 1.3x)\n",
            run->second / base->second, cpuSeconds_[run->first] / cpuSeconds_[base->first]);
    }

  private:
    std::map<std::string, double> seconds_, cpuSeconds_;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform's notes on every window would bury the table.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
