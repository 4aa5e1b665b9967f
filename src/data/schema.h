#pragma once

// The kiosk's tables: each one's name, columns and key, and the statement that creates it on
// each engine. Whatever creates a table, names a column in a statement, documents a table or
// builds one for a test takes it from here.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "odbc/engine.h"

namespace kiosk::schema {

enum class Type {
    Integer,
    Name,   // a newspaper's name: varchar(50)
    Price,  // decimal(18, 2): kopecks as distributors invoice them
    Day,    // a date; on SQLite, which has no date type, ISO text that must be a real day
    Clock,  // a time of day; on SQLite, text "HH:MM" that must be a real time
};

struct Column {
    std::string_view name;
    Type type;
    bool required = false;        // not null
    std::string_view check = {};  // a condition on the row the engine enforces
};

struct Table {
    std::string_view name;
    std::span<const Column> columns;
    std::span<const std::string_view> key = {};  // the primary key's columns; empty: none
};

// Tab1: the demand the window's optimisation reads, one row per volume.
namespace demand {
inline constexpr std::string_view kId = "ID";
inline constexpr std::string_view kVolume = "Obiom";
inline constexpr std::string_view kFirstDays = "Chisl_pravda";   // days newspaper 1 sold it
inline constexpr std::string_view kOtherDays = "Chisl_spid";     // days another one did
inline constexpr Column kColumns[] = {{kId, Type::Integer, true},
                                      {kVolume, Type::Integer},
                                      {kFirstDays, Type::Integer},
                                      {kOtherDays, Type::Integer}};
}  // namespace demand
inline constexpr Table kDemand{"Tab1", demand::kColumns};

// tab2: the newspapers and their prices.
namespace papers {
inline constexpr std::string_view kId = "Id";
inline constexpr std::string_view kName = "Gaz";
inline constexpr std::string_view kSale = "Chena_prod";
inline constexpr std::string_view kPurchase = "Chena_zak";
inline constexpr std::string_view kReturn = "Chena_vozv";
inline constexpr Column kColumns[] = {{kId, Type::Integer, true},
                                      {kName, Type::Name},
                                      {kSale, Type::Price},
                                      {kPurchase, Type::Price},
                                      {kReturn, Type::Price}};
// An Id on two rows would make two newspapers of one, ordered twice.
inline constexpr std::string_view kKey[] = {kId};
}  // namespace papers
inline constexpr Table kPapers{"tab2", papers::kColumns, papers::kKey};

// The daily sales log: copies delivered and sold per day and newspaper. A weekly's or monthly's
// later days carry sales alone: an issue's sales over its days are at most its delivery, a rule
// over several rows that the demand library checks (demand/issues.h), not a row's check.
namespace sales {
inline constexpr std::string_view kDay = "Den";
inline constexpr std::string_view kId = "Id";
inline constexpr std::string_view kDelivered = "Postavleno";
inline constexpr std::string_view kSold = "Prodano";
inline constexpr Column kColumns[] = {
    {kDay, Type::Day, true},
    {kId, Type::Integer, true},
    {kDelivered, Type::Integer, true, "Postavleno >= 0"},
    {kSold, Type::Integer, true, "Prodano >= 0"}};
inline constexpr std::string_view kKey[] = {kDay, kId};
// When the last copy went, on a day that sold out; NULL when not noted. Not among the columns
// every log has: a log without it reads as before, and the journal adds it when it first
// writes a time (AddColumn).
inline constexpr std::string_view kSoldOutAt = "Rasprodano";
inline constexpr Column kSoldOutAtColumn{kSoldOutAt, Type::Clock};
}  // namespace sales
inline constexpr Table kSalesLog{"Prodazhi", sales::kColumns, sales::kKey};

// The publication days the owner set: a row for each newspaper that has them. A newspaper
// without one comes out on the days its log shows.
namespace publication {
inline constexpr std::string_view kId = "Id";
inline constexpr std::string_view kDays = "Dni";  // bit w - 1 for ISO weekday w (1 = Monday)
inline constexpr Column kColumns[] = {{kId, Type::Integer, true},
                                      {kDays, Type::Integer, true, "Dni between 1 and 127"}};
inline constexpr std::string_view kKey[] = {kId};
}  // namespace publication
inline constexpr Table kPublicationDays{"Dni_vyhoda", publication::kColumns, publication::kKey};

// A title's schedule beyond weekdays (those stay in Dni_vyhoda) and how long its issue sells:
// the text as the titles file writes it ("еженедельно чт", "ежемесячно 15", "по графику"), and
// the days on sale, NULL for until the next issue.
namespace schedule {
inline constexpr std::string_view kId = "Id";
inline constexpr std::string_view kText = "Grafik";
inline constexpr std::string_view kOnSaleDays = "Dni_prodazhi";
inline constexpr Column kColumns[] = {
    {kId, Type::Integer, true},
    {kText, Type::Name, true},
    {kOnSaleDays, Type::Integer, false, "Dni_prodazhi between 1 and 366"}};
inline constexpr std::string_view kKey[] = {kId};
}  // namespace schedule
inline constexpr Table kSchedules{"Grafik_vyhoda", schedule::kColumns, schedule::kKey};

// Issue dates as a distributor publishes them, with the issue's number where known. Between a
// title's first and last date here, only these dates have an issue.
namespace issues {
inline constexpr std::string_view kId = "Id";
inline constexpr std::string_view kDay = "Den";
inline constexpr std::string_view kNumber = "Nomer";
inline constexpr Column kColumns[] = {
    {kId, Type::Integer, true}, {kDay, Type::Day, true}, {kNumber, Type::Name}};
inline constexpr std::string_view kKey[] = {kId, kDay};
}  // namespace issues
inline constexpr Table kIssueDates{"Vypuski", issues::kColumns, issues::kKey};

// The kiosk's days off (public holidays): a daily has no issue then, and a weekly's comes on the
// next open day.
namespace days_off {
inline constexpr std::string_view kDay = "Den";
inline constexpr Column kColumns[] = {{kDay, Type::Day, true}};
inline constexpr std::string_view kKey[] = {kDay};
}  // namespace days_off
inline constexpr Table kDaysOff{"Vyhodnye", days_off::kColumns, days_off::kKey};

// The kiosk's own details, in its one row: the name and the code its order sheets carry.
namespace details {
inline constexpr std::string_view kId = "Id";  // always 1
inline constexpr std::string_view kName = "Nazvanie";
// The kiosk's code on the distributor's forms; a database made before it gains the column when
// a code is first saved (AddColumn).
inline constexpr std::string_view kCode = "Kod";
inline constexpr Column kColumns[] = {{kId, Type::Integer, true, "Id = 1"},
                                      {kName, Type::Name, true},
                                      {kCode, Type::Name}};
inline constexpr std::string_view kKey[] = {kId};
// The opening hours and how demand spreads over them (a name of demand::kDayShapes); NULL:
// 06:00 to 20:00, early. Added when hours are first saved (AddColumn).
inline constexpr std::string_view kOpens = "Otkrytie";
inline constexpr std::string_view kCloses = "Zakrytie";
inline constexpr std::string_view kShape = "Profil";
inline constexpr Column kHoursColumns[] = {
    {kOpens, Type::Clock}, {kCloses, Type::Clock}, {kShape, Type::Name}};
}  // namespace details
inline constexpr Table kKioskDetails{"Kiosk", details::kColumns, details::kKey};

// "create table <name> (...)" on the engine, one column a line, without a closing ';'. `name`
// replaces the table's own (a log kept under another name); the caller has checked it is
// plain.
std::string CreateTable(const Table& table, odbc::Engine engine, std::string_view name = {});

// The table's columns in order, "A, B, C": what a select or an insert names.
std::string ColumnList(const Table& table);

// "alter table <name> add <column> <type> [check (...)]" on the engine; the caller has checked
// that the name is plain.
std::string AddColumn(std::string_view table, const Column& column, odbc::Engine engine);

// A log made before weeklies could be logged checks that a day's sales are at most its
// delivery ("Prodano between 0 and Postavleno"), which refuses an issue's later days: they sell
// with nothing delivered. The journal puts the log's own check on sales in its place, in one
// transaction, when it first writes such a day; these are the statements. `table` is the log's
// plain name.
namespace older_check {

// The query that lists the table's checks: rows of its name, its condition and its level
// ("Column" for a column's own on MariaDB, which is named after the column). On SQLite, whose
// catalogue keeps statements, rows of each statement's kind and text: the table's, its indexes'
// and its triggers'.
std::string Query(std::string_view table, odbc::Engine engine);

// Whether a check's condition, as a catalogue gives it back, compares the sales with the
// delivery.
bool IsOlder(std::string_view condition);

struct Check {
    std::string name, condition;
    bool onColumn = false;
};

// PostgreSQL and MariaDB: the one statement that drops the older checks among `checks` and
// puts the log's own in their place; nothing when none is older.
std::optional<std::string> Replace(std::string_view table, std::span<const Check> checks,
                                   odbc::Engine engine);

// SQLite, which cannot drop a check: the statements that make the table anew from `tableSql`,
// its statement as the catalogue keeps it, with each older check replaced, and copy its rows
// over, then make its indexes and triggers again (`others`, their statements). Every other
// column and check stays as it was. Nothing when the table has no older check.
std::optional<std::vector<std::string>> Rebuild(std::string_view table, std::string_view tableSql,
                                                std::span<const std::string> others);

}  // namespace older_check

}  // namespace kiosk::schema
