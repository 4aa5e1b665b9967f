#pragma once

#include <ostream>
#include <vector>

#include "report/kiosk_run.h"

namespace kiosk::report {

// Per data set its row count and, one a line, each field with its class and the type of the
// column it was matched to; a data set that failed shows the error, those after it that they
// were not opened. In the user's language.
void WriteCheck(std::ostream& out, const std::vector<DataSetCheck>& dataSets);

// The sales log: its rows, how many were left out, its first and last usable day, and per
// newspaper of tab2 its usable days and sell-out days. In the user's language.
void WriteLogCheck(std::ostream& out, const LogCheck& log);

}  // namespace kiosk::report
