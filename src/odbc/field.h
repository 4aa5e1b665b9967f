#pragma once

// Fields: their classes and type names, their declared settings, and the handle through which
// a field's values are read. All text crossing this interface is UTF-8.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kiosk {

class DataSet;

// Field classes and the type names used in messages ("Integer", "WideString", "BCD",
// "LargeInt", "Float", "FixedChar", "Memo", ...).
enum class FieldType {
    Unknown,
    SmallInt,
    Integer,
    Word,
    AutoInc,
    LargeInt,
    Boolean,
    Float,
    Currency,
    BCD,
    FMTBcd,
    String,
    WideString,
    FixedChar,
    FixedWideChar,
    Memo,
    WideMemo,
    Date,
    Time,
    DateTime,
    Bytes,
    VarBytes,
    Blob,
    Guid,
};
std::string_view FieldTypeName(FieldType type);

// The declared settings of a field, or those made for a result column.
struct FieldDecl {
    std::string name;       // component name, e.g. "R1Obiom"; empty for made fields
    std::string fieldName;  // column name
    FieldType type;         // of declared fields: Integer, WideString or BCD
    int size = 0;           // WideString: characters; BCD: decimal places
    int precision = 0;      // BCD only
    // While open: the driver's name for the type of the column the field was matched to
    // ("INTEGER", "numeric").
    std::string columnType{};
};

// One column of a data set: a handle (its data set and the column's position) whose settings
// and values live with the data set's columns. Handles stay valid as long as their data set;
// one whose column the data set lacks (closed, or fewer columns) reads as empty.
class Field {
  public:
    Field(DataSet& owner, std::size_t index) noexcept : owner_(&owner), index_(index) {}

    const std::string& Name() const noexcept;       // component name, e.g. "R1Obiom"
    const std::string& FieldName() const noexcept;  // column name, e.g. "Obiom"
    FieldType DataType() const noexcept;
    DataSet& Owner() const noexcept { return *owner_; }

    // Values of the current row; NULL, a closed data set or one without rows give 0 / true.
    bool IsNull() const;
    std::int32_t AsInteger() const;
    double AsFloat() const;
    // The value in ten-thousandths as the column holds it: decimals and integers exactly, decimal
    // text read exactly, a floating value through its shortest decimal form; more than four
    // places are rounded half away from zero. Empty when that does not fit 64 bits.
    std::optional<std::int64_t> AsDecimal() const;
    // Text as the grids show it: integers in decimal, decimals in the general number format,
    // text as stored, NULL as an empty string.
    std::string DisplayText() const;
    // The same for any row (1-based) without moving the current row; lets a grid serve rows lazily.
    // Outside 1..RecordCount it is empty.
    std::string DisplayTextAt(std::int32_t recNo) const;

    int Size() const noexcept;       // declared: WideString characters, BCD decimal places
    int Precision() const noexcept;  // declared: BCD digits
    // The driver's name for the type of the column the field was matched to; empty while the
    // data set is closed.
    const std::string& ColumnTypeName() const noexcept;

  private:
    DataSet* owner_;
    std::size_t index_;
};

}  // namespace kiosk
