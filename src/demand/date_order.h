#pragma once

// The order for one date: what kiosk-report --sales --date prints and what the journal's order
// sheet lists, decided here so that the two agree line for line.

#include <optional>
#include <span>

#include "demand/log_orders.h"

namespace kiosk::demand {

// The order of the date's weekday (ISO, 1 = Monday) among a newspaper's weekday orders; empty
// when the newspaper does not come out that weekday, so that nothing is ordered.
std::optional<WeekdayOrder> OrderOn(std::span<const WeekdayOrder> weekdays, int isoWeekday);

}  // namespace kiosk::demand
