#pragma once

// kiosk-journal --order-sheet FILE --kiosks LIST: one PDF of many kiosks' sheets. The kiosks
// are read side by side (--jobs, each waiting as --timeout says) and their pages written in
// the list's order as they come, so that memory holds only the kiosks in flight.

#include <QStringList>

#include "journal/command_line.h"
#include "journal/order_sheet.h"

namespace kiosk::journal {

// A line for each newspaper whose Id tab2 has twice: it is on the sheet without an order, an
// error of that newspaper, while the others' orders stand.
QStringList DuplicateIdLines(const OrderSheet& sheet);

// The exit code is the worst of the kiosks'; a sheet that could not be written whole (the old
// file kept) is kProblems.
int RunKioskSheets(const CommandLine& line);

}  // namespace kiosk::journal
