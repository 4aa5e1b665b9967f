/*
 * Gives commands without a window their way to the console, to an input file and to the database.
 * Results go to standard output, refusals and causes to standard error, and failures come back as
 * an exit code or false instead of an ImportFileError.
 */
#include "journal/command_output.h"
#include "journal/translate.h"

#include <iostream>

#include "journal/cause_text.h"
#include "journal/connect.h"
#include "odbc/connection.h"
#include "journal/import_dialog.h"
#include "journal/import_file.h"
#include "journal/prompts.h"
#include "text/visible_text.h"

namespace kiosk::journal {

void PrintOut(const QString& text) {
    std::cout << text.toStdString() << '\n';
}

void PrintError(const QString& text) {
    // Split before escaping, so that line breaks remain breaks and each line carries the program's
    // name. An empty text still prints one prefix.
    for (const QString& line : text.split(u'\n'))
        std::cerr << "kiosk-journal: " << text::VisibleText(line.toStdString()) << '\n';
}

QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

int ReadInput(const std::string& path, std::string& bytes) {
    try {
        // When reading throws, the assignment does not happen and the caller's bytes stay as they
        // were.
        bytes = ReadImportFile(QString::fromStdString(path));
        return kDone;
    } catch (const ImportFileError& error) {
        PrintError(QString::fromUtf8(error.what()));
        return error.kind() == ImportFileError::Kind::NotAFile ? kUsage : kProblems;
    }
}

void PrintProblems(const std::string& path, const std::vector<import::ImportProblem>& problems) {
    const QString file = QuotedValue(path);
    for (const import::ImportProblem& problem : problems)
        std::cerr << (file + QStringLiteral(": ") + ProblemText(problem)).toStdString() << '\n';
    std::cerr << Tr("Command", "ничего не записано").toStdString() << '\n';
}

bool ConnectHeadless(Connection& connection, const CommandLine& line) {
    // Set before ConnectJournal, so that the limit already covers connecting; the one number
    // serves as both time-outs.
    if (line.timeoutSeconds)
        connection.SetTimeOuts({*line.timeoutSeconds, *line.timeoutSeconds});
    return ConnectJournal(
        connection, line.put,
        [](const std::string& text) { PrintError(QString::fromStdString(text)); },
        [](const StartUpCause& cause) { PrintError(CauseText(cause.text)); });
}

}  // namespace kiosk::journal
