#pragma once

// One transaction that writes: everything in it is committed together or not at all.

#include "odbc/internal/guard.h"

#include "odbc/internal/odbc.h"
#include "odbc/internal/transaction_span.h"

namespace kiosk {

class WriteTransaction {
  public:
    // Throws DataSetError for a driver without transactions: its writes could not be undone.
    explicit WriteTransaction(const odbc::DatabaseConnection& dbc);

    // Without Commit the transaction is rolled back.
    void Commit();

  private:
    TransactionSpan span_;
};

}  // namespace kiosk
