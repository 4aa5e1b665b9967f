#pragma once

// How kiosk-report and kiosk-journal end: the codes both programs give and their help names.

namespace kiosk {

enum ExitCode {
    kExitDone = 0,        // everything asked for was done
    kExitProblems = 1,    // something failed: a newspaper, a data set, a file's rows, a write
    kExitUsage = 2,       // the options were wrong; nothing was done
    kExitNoDatabase = 3,  // the database was not found
};

}  // namespace kiosk
