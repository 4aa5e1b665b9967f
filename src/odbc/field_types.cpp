/*
 * Maps a driver's column description to a field type, and field types to broader families.
 * ClassifyColumn normalises the declared type name, then switches on the SQL type; inside the
 * numeric and character branches the name can override what the driver reported. Character columns
 * that are neither decimals nor money go on to CharacterType. IsDecimalTypeName applies the same
 * normalisation and name list, so both agree on what counts as a decimal. Nothing here keeps state
 * between calls.
 */
#include "odbc/internal/field_types.h"

#include <algorithm>
#include <string_view>

#include "text/ascii.h"

namespace kiosk {

namespace {

// "DECIMAL(18, 1)", " Character Varying " -> "decimal", "character varying"
std::string NormalisedTypeName(std::string_view name) {
    // Everything from the parenthesis on is dropped, including words after it. Cutting before
    // trimming also removes the blank in "DECIMAL (18, 1)". Blanks between words are kept as they
    // are, so "character  varying" with two would match no list.
    if (const auto paren = name.find('('); paren != std::string_view::npos) {
        name = name.substr(0, paren);
    }
    return ascii::Lower(ascii::Trim(name));
}

template <std::size_t N>
bool OneOf(const std::string& name, const char* const (&names)[N]) {
    // Comparing through string_view compares characters, not pointers. The match is exact, so list
    // entries must be lower case, as the normalised names are.
    return std::find(std::begin(names), std::end(names), std::string_view(name)) != std::end(names);
}

bool IsCharacterSqlType(SQLSMALLINT t) {
    return t == SQL_CHAR || t == SQL_VARCHAR || t == SQL_LONGVARCHAR || t == SQL_WCHAR ||
           t == SQL_WVARCHAR || t == SQL_WLONGVARCHAR;
}

// Drivers on the wide API report plain character columns as wide ones (psqlODBC) and
// SQLite's driver reports CHAR as VARCHAR and long VARCHARs as LONGVARCHAR, so the declared
// type name decides where the driver gives one; the SQL type only when the name is unknown.
FieldType CharacterType(const std::string& name, SQLSMALLINT sqlType) {
    static const char* const kFixed[] = {"char", "character", "bpchar"};
    static const char* const kFixedWide[] = {"nchar", "national char", "national character",
                                             "wchar"};
    static const char* const kVariable[] = {"varchar", "character varying", "char varying",
                                            "varchar2"};
    static const char* const kVariableWide[] = {
        "nvarchar",      "nvarchar2", "national character varying", "national char varying",
        "nchar varying", "wvarchar"};
    static const char* const kLong[] = {"text",       "clob",     "tinytext",
                                        "mediumtext", "longtext", "long varchar"};
    static const char* const kLongWide[] = {"ntext", "nclob", "long nvarchar"};
    // No name is in two lists, so the order of these tests does not affect the result. A "bpchar"
    // column reported as SQL_WCHAR becomes FixedChar here, before the SQL type is consulted.
    if (OneOf(name, kFixed))
        return FieldType::FixedChar;
    if (OneOf(name, kFixedWide))
        return FieldType::FixedWideChar;
    if (OneOf(name, kVariable))
        return FieldType::String;
    if (OneOf(name, kVariableWide))
        return FieldType::WideString;
    if (OneOf(name, kLong))
        return FieldType::Memo;
    if (OneOf(name, kLongWide))
        return FieldType::WideMemo;
    switch (sqlType) {
        case SQL_CHAR:
            return FieldType::FixedChar;
        case SQL_VARCHAR:
            return FieldType::String;
        case SQL_LONGVARCHAR:
            return FieldType::Memo;
        case SQL_WCHAR:
            return FieldType::FixedWideChar;
        case SQL_WVARCHAR:
            return FieldType::WideString;
        // Stands for SQL_WLONGVARCHAR: ClassifyColumn calls this only for the six types
        // IsCharacterSqlType accepts.
        default:
            return FieldType::WideMemo;
    }
}

constexpr const char* kDecimalNames[] = {"decimal", "numeric", "dec", "number"};

// A NUMERIC or DECIMAL of scale 0 and fewer than 10 digits holds what a 32-bit integer does.
bool IsIntegerLikeDecimal(const ColumnDescription& column) {
    // Nine digits reach at most 999999999, which fits 32 bits; ten could reach 9999999999, which
    // does not. So NUMERIC(9,0) passes and NUMERIC(10,0) fails. A size of 0 gives no digit count
    // to rely on and fails too.
    return column.decimalDigits == 0 && column.size > 0 && column.size < 10;
}

}  // namespace

// Takes the name as the driver gives it, with any case, blanks or length suffix. Money names do
// not count as decimals.
bool IsDecimalTypeName(std::string_view typeName) {
    return OneOf(NormalisedTypeName(typeName), kDecimalNames);
}

FieldType ClassifyColumn(const ColumnDescription& column) {
    static const char* const kMoneyNames[] = {"money", "smallmoney", "currency"};
    const std::string name = NormalisedTypeName(column.typeName);
    // Worked out before the switch because both the floating and the character branches need them.
    const bool decimalName = OneOf(name, kDecimalNames);
    const bool moneyName = OneOf(name, kMoneyNames);
    // Decimals that SQLite's driver reports under another type, their scale read back.
    const bool integerLikeDecimalName =
        decimalName && column.scaleFromCatalog && IsIntegerLikeDecimal(column);

    switch (column.sqlType) {
        case SQL_TINYINT:
        case SQL_SMALLINT:
            return column.isUnsigned ? FieldType::Word : FieldType::SmallInt;
        case SQL_INTEGER:
            return column.autoIncrement ? FieldType::AutoInc : FieldType::Integer;
        case SQL_BIGINT:
            return FieldType::LargeInt;
        case SQL_NUMERIC:
        case SQL_DECIMAL:
            if (moneyName)
                return FieldType::Currency;
            // The driver itself reports a decimal here, so its scale is used without asking for
            // scaleFromCatalog.
            return IsIntegerLikeDecimal(column) ? FieldType::Integer : FieldType::BCD;
        case SQL_REAL:
        case SQL_FLOAT:
        case SQL_DOUBLE:
            // SQLite's driver reports NUMERIC(p,s) as DOUBLE, psqlODBC money as FLOAT.
            if (moneyName)
                return FieldType::Currency;
            // A scale of 0 counts only when it was read from the catalog. NUMERIC(5,0) reported as
            // DOUBLE becomes Integer with scaleFromCatalog set and BCD without it.
            if (decimalName)
                return integerLikeDecimalName ? FieldType::Integer : FieldType::BCD;
            return FieldType::Float;
        case SQL_BIT:
            return FieldType::Boolean;
        // Dates, times and timestamps each have two codes, from ODBC 3 and ODBC 2; both are
        // accepted.
        case SQL_TYPE_DATE:
        case SQL_DATE:
            return FieldType::Date;
        case SQL_TYPE_TIME:
        case SQL_TIME:
            return FieldType::Time;
        case SQL_TYPE_TIMESTAMP:
        case SQL_TIMESTAMP:
            return FieldType::DateTime;
        case SQL_BINARY:
            return FieldType::Bytes;
        case SQL_VARBINARY:
            return FieldType::VarBytes;
        case SQL_LONGVARBINARY:
            return FieldType::Blob;
        case SQL_GUID:
            return FieldType::Guid;
        default:
            break;
    }
    // Decimal and money names must be tested before CharacterType, which knows neither and would
    // class such columns as text by their SQL type.
    if (IsCharacterSqlType(column.sqlType)) {
        // SQLite's driver reports DECIMAL(p,s) as VARCHAR, keeping the type name.
        if (decimalName)
            return integerLikeDecimalName ? FieldType::Integer : FieldType::BCD;
        if (moneyName)
            return FieldType::Currency;
        return CharacterType(name, column.sqlType);
    }
    return FieldType::Unknown;
}

// Works on the result of ClassifyColumn, so a decimal already classed as Integer falls in the
// Integer family. Types outside the three families, such as dates and Boolean, give None.
TypeFamily FamilyOf(FieldType type) {
    switch (type) {
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::Word:
        case FieldType::AutoInc:
            return TypeFamily::Integer;
        case FieldType::String:
        case FieldType::WideString:
        case FieldType::FixedWideChar:
            return TypeFamily::Text;
        case FieldType::BCD:
        case FieldType::FMTBcd:
        case FieldType::Float:
        case FieldType::Currency:
            return TypeFamily::Decimal;
        default:
            return TypeFamily::None;
    }
}

}  // namespace kiosk
