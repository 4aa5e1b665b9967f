#pragma once

// The ADO form of a connection string (what "Put.txt" files written for the OLE DB provider for
// ODBC hold) and its translation into an ODBC one; reading keys of an ODBC string and adding
// to it. No ODBC here.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "odbc/engine.h"
#include "odbc/time_outs.h"

namespace kiosk {

// Whether an OLE DB provider name is the provider for ODBC: "MSDASQL", or "MSDASQL." with a
// version number ("MSDASQL.1"), in any letter case. The one check for the connection's
// Provider setting and for a Provider key inside a connection string.
bool IsOdbcProvider(std::string_view provider);

// Translates the ADO form into an ODBC connection string; an ODBC string passes through
// unchanged. Throws DatabaseError for another provider. Every copy it makes of the text is
// zeroed before it is freed; the caller owns (and wipes) the result.
std::string ToOdbcConnectionString(std::string_view connectionString);

// The value of a key (any letter case) in an ODBC connection string, braces taken off;
// nothing when the key is absent. For keys whose value is no secret (Driver, DSN, ...).
std::optional<std::string> OdbcValue(std::string_view odbcString, std::string_view key);

// The keywords and values for the time-outs of an engine whose driver ignores ODBC's time-out
// attributes (odbc::EngineFromDriverName tells it); none for the others. SQLite's busy time-out (milliseconds)
// bounds its wait for a lock; MariaDB's connect and read time-outs bound a silent server.
// SQLite's driver spends its busy time-out once while connecting too, reading a schema that
// the first query reads again, and twice in a statement that meets a reserved lock: it
// connects without waiting, and once connected the statement SQLiteLockWait gives sets the
// busy time-out to one slice (kLockSliceMilliseconds), which the statement path repeats up to
// the command time-out.
std::vector<std::pair<std::string, std::string>> TimeOutKeywords(odbc::Engine engine,
                                                                 const TimeOuts& timeOuts);
std::string SQLiteLockWait(const TimeOuts& timeOuts);
// The connection string of SQLite's driver for a database file. Without mayCreate the driver
// fails rather than make an empty database where the file has gone.
std::string SQLiteConnectionString(const std::string& file, bool mayCreate);
// Appends key=value, with braces where the value needs them.
void AppendOdbcPair(std::string& odbcString, std::string_view key, std::string_view value);

// The text with the value of every secret key (PWD, Password, Passwd, ...Secret, ...Token, in
// any letter case) replaced by "***": for any text taken from a connection string or a driver's
// message before it is shown.
std::string MaskSecrets(std::string_view text);

}  // namespace kiosk
