#pragma once

// tab2's newspapers as the programs read them: through R2, the data set the window opens, so
// that the report, its sales decisions and the journal's order sheet see the same Ids, names
// and prices.

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "demand/screen_log.h"

namespace kiosk {

class DataSet;
class MainWindowData;

struct NewspaperPrice {
    double value = 0;                   // as the optimisation reads it; NULL reads as 0
    std::optional<std::int64_t> exact;  // ten-thousandths; empty when it has no exact form
    bool isNull = false;
};

struct Newspaper {
    std::optional<std::int32_t> id;
    std::optional<std::string> name;  // as the window shows it
    NewspaperPrice sale, purchase, ret;
};

// The current row of tab2's data set (R2, or a PapersDataSet's).
Newspaper CurrentNewspaper(DataSet& papers);
Newspaper CurrentNewspaper(MainWindowData& data);
// Every row of tab2's data set (open), in its order; it is left on its last row.
std::vector<Newspaper> ReadNewspapers(DataSet& papers);
std::vector<Newspaper> ReadNewspapers(MainWindowData& data);

// The Ids that more than one row of tab2 carries (a database made without a key on Id): which
// row's prices and log are meant cannot be told, so no such newspaper gets an order.
std::set<std::int32_t> DuplicateIds(std::span<const Newspaper> papers);

// The log screened against the newspapers' Ids, each title's days gathered into its issues by
// its calendar; the rule's prices are the newspapers' own where it has none of its own for an Id.
demand::ScreenedLog ScreenLogFor(std::span<const Newspaper> papers, demand::LogScreen log,
                                 demand::EstimateRule rule = {},
                                 const demand::Calendars& calendars = {});

}  // namespace kiosk
