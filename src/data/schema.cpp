#include "data/schema.h"

namespace kiosk::schema {

namespace {

std::string TypeOf(Type type, odbc::Engine engine) {
    switch (type) {
        case Type::Integer:
            return "integer";
        case Type::Name:
            return "varchar(50)";
        case Type::Price:
            return "decimal(18, 2)";
        case Type::Day:
            return engine == odbc::Engine::SQLite ? "text" : "date";
        case Type::Clock:
            return engine == odbc::Engine::SQLite ? "text" : "time";
    }
    return {};
}

// SQLite keeps any text in a text column: the day must read back as itself. date() alone
// would keep 30 February; the modifier carries it into March, so it no longer matches.
std::string SqliteCheck(const Column& column, odbc::Engine engine) {
    if (engine != odbc::Engine::SQLite)
        return {};
    const std::string name(column.name);
    if (column.type == Type::Day)
        return "date(" + name + ", '+0 days') is " + name;
    // "HH:MM": time() reads it back with its seconds, or gives NULL for what is no time.
    if (column.type == Type::Clock)
        return "time(" + name + " || ':00') is " + name + " || ':00'";
    return {};
}

std::string ColumnDefinition(const Column& column, odbc::Engine engine) {
    std::string sql = std::string(column.name) + ' ' + TypeOf(column.type, engine);
    if (column.required)
        sql += " not null";
    for (const std::string& check : {SqliteCheck(column, engine), std::string(column.check)})
        if (!check.empty())
            sql += " check (" + check + ")";
    return sql;
}

// "A, B, C": the name of each item.
template <class Items, class Name>
std::string Joined(const Items& items, Name name) {
    std::string list;
    for (const auto& item : items) {
        if (!list.empty())
            list += ", ";
        list += name(item);
    }
    return list;
}


}  // namespace

std::string CreateTable(const Table& table, odbc::Engine engine, std::string_view name) {
    std::string sql = "create table " + std::string(name.empty() ? table.name : name) + " (";
    const char* separator = "\n    ";
    for (const Column& column : table.columns) {
        sql += separator;
        sql += ColumnDefinition(column, engine);
        separator = ",\n    ";
    }
    if (!table.key.empty())
        sql += ",\n    primary key (" +
               Joined(table.key, [](std::string_view key) { return key; }) + ")";
    return sql + "\n)";
}

std::string AddColumn(std::string_view table, const Column& column, odbc::Engine engine) {
    return "alter table " + std::string(table) + " add " + ColumnDefinition(column, engine);
}

std::string ColumnList(const Table& table) {
    return Joined(table.columns, [](const Column& column) { return column.name; });
}

}  // namespace kiosk::schema
