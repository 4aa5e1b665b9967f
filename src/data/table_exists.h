#pragma once

// Whether a table or view is there, asked of the engine's catalogue: a query on a table that is
// missing would fail, leave an error in the server's log and, inside a transaction, end it.
// The data layer's own.

#include <string_view>

#include "odbc/internal/odbc.h"

namespace kiosk {

// Whether the plain name (IsPlainTableName: "name" or "schema.name") resolves to a table or a
// view as an unquoted name in a statement on dbc would: PostgreSQL through the search path the
// transaction has, MariaDB in the current database with its letter-case rule, SQLite in any
// letter case. The lookup runs as a statement of its own within timeoutSeconds.
bool TableExists(const odbc::DatabaseConnection& dbc, std::string_view name, int timeoutSeconds);

// Whether the table or view (plain name, there) has the column, in any letter case: its result
// columns as a query that reads no row names them.
bool ColumnExists(const odbc::DatabaseConnection& dbc, std::string_view table,
                  std::string_view column, int timeoutSeconds);

}  // namespace kiosk
