// Column types as the SQLite and PostgreSQL drivers really describe them (probed with
// SQLDescribeColW / SQL_DESC_TYPE_NAME), and the field type each one gets.

#include <gtest/gtest.h>

#include "data/field_types.h"

namespace kiosk {
namespace {

struct TypeCase {
    const char* name;
    ColumnDescription column;
    FieldType type;
};

class ClassifyColumnTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(ClassifyColumnTest, Classifies) {
    EXPECT_EQ(FieldTypeName(ClassifyColumn(GetParam().column)), FieldTypeName(GetParam().type));
}

ColumnDescription Col(SQLSMALLINT sqlType, SQLULEN size, SQLSMALLINT digits, const char* typeName,
                      bool autoIncrement = false, bool isUnsigned = false) {
    return {"c", sqlType, size, digits, typeName, autoIncrement, isUnsigned};
}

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

TEST(TypeFamilyTest, DeclaredClassesAcceptTheirFamilies) {
    for (FieldType t :
         {FieldType::SmallInt, FieldType::Integer, FieldType::Word, FieldType::AutoInc}) {
        EXPECT_EQ(FamilyOf(t), TypeFamily::Integer) << FieldTypeName(t);
    }
    for (FieldType t : {FieldType::String, FieldType::WideString, FieldType::FixedWideChar}) {
        EXPECT_EQ(FamilyOf(t), TypeFamily::Text) << FieldTypeName(t);
    }
    for (FieldType t : {FieldType::BCD, FieldType::FMTBcd, FieldType::Float, FieldType::Currency}) {
        EXPECT_EQ(FamilyOf(t), TypeFamily::Decimal) << FieldTypeName(t);
    }
    for (FieldType t : {FieldType::LargeInt, FieldType::FixedChar, FieldType::Memo,
                        FieldType::WideMemo, FieldType::Boolean, FieldType::Date}) {
        EXPECT_EQ(FamilyOf(t), TypeFamily::None) << FieldTypeName(t);
    }
}

}  // namespace
}  // namespace kiosk
