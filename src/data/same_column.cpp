/*
 * Compares one column of two data sets from the plainest test to the costliest: row counts, then
 * where the NULLs are, then the values as integers or as shown text. The loops index both sides
 * with one row number, which holds only because unequal counts have already returned.
 */
#include "data/same_column.h"

#include <cstddef>
#include <cstdint>

#include "odbc/dataset.h"
#include "odbc/internal/column_store.h"

namespace kiosk {

namespace {

// Matches the field by its address, so it must be one of this data set's own; null when it is not
// among them.
const ColumnStore* Values(DataSet& dataSet, const Field& field) {
    for (std::size_t i = 0; i < dataSet.FieldCount(); ++i) {
        if (&dataSet.Fields(i) == &field)
            return dataSet.FieldValues(i);
    }
    return nullptr;
}

}  // namespace

bool SameColumn(DataSet& a, DataSet& b, std::string_view field) {
    const Field* fa = a.FindField(field);
    const Field* fb = b.FindField(field);
    if (fa == nullptr || fb == nullptr)
        return true;
    const std::int32_t rows = a.RecordCount();
    if (rows != b.RecordCount())
        return false;
    const ColumnStore* va = Values(a, *fa);
    const ColumnStore* vb = Values(b, *fb);
    if (va == nullptr || vb == nullptr)
        return va == vb;
    const auto n = static_cast<std::size_t>(rows);
    for (std::size_t row = 0; row < n; ++row) {
        if (va->IsNull(row) != vb->IsNull(row))
            return false;
    }
    if (va->GetStorage() == Storage::Int32 && vb->GetStorage() == Storage::Int32) {
        for (std::size_t row = 0; row < n; ++row) {
            if (va->Int32At(row) != vb->Int32At(row))
                return false;
        }
        return true;
    }
    // Columns of different kinds: compared as the grids show them.
    for (std::int32_t recNo = 1; recNo <= rows; ++recNo) {
        // Record numbers start at 1 and the column store's rows at 0, so record 1 here is row 0
        // above.
        if (fa->DisplayTextAt(recNo) != fb->DisplayTextAt(recNo))
            return false;
    }
    return true;
}

}  // namespace kiosk
