// A field's settings and values, read through its data set.

#include "odbc/field.h"

#include <charconv>
#include <cmath>

#include "text/ascii.h"
#include "odbc/dataset.h"
#include "text/decimal.h"
#include "odbc/errors.h"
#include "odbc/internal/column_store.h"
#include "errors/runtime_errors.h"

namespace kiosk {

namespace {

// Stands in where the data set has no settings for a field. It has static storage, so the
// accessors below can return references into it.
const FieldDecl kNoField{"", "", FieldType::Unknown};

// Keeps the low 32 bits, so 4294967301 (2^32 + 5) becomes 5 and 2147483648 becomes -2147483648.
// Going through unsigned types makes the reduction modulo 2^32.
std::int32_t Wrap32(std::int64_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

// Rounds to nearest, ties to even, as the optimisation rounds.
std::int64_t RoundDouble(double v) {
    // The bound is 2^63, beyond which llrint has no usable result. The comparison is negated so
    // that NaN, which compares false with everything, is refused too. Below the bound, in the
    // default rounding mode, 2.5 gives 2 and 3.5 gives 4.
    if (!(std::fabs(v) < 9.2233720368547758e18))
        throw InvalidFloatingPointOperation();
    return std::llrint(v);
}

// A number read from a text column, as a numeric accessor of it asks; surrounding blanks allowed.
template <typename T>
T ParseText(std::string_view text, const char* kind) {
    const std::string_view s = ascii::Trim(text);
    T v{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character it cannot use, so the end must be checked: "12abc"
    // is refused, and so is "12.5" when T is an integer. A number too large for T also fails here
    // instead of wrapping. The message quotes the text with its blanks.
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) {
        throw ConversionError("'" + std::string(text) + "' is not a valid " + kind + " value");
    }
    return v;
}

// The cell of a field for a 1-based record number; no column when there is no value (closed,
// no such field or row, NULL).
struct Cell {
    // Borrowed from the data set's stores, and null is the one sign of no value: callers must test
    // it before using row, which counts from 0.
    const ColumnStore* column = nullptr;
    std::size_t row = 0;
};

Cell Locate(const DataSet& owner, std::size_t index, std::int32_t recNo) {
    const ColumnStore* column = owner.FieldValues(index);
    // The test for recNo < 1 comes before the cast, which would turn a negative number into a huge
    // one. With three rows, record 3 gives row 2, while records 0 and 4 give an empty Cell.
    if (column == nullptr || recNo < 1 || static_cast<std::size_t>(recNo) > column->Rows())
        return {};
    const auto row = static_cast<std::size_t>(recNo - 1);
    if (column->IsNull(row))
        return {};
    return {column, row};
}

// A cell read as a number: whole numbers through `fromWhole`, decimals and doubles through
// `fromDouble` (a decimal as its nearest double), text parsed as a `textKind`; 0 where there is
// no value.
template <typename T, typename FromWhole, typename FromDouble>
T NumberAt(const Cell& cell, FromWhole fromWhole, FromDouble fromDouble, const char* textKind) {
    if (cell.column == nullptr)
        return 0;
    const ColumnStore& c = *cell.column;
    switch (c.GetStorage()) {
        case Storage::Int32:
            return fromWhole(c.Int32At(cell.row));
        case Storage::Int64:
            return fromWhole(c.Int64At(cell.row));
        case Storage::DecimalFromText:
        case Storage::DecimalFromDouble:
            // Both decimal storages hold a count of ten-thousandths, so 125000 has to become 12.5
            // before fromDouble sees it.
            return fromDouble(decimal::ToDouble(c.Int64At(cell.row)));
        case Storage::Double:
            return fromDouble(c.DoubleAt(cell.row));
        case Storage::Text:
            return ParseText<T>(c.TextAt(cell.row), textKind);
    }
    return 0;
}

}  // namespace

// The views refer to string literals and stay valid for the whole program. There is no default
// label, so a compiler's switch warnings can point out an enumerator without a name; a value
// outside the enumeration falls through to the last return.
std::string_view FieldTypeName(FieldType type) {
    switch (type) {
        case FieldType::Unknown:
            return "Unknown";
        case FieldType::SmallInt:
            return "SmallInt";
        case FieldType::Integer:
            return "Integer";
        case FieldType::Word:
            return "Word";
        case FieldType::AutoInc:
            return "AutoInc";
        case FieldType::LargeInt:
            return "LargeInt";
        case FieldType::Boolean:
            return "Boolean";
        case FieldType::Float:
            return "Float";
        case FieldType::Currency:
            return "Currency";
        case FieldType::BCD:
            return "BCD";
        case FieldType::FMTBcd:
            return "FMTBcd";
        case FieldType::String:
            return "String";
        case FieldType::WideString:
            return "WideString";
        case FieldType::FixedChar:
            return "FixedChar";
        case FieldType::FixedWideChar:
            return "FixedWideChar";
        case FieldType::Memo:
            return "Memo";
        case FieldType::WideMemo:
            return "WideMemo";
        case FieldType::Date:
            return "Date";
        case FieldType::Time:
            return "Time";
        case FieldType::DateTime:
            return "DateTime";
        case FieldType::Bytes:
            return "Bytes";
        case FieldType::VarBytes:
            return "VarBytes";
        case FieldType::Blob:
            return "Blob";
        case FieldType::Guid:
            return "Guid";
    }
    return "Unknown";
}

// Settings are looked up on every call, here and in the five accessors that follow, so owner_ must
// point to a living data set. The reference returned lasts only as long as the declaration it
// points into.
const std::string& Field::Name() const noexcept {
    const FieldDecl* settings = owner_->FieldSettings(index_);
    return (settings != nullptr ? *settings : kNoField).name;
}

const std::string& Field::FieldName() const noexcept {
    const FieldDecl* settings = owner_->FieldSettings(index_);
    return (settings != nullptr ? *settings : kNoField).fieldName;
}

FieldType Field::DataType() const noexcept {
    const FieldDecl* settings = owner_->FieldSettings(index_);
    return (settings != nullptr ? *settings : kNoField).type;
}

int Field::Size() const noexcept {
    const FieldDecl* settings = owner_->FieldSettings(index_);
    return (settings != nullptr ? *settings : kNoField).size;
}

int Field::Precision() const noexcept {
    const FieldDecl* settings = owner_->FieldSettings(index_);
    return (settings != nullptr ? *settings : kNoField).precision;
}

const std::string& Field::ColumnTypeName() const noexcept {
    const FieldDecl* settings = owner_->FieldSettings(index_);
    return (settings != nullptr ? *settings : kNoField).columnType;
}

// True not only for a database NULL but also when the data set is closed or has no current record,
// since Locate gives the same empty Cell for all of them.
bool Field::IsNull() const {
    return Locate(*owner_, index_, owner_->RecNo()).column == nullptr;
}

// Wide whole numbers wrap to 32 bits, and fractions are rounded first: a decimal 2.5 is held as
// 25000, read as 2.5 and returned as 2. Text is parsed straight into 32 bits, so "3000000000"
// throws ConversionError where a 64-bit cell of that value would wrap.
std::int32_t Field::AsInteger() const {
    return NumberAt<std::int32_t>(
        Locate(*owner_, index_, owner_->RecNo()), Wrap32,
        [](double v) { return Wrap32(RoundDouble(v)); }, "integer");
}

// A 64-bit integer beyond 2^53 may lose its last digits: 9007199254740993 comes back as
// 9007199254740992.
double Field::AsFloat() const {
    return NumberAt<double>(
        Locate(*owner_, index_, owner_->RecNo()),
        [](std::int64_t v) { return static_cast<double>(v); }, [](double v) { return v; },
        "floating point");
}

// The result counts ten-thousandths, so an integer 7 gives 70000. A field with no value gives 0,
// while nullopt means that there is a value but it cannot be held as such a count.
std::optional<std::int64_t> Field::AsDecimal() const {
    const Cell cell = Locate(*owner_, index_, owner_->RecNo());
    if (cell.column == nullptr)
        return 0;
    const ColumnStore& c = *cell.column;
    decimal::ParseResult exact;
    switch (c.GetStorage()) {
        case Storage::Int32:
            // Widened before multiplying, because the product can exceed 32 bits.
            return std::int64_t{c.Int32At(cell.row)} * decimal::kScale;
        case Storage::Int64: {
            std::int64_t count = 0;
            // The largest whole number that still fits is 922337203685477; one more overflows the
            // scaled count.
            if (__builtin_mul_overflow(c.Int64At(cell.row), decimal::kScale, &count))
                return std::nullopt;
            return count;
        }
        case Storage::DecimalFromText:
        case Storage::DecimalFromDouble:
            return c.Int64At(cell.row);
        case Storage::Double:
            exact = decimal::FromDouble(c.DoubleAt(cell.row));
            break;
        case Storage::Text:
            // Only Invalid leads to the second attempt; an overflow keeps its status and ends as
            // nullopt. AsFloat locates the same current cell again and throws ConversionError for
            // text such as "abc".
            exact = decimal::Parse(c.TextAt(cell.row));
            // Text that is no decimal is refused as AsFloat refuses it, or read through it.
            if (exact.status == decimal::ParseStatus::Invalid)
                exact = decimal::FromDouble(AsFloat());
            break;
    }
    if (exact.status != decimal::ParseStatus::Ok)
        return std::nullopt;
    return exact.count;
}

std::string Field::DisplayText() const {
    return DisplayTextAt(owner_->RecNo());
}

// Takes the record number as an argument, so a row can be shown without moving the current record.
// A missing value and an empty text both give an empty string.
std::string Field::DisplayTextAt(std::int32_t recNo) const {
    const Cell cell = Locate(*owner_, index_, recNo);
    if (cell.column == nullptr)
        return {};
    const ColumnStore& c = *cell.column;
    // Large enough for each to_chars call below, whose longest results stay under 30 characters,
    // so the error codes are not examined.
    char buffer[64];
    switch (c.GetStorage()) {
        case Storage::Int32: {
            // The field type matters only in this storage: a cell held as Int64 is printed as
            // digits whatever its type.
            if (DataType() == FieldType::Boolean)
                return c.Int32At(cell.row) != 0 ? "True" : "False";
            const auto r = std::to_chars(buffer, buffer + sizeof buffer, c.Int32At(cell.row));
            return std::string(buffer, r.ptr);
        }
        case Storage::Int64: {
            const auto r = std::to_chars(buffer, buffer + sizeof buffer, c.Int64At(cell.row));
            return std::string(buffer, r.ptr);
        }
        case Storage::DecimalFromText:
        case Storage::DecimalFromDouble:
            return decimal::Format(c.Int64At(cell.row));
        case Storage::Double: {
            // Fifteen significant digits hide binary noise, so 0.1 + 0.2 shows as 0.3. The general
            // format drops trailing zeros and switches to an exponent for large values: 1e15 shows
            // as 1e+15.
            const auto r = std::to_chars(buffer, buffer + sizeof buffer, c.DoubleAt(cell.row),
                                         std::chars_format::general, 15);
            return std::string(buffer, r.ptr);
        }
        case Storage::Text:
            return std::string(c.TextAt(cell.row));
    }
    return {};
}

}  // namespace kiosk
