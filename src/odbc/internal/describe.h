#pragma once

// Describing the columns of an executed statement's result.

#include "odbc/internal/guard.h"

#include <vector>

#include "odbc/internal/field_types.h"
#include "odbc/internal/odbc.h"

namespace kiosk {

// Name, SQL type, size, decimal digits, the driver's type name and flags of every result
// column, in order. A decimal column whose driver reports no precision and scale with it
// (SQLite's reports DECIMAL(p,s) as VARCHAR and NUMERIC(p,s) as DOUBLE, with scale 0) takes
// them from the declared type text the driver gives in its catalog.
std::vector<ColumnDescription> DescribeColumns(const odbc::DatabaseConnection& dbc,
                                               const odbc::Statement& stmt);

}  // namespace kiosk
