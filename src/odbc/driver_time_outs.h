#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "odbc/time_outs.h"

namespace kiosk {

// The driver a connection string names, by its Driver or its data source's, with the library
// the ODBC configuration gives for it ("libsqlite3odbc.so", or the Driver's own path); both
// empty when neither is known.
struct DriverEntry {
    std::string name, library;
};
DriverEntry FindDriver(std::string_view odbcString);

// Adds the keywords of a driver that ignores ODBC's time-out attributes (SQLite's busy
// time-out, MariaDB's connect and read time-outs) to an ODBC connection string, each only when
// neither the string nor the data source it names sets that keyword already. The driver is
// found from the string's Driver or DSN and the ODBC configuration. Returns the statements to
// run once connected (SQLite's wait for a lock), none when the string or data source set their
// own.
std::vector<std::string> AddDriverTimeOuts(std::string& odbcString, const TimeOuts& timeOuts);

// PostgreSQL's driver keeps a whole result in memory unless it fetches through a cursor:
// adds UseDeclareFetch=1 and Fetch=kBlockFetchRows to a connection string for it, unless the
// string or its data source sets UseDeclareFetch, so that a log of any size is read in blocks.
inline constexpr int kBlockFetchRows = 4096;
void AddBlockFetch(std::string& odbcString);

// SQLite's driver syncs its file less than a commit needs to survive a power cut
// (synchronous NORMAL): adds SyncPragma=FULL to a connection string for it, unless the string
// or its data source sets SyncPragma, so that a day reported saved is on disk.
void AddDurableWrites(std::string& odbcString);

}  // namespace kiosk
