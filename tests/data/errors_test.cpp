// How a driver's diagnostic is told apart, and that the kind survives being wrapped.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "odbc/errors.h"

namespace {

using kiosk::DatabaseError;
using kiosk::DataSetError;
using kiosk::DiagnosticKind;
using kiosk::ErrorKind;

// The state alone can't settle every row: S1000 gives TimedOut with "database is locked (5)" but
// Other with "no such table: Prodazhi (1)", so there the message decides. Likewise 08001 and HY000
// count as timeouts here with messages that report one.
TEST(DiagnosticKind, AWaitThatRanOutAndAMissingTableAreToldFromOtherFailures) {
    struct Case {
        const char* state;
        const char* message;
        ErrorKind kind;
    };
    for (const Case& c : std::vector<Case>{
             {"HYT00", "[unixODBC]Login timeout expired", ErrorKind::TimedOut},
             {"HYT01", "[unixODBC]Connection timeout expired", ErrorKind::TimedOut},
             {"57014", "ERROR: canceling statement due to statement timeout", ErrorKind::TimedOut},
             {"08001", "could not connect to server: timeout expired", ErrorKind::TimedOut},
             {"HY000", "[MySQL] Lost connection: Read timed out", ErrorKind::TimedOut},
             {"S1000", "database is locked (5)", ErrorKind::TimedOut},
             {"42S02", "[MySQL] Table 'k.Prodazhi' doesn't exist", ErrorKind::MissingTable},
             {"42P01", "ERROR: relation \"prodazhi\" does not exist", ErrorKind::MissingTable},
             // SQLite's driver gives a general state: its tables are looked up in its catalogue.
             {"S1000", "no such table: Prodazhi (1)", ErrorKind::Other},
             {"28P01", "password authentication failed", ErrorKind::Other},
             {"", "Field 'Chena_prod' not found", ErrorKind::Other},
         }) {
        // The checks below don't stop the loop, so the trace names the row that failed.
        SCOPED_TRACE(c.message);
        EXPECT_EQ(DiagnosticKind(c.state, c.message), c.kind);
        // The constructor takes the message first and the state second, the reverse of
        // DiagnosticKind; swapping them would still compile.
        EXPECT_EQ(DatabaseError(c.message, c.state).Kind(), c.kind);
    }
}

TEST(DataSetError, MadeFromADatabaseErrorKeepsItsStateAndKind) {
    const DatabaseError cause("ERROR: canceling statement due to statement timeout", "57014");
    const DataSetError wrapped("Prodazhi", cause);
    // The data set's name goes before the cause's text, so callers see which one failed, while the
    // state stays separate and unprefixed.
    EXPECT_STREQ(wrapped.what(), "Prodazhi: ERROR: canceling statement due to statement timeout");
    EXPECT_EQ(wrapped.SqlState(), "57014");
    EXPECT_EQ(wrapped.Kind(), ErrorKind::TimedOut);
    EXPECT_EQ(kiosk::KindOf(wrapped), ErrorKind::TimedOut);
    // Built from text alone, with no cause to take a state from, the error falls back to Other.
    EXPECT_EQ(kiosk::KindOf(DataSetError("R2", "Field 'Id' not found")), ErrorKind::Other);
}

}  // namespace
