/*
 * Connects the program to its database from a connection string, read from a file or given, and
 * then opens the data sets. ConnectFromFile and ConnectWith both go through OpenConnection, which
 * turns exceptions into an Opening, and report through NotFound: a fixed message for the user and
 * the cause for whoever asked for it. The two ConnectDatabase variants with MainWindowData add the
 * opening step once connected. OpenAgreeing then reads the data sets in one snapshot and checks
 * that the query and the table hold the same volumes.
 */
#include "data/connect_database.h"

#include <unistd.h>

#include <cerrno>
#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "text/ascii.h"
#include "odbc/connection.h"
#include "odbc/connection_string.h"
#include "odbc/dataset.h"
#include "odbc/engine.h"
#include "odbc/errors.h"
#include "odbc/first_line.h"
#include "odbc/internal/read_snapshot.h"
#include "data/same_column.h"
#include "data/schema.h"
#include "data/main_window_data.h"
#include "text/secret.h"

namespace kiosk {

std::string ConfigFilePath() {
    std::vector<char> buffer(256);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        // ERANGE means the buffer is too short, so it doubles from 256 to 512 and on; another
        // error would not go away with more room.
        if (errno != ERANGE)
            throw std::system_error(errno, std::generic_category(), "getcwd");
        buffer.resize(buffer.size() * 2);
    }
    // No check for a trailing separator: in "/" this gives "//Put.txt", which is still valid.
    return std::string(buffer.data()) + "/Put.txt";
}

bool ConnectDatabase(MainWindowData& data, const ShowMessageFn& showMessage,
                     const ShowCauseFn& showCause, const WaitFn& wait, const OpenFn& open) {
    return ConnectDatabaseFromFile(data, showMessage, ConfigFilePath(), showCause, wait, open);
}

namespace {

// The path as the user should look for it: absolute, but symbolic links left as given.
std::string FullPath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    // On an error or an empty path the text is returned as given, since the result mostly serves
    // messages.
    return error || path.empty() ? path : full.string();
}

// A driver's diagnostic on one line: messages may span several (libpq's do).
std::string OneLine(std::string_view text) {
    std::string line;
    for (const char c : text) {
        if (c == '\n' || c == '\r') {
            // A run of breaks becomes one space, and breaks at the start vanish: "a\r\n\nb\n"
            // comes out as "a b" once the trailing space is cut.
            if (!line.empty() && line.back() != ' ')
                line += ' ';
        } else {
            line += c;
        }
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

// Puts the SQLSTATE first when the error is a DatabaseError that has one, as in "[08001] connect
// failed". The masking runs last, over the whole text, as a driver may quote parts of the
// connection string.
std::string DriverDiagnostic(const std::exception& error) {
    const auto* database = dynamic_cast<const DatabaseError*>(&error);
    const std::string state = database && !database->SqlState().empty()
                                  ? "[" + database->SqlState() + "] "
                                  : std::string();
    return MaskSecrets(state + OneLine(error.what()));
}

bool IsBlankLine(std::string_view line) {
    return ascii::Trim(line).empty();
}

// SQLite's driver says only "connect failed" when its database file is missing: "; <file>: no
// such file", worded as for a missing Put.txt, to follow the diagnostic; empty when that is not
// the trouble.
std::string MissingSqliteFileNote(std::string_view connectionString) {
    std::string odbcString;
    // The converted string may hold a password too. Declared after it, the wiper runs before the
    // string is destroyed, on every return below.
    const secret::WipeOnExit wipe(odbcString);
    try {
        odbcString = ToOdbcConnectionString(connectionString);
    } catch (const std::exception&) {
        // A string that cannot be converted gets no note; the attempt to connect reports its own
        // trouble.
        return {};
    }
    const std::optional<std::string> driver = OdbcValue(odbcString, "Driver");
    const std::optional<std::string> file = OdbcValue(odbcString, "Database");
    if (!driver || odbc::EngineFromDriverName(*driver) != odbc::Engine::SQLite || !file ||
        file->empty())
        return {};
    std::error_code error;
    // The overload with an error code does not throw, so a path that cannot be examined ends in an
    // empty note.
    const std::filesystem::file_status status = std::filesystem::status(*file, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return "; " + FullPath(*file) + ": no such file";
    if (status.type() == std::filesystem::file_type::directory)
        return "; " + FullPath(*file) + ": not a regular file but a directory";
    return {};
}

// As default-constructed it means connected: callers look at abandoned first where a wait can be
// given up, then at failure.
struct Opening {
    bool abandoned = false;              // the wait was given up
    std::optional<std::string> failure;  // the driver's diagnostic
    ErrorKind kind = ErrorKind::Other;
};

// Assigns the connection string and connects, the wait left to `wait`.
Opening OpenConnection(Connection& connection, std::string connectionString, const WaitFn& wait) {
    connection.SetConnectionString(std::move(connectionString));
    try {
        // The lambda below holds its own share of the attempt, so the object outlives this
        // function if the wait is given up while Run is still going.
        const std::shared_ptr<ConnectAttempt> attempt = connection.BeginConnect();
        // Without a wait function the attempt runs right here and blocks until done. A wait that
        // returns false leaves FinishConnect uncalled.
        if (!wait)
            attempt->Run();
        else if (!wait([attempt] { attempt->Run(); }))
            return {true, std::nullopt};
        connection.FinishConnect(*attempt);
    } catch (const std::exception& e) {
        return {false, DriverDiagnostic(e), KindOf(e)};
    } catch (...) {
        return {false, "unknown error"};
    }
    return {};
}

// Returns false throughout, so that callers can report and leave in one statement.
bool NotFound(const ShowMessageFn& showMessage, const ShowCauseFn& showCause,
              const std::string& cause, ErrorKind kind = ErrorKind::Other) {
    // The window shows only the one message; the cause goes where the caller wants it.
    if (showCause)
        showCause({cause, kind});
    showMessage(std::string(kDatabaseNotFound));
    return false;
}

// A caller's own function replaces OpenDataSets; it does not run in addition to it.
void Open(MainWindowData& data, const OpenFn& open) {
    if (open)
        open(data);
    else
        OpenDataSets(data);
}

}  // namespace

bool ConnectDatabaseFromFile(MainWindowData& data, const ShowMessageFn& showMessage,
                             const std::string& path, const ShowCauseFn& showCause,
                             const WaitFn& wait, const OpenFn& open) {
    if (!ConnectFromFile(data.ADOConnection1, showMessage, path, showCause, wait))
        return false;
    Open(data, open);
    return true;
}

bool ConnectFromFile(Connection& connection, const ShowMessageFn& showMessage,
                     const std::string& path, const ShowCauseFn& showCause, const WaitFn& wait) {
    const std::string fullPath = FullPath(path);
    std::string connectionString;
    const secret::WipeOnExit wipe(connectionString);  // moved on below; wiped if not
    try {
        connectionString = ReadFirstLine(fullPath);
    } catch (const std::exception& e) {
        return NotFound(showMessage, showCause, e.what());
    } catch (...) {
        return NotFound(showMessage, showCause, fullPath + ": cannot read it");
    }
    // These three findings are taken before the string is moved into the connection, and count
    // only if connecting fails. Even a blank first line goes to the driver first.
    const bool empty = IsBlankLine(connectionString);
    // A UTF-8 byte-order mark as read in a UTF-8 locale, or in a Windows-1251 one.
    const bool bom =
        connectionString.starts_with("\xEF\xBB\xBF") || connectionString.starts_with("п»ї");
    const std::string missingFile = MissingSqliteFileNote(connectionString);
    const Opening opening = OpenConnection(connection, std::move(connectionString), wait);
    // Giving up the wait is the user's own choice, so no message is shown.
    if (opening.abandoned)
        return false;
    // From the particular to the general: an empty line is named without the driver's words, a
    // byte-order mark with them, and the rest gets the diagnostic and the note on a missing SQLite
    // file.
    if (const auto& failure = opening.failure) {
        if (empty)
            return NotFound(showMessage, showCause, fullPath + ": the first line is empty");
        if (bom)
            return NotFound(showMessage, showCause,
                            fullPath +
                                ": the first line starts with a byte-order mark, which the "
                                "driver cannot read; save the file without one (" +
                                *failure + ")",
                            opening.kind);
        return NotFound(
            showMessage, showCause,
            "connecting with the first line of " + fullPath + " failed: " + *failure + missingFile,
            opening.kind);
    }
    return true;
}

bool ConnectDatabaseWith(MainWindowData& data, const ShowMessageFn& showMessage,
                         std::string connectionString, const ShowCauseFn& showCause,
                         const OpenFn& open) {
    if (!ConnectWith(data.ADOConnection1, showMessage, std::move(connectionString), showCause))
        return false;
    Open(data, open);
    return true;
}

bool ConnectWith(Connection& connection, const ShowMessageFn& showMessage,
                 std::string connectionString, const ShowCauseFn& showCause) {
    // Taken before the move below, which leaves nothing dependable in the string.
    const std::string missingFile = MissingSqliteFileNote(connectionString);
    // With no wait function the attempt runs in the calling thread, so abandoned stays false and
    // is not tested.
    const Opening opening = OpenConnection(connection, std::move(connectionString), {});
    if (const auto& failure = opening.failure)
        return NotFound(showMessage, showCause, "connecting failed: " + *failure + missingFile,
                        opening.kind);
    return true;
}

namespace {

// Counts into rereads as it goes, so that the count survives the error.
void OpenAgreeing(Connection& connection, DataSet& query, DataSet& table, DataSet& other,
                  int& rereads) {
    constexpr std::string_view kVolume = schema::demand::kVolume;
    // Set through the reference at once, so that a count from an earlier opening does not linger
    // if connecting fails.
    rereads = 0;
    if (!connection.Connected())
        connection.SetConnected(true);
    {
        // One snapshot around the three reads lets them see the same moment where the engine
        // supports it.
        ReadSnapshot snapshot(connection.OdbcConnection());
        query.SetActive(true);
        table.SetActive(true);
        other.SetActive(true);
        snapshot.End();
    }
    if (SameColumn(query, table, kVolume))
        return;
    // Only an engine without a snapshot gets here, when the table changed during the reads.
    ++rereads;
    {
        ReadSnapshot snapshot(connection.OdbcConnection());
        // Both are closed before either is opened, so that the pair is read anew inside the second
        // snapshot. The third data set is not compared and keeps its first read.
        query.SetActive(false);
        table.SetActive(false);
        query.SetActive(true);
        table.SetActive(true);
        snapshot.End();
    }
    // One repeat and no more: if the volumes still differ the caller gets an error, with the count
    // already at 1.
    if (!SameColumn(query, table, kVolume))
        throw InconsistentReadError(query.Name(), table.Name(), table.Source());
}

}  // namespace

void OpenDataSets(MainWindowData& data) {
    // The count goes straight into the member, where it can still be read after an
    // InconsistentReadError.
    OpenAgreeing(data.ADOConnection1, data.Zapros, data.R1, data.R2, data.ZaprosR1Rereads);
}

// Returns 0 or 1. The count is local here, so a caller that gets the exception learns of the
// mismatch from that alone.
int OpenDataSets(Connection& connection, DataSet& query, DataSet& table, DataSet& other) {
    int rereads = 0;
    OpenAgreeing(connection, query, table, other, rereads);
    return rereads;
}

}  // namespace kiosk
