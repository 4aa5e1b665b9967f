#pragma once

// A newspaper's orders from the screened log, and the order for one date: what kiosk-report
// --sales (--date) prints and what the journal's order sheet lists, decided here so that the
// two agree line for line.

#include <cstdint>
#include <map>
#include <optional>
#include <span>

#include "demand/log_orders.h"
#include "demand/publication_days.h"
#include "demand/screen_log.h"

namespace kiosk::demand {

// The newspaper's orders from its days in the log, with the prices given, publication judged
// up to `publicationDay` (PublicationJudgedAt) unless the owner set the newspaper's days;
// nothing when the log has no good row of it.
std::optional<NewspaperOrders> OrdersFromLog(const ScreenedLog& log, std::int64_t id,
                                             const Prices& prices, std::int64_t publicationDay,
                                             const std::map<std::int32_t, PublicationDays>& schedules);

// The order of the date's weekday (ISO, 1 = Monday) among a newspaper's weekday orders; empty
// when the newspaper does not come out that weekday, so that nothing is ordered.
std::optional<WeekdayOrder> OrderOn(std::span<const WeekdayOrder> weekdays, int isoWeekday);

}  // namespace kiosk::demand
