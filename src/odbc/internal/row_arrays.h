#pragma once

// A statement's result fetched an array of rows at a time, its columns bound by column.

#include "odbc/internal/guard.h"

#include <cstddef>
#include <vector>

#include "odbc/internal/odbc.h"

namespace kiosk {

class RowArrays {
  public:
    // Sets the row-array attributes of an executed statement; its columns are bound after,
    // for Size rows each. The statement keeps pointers into this object, which therefore
    // never moves.
    explicit RowArrays(const odbc::Statement& stmt);
    RowArrays(const RowArrays&) = delete;
    RowArrays& operator=(const RowArrays&) = delete;

    // Rows in one array: what the driver took of the size asked for.
    std::size_t Size() const noexcept { return size_; }

    // Fetches the next array: the number of rows in it, 0 at the end. Throws for a row the
    // driver could not read.
    std::size_t Next();

  private:
    const odbc::Statement& stmt_;
    SQLULEN size_ = 0;
    SQLULEN fetched_ = 0;
    std::vector<SQLUSMALLINT> status_;
};

}  // namespace kiosk
