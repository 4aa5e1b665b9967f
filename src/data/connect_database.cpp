#include "data/connect_database.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

#include "data/connection.h"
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

bool ConnectDatabase(MainWindowData& data, const ShowMessageFn& showMessage) {
    return ConnectDatabaseFromFile(data, showMessage, ConfigFilePath());
}

bool ConnectDatabaseFromFile(MainWindowData& data, const ShowMessageFn& showMessage,
                             const std::string& path) {
    std::string connectionString;
    const secret::WipeOnExit wipe(connectionString);  // moved on below; wiped if not
    bool fileRead = false;
    try {
        connectionString = ReadFirstLine(path);
        fileRead = true;
    } catch (...) {
        // Whatever went wrong, the user gets the one message; the error itself is dropped.
    }
    if (!fileRead) {
        showMessage(std::string(kDatabaseNotFound));
        return false;
    }
    return ConnectDatabaseWith(data, showMessage, std::move(connectionString));
}

bool ConnectDatabaseWith(MainWindowData& data, const ShowMessageFn& showMessage,
                         std::string connectionString) {
    data.ADOConnection1.SetConnectionString(std::move(connectionString));

    bool connected = false;
    try {
        data.ADOConnection1.SetConnected(true);
        connected = true;
    } catch (...) {
    }
    if (!connected) {
        showMessage(std::string(kDatabaseNotFound));
        return false;
    }

    OpenDataSets(data);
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
