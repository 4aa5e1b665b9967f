// Column types as the SQLite and PostgreSQL drivers really describe them (probed with
// SQLDescribeColW / SQL_DESC_TYPE_NAME), and the field type each one gets.

#include <gtest/gtest.h>

#include "odbc/internal/field_types.h"

namespace kiosk {
namespace {

// Feeds hand-written column descriptions to ClassifyColumn and checks which field type comes back,
// with one test run per table row. A row is a TypeCase whose column is built by Col, or by
// Declared when its precision and scale are to count as read from the catalog. The instantiation
// at the end holds the table, hands each row to the single test body through GetParam and names
// the run after the row. A new driver quirk is therefore covered by adding a row, with no new test
// code.
struct TypeCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores. That is why decimal(9,0) is spelled Decimal9_0.
    const char* name;
    ColumnDescription column;
    FieldType type;
};

class ClassifyColumnTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(ClassifyColumnTest, Classifies) {
    // Both sides go through FieldTypeName so that a mismatch prints two type names rather than
    // bare enum numbers.
    EXPECT_EQ(FieldTypeName(ClassifyColumn(GetParam().column)), FieldTypeName(GetParam().type));
}

// The two flags default to false because few rows need them, yet each changes the result:
// SQL_INTEGER "INTEGER" is Integer without autoIncrement and AutoInc with it, and the unsigned
// smallint row expects Word, since values up to 65535 don't fit a signed 16-bit field.
ColumnDescription Col(SQLSMALLINT sqlType, SQLULEN size, SQLSMALLINT digits, const char* typeName,
                      bool autoIncrement = false, bool isUnsigned = false) {
    // The column name is the same for every row, and scaleFromCatalog is not among these values,
    // so Declared has to set it afterwards.
    return {"c", sqlType, size, digits, typeName, autoIncrement, isUnsigned};
}

// SQLite's driver with the declared precision and scale read back from its catalog.
ColumnDescription Declared(SQLSMALLINT sqlType, SQLULEN precision, SQLSMALLINT scale,
                           const char* typeName) {
    ColumnDescription d = Col(sqlType, precision, scale, typeName);
    // Tells a real scale of 0 from one the driver left unknown. A "decimal" sent as SQL_VARCHAR
    // with size 9 and scale 0 is BCD through Col but Integer through Declared. The flag alone is
    // not enough: 9,2 has decimals and 10,0 may exceed 32 bits, while nine digits reach only
    // 999,999,999, so those two stay BCD.
    d.scaleFromCatalog = true;
    return d;
}

// Rows that share an SQL type but differ in type name pin down that the name counts too:
// SQL_VARCHAR gives String for "varchar", FixedChar for "char", WideString for "nvarchar" and BCD
// for "decimal". Likewise a wide SQL type named "varchar" stays String, while "vargraphic" becomes
// WideString.
INSTANTIATE_TEST_SUITE_P(
    Drivers, ClassifyColumnTest,
    ::testing::Values(
        // SQLite ODBC driver
        TypeCase{"SqliteInteger", Col(SQL_INTEGER, 10, 0, "INTEGER"), FieldType::Integer},
        TypeCase{"SqliteAutoIncrement", Col(SQL_INTEGER, 10, 0, "INTEGER", true),
                 FieldType::AutoInc},
        TypeCase{"SqliteTinyint", Col(SQL_TINYINT, 4, 0, "tinyint"), FieldType::SmallInt},
        TypeCase{"SqliteBigint", Col(SQL_BIGINT, 20, 0, "bigint"), FieldType::LargeInt},
        TypeCase{"SqliteDecimalAsVarchar", Col(SQL_VARCHAR, 18, 0, "decimal"), FieldType::BCD},
        TypeCase{"SqliteNumericAsDouble", Col(SQL_DOUBLE, 18, 0, "numeric"), FieldType::BCD},
        TypeCase{"SqliteSmallDecimalScaleUnknown", Col(SQL_VARCHAR, 9, 0, "decimal"),
                 FieldType::BCD},
        TypeCase{"SqliteDecimal9_0", Declared(SQL_VARCHAR, 9, 0, "decimal"), FieldType::Integer},
        TypeCase{"SqliteNumeric9_0", Declared(SQL_DOUBLE, 9, 0, "numeric"), FieldType::Integer},
        TypeCase{"SqliteDecimal9_2", Declared(SQL_VARCHAR, 9, 2, "decimal"), FieldType::BCD},
        TypeCase{"SqliteDecimal10_0", Declared(SQL_VARCHAR, 10, 0, "decimal"), FieldType::BCD},
        TypeCase{"SqliteDouble", Col(SQL_DOUBLE, 54, 0, "double precision"), FieldType::Float},
        TypeCase{"SqliteReal", Col(SQL_DOUBLE, 54, 0, "REAL"), FieldType::Float},
        TypeCase{"SqliteCharAsVarchar", Col(SQL_VARCHAR, 10, 0, "char"), FieldType::FixedChar},
        TypeCase{"SqliteCharacter", Col(SQL_VARCHAR, 4, 0, "character"), FieldType::FixedChar},
        TypeCase{"SqliteNchar", Col(SQL_VARCHAR, 5, 0, "nchar"), FieldType::FixedWideChar},
        TypeCase{"SqliteVarchar", Col(SQL_VARCHAR, 50, 0, "varchar"), FieldType::String},
        TypeCase{"SqliteLongVarchar", Col(SQL_LONGVARCHAR, 500, 0, "varchar"), FieldType::String},
        TypeCase{"SqliteNvarchar", Col(SQL_VARCHAR, 20, 0, "nvarchar"), FieldType::WideString},
        TypeCase{"SqliteText", Col(SQL_LONGVARCHAR, 65536, 0, "TEXT"), FieldType::Memo},
        TypeCase{"SqliteMoney", Col(SQL_VARCHAR, 255, 0, "money"), FieldType::Currency},
        // psqlODBC, wide API
        TypeCase{"PgInt4", Col(SQL_INTEGER, 10, 0, "int4"), FieldType::Integer},
        TypeCase{"PgSerial", Col(SQL_INTEGER, 10, 0, "serial", true), FieldType::AutoInc},
        TypeCase{"PgInt8", Col(SQL_BIGINT, 19, 0, "int8"), FieldType::LargeInt},
        TypeCase{"PgNumeric18_1", Col(SQL_NUMERIC, 18, 1, "numeric"), FieldType::BCD},
        TypeCase{"PgNumeric9_0", Col(SQL_NUMERIC, 9, 0, "numeric"), FieldType::Integer},
        TypeCase{"PgNumeric10_0", Col(SQL_NUMERIC, 10, 0, "numeric"), FieldType::BCD},
        // MariaDB Connector/ODBC
        TypeCase{"MariaDbDecimal9_0", Col(SQL_DECIMAL, 9, 0, "decimal"), FieldType::Integer},
        TypeCase{"MariaDbDecimal18_1", Col(SQL_DECIMAL, 18, 1, "decimal"), FieldType::BCD},
        TypeCase{"MariaDbVarchar", Col(SQL_WVARCHAR, 50, 0, "varchar"), FieldType::String},
        TypeCase{"MariaDbChar", Col(SQL_WCHAR, 50, 0, "char"), FieldType::FixedChar},
        TypeCase{"MariaDbText", Col(SQL_WLONGVARCHAR, 65535, 0, "text"), FieldType::Memo},
        TypeCase{"MariaDbDouble", Col(SQL_DOUBLE, 15, 0, "double"), FieldType::Float},
        TypeCase{"PgFloat8", Col(SQL_FLOAT, 17, 0, "float8"), FieldType::Float},
        TypeCase{"PgMoney", Col(SQL_FLOAT, 10, 0, "money"), FieldType::Currency},
        TypeCase{"PgBpcharAsWchar", Col(SQL_WCHAR, 10, 0, "char"), FieldType::FixedChar},
        TypeCase{"PgVarcharAsWvarchar", Col(SQL_WVARCHAR, 50, 0, "varchar"), FieldType::String},
        TypeCase{"PgLongVarchar", Col(SQL_WLONGVARCHAR, 500, 0, "varchar"), FieldType::String},
        TypeCase{"PgText", Col(SQL_WLONGVARCHAR, 8190, 0, "text"), FieldType::Memo},
        // Drivers that report true wide types under names of their own
        TypeCase{"OtherWchar", Col(SQL_WCHAR, 5, 0, "graphic"), FieldType::FixedWideChar},
        TypeCase{"OtherWvarchar", Col(SQL_WVARCHAR, 5, 0, "vargraphic"), FieldType::WideString},
        TypeCase{"OtherChar", Col(SQL_CHAR, 5, 0, "fixed"), FieldType::FixedChar},
        TypeCase{"UnsignedSmallint", Col(SQL_SMALLINT, 5, 0, "smallint unsigned", false, true),
                 FieldType::Word},
        TypeCase{"Date", Col(SQL_TYPE_DATE, 10, 0, "date"), FieldType::Date}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kiosk
