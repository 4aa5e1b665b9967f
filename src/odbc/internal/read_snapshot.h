#pragma once

// One read-only transaction at the engine's snapshot level, so that the data sets opened inside
// it read the same state of the database, walked in the same order.

#include "odbc/internal/guard.h"

#include <optional>

#include "odbc/internal/odbc.h"
#include "odbc/internal/transaction_span.h"

namespace kiosk {

class ReadSnapshot {
  public:
    // Starts the transaction on an open connection: PostgreSQL and MariaDB at repeatable read,
    // read only (PostgreSQL's transaction also without synchronized scans, which would start a
    // second scan of a table in the middle); SQLite's driver takes its read lock at the first
    // statement. A driver without transactions reads as it always does; a connection already
    // in a transaction reads in that one, which this object leaves to its owner.
    explicit ReadSnapshot(const odbc::DatabaseConnection& dbc);

    // Commits (nothing was written) and returns to autocommit. Without End the transaction is
    // rolled back.
    void End();

  private:
    std::optional<TransactionSpan> span_;
};

}  // namespace kiosk
