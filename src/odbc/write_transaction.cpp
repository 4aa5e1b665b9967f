/*
 * Refuses a driver without transactions while span_ is still being initialised, so the refusal
 * comes before the span exists; Commit just passes on to it.
 */
#include "odbc/internal/write_transaction.h"

#include "odbc/errors.h"

namespace kiosk {

namespace {

const odbc::DatabaseConnection& Transactional(const odbc::DatabaseConnection& dbc) {
    if (!dbc.SupportsTransactions())
        throw DataSetError("WriteTransaction", "the driver has no transactions");
    return dbc;
}

}  // namespace

WriteTransaction::WriteTransaction(const odbc::DatabaseConnection& dbc)
    : span_(Transactional(dbc)) {}

void WriteTransaction::Commit() {
    span_.Commit();
}

}  // namespace kiosk
