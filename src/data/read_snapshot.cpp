#include "data/internal/read_snapshot.h"

#include <string>

namespace kiosk {

ReadSnapshot::ReadSnapshot(const odbc::DatabaseConnection& dbc) : dbc_(dbc) {
    if (!dbc_.SupportsTransactions())
        return;
    const std::string dbms = dbc_.DbmsName();
    dbc_.SetAutoCommit(false);
    open_ = true;
    try {
        if (dbms == "PostgreSQL") {
            // The driver has begun the transaction: this must be its first statement.
            dbc_.Execute("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY");
            dbc_.Execute("SET SESSION synchronize_seqscans = off");
        } else if (dbms == "MariaDB" || dbms == "MySQL") {
            // For the transaction the next statement begins; its snapshot is taken at the
            // first read.
            dbc_.Execute("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY");
        }
    } catch (...) {
        Abandon();
        throw;
    }
}

ReadSnapshot::~ReadSnapshot() {
    Abandon();
}

void ReadSnapshot::Abandon() noexcept {
    if (!open_)
        return;
    open_ = false;
    try {
        dbc_.EndTransaction(false);
    } catch (...) {
        // The error that ended the opening is the one to report.
    }
    try {
        dbc_.SetAutoCommit(true);
    } catch (...) {
    }
}

void ReadSnapshot::End() {
    if (!open_)
        return;
    dbc_.EndTransaction(true);
    open_ = false;
    dbc_.SetAutoCommit(true);
}

}  // namespace kiosk
