#include "report/run_report.h"

#include <unistd.h>

#include <QGuiApplication>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chain/job_limits.h"
#include "chain/shard.h"
#include "chain/worker_processes.h"
#include "data/sales_log.h"
#include "demand/log_orders.h"
#include "demand/recency.h"
#include "odbc/connection_string.h"
#include "odbc/time_outs.h"
#include "charts/chart_parts.h"
#include "output/checked_output.h"
#include "report/decisions.h"
#include "output/escape.h"
#include "output/kiosk_document.h"
#include "report/kiosk_record.h"
#include "report/kiosk_run.h"
#include "report/kiosks.h"
#include "report/output.h"
#include "report/report_charts.h"
#include "report/sales_output.h"
#include "report/translate.h"
#include "report/warning_output.h"

namespace kiosk::report {

namespace {

using namespace kiosk::output;
using kiosk::charts::MakeChartFolder;
using kiosk::charts::PaperChartFile;

// Tables this large take long enough that a terminal user wants to see progress.
constexpr std::int32_t kProgressRows = 2000;

// What a run computes beside the kiosk's connection: the decisions or the orders from the log.
struct RunRequest {
    DecisionRequest decisions;
    SalesRequest sales;
    std::string salesTable;
};

// The chart is drawn by `draw` once a GUI application exists.
template <typename Draw>
void DrawChartFile(const Draw& draw) {
    // The chart is a file: no display is needed to draw it.
    int argc = 3;
    char arg0[] = "kiosk-report", arg1[] = "-platform", arg2[] = "offscreen";
    char* argv[] = {arg0, arg1, arg2, nullptr};
    // Qt's own chatter (e.g. about XDG_RUNTIME_DIR) is not part of the report.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::cerr << text.toStdString() << '\n';
    });
    QGuiApplication app(argc, argv);
    draw();
}

// The charts asked for: one file of all newspapers drawn by `draw`, and one file per newspaper
// in a folder drawn by `drawEach`.
template <typename Paper>
using DrawFn = void (*)(const std::string&, const std::vector<Paper>&);
template <typename Paper>
void DrawCharts(const Options& options, const std::vector<Paper>& papers, DrawFn<Paper> draw,
                DrawFn<Paper> drawEach) {
    if (options.chartFile.empty() && options.chartDir.empty())
        return;
    DrawChartFile([&] {
        if (!options.chartFile.empty())
            draw(options.chartFile, papers);
        if (options.chartDir.empty())
            return;
        MakeChartFolder(options.chartDir);
        for (std::size_t i = 0; i < papers.size(); ++i)
            drawEach(PaperChartFile(options.chartDir, i + 1, papers[i].paper.name.value_or("")),
                     {papers[i]});
    });
}

// One kiosk's result, whichever was asked for; a chain computes these at once.
KioskOutcome ComputeOne(const Kiosk& kiosk, const Options& options, const TimeOuts& timeOuts,
                        const RunRequest& request) {
    if (options.sales)
        return options.check
                   ? CheckSalesKiosk(kiosk, request.salesTable, timeOuts)
                   : ComputeSalesKiosk(kiosk, request.sales, request.salesTable, timeOuts);
    return options.check ? CheckKiosk(kiosk, timeOuts)
                         : ComputeKiosk(kiosk, request.decisions, timeOuts);
}

// Ends the output. A reader that has gone (`| head`) took what it wanted: the run's exit code
// stays that of what was computed, and nothing is said.
void FinishOutput(CheckedOutput& out) {
    try {
        out.Finish();
    } catch (const ReaderGone&) {
    }
}

// One kiosk, as the report always ran: on this thread, with a newspaper's progress on a
// terminal when its table is large, and the chart.
int RunOne(const Kiosk& kiosk, const Options& options, const TimeOuts& timeOuts,
           RunRequest request) {
    CheckedOutput out(STDOUT_FILENO, "standard output");
    if (options.check || options.sales) {
        const KioskOutcome outcome = ComputeOne(kiosk, options, timeOuts, request);
        if (options.check) {
            WriteCheckOf(out.Stream(), outcome);
            FinishOutput(out);
            WriteErrors(std::cerr, outcome, kiosk.label);
            return outcome.exitCode;
        }
        if (outcome.sales)
            WriteWarnings(std::cerr, *outcome.sales, kiosk.label);
        ResultWriter writer(out.Stream(), options, kiosk.label.has_value());
        writer.WriteOutcome(kiosk.label, outcome);
        WriteErrors(std::cerr, outcome, kiosk.label);
        writer.Finish();
        FinishOutput(out);
        if (outcome.sales)
            DrawCharts(options, outcome.sales->papers,
                       options.byWeekday ? DrawWeekdayChart : DrawSalesChart, DrawSalesChart);
        return outcome.exitCode;
    }
    const bool terminal = isatty(STDERR_FILENO) == 1;
    bool progressShown = false;
    request.decisions.progress = [&](std::int32_t recNo, std::int32_t count,
                                     const std::string& name, std::int32_t demandRows) {
        if (!terminal || demandRows < kProgressRows)
            return;
        std::cerr << "\r\033[K[" << recNo << '/' << count << "] " << VisibleText(name) << "..."
                  << std::flush;
        progressShown = true;
    };
    const KioskOutcome outcome = ComputeKiosk(kiosk, request.decisions, timeOuts);
    if (progressShown)
        std::cerr << "\r\033[K" << std::flush;
    if (outcome.decisions)
        WriteWarnings(std::cerr, *outcome.decisions, kiosk.label);
    WriteErrors(std::cerr, outcome, kiosk.label);

    DecisionsWriter writer(out.Stream(), options.format, options.details, kiosk.label.has_value());
    if (kiosk.label && outcome.status != KioskStatus::Computed)
        writer.WriteFailure(*kiosk.label, StatusWord(outcome.status), outcome.cause);
    else if (outcome.decisions)
        writer.Write(kiosk.label, outcome.decisions->papers);
    writer.Finish();
    FinishOutput(out);

    if (outcome.decisions)
        DrawCharts(options, outcome.decisions->papers, DrawChart, DrawChart);
    return outcome.exitCode;
}

// Many kiosks, each computed in a worker process of its own (so that their logins share no
// locks) and reported in the order given; the exit code is the worst.
int RunMany(const std::vector<Kiosk>& kiosks, const Options& options, const TimeOuts& timeOuts,
            const RunRequest& request) {
    CheckedOutput out(STDOUT_FILENO, "standard output");
    const ChainFrame frame = FrameOf(options);
    out.Stream() << frame.opening;
    const bool terminal = isatty(STDERR_FILENO) == 1;
    std::size_t done = 0;
    auto showProgress = [&] {
        if (terminal)
            std::cerr << "\r\033[K[" << done << '/' << kiosks.size() << ']' << std::flush;
    };
    auto clearProgress = [&] {
        if (terminal)
            std::cerr << "\r\033[K" << std::flush;
    };
    int code = kAllComputed;
    bool written = false;  // some kiosk wrote to the document
    chain::ProcessWork what;
    what.work = [&](std::size_t i) {
        return Serialise(RecordOf(kiosks[i], ComputeOne(kiosks[i], options, timeOuts, request),
                                  options));
    };
    what.lost = [&](std::size_t i, const std::string& why) {
        KioskOutcome outcome;
        outcome.status = KioskStatus::Failed;
        outcome.exitCode = kSomeFailed;
        outcome.cause = why;
        outcome.errors.push_back({true, why});
        return Serialise(RecordOf(kiosks[i], outcome, options));
    };
    what.deliver = [&](std::size_t, std::string& bytes) {
        const KioskRecord record = Deserialise(bytes);
        clearProgress();
        const std::string& text = written ? record.later : record.first;
        out.Stream() << text;
        written = written || !text.empty();
        std::cerr << record.errors;
        code = std::max(code, record.exitCode);
        // Each kiosk goes out as soon as it is done, so that a reader that has gone (a
        // closed pipe, as after `| head -1`) or a full disk is noticed at once: no kiosk
        // still to come could be shown, and those under way are not waited for.
        out.Stream().flush();
        if (out.Failed()) {
            clearProgress();
            try {
                out.Finish();
            } catch (const ReaderGone&) {
                // The kiosks written so far were all the reader wanted.
                std::_Exit(code);
            } catch (const std::exception& e) {
                std::cerr << "kiosk-report: " << VisibleText(e.what()) << std::endl;
            }
            std::_Exit(kSomeFailed);
        }
        showProgress();
    };
    what.progress = [&](std::size_t finished) {
        done = finished;
        showProgress();
    };
    const unsigned jobs = chain::JobsWithin(options.jobs, kiosks.size(), chain::CurrentHeadroom(),
                                            chain::ProcessJobCost());
    chain::BoundMallocArenas(1);
    chain::RunInProcesses(kiosks.size(), jobs, what);
    clearProgress();
    out.Stream() << (written ? frame.closing : frame.closingEmpty);
    FinishOutput(out);
    return code;
}

int Run(const Options& options) {
    std::vector<Kiosk> kiosks;
    try {
        kiosks = ResolveKiosks(options.sources);
    } catch (const KioskListError& e) {
        std::cerr << "kiosk-report: " << VisibleText(e.what()) << '\n';
        return kUsageError;
    }
    if (options.shard)
        kiosks = chain::TakeShard(std::move(kiosks), *options.shard);
    if (kiosks.size() > 1 && (!options.chartFile.empty() || !options.chartDir.empty())) {
        std::cerr << "kiosk-report: --chart draws one kiosk; it cannot be used with "
                  << kiosks.size() << " kiosks\n";
        return kUsageError;
    }
    if (options.sales && options.format == Format::Csv && options.details && options.byWeekday) {
        std::cerr << "kiosk-report: in CSV, --details and --by-weekday each make their own "
                     "records; give one of them\n";
        return kUsageError;
    }
    RunRequest request;
    request.decisions.paperId = options.paperId;
    const bool chart = !options.chartFile.empty() || !options.chartDir.empty();
    request.decisions.withCandidates = options.details || chart;
    request.decisions.prices = {options.salePrice, options.purchasePrice, options.returnPrice};
    request.sales = {options.paperId, options.recency, options.byWeekday,
                     options.details || chart, request.decisions.prices, options.date};
    request.salesTable =
        options.salesTable.empty() ? std::string(kSalesLogTable) : options.salesTable;
    // Every kiosk's connection waits the same.
    TimeOuts timeOuts;
    if (options.timeoutSeconds)
        timeOuts = {*options.timeoutSeconds, *options.timeoutSeconds};
    if (kiosks.size() == 1)
        return RunOne(kiosks.front(), options, timeOuts, request);
    return RunMany(kiosks, options, timeOuts, request);
}

}  // namespace

int RunReport(Options options) {
    for (KioskSource& source : options.sources) {
        if (source.kind != KioskSource::Kind::ConnectionString || source.value != "-")
            continue;
        std::getline(std::cin, source.value);
        if (!source.value.empty() && source.value.back() == '\r')
            source.value.pop_back();
    }
    try {
        if (options.help) {
            CheckedOutput out(STDOUT_FILENO, "standard output");
            out.Stream() << Tr("Usage", kUsage)
                                .arg(demand::kWeekdayDays)
                                .arg(demand::kPublicationWeeks)
                                .arg(demand::kShortestHalfLife)
                                .arg(demand::kLongestHalfLife)
                                .toStdString();
            out.Finish();
            return kAllComputed;
        }
        if (options.version) {
            CheckedOutput out(STDOUT_FILENO, "standard output");
            out.Stream() << kVersion;
            out.Finish();
            return kAllComputed;
        }
        return Run(options);
    } catch (const ReaderGone&) {
        // A reader that stops early (`| head`) has what it asked for: no alarm.
        return kAllComputed;
    } catch (const std::exception& e) {
        std::cerr << "kiosk-report: " << VisibleText(MaskSecrets(e.what())) << '\n';
        return kSomeFailed;
    }
}

}  // namespace kiosk::report
