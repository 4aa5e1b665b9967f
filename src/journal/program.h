#pragma once

// What each way of starting kiosk-journal does, once the application object exists.

#include <QString>

#include "journal/command_line.h"

namespace kiosk::journal {

// Chooses the interface's language: the texts as written (Russian) under a Russian or the C
// locale, English under any other. Call once the application object exists.
void LoadTranslations();

// The names settings and the desktop go by; before any setting is read.
void SetApplicationNames();

// The help, in the interface's language.
QString UsageText();

// --import FILE [--replace]: exit kDone after printing how many rows were written, kProblems
// (nothing written) after printing each problem with its line, kNoDatabase when not connected.
int RunImport(const CommandLine& line);

// --newspapers FILE [--replace]: adds the file's newspapers (updates those tab2 holds, with
// --replace) in one transaction; kProblems, nothing written, with the problems by line.
int RunNewspapers(const CommandLine& line);

// --issue-dates FILE: a distributor's issue dates in one transaction; kProblems, nothing
// written, with the file's problems by line.
int RunIssueDates(const CommandLine& line);

// --days-off DATES: the kiosk's days off, in place of those kept; kUsage for a date that is not
// one, nothing written.
int RunDaysOff(const CommandLine& line);

// --kiosk-code CODE: the kiosk's code on the distributor's forms, saved for its sheets ("-"
// clears it).
int RunKioskCode(const CommandLine& line);
// --opening-hours HH:MM-HH:MM [--profile SHAPE]: the kiosk's hours and demand over them, saved
// for its estimate.
int RunOpeningHours(const CommandLine& line);

// --new-database FILE.db: makes the database and writes Put.txt (the current folder's or --put)
// unless there is one; kUsage, nothing changed, when FILE exists.
int RunNewDatabase(const CommandLine& line);

// --order-sheet FILE.pdf [--date YYYY-MM-DD]: the sheet for the date (tomorrow by default).
int RunOrderSheet(const CommandLine& line);

// --backup FILE: a consistent copy of the SQLite database; kUsage for another engine, whose own
// dump tool makes it.
int RunBackup(const CommandLine& line);

// --export FILE.csv [--from DAY] [--to DAY]: the log, one row per day and newspaper, with a
// header row, in the interface's CSV style.
int RunExport(const CommandLine& line);

// The window; needs a QApplication.
int RunWindow(const CommandLine& line);

}  // namespace kiosk::journal
