// Opening kiosk-journal on a five-year log of 200 newspapers (365,200 rows, SQLite, keyed by day
// and newspaper as the journal makes it) until tomorrow's orders are shown (connect, the offer's
// check for the log, tab2, today's entry, the order sheet read, decided and laid out in the
// window), in process on the offscreen platform, against kiosk-report --sales --by-weekday on
// the same database in process. Prints the ratio.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QObject>
#include <QTextBrowser>
#include <QTimer>
#include <cstdlib>
#include <memory>
#include <string>

#include "five_year_log.h"
#include "journal/background.h"
#include "journal/journal_window.h"
#include "journal/order_sheet.h"
#include "journal/order_tab.h"
#include "odbc/connection.h"
#include "ratios.h"
#include "sales_by_weekday.h"

namespace {

// The log made on the first call, as kiosk-journal keeps it: its day's reads find their rows by
// the key.
const std::string& JournalLogConnection() {
    static const std::string connection = [] {
        kiosk::bench::MakeDailyLog(KIOSK_BENCH_DB, kiosk::bench::kLogDays, true);
        return std::string("Driver=SQLite3;Database=") + KIOSK_BENCH_DB;
    }();
    return connection;
}

void Report(benchmark::State& state) {
    const std::string& connectionString = JournalLogConnection();
    for (auto _ : state)
        benchmark::DoNotOptimize(kiosk::bench::SalesByWeekday(connectionString));
}

// The window reads in the background: its events run until no job is left. A timer looks
// each millisecond, so that the wait costs next to no processor time.
void WaitUntilSettled(kiosk::journal::JournalWindow& window) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!window.Work().Waiting() && !window.Work().Running())
            loop.quit();
    });
    poll.start(1);
    loop.exec();
}

void Journal(benchmark::State& state) {
    const std::string& connectionString = JournalLogConnection();
    for (auto _ : state) {
        auto connection = std::make_unique<kiosk::Connection>("ADOConnection1");
        connection->SetConnectionString(connectionString);
        connection->SetConnected(true);
        kiosk::journal::JournalWindow window(*connection);
        window.show();
        window.Start();
        WaitUntilSettled(window);
        if (window.OrderPage().Order().lines.size() != kiosk::bench::kLogPapers)
            std::abort();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.findChild<QTextBrowser*>()->document()->blockCount());
    }
}

// The window's reads run on threads of its own: the processor time is the whole process's.
BENCHMARK(Report)
    ->Name("Journal/kiosk_report_sales_by_weekday")
    ->Apply(kiosk::bench::MedianOfFive)
    ->MeasureProcessCPUTime();
BENCHMARK(Journal)
    ->Name("Journal/open_with_tomorrows_orders")
    ->Apply(kiosk::bench::MedianOfFive)
    ->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform's notes on every window would bury the table.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    using kiosk::bench::RatioReporter;
    return kiosk::bench::RunWithRatios(
        argc, argv, kiosk::bench::Order::AsRegistered, [](const RatioReporter& reporter) {
            const auto ratio = reporter.MedianRatio("Journal/open_with_tomorrows_orders",
                                                    "Journal/kiosk_report_sales_by_weekday");
            if (!ratio)
                return;
            // The processor time too: on a machine others share, wall time alone is noisy.
            std::printf(
                "\njournal opened with tomorrow's orders / kiosk-report --sales "
                "--by-weekday (medians): %.3fx wall, %.3fx processor (target at most 1.3x)\n",
                ratio->wall, ratio->processor);
        });
}
