#pragma once

// A newspaper's orders from the screened log, and the order for one date: what kiosk-report
// --sales (--date) prints and what the journal's order sheet lists, decided here so that the
// two agree line for line.

#include <cstdint>
#include <map>
#include <optional>
#include <span>

#include "demand/issue_calendar.h"
#include "demand/log_orders.h"
#include "demand/publication_days.h"
#include "demand/screen_log.h"

namespace kiosk::demand {

// The newspaper's orders from its issues in the log, with the prices given, publication judged
// up to `publicationDay` (PublicationJudgedAt) by the schedule the log was gathered by
// (PublishedFor: the owner's weekdays, a weekly's or monthly's, or what the log shows);
// nothing when the log has no good row of it.
std::optional<NewspaperOrders> OrdersFromLog(const ScreenedLog& log, std::int64_t id,
                                             const Prices& prices, std::int64_t publicationDay);

// Whether the owner's calendar puts an issue of the title on the day (days since 1970-01-01),
// for a title the log cannot tell of; nothing without a schedule or dates of the owner's, or
// for a bare monthly, whose day comes from deliveries.
std::optional<bool> ScheduledIssueOn(const Calendars& calendars, std::int64_t id,
                                     std::int64_t day);

// The order of the date's weekday (ISO, 1 = Monday) among a newspaper's weekday orders; empty
// when the newspaper does not come out that weekday, so that nothing is ordered.
std::optional<WeekdayOrder> OrderOn(std::span<const WeekdayOrder> weekdays, int isoWeekday);

}  // namespace kiosk::demand
