#include "odbc/internal/transaction_span.h"

namespace kiosk {

TransactionSpan::TransactionSpan(const odbc::DatabaseConnection& dbc) : dbc_(dbc) {
    dbc_.SetAutoCommit(false);
    open_ = true;
}

TransactionSpan::~TransactionSpan() {
    if (!open_)
        return;
    try {
        dbc_.EndTransaction(false);
    } catch (...) {
        // The error that ended the transaction early is the one to report.
    }
    try {
        dbc_.SetAutoCommit(true);
    } catch (...) {
    }
}

void TransactionSpan::Commit() {
    if (!open_)
        return;
    dbc_.EndTransaction(true);
    // Committed: a failure to leave the transaction mode must not roll anything back.
    open_ = false;
    dbc_.SetAutoCommit(true);
}

}  // namespace kiosk
