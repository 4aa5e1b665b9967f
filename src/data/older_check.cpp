// The log's older check on sales replaced, so that an issue's later days can be written.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/journal_session.h"
#include "data/sales_journal.h"
#include "data/schema.h"
#include "odbc/internal/cells.h"
#include "odbc/internal/write_transaction.h"

namespace kiosk::data {

// Reads how the table is defined, works out the statements that replace the check and runs them
// only if there are some; an engine of kind Other is left as it is. On MariaDB midway runs before
// the single statement, elsewhere after the statements and before the commit, so an exception from
// it comes before the change is final.
void SalesJournal::EnsureIssueDays(const std::function<void()>& midway) {
    namespace older = schema::older_check;
    const Session session = Start();
    if (session.engine == odbc::Engine::Other)
        return;
    std::vector<older::Check> checks;
    std::string tableSql;
    std::vector<std::string> others;  // SQLite: the statements of its indexes and triggers
    {
        // The block ends this statement before the table it describes is changed. On SQLite a row
        // holds a kind and an SQL text; on the other engines it describes one check, and the third
        // cell tells whether that is a column's check.
        const odbc::Statement stmt = session.Run(older::Query(table_, session.engine));
        while (odbc::NextRow(stmt)) {
            const std::string first = odbc::TextCell(stmt, 1).value_or("");
            const std::string second = odbc::TextCell(stmt, 2).value_or("");
            if (session.engine != odbc::Engine::SQLite)
                checks.push_back({first, second, odbc::TextCell(stmt, 3) == "Column"});
            else if (first == "table")
                tableSql = second;
            else
                others.push_back(second);
        }
    }
    if (session.engine == odbc::Engine::MariaDB) {
        // A change of a table commits there: the one statement is the whole change.
        if (const std::optional<std::string> replace =
                older::Replace(table_, checks, session.engine)) {
            if (midway)
                midway();
            session.Run(*replace);
        }
        return;
    }
    std::optional<std::vector<std::string>> statements;
    if (session.engine == odbc::Engine::SQLite)
        statements = older::Rebuild(table_, tableSql, others);
    else if (const std::optional<std::string> replace =
                 older::Replace(table_, checks, session.engine))
        statements = std::vector<std::string>{*replace};
    if (!statements)
        return;
    // A rebuild may take several statements, so they share one transaction and are committed
    // together.
    WriteTransaction transaction(session.dbc);
    for (const std::string& statement : *statements)
        session.Run(statement);
    if (midway)
        midway();
    transaction.Commit();
}

}  // namespace kiosk::data
