#pragma once

// kiosk-report once its arguments are parsed: the help, the version, or one kiosk's report,
// or a chain's, each kiosk in its own worker process.

#include "report/options.h"

namespace kiosk::report {

// Runs what the options ask and returns the exit code; messages go to standard error. A
// connection string "-" is read from standard input first.
int RunReport(Options options);

}  // namespace kiosk::report
