#pragma once

// The daily sales log: one row per day and newspaper, read as it stands or counted for the
// estimate.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/schema.h"
#include "demand/publication_days.h"
#include "demand/screen_log.h"

namespace kiosk {

class Connection;
class DataSet;
class MainWindowData;

// The log's table or view unless another is named.
inline constexpr std::string_view kSalesLogTable = schema::kSalesLog.name;

// A name that can stand in a statement as it is: letters, digits and underscores, not starting
// with a digit, at most 64 characters; optionally a schema's name and a dot before it.
bool IsPlainTableName(std::string_view name);

// Opens tab2's data set (R2) and reads every row of the log `table` (columns Den, Id, Postavleno,
// Prodano) in one read-only snapshot, connecting first when needed; statements wait as the
// connection's time-outs say. A name that is not plain is refused (std::invalid_argument) before
// anything runs; an error of the log reads "<table>: <message>".
std::vector<demand::LogRow> OpenSalesLog(MainWindowData& data, const std::string& table);
// The same over a connection and tab2's data set of the caller's (a PapersDataSet's R2).
std::vector<demand::LogRow> OpenSalesLog(Connection& connection, DataSet& papers,
                                         const std::string& table);

// The same, each row taken straight into a screen that counts the days and keeps no row: what
// the estimate reads, in little more memory than the fetch itself.
demand::LogScreen ScreenSalesLog(MainWindowData& data, const std::string& table);

// What an order needs of a kiosk's database: tab2 (R2), the log screened, and what the owner
// set in the journal (the publication days and calendar, the kiosk's name; none where the tables are not
// there). All of it is read in one read-only snapshot, so that it is one state of the
// database and a kiosk's schema, set inside the transaction, holds for every statement.
struct KioskSales {
    demand::LogScreen log;
    std::map<std::int32_t, demand::PublicationDays> schedules;
    demand::Calendars calendars;  // the schedules and the rest of the calendar, as of today
    std::string kioskName;
    std::string kioskCode;
};
KioskSales ReadKioskSales(MainWindowData& data, const std::string& table);
KioskSales ReadKioskSales(Connection& connection, DataSet& papers, const std::string& table);

}  // namespace kiosk
