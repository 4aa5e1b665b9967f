#pragma once

// Rows of a sales log as read, sorted into each newspaper's usable days and the rows that must
// not count. A bad row is left out, never repaired or merged.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "demand/demand_curve.h"

namespace kiosk::demand {

// One row of the log; NULLs are empty. `day` is the date as text, "YYYY-MM-DD".
struct LogRow {
    std::optional<std::string> day;
    std::optional<std::int64_t> id, delivered, sold;
};

enum class Problem {
    Null,                // a column is NULL
    NotADay,             // the day is not an ISO date
    Negative,            // delivered or sold below zero
    SoldAboveDelivered,  // more sold than delivered
    UnknownNewspaper,    // an Id that tab2 does not hold
    DayTwice,            // the newspaper has another row for the same day
};

struct BadRow {
    std::size_t row = 0;  // 0-based, in the order read
    std::optional<std::string> day;
    std::optional<std::int64_t> id;
    Problem problem = Problem::Null;
};

struct ScreenedLog {
    std::map<std::int64_t, std::vector<Day>> days;  // by newspaper Id, usable days only
    std::vector<BadRow> bad;                        // in the order read
};

// `newspapers`: the Ids tab2 holds.
ScreenedLog ScreenLog(std::span<const LogRow> rows, std::span<const std::int64_t> newspapers);

}  // namespace kiosk::demand
