/*
 * Reads the whole result of a table or query through ODBC into memory, column by column, and then
 * serves it through a cursor. Opening connects if needed, runs the command, matches or makes the
 * fields, picks a storage for each, fetches the rows and publishes them at the end. Fields hold no
 * values themselves: an accessor asks its data set for the current record, finds the column by the
 * field's index and converts the cell. Field index, column position and row number therefore have
 * to stay in step. Cursor moves go through one routine that calls the scroll handlers; closing
 * drops the data.
 */
#include "data/dataset.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "data/connection.h"
#include "data/connection_impl.h"
#include "data/decimal.h"
#include "data/errors.h"
#include "data/field_types.h"
#include "data/odbc.h"
#include "data/text.h"
#include "optimisation/optimal_purchase.h"

namespace kiosk {

namespace {

// How a column's values are fetched and held.
enum class Storage {
    Int32,              // SQL_C_SLONG
    Int64,              // SQL_C_SBIGINT
    DecimalFromText,    // exact decimals: SQL_C_CHAR, parsed into ten-thousandths
    DecimalFromDouble,  // floating columns read as decimals: SQL_C_DOUBLE, then ten-thousandths
    Double,             // SQL_C_DOUBLE
    Text,               // SQL_C_WCHAR through SQLGetData, held as UTF-8
};

// Long enough for any decimal the engines print; a longer text is handled in ParseDecimalText.
constexpr std::size_t kDecimalTextBytes = 128;
constexpr SQLULEN kRowArraySize = 1024;

bool IsFloatingSqlType(SQLSMALLINT t) {
    return t == SQL_REAL || t == SQL_FLOAT || t == SQL_DOUBLE;
}

// The declared or classified field type decides how values are held; the column's SQL type matters
// only for decimals, where a floating column is fetched as a double instead of text. A type not
// listed is held as text.
Storage StorageFor(FieldType type, SQLSMALLINT sqlType) {
    switch (type) {
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::Word:
        case FieldType::AutoInc:
        case FieldType::Boolean:
            return Storage::Int32;
        case FieldType::LargeInt:
            return Storage::Int64;
        case FieldType::BCD:
        case FieldType::FMTBcd:
        case FieldType::Currency:
            return IsFloatingSqlType(sqlType) ? Storage::DecimalFromDouble
                                              : Storage::DecimalFromText;
        case FieldType::Float:
            return Storage::Double;
        default:
            return Storage::Text;
    }
}

// Values in fixed blocks: appending never moves what is already held (no doubling copies,
// no peak of twice the data), and once closed the last block is cut to size.
template <typename T>
class Blocks {
  public:
    static constexpr std::size_t kShift = 12;
    static constexpr std::size_t kBlock = std::size_t{1} << kShift;

    // Fills the last block before starting another, so a long run is split at block borders: with
    // 4000 values held, appending 200 puts 96 in the current block and 104 in a new one. memcpy
    // limits T to trivially copyable types.
    void Append(const T* values, std::size_t n) {
        while (n > 0) {
            const std::size_t offset = size_ % kBlock;
            if (offset == 0)
                blocks_.emplace_back(new T[kBlock]);
            const std::size_t k = std::min(kBlock - offset, n);
            std::memcpy(blocks_.back().get() + offset, values, k * sizeof(T));
            size_ += k;
            values += k;
            n -= k;
        }
    }
    void PushBack(T value) { Append(&value, 1); }
    // Value 5000 is in block 1 at offset 904. The index is not checked.
    T operator[](std::size_t i) const { return blocks_[i >> kShift][i & (kBlock - 1)]; }
    void Shrink() {
        // A last block filled to the end is kept as it is. After the cut there is no room behind
        // the values, so nothing may be appended any more.
        if (const std::size_t used = size_ % kBlock; used != 0) {
            std::unique_ptr<T[]> exact(new T[used]);
            std::memcpy(exact.get(), blocks_.back().get(), used * sizeof(T));
            blocks_.back() = std::move(exact);
        }
        blocks_.shrink_to_fit();
    }

  private:
    std::vector<std::unique_ptr<T[]>> blocks_;
    std::size_t size_ = 0;
};

// Column-wise snapshot of one field's values. NULLs sit in a bitmap that stays empty while
// there are none.
struct ColumnData {
    Storage storage = Storage::Int32;
    std::string name;      // the column's, for messages
    std::string typeName;  // the driver's name of the column's type
    // Only the container that matches storage is filled; the others stay empty.
    Blocks<std::int32_t> i32;
    Blocks<std::int64_t> i64;  // Int64 and both decimal storages
    Blocks<double> f64;
    std::string chars;
    std::vector<std::uint64_t> ends;  // Text: end offset of each row in chars
    std::vector<std::uint64_t> nullBits;

    // Row 70 is bit 6 of word 1. A row beyond the bitmap is not NULL, since the bitmap grows only
    // as far as the last NULL.
    bool IsNull(std::size_t row) const {
        const std::size_t word = row / 64;
        return word < nullBits.size() && ((nullBits[word] >> (row % 64)) & 1U) != 0;
    }
    void MarkNull(std::size_t row) {
        const std::size_t word = row / 64;
        if (word >= nullBits.size())
            nullBits.resize(word + 1);
        nullBits[word] |= std::uint64_t{1} << (row % 64);
    }
    // A row begins where the one before it ends, so every row, NULL or not, needs an entry in
    // ends. The view points into chars and lasts only while the data set stays open.
    std::string_view TextAt(std::size_t row) const {
        const std::uint64_t begin = row == 0 ? 0 : ends[row - 1];
        return std::string_view(chars).substr(begin, ends[row] - begin);
    }
    void Shrink() {
        i32.Shrink();
        i64.Shrink();
        f64.Shrink();
        chars.shrink_to_fit();
        ends.shrink_to_fit();
        nullBits.shrink_to_fit();
    }
};

// Lower-cases Latin, Latin-1 and basic Cyrillic capitals; 0x00D7 is the multiplication sign, which
// has no lower case. Other characters compare exactly.
char16_t FoldCase(char16_t c) {
    if (c >= u'A' && c <= u'Z')
        return static_cast<char16_t>(c + 0x20);
    if (c >= 0x0410 && c <= 0x042F)
        return static_cast<char16_t>(c + 0x20);  // А..Я
    if (c >= 0x0400 && c <= 0x040F)
        return static_cast<char16_t>(c + 0x50);  // Ѐ..Џ
    if (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7)
        return static_cast<char16_t>(c + 0x20);
    return c;
}

// Column names are matched without regard to case. The cheap tests come first, so the conversion
// to UTF-16 is done only for names of equal length that differ in some byte.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;  // folding keeps UTF-8 lengths
    if (a == b)
        return true;
    const std::u16string wa = text::Utf8ToUtf16(a);
    const std::u16string wb = text::Utf8ToUtf16(b);
    return std::equal(wa.begin(), wa.end(), wb.begin(), wb.end(),
                      [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); });
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Keeps the low 32 bits: 4294967297 becomes 1 and 2147483648 becomes -2147483648.
std::int32_t Wrap32(std::int64_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

// Rounds to nearest, ties to even, as the optimisation rounds.
std::int64_t RoundDouble(double v) {
    // Written as a negated less-than so that NaN is refused too; the limit is 2^63, from which on
    // llrint has no valid result. Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    if (!(std::fabs(v) < 9.2233720368547758e18))
        throw InvalidFloatingPointOperation();
    return std::llrint(v);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

struct Field::Impl {
    DataSet* owner = nullptr;
    std::string name;
    std::string fieldName;
    FieldType type = FieldType::Unknown;
    int size = 0;
    int precision = 0;
    std::size_t index = 0;  // position among the owner's fields and their columns
};

struct DataSet::Impl {
    struct Handler {
        int id;
        ScrollHandler handler;
    };

    DataSet* self = nullptr;
    std::string name;
    Kind kind = Kind::Table;
    std::string source;
    Connection* connection = nullptr;
    std::vector<std::unique_ptr<Field>> fields;
    // Fixed at construction: declared fields outlive closing, others are made by Open and
    // destroyed on close.
    bool declared = false;

    bool active = false;
    std::int32_t rows = 0;
    std::int32_t current = -1;     // 0-based; -1 without rows
    std::vector<ColumnData> data;  // one per field, same order, while active

    std::vector<Handler> beforeScroll;
    std::vector<Handler> afterScroll;
    // One counter for both lists, so an id names one handler across them.
    int nextHandlerId = 1;

    void CheckActive() const {
        if (!active)
            throw DataSetError(name, "Cannot perform this operation on a closed dataset");
    }
    void MoveTo(std::int32_t row, bool byRecNo);
    void Open();
};

namespace {

struct FieldPlan {
    std::size_t fieldIndex;  // index into the data set's fields
    SQLUSMALLINT column;     // 1-based result column
    Storage storage;
};

// Exact decimal text into ten-thousandths. A text cut off by the buffer is still exact when
// the cut lies beyond the fifth decimal place: only that place decides the rounding.
std::int64_t ParseDecimalText(const std::string& dataSet, std::string_view text, bool truncated) {
    // The size includes the dot: "12.34567" has 8 characters and its dot at 2, and 6 > 5 lets it
    // pass with five decimals, while "12.3456" gives 5 and is refused. An exponent is refused as
    // well, since digits missing from it would change the magnitude.
    if (truncated) {
        const std::size_t dot = text.find('.');
        const bool fractionCut = dot != std::string_view::npos && text.size() - dot > 5 &&
                                 text.find_first_of("eE") == std::string_view::npos;
        if (!fractionCut)
            throw DataSetError(dataSet, "BCD overflow");
    }
    const decimal::ParseResult parsed = decimal::Parse(text);
    if (parsed.status == decimal::ParseStatus::Overflow)
        throw DataSetError(dataSet, "BCD overflow");
    if (parsed.status == decimal::ParseStatus::Invalid) {
        throw DataSetError(dataSet, "'" + std::string(text) + "' is not a valid BCD value");
    }
    return parsed.count;
}

std::int64_t DecimalFromDouble(const std::string& dataSet, double value) {
    const decimal::ParseResult parsed = decimal::FromDouble(value);
    if (parsed.status != decimal::ParseStatus::Ok)
        throw DataSetError(dataSet, "BCD overflow");
    return parsed.count;
}

// SQLite keeps any integer in a column declared INTEGER and its driver wraps one that does not
// fit a 32-bit buffer: read 64 bits and refuse what an integer field cannot hold.
std::int32_t NarrowInteger(const std::string& dataSet, const ColumnData& data, std::int64_t v) {
    // Both limits are themselves accepted. A NULL arrives as 0 and passes; 3000000000 throws,
    // which ends the whole opening.
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max()) {
        throw DataSetError(dataSet, "Value " + std::to_string(v) + " of field '" + data.name +
                                        "' is out of range");
    }
    return static_cast<std::int32_t>(v);
}

// A bound cell's value, or 0 for NULL; the buffer may be unaligned.
template <typename T>
T LoadCell(const char* value, bool isNull) {
    T v{};
    if (!isNull)
        std::memcpy(&v, value, sizeof v);
    return v;
}

// Appends one fetched cell of a fixed-size storage; value points at the driver's buffer.
void AppendCell(const std::string& dataSet, ColumnData& data, std::size_t row, const char* value,
                SQLLEN indicator) {
    // A NULL is marked and still stored as a zero, so that position and row number stay the same
    // for the cells after it.
    const bool isNull = indicator == SQL_NULL_DATA;
    if (isNull)
        data.MarkNull(row);
    switch (data.storage) {
        case Storage::Int32:
            data.i32.PushBack(NarrowInteger(dataSet, data, LoadCell<std::int64_t>(value, isNull)));
            break;
        case Storage::Int64:
            data.i64.PushBack(LoadCell<std::int64_t>(value, isNull));
            break;
        case Storage::Double:
            data.f64.PushBack(LoadCell<double>(value, isNull));
            break;
        case Storage::DecimalFromDouble:
            data.i64.PushBack(isNull ? 0
                                     : DecimalFromDouble(dataSet, LoadCell<double>(value, isNull)));
            break;
        case Storage::DecimalFromText: {
            if (isNull) {
                data.i64.PushBack(0);
                break;
            }
            // The indicator gives the full length, not the stored one. The buffer holds 127
            // characters and a NUL, so from 128 on the text was cut and its length is taken from
            // the NUL instead.
            const bool truncated =
                indicator == SQL_NO_TOTAL || indicator >= static_cast<SQLLEN>(kDecimalTextBytes);
            const std::size_t length =
                truncated ? std::strlen(value) : static_cast<std::size_t>(indicator);
            data.i64.PushBack(
                ParseDecimalText(dataSet, std::string_view(value, length), truncated));
            break;
        }
        case Storage::Text:
            break;  // read with SQLGetData, never bound
    }
}

// Has to agree with CellBytes: the driver writes a value of this type into a cell of that many
// bytes.
SQLSMALLINT CTypeOf(Storage s) {
    switch (s) {
        case Storage::Int32:  // wide, so a value the field cannot hold is seen, not wrapped
        case Storage::Int64:
            return SQL_C_SBIGINT;
        case Storage::Double:
        case Storage::DecimalFromDouble:
            return SQL_C_DOUBLE;
        case Storage::DecimalFromText:
            return SQL_C_CHAR;
        case Storage::Text:
            return SQL_C_WCHAR;
    }
    return SQL_C_WCHAR;
}

// Also the stride between rows in a bound array, so row r starts at r times this size. Text gives
// 0 because it is not bound.
std::size_t CellBytes(Storage s) {
    switch (s) {
        case Storage::Int32:
        case Storage::Int64:
            return sizeof(std::int64_t);
        case Storage::Double:
        case Storage::DecimalFromDouble:
            return sizeof(double);
        case Storage::DecimalFromText:
            return kDecimalTextBytes;
        case Storage::Text:
            return 0;
    }
    return 0;
}

// Reads a whole text cell, in as many pieces as the driver needs.
void AppendTextCell(const odbc::Statement& stmt, SQLUSMALLINT column, ColumnData& data,
                    std::size_t row) {
    std::u16string value;
    SQLWCHAR buffer[2048];
    constexpr SQLLEN kBufferBytes = sizeof buffer;
    constexpr std::size_t kBufferChars = sizeof buffer / sizeof buffer[0];
    bool isNull = false;
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc = stmt.Check(
            SQLGetData(stmt.get(), column, SQL_C_WCHAR, buffer, kBufferBytes, &indicator));
        if (rc == SQL_NO_DATA)
            break;
        if (indicator == SQL_NULL_DATA) {
            isNull = true;
            break;
        }
        std::size_t chars;
        // The indicator counts the bytes that were left before this call. 3000 characters give
        // 6000, so 2047 are taken and the last place is the NUL; the next call gives 1906, which
        // is 953 characters, and ends the loop.
        if (indicator == SQL_NO_TOTAL || indicator >= kBufferBytes) {
            chars = kBufferChars - 1;  // a full piece: the rest follows
        } else {
            chars = static_cast<std::size_t>(indicator) / sizeof(SQLWCHAR);
        }
        value.append(reinterpret_cast<const char16_t*>(buffer), chars);
        // SQL_SUCCESS means that nothing was cut. A short piece that came with a warning is also
        // the last, as the next test sees.
        if (rc == SQL_SUCCESS)
            break;
        if (chars < kBufferChars - 1)
            break;
    }
    if (isNull)
        data.MarkNull(row);
    // Converted only when whole, so a surrogate pair split between two pieces is joined first.
    data.chars += text::Utf16ToUtf8(value);
    // Also done for NULL, which adds an empty text and keeps one end for each row.
    data.ends.push_back(data.chars.size());
}

// One row through SQLGetData, columns in ascending order (what every driver allows).
void AppendRowByGetData(const std::string& dataSet, const odbc::Statement& stmt,
                        const std::vector<FieldPlan>& plans, std::vector<ColumnData>& data,
                        std::size_t row) {
    char buffer[kDecimalTextBytes];
    for (const FieldPlan& plan : plans) {
        ColumnData& column = data[plan.fieldIndex];
        if (plan.storage == Storage::Text) {
            AppendTextCell(stmt, plan.column, column, row);
            continue;
        }
        SQLLEN indicator = 0;
        // Clears what the preceding cell left, so no stale bytes can follow a shorter value.
        std::memset(buffer, 0, sizeof buffer);
        stmt.Check(SQLGetData(stmt.get(), plan.column, CTypeOf(plan.storage), buffer,
                              static_cast<SQLLEN>(sizeof buffer), &indicator));
        AppendCell(dataSet, column, row, buffer, indicator);
    }
}

}  // namespace

// Works on local copies and touches the members only after the last row is in. An error on the
// way, such as a missing field or a bad value, therefore leaves the data set closed and its
// declared fields intact, though the connection may have been opened.
void DataSet::Impl::Open() {
    if (!connection->Connected())
        connection->SetConnected(true);
    const odbc::DatabaseConnection& dbc = *connection->impl_->connection;
    odbc::Statement stmt = dbc.CreateStatement();
    const SQLHANDLE h = stmt.get();

    // Unquoted, so the database resolves the name as it resolves any other.
    const std::string command = kind == Kind::Table ? "select * from " + source : source;
    // Narrow with UTF-8, for the same reason as the connection string.
    std::string narrowCommand = command;
    stmt.Check(SQLExecDirect(h, reinterpret_cast<SQLCHAR*>(narrowCommand.data()), SQL_NTS));

    SQLSMALLINT columnCount = 0;
    stmt.Check(SQLNumResultCols(h, &columnCount));
    // A command that returns no rows by nature, such as an update, has already run when this is
    // noticed.
    if (columnCount <= 0)
        throw DataSetError(name, "CommandText does not return a result set");

    std::vector<ColumnDescription> columns(static_cast<std::size_t>(columnCount));
    for (SQLUSMALLINT c = 1; c <= static_cast<SQLUSMALLINT>(columnCount); ++c) {
        ColumnDescription& d = columns[c - 1];
        SQLWCHAR columnName[512] = {};
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT nullable = 0;
        stmt.Check(SQLDescribeColW(h, c, columnName, 512, &nameLength, &d.sqlType, &d.size,
                                   &d.decimalDigits, &nullable));
        // SQLite's driver may give its byte count as the length, with NULs after the name.
        std::u16string_view wideName(
            reinterpret_cast<const char16_t*>(columnName),
            std::min<std::size_t>(std::max<SQLSMALLINT>(nameLength, 0), 511));
        wideName = wideName.substr(0, wideName.find(u'\0'));
        d.name = text::DriverTextToUtf8(wideName);
        SQLWCHAR typeName[256] = {};
        SQLSMALLINT typeNameBytes = 0;
        stmt.Check(SQLColAttributeW(h, c, SQL_DESC_TYPE_NAME, typeName, sizeof typeName,
                                    &typeNameBytes, nullptr));
        // The length comes in bytes, so it is halved for two-byte characters, and capped at what
        // the buffer can hold.
        d.typeName = text::Utf16ToUtf8(std::u16string_view(
            reinterpret_cast<const char16_t*>(typeName),
            std::min<std::size_t>(static_cast<std::size_t>(typeNameBytes) / 2, 255)));
        // Zero beforehand, so a driver that leaves the flag unwritten counts as a no.
        SQLLEN flag = 0;
        stmt.Check(SQLColAttributeW(h, c, SQL_DESC_AUTO_UNIQUE_VALUE, nullptr, 0, nullptr, &flag));
        d.autoIncrement = flag == SQL_TRUE;
        flag = 0;
        stmt.Check(SQLColAttributeW(h, c, SQL_DESC_UNSIGNED, nullptr, 0, nullptr, &flag));
        d.isUnsigned = flag == SQL_TRUE;
    }

    // Fields: the declared ones matched to columns, or one per column.
    std::vector<std::unique_ptr<Field>> madeFields;
    std::vector<FieldPlan> plans;
    if (declared) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const Field& field = *fields[i];
            // With two columns of one name the first is taken.
            const auto column = std::find_if(columns.begin(), columns.end(), [&](const auto& d) {
                return SameName(d.name, field.FieldName());
            });
            if (column == columns.end()) {
                throw DataSetError(name, "Field '" + field.FieldName() + "' not found");
            }
            const FieldType actual = ClassifyColumn(*column);
            // Only the families have to match. The storage below follows the declared type, so a
            // column of another family would be fetched and held as something it is not.
            if (FamilyOf(actual) != FamilyOf(field.DataType())) {
                throw DataSetError(
                    name, "Type mismatch for field '" + field.FieldName() +
                              "', expecting: " + std::string(FieldTypeName(field.DataType())) +
                              " actual: " + std::string(FieldTypeName(actual)));
            }
            plans.push_back({i, static_cast<SQLUSMALLINT>(column - columns.begin() + 1),
                             StorageFor(field.DataType(), column->sqlType)});
        }
        // SQLGetData wants ascending columns.
        std::sort(plans.begin(), plans.end(),
                  [](const FieldPlan& a, const FieldPlan& b) { return a.column < b.column; });
    } else {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const FieldType type = ClassifyColumn(columns[i]);
            madeFields.push_back(
                std::unique_ptr<Field>(new Field(*self, "", columns[i].name, type)));
            madeFields.back()->impl_->index = i;
            plans.push_back(
                {i, static_cast<SQLUSMALLINT>(i + 1), StorageFor(type, columns[i].sqlType)});
        }
    }

    // Indexed by field, not by plan: after the sort the two orders can differ. With declared
    // fields for columns 3 and 1, the first plan has fieldIndex 1.
    std::vector<ColumnData> fetched(declared ? fields.size() : madeFields.size());
    for (const FieldPlan& plan : plans) {
        fetched[plan.fieldIndex].storage = plan.storage;
        fetched[plan.fieldIndex].name = columns[plan.column - 1].name;
        fetched[plan.fieldIndex].typeName = columns[plan.column - 1].typeName;
    }

    // One text column is enough to send the whole result down the row-by-row path, as text has no
    // fixed cell size to bind.
    const bool bulk = std::none_of(plans.begin(), plans.end(),
                                   [](const FieldPlan& p) { return p.storage == Storage::Text; });
    std::size_t rowCount = 0;
    // Returns the 0-based number of the new row. Record numbers are 32-bit and start at 1, so
    // 2147483647 rows is the most that can be held.
    const auto countRow = [&] {
        if (rowCount >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            throw DataSetError(name, "Too many records");
        }
        return rowCount++;
    };

    if (bulk) {
        // Row arrays bound column-wise; the driver may lower the array size.
        stmt.Check(SQLSetStmtAttr(h, SQL_ATTR_ROW_BIND_TYPE,
                                  reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0));
        stmt.Check(SQLSetStmtAttr(h, SQL_ATTR_ROW_ARRAY_SIZE,
                                  reinterpret_cast<SQLPOINTER>(kRowArraySize), 0));
        SQLULEN arraySize = 0;
        stmt.Check(SQLGetStmtAttr(h, SQL_ATTR_ROW_ARRAY_SIZE, &arraySize, 0, nullptr));
        // The arrays below are sized by what the driver reports; the clamp also keeps an unwritten
        // 0 from giving empty arrays.
        arraySize = std::clamp<SQLULEN>(arraySize, 1, kRowArraySize);
        SQLULEN rowsFetched = 0;
        std::vector<SQLUSMALLINT> rowStatus(arraySize);
        // The driver writes through these two addresses during each SQLFetch, so the variable and
        // the vector must stay where they are until the last fetch.
        stmt.Check(SQLSetStmtAttr(h, SQL_ATTR_ROWS_FETCHED_PTR, &rowsFetched, 0));
        stmt.Check(SQLSetStmtAttr(h, SQL_ATTR_ROW_STATUS_PTR, rowStatus.data(), 0));

        struct Buffer {
            std::vector<char> values;
            std::vector<SQLLEN> indicators;
        };
        // Sized once before binding: the driver keeps the raw addresses, and a vector that grew
        // would leave it writing to freed memory.
        std::vector<Buffer> buffers(plans.size());
        std::vector<std::int32_t> narrowed(arraySize);
        for (std::size_t p = 0; p < plans.size(); ++p) {
            const std::size_t cell = CellBytes(plans[p].storage);
            buffers[p].values.assign(cell * arraySize, 0);
            buffers[p].indicators.assign(arraySize, 0);
            stmt.Check(SQLBindCol(h, plans[p].column, CTypeOf(plans[p].storage),
                                  buffers[p].values.data(), static_cast<SQLLEN>(cell),
                                  buffers[p].indicators.data()));
        }
        for (;;) {
            const SQLRETURN rc = stmt.Check(SQLFetch(h));
            if (rc == SQL_NO_DATA)
                break;
            // The last fetch is often short: 2500 rows with an array of 1024 come as 1024, 1024
            // and 452.
            const std::size_t got = std::min<SQLULEN>(rowsFetched, arraySize);
            // A bad row within a rowset does not fail the whole fetch; it shows as a warning plus
            // a row status, so the statuses are searched.
            if (rc == SQL_SUCCESS_WITH_INFO) {
                for (std::size_t r = 0; r < got; ++r) {
                    if (rowStatus[r] == SQL_ROW_ERROR)
                        odbc::ThrowDiagnostic(SQL_HANDLE_STMT, h);
                }
            }
            // Kept before counting, since each column below numbers its cells from here.
            const std::size_t firstRow = rowCount;
            for (std::size_t r = 0; r < got; ++r)
                countRow();
            for (std::size_t p = 0; p < plans.size(); ++p) {
                ColumnData& column = fetched[plans[p].fieldIndex];
                const std::size_t cell = CellBytes(plans[p].storage);
                const char* values = buffers[p].values.data();
                const SQLLEN* indicators = buffers[p].indicators.data();
                // Narrowed into a scratch array first, so the range check is made per value while
                // the append stays a block copy.
                if (column.storage == Storage::Int32) {
                    for (std::size_t r = 0; r < got; ++r) {
                        std::int64_t v = 0;
                        if (indicators[r] == SQL_NULL_DATA) {
                            column.MarkNull(firstRow + r);
                        } else {
                            std::memcpy(&v, values + r * cell, sizeof v);
                        }
                        narrowed[r] = NarrowInteger(name, column, v);
                    }
                    column.i32.Append(narrowed.data(), got);
                    continue;
                }
                if (column.storage == Storage::Int64 || column.storage == Storage::Double) {
                    // The driver's array is already in the held format: NULLs become 0 in
                    // place, then the whole array is copied.
                    char* raw = buffers[p].values.data();
                    for (std::size_t r = 0; r < got; ++r) {
                        if (indicators[r] == SQL_NULL_DATA) {
                            std::memset(raw + r * cell, 0, cell);
                            column.MarkNull(firstRow + r);
                        }
                    }
                    if (column.storage == Storage::Int64) {
                        column.i64.Append(reinterpret_cast<const std::int64_t*>(raw), got);
                    } else {
                        column.f64.Append(reinterpret_cast<const double*>(raw), got);
                    }
                    continue;
                }
                // Only the two decimal storages are left; each value needs converting, so they go
                // cell by cell.
                for (std::size_t r = 0; r < got; ++r) {
                    AppendCell(name, column, firstRow + r, values + r * cell, indicators[r]);
                }
            }
        }
    } else {
        for (;;) {
            const SQLRETURN rc = stmt.Check(SQLFetch(h));
            if (rc == SQL_NO_DATA)
                break;
            AppendRowByGetData(name, stmt, plans, fetched, countRow());
        }
    }
    // Frees the driver's copy of the result before the snapshot is kept.
    stmt = odbc::Statement();
    for (ColumnData& column : fetched)
        column.Shrink();

    // Publishes the result. Opening puts the cursor on the first record, or nowhere without rows,
    // and calls no scroll handler.
    if (!declared)
        fields = std::move(madeFields);
    data = std::move(fetched);
    rows = static_cast<std::int32_t>(rowCount);
    current = rows > 0 ? 0 : -1;
    active = true;
}

// Does not check row; the callers do. A before-handler that throws stops the move with the cursor
// unchanged, whereas after-handlers run when it has already moved.
void DataSet::Impl::MoveTo(std::int32_t row, bool byRecNo) {
    const ScrollEvent event{current + 1, row + 1, byRecNo};
    // Copies: a handler may add or remove handlers.
    for (const Handler& h : std::vector<Handler>(beforeScroll))
        h.handler(event);
    current = row;
    for (const Handler& h : std::vector<Handler>(afterScroll))
        h.handler(event);
}

// ---------------------------------------------------------------------------------------------

Field::Field(DataSet& owner, std::string name, std::string fieldName, FieldType type, int size,
             int precision)
    : impl_(std::make_unique<Impl>()) {
    // The index stays 0 here; whoever makes the field sets its real position.
    impl_->owner = &owner;
    impl_->name = std::move(name);
    impl_->fieldName = std::move(fieldName);
    impl_->type = type;
    impl_->size = size;
    impl_->precision = precision;
}

Field::~Field() = default;

const std::string& Field::Name() const noexcept {
    return impl_->name;
}
const std::string& Field::FieldName() const noexcept {
    return impl_->fieldName;
}
FieldType Field::DataType() const noexcept {
    return impl_->type;
}
DataSet& Field::Owner() const noexcept {
    return *impl_->owner;
}
int Field::Size() const noexcept {
    return impl_->size;
}
int Field::Precision() const noexcept {
    return impl_->precision;
}
std::string Field::ColumnTypeName() const {
    const DataSet::Impl& ds = *impl_->owner->impl_;
    // Column types are known only while open, so a closed data set gives an empty name.
    if (!ds.active || impl_->index >= ds.data.size())
        return {};
    return ds.data[impl_->index].typeName;
}

// A field's column and row for a 1-based record number; no column when there is no value
// (closed, no such row, NULL).
struct Field::Location {
    const ColumnData* column = nullptr;
    std::size_t row = 0;
};

Field::Location Field::Locate(std::int32_t recNo) const {
    const DataSet::Impl& ds = *impl_->owner->impl_;
    // The row test also takes in RecNo() of a closed or empty data set, which is -1.
    if (!ds.active || recNo < 1 || recNo > ds.rows || impl_->index >= ds.data.size())
        return {};
    const ColumnData& column = ds.data[impl_->index];
    const auto row = static_cast<std::size_t>(recNo - 1);
    if (column.IsNull(row))
        return {};
    return {&column, row};
}

namespace {

// A number read from a text column, as a numeric accessor of it asks; surrounding blanks allowed.
template <typename T>
T ParseText(std::string_view text, const char* kind) {
    // from_chars ignores the locale and stops at the first character it cannot use, so the end
    // test refuses "12x" while " 12 " passes once trimmed. Numbers too large for T fail as well.
    // The message quotes the text untrimmed.
    const std::string_view s = Trimmed(text);
    T v{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) {
        throw ConversionError("'" + std::string(text) + "' is not a valid " + kind + " value");
    }
    return v;
}

}  // namespace

bool Field::IsNull() const {
    // No column covers more than a stored NULL: a closed data set and one without records also
    // count as null.
    const Location cell = Locate(impl_->owner->RecNo());
    return cell.column == nullptr;
}

// NULL and no record both read as 0; call IsNull to tell them from a real 0. Wide integers,
// decimals and doubles are wrapped into 32 bits rather than refused, but text outside the range
// throws.
std::int32_t Field::AsInteger() const {
    const Location cell = Locate(impl_->owner->RecNo());
    if (cell.column == nullptr)
        return 0;
    const ColumnData& c = *cell.column;
    switch (c.storage) {
        case Storage::Int32:
            return c.i32[cell.row];
        case Storage::Int64:
            return Wrap32(c.i64[cell.row]);
        case Storage::DecimalFromText:
        case Storage::DecimalFromDouble:
            // Ten-thousandths go back to a double and are rounded to even: a count of 25000 is 2.5
            // and gives 2.
            return Wrap32(RoundDouble(decimal::ToDouble(c.i64[cell.row])));
        case Storage::Double:
            return Wrap32(RoundDouble(c.f64[cell.row]));
        case Storage::Text:
            return ParseText<std::int32_t>(c.TextAt(cell.row), "integer");
    }
    return 0;
}

double Field::AsFloat() const {
    const Location cell = Locate(impl_->owner->RecNo());
    if (cell.column == nullptr)
        return 0;
    const ColumnData& c = *cell.column;
    switch (c.storage) {
        case Storage::Int32:
            return c.i32[cell.row];
        case Storage::Int64:
            // A 64-bit integer beyond 2^53 may lose its last digits here.
            return static_cast<double>(c.i64[cell.row]);
        case Storage::DecimalFromText:
        case Storage::DecimalFromDouble:
            return decimal::ToDouble(c.i64[cell.row]);
        case Storage::Double:
            return c.f64[cell.row];
        case Storage::Text:
            return ParseText<double>(c.TextAt(cell.row), "floating point");
    }
    return 0;
}

std::string Field::DisplayText() const {
    return DisplayTextAt(impl_->owner->RecNo());
}

// Takes any record number without moving the cursor, so no scroll handler runs. A missing record
// and a NULL give an empty text.
std::string Field::DisplayTextAt(std::int32_t recNo) const {
    const Location cell = Locate(recNo);
    if (cell.column == nullptr)
        return {};
    const ColumnData& c = *cell.column;
    char buffer[64];
    switch (c.storage) {
        case Storage::Int32: {
            // Booleans share the integer storage, so only the field type tells them apart.
            if (impl_->type == FieldType::Boolean)
                return c.i32[cell.row] != 0 ? "True" : "False";
            const auto r = std::to_chars(buffer, buffer + sizeof buffer, c.i32[cell.row]);
            return std::string(buffer, r.ptr);
        }
        case Storage::Int64: {
            const auto r = std::to_chars(buffer, buffer + sizeof buffer, c.i64[cell.row]);
            return std::string(buffer, r.ptr);
        }
        case Storage::DecimalFromText:
        case Storage::DecimalFromDouble:
            return decimal::Format(c.i64[cell.row]);
        case Storage::Double: {
            // Fifteen significant digits hide binary noise: 0.1 + 0.2 shows as 0.3.
            const auto r = std::to_chars(buffer, buffer + sizeof buffer, c.f64[cell.row],
                                         std::chars_format::general, 15);
            return std::string(buffer, r.ptr);
        }
        case Storage::Text:
            return std::string(c.TextAt(cell.row));
    }
    return {};
}

// ---------------------------------------------------------------------------------------------

DataSet::DataSet(std::string name, Kind kind, std::string source, Connection& connection,
                 std::vector<FieldDecl> declaredFields)
    : impl_(std::make_unique<Impl>()) {
    impl_->name = std::move(name);
    impl_->kind = kind;
    impl_->source = std::move(source);
    impl_->self = this;
    impl_->connection = &connection;
    // An empty list means that Open makes the fields from the result.
    impl_->declared = !declaredFields.empty();
    for (FieldDecl& decl : declaredFields) {
        Field* field = nullptr;
        // The class follows the declared type, so callers can hold these three as their specific
        // field classes; everything else is a plain Field.
        switch (decl.type) {
            case FieldType::Integer:
                field = new TIntegerField(*this, std::move(decl.name), std::move(decl.fieldName),
                                          decl.type, decl.size, decl.precision);
                break;
            case FieldType::WideString:
                field = new TWideStringField(*this, std::move(decl.name), std::move(decl.fieldName),
                                             decl.type, decl.size, decl.precision);
                break;
            case FieldType::BCD:
                field = new TBCDField(*this, std::move(decl.name), std::move(decl.fieldName),
                                      decl.type, decl.size, decl.precision);
                break;
            default:
                field = new Field(*this, std::move(decl.name), std::move(decl.fieldName), decl.type,
                                  decl.size, decl.precision);
                break;
        }
        field->impl_->index = impl_->fields.size();
        impl_->fields.emplace_back(field);
    }
}

DataSet::~DataSet() = default;

const std::string& DataSet::Name() const noexcept {
    return impl_->name;
}

bool DataSet::Active() const noexcept {
    return impl_->active;
}

void DataSet::SetActive(bool active) {
    // Asking for the present state does nothing, so a re-read takes false and then true.
    if (active == impl_->active)
        return;
    if (active) {
        impl_->Open();
        return;
    }
    // Closing calls no scroll handler and leaves the connection open.
    impl_->active = false;
    impl_->rows = 0;
    impl_->current = -1;
    impl_->data.clear();
    // Pointers and references to such fields end here; those to declared fields stay valid through
    // closing and reopening.
    if (!impl_->declared)
        impl_->fields.clear();
}

std::int32_t DataSet::RecordCount() const {
    impl_->CheckActive();
    return impl_->rows;
}

void DataSet::First() {
    impl_->CheckActive();
    if (impl_->rows == 0 || impl_->current == 0)
        return;
    impl_->MoveTo(0, false);
}

void DataSet::Next() {
    impl_->CheckActive();
    // Stops at the last record without calling handlers. An empty data set has current -1 and 0
    // rows, so 0 >= 0 returns here too.
    if (impl_->current + 1 >= impl_->rows)
        return;
    impl_->MoveTo(impl_->current + 1, false);
}

std::int32_t DataSet::RecNo() const {
    // Answers on a closed data set too, with -1, where RecordCount throws.
    return impl_->active && impl_->current >= 0 ? impl_->current + 1 : -1;
}

void DataSet::SetRecNo(std::int32_t recNo) {
    impl_->CheckActive();
    // Compared before the range test, so -1 on an empty data set is accepted and does nothing.
    if (recNo == RecNo())
        return;
    if (recNo < 1 || recNo > impl_->rows) {
        throw DataSetError(impl_->name,
                           "Record number " + std::to_string(recNo) + " is out of range");
    }
    impl_->MoveTo(recNo - 1, true);
}

Field* DataSet::FindField(std::string_view name) {
    // Matches the column name, not Field::Name, ignoring case, and gives the first hit. Without
    // declared fields there is nothing to find until the data set is open.
    for (const auto& field : impl_->fields) {
        if (SameName(field->FieldName(), name))
            return field.get();
    }
    return nullptr;
}

Field& DataSet::FieldByName(std::string_view name) {
    if (Field* field = FindField(name))
        return *field;
    throw DataSetError(impl_->name, "Field '" + std::string(name) + "' not found");
}

std::size_t DataSet::FieldCount() const noexcept {
    return impl_->fields.size();
}

Field& DataSet::Fields(std::size_t index) {
    return *impl_->fields.at(index);
}

int DataSet::AddBeforeScroll(ScrollHandler handler) {
    const int id = impl_->nextHandlerId++;
    impl_->beforeScroll.push_back({id, std::move(handler)});
    return id;
}

int DataSet::AddAfterScroll(ScrollHandler handler) {
    const int id = impl_->nextHandlerId++;
    impl_->afterScroll.push_back({id, std::move(handler)});
    return id;
}

// Searches both lists; an unknown id changes nothing. A handler removed during a scroll may still
// be called in that round, since MoveTo runs through a copy.
void DataSet::RemoveHandler(int id) {
    const auto byId = [id](const Impl::Handler& h) { return h.id == id; };
    std::erase_if(impl_->beforeScroll, byId);
    std::erase_if(impl_->afterScroll, byId);
}

}  // namespace kiosk
