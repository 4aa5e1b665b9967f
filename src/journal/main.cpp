#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <iostream>
#include <memory>

#include "files/save_file.h"
#include "journal/command_line.h"
#include "journal/program.h"

namespace {

// A headless command's output is its own: Qt's notes (such as on the platform's run-time
// folder) would only clutter it; its critical messages still go to standard error.
void QuietHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "kiosk-journal: %s\n", message.toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char* argv[]) {
    using namespace kiosk::journal;
    kiosk::files::IgnoreFileSizeSignal();
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    CommandLine line;
    try {
        line = ParseCommandLine(arguments);
    } catch (const UsageError& error) {
        // The texts are translated through the application's translators.
        int qtArgc = argc > 0 ? 1 : 0;
        QCoreApplication app(qtArgc, argv);
        LoadTranslations();
        std::cerr << RefusalText(error).toStdString();
        return kUsage;
    }
    // Qt's own options are not taken: the arguments are the program's.
    int qtArgc = argc > 0 ? 1 : 0;
    if (line.Headless()) {
        // The order sheet lays out text, which needs a platform, but never a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(QuietHandler);
        QGuiApplication app(qtArgc, argv);
        SetApplicationNames();
        LoadTranslations();
        if (line.version) {
            std::cout << "kiosk-journal " KIOSK_VERSION "\n";
            return kDone;
        }
        if (line.help) {
            std::cout << UsageText().toStdString();
            return kDone;
        }
        if (line.importFile)
            return RunImport(line);
        if (line.newspapers)
            return RunNewspapers(line);
        if (line.issueDates)
            return RunIssueDates(line);
        if (line.daysOff)
            return RunDaysOff(line);
        if (line.kioskCode)
            return RunKioskCode(line);
        if (line.openingHours)
            return RunOpeningHours(line);
        if (line.newDatabase)
            return RunNewDatabase(line);
        if (line.backup)
            return RunBackup(line);
        if (line.exportFile)
            return RunExport(line);
        return RunOrderSheet(line);
    }
    QApplication app(qtArgc, argv);
    SetApplicationNames();
    LoadTranslations();
    return RunWindow(line);
}
