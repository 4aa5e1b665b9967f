#include "odbc/driver_time_outs.h"

#include <odbcinst.h>

#include <optional>

#include "odbc/connection_string.h"
#include "odbc/internal/odbc.h"

namespace kiosk {

namespace {

// An entry of the ODBC configuration (a data source's section in odbc.ini, user's or system's,
// or a driver's in odbcinst.ini); empty when absent.
std::string ConfigEntry(const std::string& section, const char* entry, const char* file) {
    char value[1024] = {};
    const std::lock_guard lock(odbc::DriverManagerMutex());
    if (SQLGetPrivateProfileString(section.c_str(), entry, "", value, sizeof value, file) <= 0)
        return {};
    return value;
}

}  // namespace

std::vector<std::string> AddDriverTimeOuts(std::string& odbcString, const TimeOuts& timeOuts) {
    const std::optional<std::string> dsn = OdbcValue(odbcString, "DSN");
    std::string driver = OdbcValue(odbcString, "Driver").value_or("");
    if (driver.empty() && dsn)
        driver = ConfigEntry(*dsn, "Driver", "odbc.ini");
    if (driver.empty())
        return {};
    // A driver's name in odbcinst.ini says less than the library it stands for.
    if (driver.find('/') == std::string::npos)
        driver += " " + ConfigEntry(driver, "Driver", "odbcinst.ini");

    const DriverFamily family = FamilyOfDriver(driver);
    std::vector<std::string> once;
    for (const auto& [key, value] : TimeOutKeywords(family, timeOuts)) {
        const bool setInString = OdbcValue(odbcString, key).has_value();
        const bool setInDataSource = dsn && !ConfigEntry(*dsn, key.c_str(), "odbc.ini").empty();
        if (setInString || setInDataSource)
            continue;
        AppendOdbcPair(odbcString, key, value);
        if (family == DriverFamily::SQLite)
            once.push_back(SQLiteLockWait(timeOuts));
    }
    return once;
}

}  // namespace kiosk
