/*
 * Keeps one column's values compactly: texts run together in one string with each row's end offset
 * beside it, and NULLs take one bit per row. Texts must be appended in row order, because a row is
 * found by its position in ends_.
 */
#include "odbc/internal/column_store.h"

namespace kiosk {

std::size_t CellBytes(Storage storage) {
    switch (storage) {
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

void ColumnStore::AppendText(std::string_view utf8) {
    chars_.append(utf8);
    ends_.push_back(chars_.size());
}

void ColumnStore::MarkNull(std::size_t row) {
    const std::size_t word = row / 64;
    if (word >= nullBits_.size())
        nullBits_.resize(word + 1);
    // Row 70 is bit 6 of word 1.
    nullBits_[word] |= std::uint64_t{1} << (row % 64);
}

std::string_view ColumnStore::TextAt(std::size_t row) const {
    // Texts "ab", "" and "c" give ends 2, 2 and 3, so row 1 is empty and row 2 starts at 2.
    const std::uint64_t begin = row == 0 ? 0 : ends_[row - 1];
    return std::string_view(chars_).substr(begin, ends_[row] - begin);
}

void ColumnStore::Shrink() {
    i32_.Shrink();
    i64_.Shrink();
    f64_.Shrink();
    chars_.shrink_to_fit();
    ends_.shrink_to_fit();
    nullBits_.shrink_to_fit();
}

}  // namespace kiosk
