#include "odbc/internal/fetch.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "text/decimal.h"
#include "odbc/errors.h"
#include "odbc/internal/cells.h"
#include "odbc/internal/row_arrays.h"
#include "text/text.h"

namespace kiosk {

namespace {

// Room for any 64-bit integer as text, with a fraction of zeros after it.
constexpr std::size_t kWholeTextBytes = 64;

SQLSMALLINT CTypeOf(const ColumnPlan& plan) {
    if (plan.wholeFromText)
        return SQL_C_CHAR;
    switch (plan.storage) {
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

// SQLite keeps any integer in a column declared INTEGER and its driver wraps one that does not
// fit a 32-bit buffer: read 64 bits and refuse what an integer field cannot hold.
std::int32_t NarrowInteger(const std::string& dataSet, const ColumnPlan& plan, std::int64_t v) {
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max()) {
        throw DataSetError(dataSet, "Value " + std::to_string(v) + " of field '" + plan.name +
                                        "' is out of range");
    }
    return static_cast<std::int32_t>(v);
}

// An integer field's value given as text: digits with an optional sign, and at most a fraction
// of zeros (7.0 is whole); anything else names the row and the field.
std::int64_t WholeFromText(const std::string& dataSet, const ColumnPlan& plan, std::size_t row,
                           const char* cell, SQLLEN indicator) {
    const bool cut = indicator == SQL_NO_TOTAL || indicator >= SQLLEN(kWholeTextBytes);
    const std::string_view text(cell,
                                cut ? ::strnlen(cell, kWholeTextBytes)
                                    : static_cast<std::size_t>(std::max<SQLLEN>(0, indicator)));
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
        digits.remove_prefix(1);
    const std::size_t end = std::min(digits.find('.'), digits.size());
    const std::string_view whole = digits.substr(0, end), fraction = digits.substr(end);
    const bool isWhole = !cut && !whole.empty() &&
                         whole.find_first_not_of("0123456789") == std::string_view::npos &&
                         fraction.find_first_not_of('0', 1) == std::string_view::npos;
    if (!isWhole) {
        throw DataSetError(dataSet, "Value '" + std::string(text) + (cut ? "..." : "") +
                                        "' of field '" + plan.name + "' in row " +
                                        std::to_string(row + 1) + " is not a whole number");
    }
    // from_chars takes a minus sign but no plus sign.
    const std::string_view number =
        text.front() == '+' ? whole : text.substr(0, text.size() - fraction.size());
    std::int64_t v = 0;
    const auto [next, error] = std::from_chars(number.data(), number.data() + number.size(), v);
    if (error != std::errc() || next != number.data() + number.size())
        throw DataSetError(dataSet, "Value " + std::string(number) + " of field '" + plan.name +
                                        "' is out of range");
    return v;
}

// Exact decimal text into ten-thousandths. A text cut off by the buffer is still exact when
// the cut lies beyond the fifth decimal place: only that place decides the rounding.
std::int64_t DecimalFromText(const std::string& dataSet, std::string_view text, bool truncated) {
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
    if (parsed.status == decimal::ParseStatus::Invalid)
        throw DataSetError(dataSet, "'" + std::string(text) + "' is not a valid BCD value");
    return parsed.count;
}

std::int64_t DecimalFromDouble(const std::string& dataSet, double value) {
    const decimal::ParseResult parsed = decimal::FromDouble(value);
    if (parsed.status != decimal::ParseStatus::Ok)
        throw DataSetError(dataSet, "BCD overflow");
    return parsed.count;
}

// A bound cell's value; the buffer may be unaligned.
template <typename T>
T LoadCell(const char* cell) {
    T v;
    std::memcpy(&v, cell, sizeof v);
    return v;
}

// Appends one fetched cell of a fixed-size kind to its store.
void AppendCell(const std::string& dataSet, const ColumnPlan& plan, ColumnStore& store,
                std::size_t row, const char* cell, SQLLEN indicator) {
    const bool isNull = indicator == SQL_NULL_DATA;
    if (isNull)
        store.MarkNull(row);
    auto integer = [&] {
        if (isNull)
            return std::int64_t{0};
        return plan.wholeFromText ? WholeFromText(dataSet, plan, row, cell, indicator)
                                  : LoadCell<std::int64_t>(cell);
    };
    switch (plan.storage) {
        case Storage::Int32: {
            const std::int32_t v = NarrowInteger(dataSet, plan, integer());
            store.AppendInt32(&v, 1);
            break;
        }
        case Storage::Int64: {
            const std::int64_t v = integer();
            store.AppendInt64(&v, 1);
            break;
        }
        case Storage::Double: {
            const double v = isNull ? 0 : LoadCell<double>(cell);
            store.AppendDouble(&v, 1);
            break;
        }
        case Storage::DecimalFromDouble: {
            const std::int64_t v = isNull ? 0 : DecimalFromDouble(dataSet, LoadCell<double>(cell));
            store.AppendInt64(&v, 1);
            break;
        }
        case Storage::DecimalFromText: {
            std::int64_t v = 0;
            if (!isNull) {
                const bool truncated = indicator == SQL_NO_TOTAL ||
                                       indicator >= static_cast<SQLLEN>(kDecimalTextBytes);
                const std::size_t length = truncated ? ::strnlen(cell, kDecimalTextBytes)
                                                     : static_cast<std::size_t>(indicator);
                v = DecimalFromText(dataSet, std::string_view(cell, length), truncated);
            }
            store.AppendInt64(&v, 1);
            break;
        }
        case Storage::Text:
            break;  // read with SQLGetData, never bound
    }
}

// ---------------------------------------------------------------------------------------------
// Row arrays, bound column-wise; each bound column owns its buffers.

class BoundColumn {
  public:
    BoundColumn(const odbc::Statement& stmt, const ColumnPlan& plan, SQLULEN arraySize)
        : plan_(plan),
          cell_(plan.wholeFromText ? kWholeTextBytes : CellBytes(plan.storage)),
          values_(cell_ * arraySize),
          indicators_(arraySize),
          narrowed_(plan.storage == Storage::Int32 ? arraySize : 0) {
        stmt.Check(SQLBindCol(stmt.get(), plan.column, CTypeOf(plan), values_.data(),
                              static_cast<SQLLEN>(cell_), indicators_.data()));
    }

    // Appends the first `count` rows of the array, the first of them being row `firstRow`.
    void AppendTo(ColumnStore& store, std::size_t firstRow, std::size_t count,
                  const std::string& dataSet) {
        if (plan_.wholeFromText) {  // checked cell by cell
            for (std::size_t r = 0; r < count; ++r)
                AppendCell(dataSet, plan_, store, firstRow + r, Cell(r), indicators_[r]);
            return;
        }
        switch (plan_.storage) {
            case Storage::Int32:
                for (std::size_t r = 0; r < count; ++r) {
                    std::int64_t v = 0;
                    if (IsNull(r))
                        store.MarkNull(firstRow + r);
                    else
                        v = LoadCell<std::int64_t>(Cell(r));
                    narrowed_[r] = NarrowInteger(dataSet, plan_, v);
                }
                store.AppendInt32(narrowed_.data(), count);
                return;
            case Storage::Int64:
            case Storage::Double:
                // The array is already in the held format: NULLs become 0 in place, then the
                // whole array is copied.
                for (std::size_t r = 0; r < count; ++r) {
                    if (IsNull(r)) {
                        std::memset(Cell(r), 0, cell_);
                        store.MarkNull(firstRow + r);
                    }
                }
                if (plan_.storage == Storage::Int64)
                    store.AppendInt64(reinterpret_cast<const std::int64_t*>(values_.data()), count);
                else
                    store.AppendDouble(reinterpret_cast<const double*>(values_.data()), count);
                return;
            default:
                for (std::size_t r = 0; r < count; ++r)
                    AppendCell(dataSet, plan_, store, firstRow + r, Cell(r), indicators_[r]);
                return;
        }
    }

    std::size_t Store() const noexcept { return plan_.store; }

  private:
    bool IsNull(std::size_t r) const { return indicators_[r] == SQL_NULL_DATA; }
    char* Cell(std::size_t r) { return values_.data() + r * cell_; }

    ColumnPlan plan_;
    std::size_t cell_;
    std::vector<char> values_;
    std::vector<SQLLEN> indicators_;
    std::vector<std::int32_t> narrowed_;
};

// Every column bound to the row arrays; each Next fetches one array. The statement keeps
// pointers into this object, which therefore never moves.
class RowArrayResult {
  public:
    RowArrayResult(const odbc::Statement& stmt, const std::vector<ColumnPlan>& plans)
        : arrays_(stmt) {
        columns_.reserve(plans.size());
        for (const ColumnPlan& plan : plans)
            columns_.emplace_back(stmt, plan, arrays_.Size());
    }

    // The number of rows in the next array; 0 at the end.
    std::size_t Next() { return arrays_.Next(); }

    void AppendTo(std::vector<ColumnStore>& stores, std::size_t firstRow, std::size_t count,
                  const std::string& dataSet) {
        for (BoundColumn& column : columns_)
            column.AppendTo(stores[column.Store()], firstRow, count, dataSet);
    }

  private:
    RowArrays arrays_;
    std::vector<BoundColumn> columns_;
};

// ---------------------------------------------------------------------------------------------
// Row by row through SQLGetData, columns in ascending order (what every driver allows).

void AppendTextCell(const odbc::Statement& stmt, SQLUSMALLINT column, ColumnStore& store,
                    std::size_t row) {
    const std::optional<std::u16string> value = odbc::WideTextCell(stmt, column);
    if (!value)
        store.MarkNull(row);
    store.AppendText(text::Utf16ToUtf8(value.value_or(std::u16string())));
}

void AppendRow(const odbc::Statement& stmt, const std::vector<ColumnPlan>& plans,
               std::vector<ColumnStore>& stores, std::size_t row, const std::string& dataSet) {
    char cell[kDecimalTextBytes];
    for (const ColumnPlan& plan : plans) {
        ColumnStore& store = stores[plan.store];
        if (plan.storage == Storage::Text) {
            AppendTextCell(stmt, plan.column, store, row);
            continue;
        }
        SQLLEN indicator = 0;
        std::memset(cell, 0, sizeof cell);
        stmt.Check(SQLGetData(stmt.get(), plan.column, CTypeOf(plan), cell,
                              static_cast<SQLLEN>(sizeof cell), &indicator));
        AppendCell(dataSet, plan, store, row, cell, indicator);
    }
}

void CheckRowCount(std::size_t rows, const std::string& dataSet) {
    if (rows > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw DataSetError(dataSet, "Too many records");
}

}  // namespace

std::size_t FetchAll(const odbc::Statement& stmt, const std::vector<ColumnPlan>& plans,
                     std::vector<ColumnStore>& stores, const std::string& dataSet) {
    const bool bulk = std::none_of(plans.begin(), plans.end(),
                                   [](const ColumnPlan& p) { return p.storage == Storage::Text; });
    std::size_t rows = 0;
    if (bulk) {
        RowArrayResult result(stmt, plans);
        while (const std::size_t got = result.Next()) {
            CheckRowCount(rows + got, dataSet);
            result.AppendTo(stores, rows, got, dataSet);
            rows += got;
        }
        return rows;
    }
    // SQLGetData wants ascending columns.
    std::vector<ColumnPlan> ascending = plans;
    std::sort(ascending.begin(), ascending.end(),
              [](const ColumnPlan& a, const ColumnPlan& b) { return a.column < b.column; });
    while (stmt.Check(SQLFetch(stmt.get())) != SQL_NO_DATA) {
        CheckRowCount(rows + 1, dataSet);
        AppendRow(stmt, ascending, stores, rows, dataSet);
        ++rows;
    }
    return rows;
}

}  // namespace kiosk
