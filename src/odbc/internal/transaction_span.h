#pragma once

// The statements between leaving autocommit and returning to it: one transaction.

#include "odbc/internal/guard.h"

#include "odbc/internal/odbc.h"

namespace kiosk {

class TransactionSpan {
  public:
    // Turns autocommit off on a connection whose driver has transactions.
    explicit TransactionSpan(const odbc::DatabaseConnection& dbc);
    TransactionSpan(const TransactionSpan&) = delete;
    TransactionSpan& operator=(const TransactionSpan&) = delete;
    // Rolls back what Commit did not end; the connection is back in autocommit either way.
    ~TransactionSpan();

    // Commits and returns to autocommit; a second call does nothing.
    void Commit();

  private:
    const odbc::DatabaseConnection& dbc_;
    bool open_ = false;
};

}  // namespace kiosk
