// A snapshot's column storage on its own: blocks, the NULL bitmap and text offsets.

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "odbc/internal/column_store.h"

namespace kiosk {
namespace {

// Appends that straddle block boundaries keep every value where it was put, also after the
// last block is cut to size.
TEST(ColumnStoreTest, ValuesSurviveBlockBoundariesAndShrinking) {
    constexpr std::size_t kBlock = Blocks<std::int64_t>::kBlock;
    const std::size_t total = 2 * kBlock + 3;
    std::vector<std::int64_t> values(total);
    std::iota(values.begin(), values.end(), std::int64_t{-5});
    ColumnStore store(Storage::Int64);
    // Pieces of awkward sizes: one value, a block less one, a whole block, the rest.
    std::size_t at = 0;
    for (const std::size_t piece : {std::size_t{1}, kBlock - 1, kBlock, std::size_t{3}}) {
        store.AppendInt64(values.data() + at, piece);
        at += piece;
    }
    ASSERT_EQ(at, total);
    store.Shrink();
    for (const std::size_t row : {std::size_t{0}, kBlock - 1, kBlock, 2 * kBlock, total - 1})
        EXPECT_EQ(store.Int64At(row), values[row]) << row;
}

TEST(ColumnStoreTest, NullBitmapMarksOnlyTheRowsGiven) {
    ColumnStore store(Storage::Int32);
    const std::vector<std::int32_t> zeros(200, 0);
    store.AppendInt32(zeros.data(), zeros.size());
    EXPECT_FALSE(store.IsNull(0));
    EXPECT_FALSE(store.IsNull(100000));  // beyond the bitmap: not NULL
    for (const std::size_t row : {0, 63, 64, 199})
        store.MarkNull(row);
    for (std::size_t row = 0; row < 200; ++row) {
        const bool expected = row == 0 || row == 63 || row == 64 || row == 199;
        EXPECT_EQ(store.IsNull(row), expected) << row;
    }
}

TEST(ColumnStoreTest, TextRowsKeepTheirBounds) {
    ColumnStore store(Storage::Text);
    const std::vector<std::string> rows{"", "Правда", "", std::string(5000, 'x'), "z"};
    for (const std::string& row : rows)
        store.AppendText(row);
    store.Shrink();
    for (std::size_t row = 0; row < rows.size(); ++row)
        EXPECT_EQ(store.TextAt(row), rows[row]) << row;
}

TEST(ColumnStoreTest, CellSizesFitWhatIsBound) {
    EXPECT_EQ(CellBytes(Storage::Int32), 8u);  // fetched wide, narrowed with a check
    EXPECT_EQ(CellBytes(Storage::Int64), 8u);
    EXPECT_EQ(CellBytes(Storage::Double), sizeof(double));
    EXPECT_EQ(CellBytes(Storage::DecimalFromDouble), sizeof(double));
    EXPECT_EQ(CellBytes(Storage::DecimalFromText), kDecimalTextBytes);
    EXPECT_EQ(CellBytes(Storage::Text), 0u);
}

}  // namespace
}  // namespace kiosk
