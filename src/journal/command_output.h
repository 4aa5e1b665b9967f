#pragma once

// What the headless commands share: their output and errors, reading the file a command names,
// a file's problems by line, and connecting without a window.

#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "journal/command_line.h"
#include "import/csv_import.h"
#include "values/journal_types.h"

namespace kiosk {
class Connection;
}

namespace kiosk::journal {

void PrintOut(const QString& text);
// Every message goes through here: a name or a path from outside may hold control bytes, which
// are shown as escapes, line by line.
void PrintError(const QString& text);
QString FromView(std::string_view text);

// The whole file a command names; otherwise the exit code after saying why not: a path that is
// not a regular file is a wrong argument, a file too big or unreadable a failure.
int ReadInput(const std::string& path, std::string& bytes);

// Each problem of the file with its line, then that nothing was written.
void PrintProblems(const std::string& path, const std::vector<import::ImportProblem>& problems);

// Connects for a headless command: the message and its cause go to standard error.
bool ConnectHeadless(Connection& connection, const CommandLine& line);

}  // namespace kiosk::journal
