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
    }
    return {};
}

// SQLite keeps any text in a text column: the day must read back as itself. date() alone
// would keep 30 February; the modifier carries it into March, so it no longer matches.
std::string DayCheck(const Column& column, odbc::Engine engine) {
    if (column.type != Type::Day || engine != odbc::Engine::SQLite)
        return {};
    const std::string name(column.name);
    return "date(" + name + ", '+0 days') is " + name;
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
        sql += column.name;
        sql += ' ';
        sql += TypeOf(column.type, engine);
        if (column.required)
            sql += " not null";
        for (const std::string& check : {DayCheck(column, engine), std::string(column.check)})
            if (!check.empty())
                sql += " check (" + check + ")";
        separator = ",\n    ";
    }
    if (!table.key.empty())
        sql += ",\n    primary key (" +
               Joined(table.key, [](std::string_view key) { return key; }) + ")";
    return sql + "\n)";
}

std::string ColumnList(const Table& table) {
    return Joined(table.columns, [](const Column& column) { return column.name; });
}

}  // namespace kiosk::schema
