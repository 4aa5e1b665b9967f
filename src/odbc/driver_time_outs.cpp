/*
 * Adds driver-specific keywords to an ODBC connection string before it is used to connect. Each
 * Add function finds the driver through FindDriver, derives the engine from its name and library,
 * and appends only what neither the string nor its data source sets already, so an administrator's
 * choice wins. The string is changed in place, and the configuration files are only read.
 */
#include "odbc/driver_time_outs.h"

#include <odbcinst.h>

#include <optional>
#include <string_view>

#include "odbc/connection_string.h"
#include "odbc/engine.h"
#include "odbc/internal/odbc.h"

namespace kiosk {

namespace {

// An entry of the ODBC configuration (a data source's section in odbc.ini, user's or system's,
// or a driver's in odbcinst.ini); empty when absent.
std::string ConfigEntry(const std::string& section, const char* entry, const char* file) {
    char value[1024] = {};
    // Held for this one read only, so the several lookups of FindDriver each take it anew.
    const std::lock_guard lock(odbc::DriverManagerMutex());
    if (SQLGetPrivateProfileString(section.c_str(), entry, "", value, sizeof value, file) <= 0)
        return {};
    return value;
}

}  // namespace

// A Driver key in the string wins over the one of the data source. For "DSN=shop", the name comes
// from section shop of odbc.ini and the library from the section of that name in odbcinst.ini. A
// name with a '/' is itself the library's path.
DriverEntry FindDriver(std::string_view odbcString) {
    DriverEntry driver;
    driver.name = OdbcValue(odbcString, "Driver").value_or("");
    if (const std::optional<std::string> dsn = OdbcValue(odbcString, "DSN");
        driver.name.empty() && dsn)
        driver.name = ConfigEntry(*dsn, "Driver", "odbc.ini");
    if (driver.name.empty())
        return {};
    driver.library = driver.name.find('/') == std::string::npos
                         ? ConfigEntry(driver.name, "Driver", "odbcinst.ini")
                         : driver.name;
    return driver;
}

namespace {

// Whether the string or the data source it names sets the keyword.
bool SetAlready(std::string_view odbcString, const std::optional<std::string>& dsn,
                const std::string& key) {
    // A key in the string counts even with an empty value; an empty entry in odbc.ini counts as
    // absent.
    return OdbcValue(odbcString, key).has_value() ||
           (dsn && !ConfigEntry(*dsn, key.c_str(), "odbc.ini").empty());
}

}  // namespace

void AddBlockFetch(std::string& odbcString) {
    const DriverEntry entry = FindDriver(odbcString);
    if (odbc::EngineFromDriverName(entry.name + " " + entry.library) != odbc::Engine::PostgreSQL)
        return;
    const std::optional<std::string> dsn = OdbcValue(odbcString, "DSN");
    // Set either way, even to switch it off, it leaves Fetch alone too.
    if (SetAlready(odbcString, dsn, "UseDeclareFetch"))
        return;
    AppendOdbcPair(odbcString, "UseDeclareFetch", "1");
    if (!SetAlready(odbcString, dsn, "Fetch"))
        AppendOdbcPair(odbcString, "Fetch", std::to_string(kBlockFetchRows));
}

void AddDurableWrites(std::string& odbcString) {
    const DriverEntry entry = FindDriver(odbcString);
    if (odbc::EngineFromDriverName(entry.name + " " + entry.library) != odbc::Engine::SQLite)
        return;
    if (!SetAlready(odbcString, OdbcValue(odbcString, "DSN"), "SyncPragma"))
        AppendOdbcPair(odbcString, "SyncPragma", "FULL");
}

// Returns the statements to run once connected. For SQLite the short Timeout and the statement
// that replaces it go together: if the keyword is set already, neither is added and the configured
// wait stays.
std::vector<std::string> AddDriverTimeOuts(std::string& odbcString, const TimeOuts& timeOuts) {
    const std::optional<std::string> dsn = OdbcValue(odbcString, "DSN");
    const DriverEntry entry = FindDriver(odbcString);
    if (entry.name.empty())
        return {};
    // A driver's name in odbcinst.ini says less than the library it stands for.
    const std::string driver = entry.name + " " + entry.library;

    const odbc::Engine engine = odbc::EngineFromDriverName(driver);
    std::vector<std::string> once;
    for (const auto& [key, value] : TimeOutKeywords(engine, timeOuts)) {
        if (SetAlready(odbcString, dsn, key))
            continue;
        AppendOdbcPair(odbcString, key, value);
        if (engine == odbc::Engine::SQLite)
            once.push_back(SQLiteLockWait(timeOuts));
    }
    return once;
}

}  // namespace kiosk
