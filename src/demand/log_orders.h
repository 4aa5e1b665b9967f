#pragma once

// The orders a newspaper's sales log gives: the volume with the highest expected profit per day
// under the estimated demand, the same with sales taken as demand, whether the log can tell at
// all, and the orders of each weekday.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "demand/demand_curve.h"

namespace kiosk::demand {

// Prices of one copy.
struct Prices {
    double sale = 0, purchase = 0, ret = 0;
};

struct Order {
    std::int64_t volume = 0;
    double profitPerDay = 0;
};

// sale x E[min(q, D)] + return x E[max(q - D, 0)] - purchase x q.
double ProfitPerDay(const DemandCurve& curve, const Prices& prices, std::int64_t volume);

// The whole volume from 0 to the curve's highest with the highest expected profit per day;
// ties (within rounding) go to the smaller.
Order BestOrder(const DemandCurve& curve, const Prices& prices);

// False when the estimated P(demand < highest delivered volume) is below the critical ratio
// (sale - purchase) / (sale - return): the best order lies at or above anything ever delivered
// and the log cannot show where. True when sale does not exceed the return price (no ratio).
bool DemandKnown(const DemandCurve& curve, const Prices& prices);

// A volume to try on some days when the log cannot tell: the highest delivered volume plus a
// step of the standard deviation of the exact observations (sold below delivered), rounded up;
// with fewer than two of them, a tenth of the highest delivered volume, rounded up; at least 1.
std::int64_t Probe(std::span<const Day> days);

// What one set of days gives.
struct LogOrder {
    std::int32_t days = 0, sellOutDays = 0;
    Order order;
    bool demandKnown = true;
    std::optional<std::int64_t> probe;  // only when demand is not known
};

// From the product-limit estimate over `days` (not empty).
LogOrder OrderFrom(std::span<const Day> days, const DemandCurve& curve, const Prices& prices);

struct WeekdayOrder {
    int weekday = 0;  // ISO, 1 = Monday
    LogOrder log;     // counts are the weekday's own; the rest is pooled when `pooled`
    bool pooled = false;
};

// A weekday needs this many usable days for an order of its own.
inline constexpr std::int32_t kWeekdayDays = 8;

// One order per ISO weekday, from that weekday's days alone when it has at least kWeekdayDays,
// otherwise the pooled one.
std::array<WeekdayOrder, 7> ByWeekday(std::span<const Day> days, const LogOrder& pooled,
                                      const Prices& prices);

// Everything one newspaper's usable days (not empty) give: its estimate, the pooled order and
// one order per weekday. kiosk-report --sales and the journal's order sheet both decide here.
struct NewspaperOrders {
    DemandCurve curve;
    LogOrder pooled;
    std::array<WeekdayOrder, 7> weekdays;
};
NewspaperOrders OrdersOf(std::span<const Day> days, const Prices& prices);

}  // namespace kiosk::demand
