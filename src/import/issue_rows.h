#pragma once

// The checks of a sales file that need a title's rows together: a daily's counts row by row, as
// ever; a weekly's or monthly's issue by issue (its sales over its days at most its delivery,
// returns on the day that ends an issue and against it, a sell-out's time on the day the issue
// sold out); and the copies-on-hand layout refused. Pure.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "demand/day_profile.h"
#include "demand/screen_log.h"
#include "import/csv_import.h"

namespace kiosk::import {

// A row of the file whose fields read well, before the checks across its counts.
struct CountedRow {
    ImportRow row;  // sold not yet known when only returns were given
    std::int64_t day = 0;
    std::optional<std::int32_t> sold, returned;
    std::string soldOutAtField = {};  // the time as written, with row.soldOutAt
};

// The rows that pass, in the file's order, and a problem on the line of each that does not.
// `calendars` are the database's (a title without one has its schedule read from the file);
// `hours` the kiosk's, which a sell-out's time must lie within.
void CheckCountedRows(std::vector<CountedRow> counted, const demand::Calendars& calendars,
                      const demand::DayProfile& hours, ParsedImport& result);

}  // namespace kiosk::import
