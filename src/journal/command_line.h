#pragma once

// kiosk-journal's command line, parsed before any application object exists, since the
// headless commands need no display.

#include <optional>
#include <string>
#include <vector>

#include "command_line/command_line.h"
#include "chain/shard.h"
#include "demand/day_profile.h"
#include "demand/recency.h"
#include "errors/exit_codes.h"
#include "import/csv_import.h"

namespace kiosk::journal {

inline constexpr ExitCode kDone = kExitDone, kProblems = kExitProblems, kUsage = kExitUsage,
                          kNoDatabase = kExitNoDatabase;

struct CommandLine {
    std::optional<std::string> put;          // --put FILE; Put.txt in the current folder otherwise
    std::optional<std::string> importFile;   // --import FILE
    std::optional<import::SalesColumns> columns;  // --columns date=N,..., with --import
    std::optional<std::string> newspapers;   // --newspapers FILE
    std::optional<std::string> issueDates;   // --issue-dates FILE: a distributor's calendar
    std::optional<std::string> daysOff;      // --days-off DATES, separated by commas
    std::optional<std::string> kioskCode;    // --kiosk-code CODE: saved for the sheets
    // --opening-hours HH:MM-HH:MM [--profile early|even|late]: saved for the estimate.
    std::optional<demand::OpeningHours> openingHours;
    demand::DayShape profile = demand::DayShape::Early;
    bool replace = false;                    // --replace, with --import or --newspapers
    std::optional<std::string> newDatabase;  // --new-database FILE.db
    std::optional<std::string> orderSheet;   // --order-sheet FILE.pdf, or FILE.csv for its CSV
    std::optional<std::string> date;         // --date YYYY-MM-DD, with --order-sheet
    std::optional<std::string> kioskName;    // --kiosk-name NAME, with --order-sheet
    bool ownerCopy = false;                  // --owner-copy: profit and notes, with --order-sheet
    // --half-life WEEKS|none, with --order-sheet; empty: chosen from the log.
    std::optional<demand::Recency> recency;
    std::optional<std::string> kiosks;       // --kiosks LIST: one sheet of several kiosks
    std::optional<std::string> backup;       // --backup FILE: a copy of the SQLite database
    std::optional<std::string> exportFile;   // --export FILE.csv: the log as CSV
    std::optional<std::string> from, to;     // --from DAY, --to DAY, with --export (ISO once read)
    std::optional<unsigned> jobs;            // --jobs N, with --kiosks: kiosks read at once
    std::optional<chain::Shard> shard;       // --shard K/N, with --kiosks: only that share
    std::optional<int> timeoutSeconds;       // --timeout S: connecting and each statement
    bool help = false, version = false;

    // The order sheet as CSV rather than PDF: a name ending in .csv, in any letter case.
    bool OrderSheetAsCsv() const;

    bool Headless() const {
        return importFile || newspapers || issueDates || daysOff || kioskCode || openingHours ||
               newDatabase ||
               orderSheet || backup || exportFile || help || version;
    }
};

using command_line::UsageError;

// The arguments after the program's name; throws UsageError, whose Text() is in the
// interface's language once the translations are loaded.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// What standard error shows of a refusal: its text, control characters escaped, and where the
// help is, a line each in the interface's language.
QString RefusalText(const UsageError& error);

}  // namespace kiosk::journal
