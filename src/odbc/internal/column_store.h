#pragma once

// Column-wise storage of one field's values in a data set's snapshot: fixed blocks, a NULL
// bitmap that stays empty while there are none, and the size of a bound cell of each kind.
// No ODBC here.

#include "odbc/internal/guard.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kiosk {

// How a column's values are fetched and held.
enum class Storage {
    Int32,              // fetched as 64 bits, then narrowed with a range check
    Int64,              // 64-bit integers
    DecimalFromText,    // exact decimals: fetched as text, held in ten-thousandths
    DecimalFromDouble,  // floating columns read as decimals: held in ten-thousandths
    Double,             // doubles
    Text,               // fetched piece by piece as UTF-16, held as UTF-8
};

// Long enough for any decimal the engines print; a longer text is cut and checked.
inline constexpr std::size_t kDecimalTextBytes = 128;

// Bytes of one bound cell of the kind; 0 for text, which is never bound.
std::size_t CellBytes(Storage storage);

// Values in fixed blocks: appending never moves what is already held (no doubling copies,
// no peak of twice the data), and once closed the last block is cut to size.
template <typename T>
class Blocks {
  public:
    static constexpr std::size_t kShift = 12;
    static constexpr std::size_t kBlock = std::size_t{1} << kShift;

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
    T operator[](std::size_t i) const { return blocks_[i >> kShift][i & (kBlock - 1)]; }
    std::size_t Size() const noexcept { return size_; }
    void Shrink() {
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

// One column of a snapshot. Values are appended row by row (or a row array at a time); a
// NULL is appended as the kind's zero and marked in the bitmap.
class ColumnStore {
  public:
    explicit ColumnStore(Storage storage) : storage_(storage) {}

    Storage GetStorage() const noexcept { return storage_; }
    // Rows appended so far.
    std::size_t Rows() const noexcept {
        switch (storage_) {
            case Storage::Int32:
                return i32_.Size();
            case Storage::Int64:
            case Storage::DecimalFromText:
            case Storage::DecimalFromDouble:
                return i64_.Size();
            case Storage::Double:
                return f64_.Size();
            case Storage::Text:
                return ends_.size();
        }
        return 0;
    }

    void AppendInt32(const std::int32_t* values, std::size_t n) { i32_.Append(values, n); }
    // Int64 and both decimal kinds (ten-thousandths).
    void AppendInt64(const std::int64_t* values, std::size_t n) { i64_.Append(values, n); }
    void AppendDouble(const double* values, std::size_t n) { f64_.Append(values, n); }
    void AppendText(std::string_view utf8);
    void MarkNull(std::size_t row);

    bool IsNull(std::size_t row) const {
        const std::size_t word = row / 64;
        return word < nullBits_.size() && ((nullBits_[word] >> (row % 64)) & 1U) != 0;
    }
    std::int32_t Int32At(std::size_t row) const { return i32_[row]; }
    std::int64_t Int64At(std::size_t row) const { return i64_[row]; }
    double DoubleAt(std::size_t row) const { return f64_[row]; }
    std::string_view TextAt(std::size_t row) const;

    // Frees what appending reserved beyond the values; called once all rows are in.
    void Shrink();

  private:
    Storage storage_;
    Blocks<std::int32_t> i32_;
    Blocks<std::int64_t> i64_;
    Blocks<double> f64_;
    std::string chars_;
    std::vector<std::uint64_t> ends_;  // Text: end offset of each row in chars_
    std::vector<std::uint64_t> nullBits_;
};

}  // namespace kiosk
