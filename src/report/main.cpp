// kiosk-report: the purchase decision for every newspaper, from the command line.

#include <clocale>
#include <csignal>
#include <cstring>
#include <iostream>
#include <string_view>
#include <utility>

#include "files/save_file.h"
#include "report/kiosk_run.h"
#include "report/options.h"
#include "report/run_report.h"
#include "report/translate.h"
#include "text/visible_text.h"

namespace {

// A connection string may hold a password: take it out of the process's visible command line
// (ps, /proc) now that it has been copied.
void BlankConnectionStrings(int argc, char** argv) {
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
}

}  // namespace

int main(int argc, char** argv) {
    using namespace kiosk::report;
    // Put.txt is read in the locale's 8-bit code set.
    std::setlocale(LC_ALL, "");
    kiosk::files::IgnoreFileSizeSignal();
    // A reader that has gone is a failed write like any other, whatever the drivers set up.
    std::signal(SIGPIPE, SIG_IGN);
    LoadTranslations();
    Options options;
    try {
        options = ParseOptions(argc, argv);
    } catch (const UsageError& e) {
        std::cerr << "kiosk-report: " << kiosk::text::VisibleText(e.Text().toStdString()) << '\n'
                  << Tr("Usage errors", "Try 'kiosk-report --help'.").toStdString() << '\n';
        return kUsageError;
    }
    BlankConnectionStrings(argc, argv);
    return RunReport(std::move(options));
}
