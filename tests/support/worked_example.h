#pragma once

// The worked example, the same on every engine: prices 4.0 / 2.5 / 0.5, volumes 1, 2, 3.
// Newspaper Id 1 gives 20 at row 2, Id 2 gives 31 at row 3.

#include <string>
#include <string_view>

namespace kiosk::testing {

inline constexpr std::string_view kWorkedTab1 =
    "create table Tab1 (ID integer, Obiom integer, Chisl_pravda integer, Chisl_spid integer);"
    "insert into Tab1 values (1, 1, 2, 1), (2, 2, 3, 1), (3, 3, 1, 4);";
inline constexpr std::string_view kWorkedTab2 =
    "create table tab2 (Id integer, Gaz varchar(50), Chena_prod decimal(18,1), "
    "Chena_zak decimal(18,1), Chena_vozv decimal(18,1));"
    "insert into tab2 values (1, 'Правда', 4.0, 2.5, 0.5), (2, 'SPID-инфо', 4.0, 2.5, 0.5);";
inline const std::string kWorkedExample = std::string(kWorkedTab1) + std::string(kWorkedTab2);

}  // namespace kiosk::testing
