#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kiosk {

struct MainWindowData;

// The one message of a failed start-up.
inline constexpr std::string_view kDatabaseNotFound = "База не найдена!";

// Shows a message modally; returns once the user has dismissed it.
using ShowMessageFn = std::function<void(const std::string& text)>;

// Why the database was not found, as one line for standard error (never for the message box):
// the file looked for and what was wrong with it, or the driver's SQLSTATE and text. Any
// password in it is masked.
using ShowCauseFn = std::function<void(const std::string& cause)>;

// "<current directory>/Put.txt", the directory exactly as the system reports it.
std::string ConfigFilePath();

// The first line of the file by the configuration file's rules, converted from the locale's
// 8-bit code set to UTF-8. Throws ConfigFileError when the file is missing, not a regular
// file, or cannot be read.
std::string ReadFirstLine(const std::string& path);

// Translates the ADO form of a connection string into an ODBC one; an ODBC string passes
// through unchanged.
std::string ToOdbcConnectionString(std::string_view connectionString);

// The text with the value of every secret key (PWD, Password, Passwd, ...Secret, ...Token, in
// any letter case) replaced by "***": for any text taken from a connection string or a driver's
// message before it is shown.
std::string MaskSecrets(std::string_view text);

// Reads Put.txt, connects, and opens Zapros, R1 and R2 in that order. Returns false after
// showing kDatabaseNotFound when the file or the connection fails (showCause, when given, gets
// the cause just before); errors of the other steps propagate.
bool ConnectDatabase(MainWindowData& data, const ShowMessageFn& showMessage,
                     const ShowCauseFn& showCause = {});

// The same steps with the configuration file named explicitly.
bool ConnectDatabaseFromFile(MainWindowData& data, const ShowMessageFn& showMessage,
                             const std::string& path, const ShowCauseFn& showCause = {});

// The steps after the file is read: the connection string is assigned, the connection opened
// (failing with kDatabaseNotFound) and the data sets opened.
bool ConnectDatabaseWith(MainWindowData& data, const ShowMessageFn& showMessage,
                         std::string connectionString, const ShowCauseFn& showCause = {});

}  // namespace kiosk
