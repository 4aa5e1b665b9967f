#pragma once

// kiosk-journal's command line. No Qt: parsed before any application object exists, since the
// headless commands need no display.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "errors/exit_codes.h"
#include "import/csv_import.h"

namespace kiosk::journal {

inline constexpr ExitCode kDone = kExitDone, kProblems = kExitProblems, kUsage = kExitUsage,
                          kNoDatabase = kExitNoDatabase;

struct CommandLine {
    std::optional<std::string> put;         // --put FILE; Put.txt in the current folder otherwise
    std::optional<std::string> importFile;  // --import FILE
    std::optional<SalesColumns> columns;    // --columns date=N,..., with --import
    std::optional<std::string> newspapers;  // --newspapers FILE
    bool replace = false;                   // --replace, with --import or --newspapers
    std::optional<std::string> newDatabase;  // --new-database FILE.db
    std::optional<std::string> orderSheet;  // --order-sheet FILE.pdf
    std::optional<std::string> date;        // --date YYYY-MM-DD, with --order-sheet
    std::optional<std::string> kioskName;   // --kiosk-name NAME, with --order-sheet
    bool ownerCopy = false;                 // --owner-copy: profit and notes, with --order-sheet
    std::optional<std::string> kiosks;      // --kiosks LIST: one sheet of several kiosks
    bool help = false, version = false;

    bool Headless() const {
        return importFile || newspapers || newDatabase || orderSheet || help || version;
    }
};

class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The arguments after the program's name; throws UsageError.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace kiosk::journal
