#pragma once

// Field types of result columns as ODBC drivers describe them. Internal to the data layer.

#include <sql.h>
#include <sqlext.h>

#include <string>

#include "data/dataset.h"

namespace kiosk {

struct ColumnDescription {
    std::string name;
    SQLSMALLINT sqlType = SQL_UNKNOWN_TYPE;
    SQLULEN size = 0;
    SQLSMALLINT decimalDigits = 0;
    std::string typeName;  // the driver's own name, e.g. "decimal", "bpchar"
    bool autoIncrement = false;
    bool isUnsigned = false;
};

FieldType ClassifyColumn(const ColumnDescription& column);

// The three classes a declared field may have, and which column types each accepts.
enum class TypeFamily { Integer, Text, Decimal, None };
TypeFamily FamilyOf(FieldType type);

}  // namespace kiosk
