/*
 * Answers whether a table, view or column is present, choosing how to ask by the engine behind the
 * connection. A table check splits the name into schema and table, then either runs one catalogue
 * query whose single number decides, or walks the driver's own list for an engine without such a
 * query. A column check instead describes the result of a select on the table itself, so the table
 * has to be there first. Both refuse a name that is not plain before building any SQL, because the
 * name goes into the statement text unescaped.
 */
#include "data/table_exists.h"

#include <stdexcept>
#include <string>

#include "data/sales_log.h"
#include "odbc/internal/cells.h"
#include "text/ascii.h"

namespace kiosk {

namespace {

// The query that counts the tables and views of that name; the name is plain, so it stands in
// a literal as it is.
std::string CatalogueQuery(odbc::Engine engine, std::string_view schema, std::string_view table) {
    const std::string name(table);
    switch (engine) {
        case odbc::Engine::PostgreSQL: {
            // to_regclass gives null rather than an error for a name it cannot resolve, and
            // follows the search path when no schema is given.
            const std::string qualified = schema.empty() ? name : std::string(schema) + "." + name;
            return "select case when to_regclass('" + qualified + "') is null then 0 else 1 end";
        }
        case odbc::Engine::MariaDB:
            return "select count(*) from information_schema.tables where table_schema = " +
                   (schema.empty() ? std::string("database()") : "'" + std::string(schema) + "'") +
                   " and (table_name = '" + name +
                   "' or (@@lower_case_table_names <> 0 and lower(table_name) = lower('" + name +
                   "')))";
        case odbc::Engine::SQLite:
            return "select count(*) from " +
                   (schema.empty() ? std::string() : std::string(schema) + ".") +
                   "sqlite_master where type in ('table', 'view') and name = '" + name +
                   "' collate nocase";
        case odbc::Engine::Other:
            break;
    }
    // Reached for Other alone, which TableExists sends to InDriverCatalogue before it gets here.
    return {};
}

// Another engine's driver answers ODBC's catalogue call.
bool InDriverCatalogue(const odbc::DatabaseConnection& dbc, std::string_view schema,
                       std::string_view table, int timeoutSeconds) {
    const odbc::Statement stmt = dbc.CreateStatement(timeoutSeconds);
    // Copies, because SQL_NTS needs text that ends in a zero, which a view into part of a name
    // does not promise.
    std::string schemaArg(schema), tableArg(table);
    stmt.Check(SQLTables(stmt.get(), nullptr, 0,
                         schema.empty() ? nullptr : reinterpret_cast<SQLCHAR*>(schemaArg.data()),
                         schema.empty() ? 0 : SQL_NTS, reinterpret_cast<SQLCHAR*>(tableArg.data()),
                         SQL_NTS, nullptr, 0));
    // The name is a pattern there ('_' stands for any character): each row is compared.
    while (odbc::NextRow(stmt)) {
        const std::optional<std::string> found = odbc::TextCell(stmt, 3);
        if (found && ascii::Lower(*found) == ascii::Lower(table))
            return true;
    }
    return false;
}

}  // namespace

bool TableExists(const odbc::DatabaseConnection& dbc, std::string_view name, int timeoutSeconds) {
    if (!IsPlainTableName(name))
        throw std::invalid_argument("not a plain table name: " + std::string(name));
    // "shop.sales" gives schema "shop" and table "sales"; without a dot the schema stays empty.
    const std::size_t dot = name.find('.');
    const std::string_view schema =
        dot == std::string_view::npos ? std::string_view() : name.substr(0, dot);
    const std::string_view table = dot == std::string_view::npos ? name : name.substr(dot + 1);
    const odbc::Engine engine = dbc.GetEngine();
    if (engine == odbc::Engine::Other)
        return InDriverCatalogue(dbc, schema, table, timeoutSeconds);
    const odbc::Statement stmt = dbc.Run(CatalogueQuery(engine, schema, table), timeoutSeconds);
    // No row, or a null in it, reads as missing.
    return odbc::NextRow(stmt) && odbc::IntegerCell(stmt, 1).value_or(0) > 0;
}

bool ColumnExists(const odbc::DatabaseConnection& dbc, std::string_view table,
                  std::string_view column, int timeoutSeconds) {
    if (!IsPlainTableName(table))
        throw std::invalid_argument("not a plain table name: " + std::string(table));
    // The condition holds for no row, yet the result still describes its columns.
    const odbc::Statement stmt =
        dbc.Run("select * from " + std::string(table) + " where 1 = 0", timeoutSeconds);
    SQLSMALLINT count = 0;
    stmt.Check(SQLNumResultCols(stmt.get(), &count));
    for (SQLSMALLINT i = 1; i <= count; ++i) {
        SQLCHAR name[256] = {};
        SQLSMALLINT length = 0;
        stmt.Check(SQLColAttribute(stmt.get(), static_cast<SQLUSMALLINT>(i), SQL_DESC_NAME, name,
                                   sizeof name, &length, nullptr));
        if (ascii::Lower(reinterpret_cast<const char*>(name)) == ascii::Lower(column))
            return true;
    }
    return false;
}

}  // namespace kiosk
