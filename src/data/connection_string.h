#pragma once

// The ADO form of a connection string (what "Put.txt" files written for the OLE DB provider for
// ODBC hold) and its translation into an ODBC one. No ODBC here.

#include <string>
#include <string_view>

namespace kiosk {

// Whether an OLE DB provider name is the provider for ODBC: "MSDASQL", or "MSDASQL." with a
// version number ("MSDASQL.1"), in any letter case. The one check for the connection's
// Provider setting and for a Provider key inside a connection string.
bool IsOdbcProvider(std::string_view provider);

// Translates the ADO form into an ODBC connection string; an ODBC string passes through
// unchanged. Throws DatabaseError for another provider. Every copy it makes of the text is
// zeroed before it is freed; the caller owns (and wipes) the result.
std::string ToOdbcConnectionString(std::string_view connectionString);

// The text with the value of every secret key (PWD, Password, Passwd, ...Secret, ...Token, in
// any letter case) replaced by "***": for any text taken from a connection string or a driver's
// message before it is shown.
std::string MaskSecrets(std::string_view text);

}  // namespace kiosk
