#pragma once

// kiosk-journal --order-sheet FILE --kiosks LIST: one PDF of many kiosks' sheets. The kiosks
// are read side by side (--jobs, each waiting as --timeout says) and their pages written in
// the list's order as they come, so that memory holds only the kiosks in flight.

#include "journal/command_line.h"

namespace kiosk::journal {

// The exit code is the worst of the kiosks'; a sheet that could not be written whole (the old
// file kept) is kProblems.
int RunKioskSheets(const CommandLine& line);

}  // namespace kiosk::journal
