// A cheap look at whether anything the journal shows changed: each table summed, or read whole
// where it is small (a row a title, the kiosk's one row).

#include <functional>
#include <string>
#include <string_view>

#include "data/journal_session.h"
#include "data/sales_journal.h"
#include "data/schema.h"
#include "odbc/engine.h"
#include "odbc/internal/cells.h"
#include "odbc/internal/read_snapshot.h"

namespace kiosk::data {

namespace {

// A day column as a whole number that moves with the day, so that a sum of them changes when
// any one day does; none on an engine not known.
std::string DayNumber(std::string_view column, odbc::Engine engine) {
    const std::string name(column);
    switch (engine) {
        case odbc::Engine::PostgreSQL:
            return "(" + name + " - date '1900-01-01')";
        case odbc::Engine::MariaDB:
            return "to_days(" + name + ")";
        case odbc::Engine::SQLite:
            return "cast(julianday(" + name + ") as integer)";
        case odbc::Engine::Other:
            break;
    }
    return "0";
}

// An issue's number as the whole number its first digits make (a number is mostly one: "12",
// "12а"), 0 for none, so that a number changed changes a sum of them; as a 64-bit integer, for
// the sum of its products with days.
std::string NumberValue(std::string_view column, odbc::Engine engine) {
    const std::string name(column);
    switch (engine) {
        case odbc::Engine::PostgreSQL:
            return "coalesce(cast(substring(" + name + " from '^[0-9]{1,6}') as bigint), 0)";
        case odbc::Engine::MariaDB:
            return "coalesce(cast(substr(" + name + ", 1, 6) as signed), 0)";
        case odbc::Engine::SQLite:
            return "coalesce(cast(substr(" + name + ", 1, 6) as integer), 0)";
        case odbc::Engine::Other:
            break;
    }
    return "0";
}

// A time column as minutes since midnight, a 64-bit integer for the sum of its products with
// days; SQLite keeps the time as "HH:MM" text.
std::string ClockMinutes(std::string_view column, odbc::Engine engine) {
    const std::string name(column);
    switch (engine) {
        case odbc::Engine::PostgreSQL:
            return "(cast(extract(epoch from " + name + ") as bigint) / 60)";
        case odbc::Engine::MariaDB:
            return "(time_to_sec(" + name + ") div 60)";
        case odbc::Engine::SQLite:
            return "(cast(substr(" + name + ", 1, 2) as integer) * 60 + cast(substr(" + name +
                   ", 4, 2) as integer))";
        case odbc::Engine::Other:
            break;
    }
    return "0";
}

}  // namespace

std::string SalesJournal::State(const std::function<void()>& opened) {
    const bool log = LogExists();
    const bool days = TableExists(Name(schema::kPublicationDays.name));
    const bool details = TableExists(Name(schema::kKioskDetails.name));
    const bool schedules = TableExists(Name(schema::kSchedules.name));
    const bool dates = TableExists(Name(schema::kIssueDates.name));
    const bool off = TableExists(Name(schema::kDaysOff.name));
    const Session session = Start();
    // An older log has no sell-out times; once added the column stays.
    const bool times = log && HasSoldOutAt(session);
    ReadSnapshot snapshot(session.dbc);
    std::string state;
    const auto read = [&](const std::string& sql) {
        const odbc::Statement stmt = session.Run(sql);
        SQLSMALLINT columns = 0;
        stmt.Check(SQLNumResultCols(stmt.get(), &columns));
        while (odbc::NextRow(stmt))
            for (SQLUSMALLINT column = 1; column <= columns; ++column)
                state += odbc::ShortTextCell(stmt, column).value_or("-") + ';';
    };
    {
        using namespace schema::papers;
        read("select count(*), max(" + Name(kId) + "), sum(" + Name(kId) + "), sum(length(" +
             Name(kName) + ")), sum(" + Name(kSale) + "), sum(" + Name(kPurchase) + "), sum(" +
             Name(kReturn) + ") from " + Name(schema::kPapers.name));
    }
    // The first statement fixed the snapshot (SQLite's read lock, the others' repeatable read).
    if (opened)
        opened();
    if (log) {
        using namespace schema::sales;
        // A sell-out time changed alone, or moved to another day, changes the sum of the
        // times weighted by their days; in the same pass over the log.
        std::string soldOut;
        if (times) {
            const std::string minutes = ClockMinutes(kSoldOutAt, session.engine);
            soldOut = ", count(" + Name(kSoldOutAt) + "), sum(" + minutes + "), sum(" + minutes +
                      " * " + DayNumber(kDay, session.engine) + ")";
        }
        read("select count(*), sum(" + Name(kId) + "), sum(" + Name(kDelivered) + "), sum(" +
             Name(kSold) + ")" + soldOut + " from " + table_);
        // Each alone in its statement, the first and the last day are found by the log's key
        // rather than compared row by row.
        read("select min(" + Name(kDay) + ") from " + table_);
        read("select max(" + Name(kDay) + ") from " + table_);
    }
    // The calendar: the schedules read whole, a row a title; the issue dates summed by title,
    // where a date moved changes the sum of days, and a number changed the sum of the days
    // weighted by their numbers, or the numbers' lengths and range; the days off summed.
    if (schedules)
        read("select " + schema::ColumnList(schema::kSchedules) + " from " +
             Name(schema::kSchedules.name) + " order by " + Name(schema::schedule::kId));
    if (dates) {
        using namespace schema::issues;
        const std::string day = DayNumber(kDay, session.engine);
        read("select " + Name(kId) + ", count(*), sum(" + day + "), sum(" + day + " * " +
             NumberValue(kNumber, session.engine) + "), count(" + Name(kNumber) +
             "), sum(length(" + Name(kNumber) + ")), min(" + Name(kNumber) + "), max(" +
             Name(kNumber) + ") from " + Name(schema::kIssueDates.name) + " group by " +
             Name(kId) + " order by " + Name(kId));
    }
    if (off) {
        using namespace schema::days_off;
        read("select count(*), sum(" + DayNumber(kDay, session.engine) + ") from " +
             Name(schema::kDaysOff.name));
    }
    if (days) {
        using namespace schema::publication;
        read("select count(*), sum(" + Name(kId) + " * 128 + " + Name(kDays) + ") from " +
             Name(schema::kPublicationDays.name));
    }
    if (details) {
        state += KioskName() + ';' + KioskCode() + ';';
        if (HasKioskHours()) {
            using namespace schema::details;
            read("select " + Name(kOpens) + ", " + Name(kCloses) + ", " + Name(kShape) + " from " +
                 Name(schema::kKioskDetails.name));
        }
    }
    snapshot.End();
    return state;
}

}  // namespace kiosk::data
