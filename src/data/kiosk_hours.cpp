// The kiosk's opening hours and demand profile, kept in its details' row beside its name.

#include <optional>
#include <stdexcept>
#include <string>

#include "data/journal_session.h"
#include "data/sales_journal.h"
#include "data/schema.h"
#include "data/table_exists.h"
#include "demand/day_profile.h"
#include "odbc/internal/cells.h"

namespace kiosk::data {

// The columns are added one at a time, so a table holding just some of them counts as having no
// hours; a query naming all of them would fail there.
bool SalesJournal::HasKioskHours() {
    if (!TableExists(Name(schema::kKioskDetails.name)))
        return false;
    const Session session = Start();
    for (const schema::Column& column : schema::details::kHoursColumns)
        if (!ColumnExists(session.dbc, schema::kKioskDetails.name, column.name, session.timeout))
            return false;
    return true;
}

// Gives nothing when the columns are missing, when there is no row with Id 1, or when all three
// values are NULL. Anything else is either a full profile or an exception.
std::optional<demand::DayProfile> SalesJournal::StoredKioskHours() {
    if (!HasKioskHours())
        return std::nullopt;
    using namespace schema::details;
    const Session session = Start();
    const odbc::Statement stmt =
        session.Run("select " + Name(kOpens) + ", " + Name(kCloses) + ", " + Name(kShape) +
                    " from " + Name(schema::kKioskDetails.name) + " where " + Name(kId) + " = 1");
    if (!odbc::NextRow(stmt))
        return std::nullopt;
    const std::optional<std::string> opens = odbc::ShortTextCell(stmt, 1);
    const std::optional<std::string> closes = odbc::ShortTextCell(stmt, 2);
    const std::optional<std::string> shape = odbc::TextCell(stmt, 3);
    // Only three NULLs together mean that no hours are set. One or two fall through to the check
    // below and are refused as a damaged day.
    if (!opens && !closes && !shape)
        return std::nullopt;
    // Written by hand past the journal's checks: saying so beats ordering by a wrong day.
    const std::optional<demand::Clock> from = opens ? demand::ParseStoredClock(*opens) : std::nullopt;
    const std::optional<demand::Clock> to = closes ? demand::ParseStoredClock(*closes) : std::nullopt;
    const std::optional<demand::DayShape> shaped = shape ? demand::ParseDayShape(*shape) : std::nullopt;
    // The times are compared only once both are known to have parsed. Opening must come strictly
    // before closing, so 08:00-08:00 is refused, and so are hours past midnight such as
    // 22:00-06:00.
    if (!from || !to || !shaped || *from >= *to) {
        // Built from the raw cells, so the message shows what the row really holds, for instance
        // "08:00-NULL, NULL".
        const std::string stored =
            opens.value_or("NULL") + "-" + closes.value_or("NULL") + ", " + shape.value_or("NULL");
        throw InvalidStoredHours(std::string(schema::kKioskDetails.name) +
                                     ": the opening hours stored are not a day (" + stored + ")",
                                 stored);
    }
    return demand::DayProfile(*from, *to, *shaped);
}

// The default profile stands in only for hours not set; InvalidStoredHours passes through to the
// caller.
demand::DayProfile SalesJournal::KioskHours() {
    return StoredKioskHours().value_or(demand::DayProfile());
}

void SalesJournal::EnsureKioskHours() {
    // Outside any transaction: MariaDB commits at DDL.
    const Session session = Start();
    // Each column is checked by itself, so a repeated call changes nothing and a half-extended
    // table is completed. The table itself must exist already.
    for (const schema::Column& column : schema::details::kHoursColumns)
        if (!ColumnExists(session.dbc, schema::kKioskDetails.name, column.name, session.timeout))
            session.Run(
                schema::AddColumn(Name(schema::kKioskDetails.name), column, session.engine));
}

// The order matters: the table first, then its hour columns, then the row that fills them. The
// name and code are read back and written again with the hours because WriteKioskDetails takes all
// three; without a stored code an empty text is passed.
void SalesJournal::SaveKioskHours(const demand::DayProfile& hours) {
    Ensure(schema::kKioskDetails);
    EnsureKioskHours();
    WriteKioskDetails(KioskName(), HasKioskCode() ? KioskCode() : std::string(), hours);
}

}  // namespace kiosk::data
