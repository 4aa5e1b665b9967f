#pragma once

// One transaction that writes: everything in it is committed together or not at all.

#include "data/internal/guard.h"

#include "data/internal/odbc.h"

namespace kiosk {

class WriteTransaction {
  public:
    // Throws DataSetError for a driver without transactions: its writes could not be undone.
    explicit WriteTransaction(const odbc::DatabaseConnection& dbc);
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;
    // Rolls back what Commit did not end; the connection is back in autocommit either way.
    ~WriteTransaction();

    void Commit();

  private:
    void Abandon() noexcept;

    const odbc::DatabaseConnection& dbc_;
    bool open_ = false;
};

}  // namespace kiosk
