/*
 * Keeps a connection out of auto-commit from construction until Commit or Abandon, then turns it
 * back on. Destruction without a commit rolls back.
 */
#include "data/internal/write_transaction.h"

#include "data/errors.h"

namespace kiosk {

WriteTransaction::WriteTransaction(const odbc::DatabaseConnection& dbc) : dbc_(dbc) {
    if (!dbc_.SupportsTransactions())
        throw DataSetError("WriteTransaction", "the driver has no transactions");
    dbc_.SetAutoCommit(false);
    open_ = true;
}

WriteTransaction::~WriteTransaction() {
    Abandon();
}

void WriteTransaction::Abandon() noexcept {
    if (!open_)
        return;
    open_ = false;
    try {
        dbc_.EndTransaction(false);
    } catch (...) {
        // The error that ended the writing is the one to report.
    }
    try {
        dbc_.SetAutoCommit(true);
    } catch (...) {
    }
}

void WriteTransaction::Commit() {
    if (!open_)
        return;
    // If the commit throws, open_ is still true, so the destructor rolls back and restores
    // auto-commit.
    dbc_.EndTransaction(true);
    open_ = false;
    dbc_.SetAutoCommit(true);
}

}  // namespace kiosk
