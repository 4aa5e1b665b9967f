#pragma once

// Field types of result columns as ODBC drivers describe them.

#include "odbc/internal/guard.h"

#include <sql.h>
#include <sqlext.h>

#include <string>
#include <string_view>

#include "odbc/dataset.h"

namespace kiosk {

struct ColumnDescription {
    std::string name;
    SQLSMALLINT sqlType = SQL_UNKNOWN_TYPE;
    SQLULEN size = 0;
    SQLSMALLINT decimalDigits = 0;
    std::string typeName;  // the driver's own name, e.g. "decimal", "bpchar"
    bool autoIncrement = false;
    bool isUnsigned = false;
    // A driver that reports a decimal column under another SQL type and without its scale
    // (SQLite's) had size and decimalDigits completed from the declared type.
    bool scaleFromCatalog = false;
};

FieldType ClassifyColumn(const ColumnDescription& column);

// "decimal", "NUMERIC(9, 0)" and their kin.
bool IsDecimalTypeName(std::string_view typeName);

// The three classes a declared field may have, and which column types each accepts.
enum class TypeFamily { Integer, Text, Decimal, None };
TypeFamily FamilyOf(FieldType type);

}  // namespace kiosk
