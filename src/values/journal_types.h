#pragma once

// The sales journal's values as the window and the import hand them to the data layer. No ODBC.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "demand/day_profile.h"

namespace kiosk::values {

// One newspaper of tab2. Prices are decimal text as typed or stored ("12.5"): at least 0 and at
// most one decimal place, the column's scale.
struct JournalPaper {
    std::int32_t id = 0;              // 0 when adding: the next free Id is taken
    std::string name;                 // Gaz, non-empty
    std::string sale, purchase, ret;  // Chena_prod, Chena_zak, Chena_vozv
};

// One newspaper on one day; empty when nothing is stored (or, when saving, to store nothing).
struct JournalLine {
    std::int32_t id = 0;
    std::optional<std::int32_t> delivered, sold;  // Postavleno, Prodano
    // Rasprodano: when the last copy went, on a day that sold out; nothing when not noted.
    std::optional<demand::Clock> soldOutAt = std::nullopt;
    bool operator==(const JournalLine&) const = default;
};

struct JournalDay {
    std::string date;                // "YYYY-MM-DD"
    std::vector<JournalLine> lines;  // in tab2's Id order
    bool operator==(const JournalDay&) const = default;
};

}  // namespace kiosk::values
