// kiosk-report: the purchase decision for every newspaper, from the command line.

#include <unistd.h>

#include <QGuiApplication>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "data/connect_database.h"
#include "data/main_window_data.h"
#include "report/chart.h"
#include "report/checked_output.h"
#include "report/decisions.h"
#include "report/options.h"
#include "report/output.h"
#include "report/translate.h"

namespace {

using namespace kiosk;
using namespace kiosk::report;

enum ExitCode { kAllComputed = 0, kSomeFailed = 1, kUsageError = 2, kDatabaseNotFoundExit = 3 };

// Tables this large take long enough that a terminal user wants to see progress.
constexpr std::int32_t kProgressRows = 2000;

bool Connect(MainWindowData& data, const Options& options) {
    const ShowMessageFn toStderr = [](const std::string& text) { std::cerr << text << '\n'; };
    switch (options.source) {
        case Options::Source::PutFile:
            return ConnectDatabaseFromFile(data, toStderr, options.putFile);
        case Options::Source::ConnectionString:
            return ConnectDatabaseWith(data, toStderr, options.connectionString);
        case Options::Source::PutTxt:
            break;
    }
    return ConnectDatabase(data, toStderr);
}

int Run(const Options& options) {
    const auto data = std::make_unique<MainWindowData>();
    CheckedOutput out(STDOUT_FILENO, "standard output");
    bool connected = false;
    try {
        connected = Connect(*data, options);
    } catch (...) {
        // A data set failed to open: a script reading JSON still gets a valid document.
        if (options.format == Format::Json) {
            WriteDecisions(out.Stream(), {}, options.format, options.details);
            out.Finish();
        }
        throw;
    }
    if (!connected)
        return kDatabaseNotFoundExit;

    const bool terminal = isatty(STDERR_FILENO) == 1;
    bool progressShown = false;
    DecisionRequest request;
    request.paperId = options.paperId;
    request.withCandidates = options.details || !options.chartFile.empty();
    request.prices = {options.salePrice, options.purchasePrice, options.returnPrice};
    request.progress = [&](std::int32_t recNo, std::int32_t count, const std::string& name,
                           std::int32_t demandRows) {
        if (!terminal || demandRows < kProgressRows)
            return;
        std::cerr << "\r\033[K[" << recNo << '/' << count << "] " << VisibleText(name) << "..."
                  << std::flush;
        progressShown = true;
    };
    const Decisions computed = ComputeDecisions(*data, request);
    const std::vector<Decision>& decisions = computed.papers;
    if (progressShown)
        std::cerr << "\r\033[K" << std::flush;
    WriteWarnings(std::cerr, computed);

    int code = kAllComputed;
    if (options.paperId && decisions.empty()) {
        std::cerr << "kiosk-report: no newspaper with Id " << *options.paperId << '\n';
        code = kSomeFailed;
    }
    for (const Decision& d : decisions) {
        if (!d.error)
            continue;
        std::cerr << VisibleText(Label(d.paper)) << ": " << VisibleText(*d.error) << '\n';
        code = kSomeFailed;
    }

    WriteDecisions(out.Stream(), decisions, options.format, options.details);
    out.Finish();

    if (!options.chartFile.empty()) {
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
        DrawChart(options.chartFile, decisions);
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    // Put.txt is read in the locale's 8-bit code set.
    std::setlocale(LC_ALL, "");
    LoadTranslations();
    Options options;
    try {
        options = ParseOptions(argc, argv);
    } catch (const UsageError& e) {
        std::cerr << "kiosk-report: " << e.what() << "\nTry 'kiosk-report --help'.\n";
        return kUsageError;
    }
    // A connection string may hold a password: take it out of the process's visible
    // command line (ps, /proc) now that it has been copied.
    constexpr std::string_view kConnectWithValue = "--connect=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--connect" && i + 1 < argc) {
            std::memset(argv[i + 1], 'x', std::strlen(argv[i + 1]));
            ++i;
        } else if (arg.starts_with(kConnectWithValue)) {
            std::memset(argv[i] + kConnectWithValue.size(), 'x',
                        arg.size() - kConnectWithValue.size());
        }
    }
    if (options.source == Options::Source::ConnectionString && options.connectionString == "-") {
        std::getline(std::cin, options.connectionString);
        if (!options.connectionString.empty() && options.connectionString.back() == '\r')
            options.connectionString.pop_back();
    }
    try {
        if (options.help) {
            CheckedOutput out(STDOUT_FILENO, "standard output");
            out.Stream() << Tr("Usage", kUsage).toStdString();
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
    } catch (const std::exception& e) {
        std::cerr << "kiosk-report: " << VisibleText(e.what()) << '\n';
        return kSomeFailed;
    }
}
