#include "data/connect_database.h"

#include <unistd.h>

#include <cerrno>
#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "data/connection.h"
#include "data/connection_string.h"
#include "data/dataset.h"
#include "data/errors.h"
#include "data/first_line.h"
#include "data/internal/read_snapshot.h"
#include "data/internal/same_column.h"
#include "data/main_window_data.h"
#include "data/secret.h"

namespace kiosk {

std::string ConfigFilePath() {
    std::vector<char> buffer(256);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            throw std::system_error(errno, std::generic_category(), "getcwd");
        buffer.resize(buffer.size() * 2);
    }
    // No check for a trailing separator: in "/" this gives "//Put.txt", which is still valid.
    return std::string(buffer.data()) + "/Put.txt";
}

bool ConnectDatabase(MainWindowData& data, const ShowMessageFn& showMessage,
                     const ShowCauseFn& showCause, const OpenFn& open) {
    return ConnectDatabaseFromFile(data, showMessage, ConfigFilePath(), showCause, open);
}

namespace {

// The path as the user should look for it: absolute, but symbolic links left as given.
std::string FullPath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    return error || path.empty() ? path : full.string();
}

// A driver's diagnostic on one line: messages may span several (libpq's do).
std::string OneLine(std::string_view text) {
    std::string line;
    for (const char c : text) {
        if (c == '\n' || c == '\r') {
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

std::string DriverDiagnostic(const std::exception& error) {
    const auto* database = dynamic_cast<const DatabaseError*>(&error);
    const std::string state = database && !database->SqlState().empty()
                                  ? "[" + database->SqlState() + "] "
                                  : std::string();
    return MaskSecrets(state + OneLine(error.what()));
}

bool IsBlankLine(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// Assigns the connection string and connects; on failure returns the driver's diagnostic.
std::optional<std::string> OpenConnection(MainWindowData& data, std::string connectionString) {
    data.ADOConnection1.SetConnectionString(std::move(connectionString));
    try {
        data.ADOConnection1.SetConnected(true);
    } catch (const std::exception& e) {
        return DriverDiagnostic(e);
    } catch (...) {
        return "unknown error";
    }
    return std::nullopt;
}

bool NotFound(const ShowMessageFn& showMessage, const ShowCauseFn& showCause,
              const std::string& cause) {
    // The window shows only the one message; the cause goes where the caller wants it.
    if (showCause)
        showCause(cause);
    showMessage(std::string(kDatabaseNotFound));
    return false;
}

void Open(MainWindowData& data, const OpenFn& open) {
    if (open)
        open(data);
    else
        OpenDataSets(data);
}

}  // namespace

bool ConnectDatabaseFromFile(MainWindowData& data, const ShowMessageFn& showMessage,
                             const std::string& path, const ShowCauseFn& showCause,
                             const OpenFn& open) {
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
    const bool empty = IsBlankLine(connectionString);
    // A UTF-8 byte-order mark as read in a UTF-8 locale, or in a Windows-1251 one.
    const bool bom =
        connectionString.starts_with("\xEF\xBB\xBF") || connectionString.starts_with("п»ї");
    if (const auto failure = OpenConnection(data, std::move(connectionString))) {
        if (empty)
            return NotFound(showMessage, showCause, fullPath + ": the first line is empty");
        if (bom)
            return NotFound(showMessage, showCause,
                            fullPath +
                                ": the first line starts with a byte-order mark, which the "
                                "driver cannot read; save the file without one (" +
                                *failure + ")");
        return NotFound(showMessage, showCause,
                        "connecting with the first line of " + fullPath + " failed: " + *failure);
    }
    Open(data, open);
    return true;
}

bool ConnectDatabaseWith(MainWindowData& data, const ShowMessageFn& showMessage,
                         std::string connectionString, const ShowCauseFn& showCause,
                         const OpenFn& open) {
    if (const auto failure = OpenConnection(data, std::move(connectionString)))
        return NotFound(showMessage, showCause, "connecting failed: " + *failure);
    Open(data, open);
    return true;
}

void OpenDataSets(MainWindowData& data) {
    OpenDataSets(data.ADOConnection1, data.Zapros, data.R1, data.R2);
}

void OpenDataSets(Connection& connection, DataSet& query, DataSet& table, DataSet& other) {
    constexpr std::string_view kVolume = "Obiom";
    if (!connection.Connected())
        connection.SetConnected(true);
    {
        ReadSnapshot snapshot(connection.OdbcConnection());
        query.SetActive(true);
        table.SetActive(true);
        other.SetActive(true);
        snapshot.End();
    }
    if (SameColumn(query, table, kVolume))
        return;
    // Only an engine without a snapshot gets here, when the table changed during the reads.
    {
        ReadSnapshot snapshot(connection.OdbcConnection());
        query.SetActive(false);
        table.SetActive(false);
        query.SetActive(true);
        table.SetActive(true);
        snapshot.End();
    }
    if (!SameColumn(query, table, kVolume))
        throw InconsistentReadError(query.Name(), table.Name(), table.Source());
}

}  // namespace kiosk
