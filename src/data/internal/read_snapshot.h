#pragma once

// One read-only transaction at the engine's snapshot level, so that the data sets opened inside
// it read the same state of the database, walked in the same order.

#include "data/internal/guard.h"

#include "data/internal/odbc.h"

namespace kiosk {

class ReadSnapshot {
  public:
    // Starts the transaction on an open connection: PostgreSQL and MariaDB at repeatable read,
    // read only (PostgreSQL's session also without synchronized scans, which would start a
    // second scan of a table in the middle); SQLite's driver takes its read lock at the first
    // statement. A driver without transactions reads as it always does.
    explicit ReadSnapshot(const odbc::DatabaseConnection& dbc);
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;
    // Rolls back what End did not end; the connection is back in autocommit either way.
    ~ReadSnapshot();

    // Commits (nothing was written; a session setting stays) and returns to autocommit.
    void End();

  private:
    void Abandon() noexcept;

    const odbc::DatabaseConnection& dbc_;
    bool open_ = false;
};

}  // namespace kiosk
