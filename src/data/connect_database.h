#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "odbc/errors.h"

namespace kiosk {

class Connection;
class DataSet;
class MainWindowData;

// Marks a text that a program shows translated: lupdate reads the mark as QT_TRANSLATE_NOOP
// (the catalogue's target lists this header); the value is the text as written.
#define KIOSK_TRANSLATABLE(context, text) text

// The one message of a failed start-up: kiosk shows it as written, kiosk-journal translated.
inline constexpr std::string_view kDatabaseNotFound = KIOSK_TRANSLATABLE("Connect", "База не найдена!");

// Shows a message modally; returns once the user has dismissed it.
using ShowMessageFn = std::function<void(const std::string& text)>;

// Why the database was not found, as one line for standard error (never for the message box):
// the file looked for and what was wrong with it, or the driver's SQLSTATE and text. Any
// password in it is masked. It reads as its text; its kind is the driver's error's.
struct StartUpCause {
    std::string text;
    ErrorKind kind = ErrorKind::Other;
    operator const std::string&() const noexcept { return text; }
};
using ShowCauseFn = std::function<void(const StartUpCause& cause)>;

// Runs a job that blocks (connecting) and returns true once it has ended; false when the
// caller stopped waiting (the program is closing), the job then ending on its own. Empty: the
// job runs on the calling thread.
using WaitFn = std::function<bool(std::function<void()> job)>;

// What is opened once connected; empty: OpenDataSets.
using OpenFn = std::function<void(MainWindowData& data)>;

// "<current directory>/Put.txt", the directory exactly as the system reports it.
std::string ConfigFilePath();

// Reads Put.txt, connects (through wait), and opens Zapros, R1 and R2 in that order. Returns
// false after showing kDatabaseNotFound when the file or the connection fails (showCause, when
// given, gets the cause just before), or at once without a word when wait gave up; errors of
// the other steps propagate.
bool ConnectDatabase(MainWindowData& data, const ShowMessageFn& showMessage,
                     const ShowCauseFn& showCause = {}, const WaitFn& wait = {}, const OpenFn& open = {});

// The same steps with the configuration file named explicitly.
bool ConnectDatabaseFromFile(MainWindowData& data, const ShowMessageFn& showMessage,
                             const std::string& path, const ShowCauseFn& showCause = {},
                             const WaitFn& wait = {}, const OpenFn& open = {});

// The same steps for a connection alone, opening nothing: for a program that reads the tables
// through the data layer's own functions (the sales journal), not through the window's data
// sets.
bool ConnectFromFile(Connection& connection, const ShowMessageFn& showMessage,
                     const std::string& path, const ShowCauseFn& showCause = {},
                     const WaitFn& wait = {});

// The steps after the file is read: the connection string is assigned, the connection opened
// (failing with kDatabaseNotFound) and the data sets opened.
bool ConnectDatabaseWith(MainWindowData& data, const ShowMessageFn& showMessage,
                         std::string connectionString, const ShowCauseFn& showCause = {},
                         const OpenFn& open = {});

// The same for a connection alone, opening nothing.
bool ConnectWith(Connection& connection, const ShowMessageFn& showMessage,
                 std::string connectionString, const ShowCauseFn& showCause = {});

// Opens Zapros, R1 and R2, in that order, in one read-only snapshot of the database; the first
// error stops the sequence and propagates. The purchase computation pairs the volumes of
// Zapros and R1 row by row, so the two must hold the same ones in the same order: otherwise
// both are read once more, and if they still differ, InconsistentReadError. The number of
// such second reads (0 or 1) goes to data.ZaprosR1Rereads, also when the error is thrown.
void OpenDataSets(MainWindowData& data);

// The same steps for a query, a table read by it and another data set, all over connection
// (connected first when it is not); returns the number of second reads.
int OpenDataSets(Connection& connection, DataSet& query, DataSet& table, DataSet& other);

}  // namespace kiosk
