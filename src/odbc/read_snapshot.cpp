#include "odbc/internal/read_snapshot.h"

#include <string>

namespace kiosk {

ReadSnapshot::ReadSnapshot(const odbc::DatabaseConnection& dbc) {
    if (!dbc.SupportsTransactions())
        return;
    const std::string dbms = dbc.DbmsName();
    // Should a statement below fail, the span rolls back as this object's member.
    span_.emplace(dbc);
    if (dbms == "PostgreSQL") {
        // The driver has begun the transaction: this must be its first statement.
        dbc.Execute("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY");
        dbc.Execute("SET SESSION synchronize_seqscans = off");
    } else if (dbms == "MariaDB" || dbms == "MySQL") {
        // For the transaction the next statement begins; its snapshot is taken at the
        // first read.
        dbc.Execute("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY");
    }
}

void ReadSnapshot::End() {
    if (span_)
        span_->Commit();
}

}  // namespace kiosk
