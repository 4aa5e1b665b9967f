#include "odbc/internal/read_snapshot.h"

namespace kiosk {

ReadSnapshot::ReadSnapshot(const odbc::DatabaseConnection& dbc) {
    // Inside a transaction already: the reads join it, and it ends as its owner says.
    if (!dbc.SupportsTransactions() || dbc.InTransaction())
        return;
    const odbc::Engine engine = dbc.GetEngine();
    // Should a statement below fail, the span rolls back as this object's member.
    span_.emplace(dbc);
    if (engine == odbc::Engine::PostgreSQL) {
        // The driver has begun the transaction: this must be its first statement.
        // Nothing outlives the transaction: behind a pooler the session is not this client's.
        dbc.Execute("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY");
        dbc.Execute("SET LOCAL synchronize_seqscans = off");
    } else if (engine == odbc::Engine::MariaDB) {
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
