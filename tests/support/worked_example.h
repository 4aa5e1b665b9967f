#pragma once

// The worked example, the same on every engine: prices 4.0 / 2.5 / 0.5, volumes 1, 2, 3.
// Newspaper Id 1 gives 20 at row 2, Id 2 gives 31 at row 3.

#include <string>

#include "support/schema_sql.h"

namespace kiosk::testing {

// Tab1 and tab2 have the same columns on every engine.
inline const std::string kWorkedTab1 =
    CreateTable(schema::kDemand) + "insert into Tab1 values (1, 1, 2, 1), (2, 2, 3, 1), (3, 3, 1, 4);";
inline const std::string kWorkedTab2 =
    CreateTable(schema::kPapers) +
    "insert into tab2 values (1, 'Правда', 4.0, 2.5, 0.5), (2, 'SPID-инфо', 4.0, 2.5, 0.5);";
inline const std::string kWorkedExample = kWorkedTab1 + kWorkedTab2;

}  // namespace kiosk::testing
