#pragma once

// The orders a newspaper's sales log gives: the volume with the highest expected profit per day
// under the estimated demand, the same with sales taken as demand, whether the log can tell at
// all, and the orders of each weekday it is published on.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "demand/day_counts.h"
#include "demand/demand_curve.h"
#include "demand/publication_days.h"

namespace kiosk::demand {

// Prices of one copy.
struct Prices {
    double sale = 0, purchase = 0, ret = 0;
};

// (sale - purchase) / (sale - return); nothing when sale and return price are equal.
std::optional<double> CriticalRatioOf(const Prices& prices);
// The return is credited at the purchase price or more: an unsold copy costs nothing.
bool FullCreditOf(const Prices& prices);
// Full credit on a copy that sells at a gain: ordering more can only pay, and the order is the
// probe, so that the log learns how far demand goes.
bool FullCreditLearns(const Prices& prices);

struct Order {
    std::int64_t volume = 0;
    double profitPerDay = 0;
};

// sale x E[min(q, D)] + return x E[max(q - D, 0)] - purchase x q.
double ProfitPerDay(const DemandCurve& curve, const Prices& prices, std::int64_t volume);

// The whole volume from 0 to the curve's highest with the highest expected profit per day;
// ties (within rounding) go to the smaller.
Order BestOrder(const DemandCurve& curve, const Prices& prices);

// The order the estimate gives: BestOrder, except that with full credit, where no copy can
// lose, it is the highest volume delivered (OrderFrom goes above it where a copy can gain).
Order OrderUnder(const DemandCurve& curve, const Prices& prices);

// False when ordering above the curve's highest volume could gain more than a small share
// of the order's expected profit under a generous tail (materiality.h): the best order may lie
// above anything ever delivered and the log cannot show where. True when sale does not exceed
// the return price (no ratio).
// `curve`: the product-limit estimate of `counts`; with `level`, the order was made on it scaled.
bool DemandKnown(const WeekdayCounts& counts, const DemandCurve& curve, const Prices& prices,
                 const Order& order, double level = 1);

// A volume to try on some days when the log cannot tell: the highest delivered volume plus a
// step of the standard deviation of the exact observations (sold below delivered, unweighted),
// rounded up; with fewer than two of them, a tenth of the highest delivered volume, rounded up;
// at least 1.
std::int64_t Probe(const WeekdayCounts& counts);
std::int64_t Probe(std::span<const Day> days);

// The probe with every volume scaled by a level ratio, above the scaled curve's highest.
std::int64_t ScaledProbe(std::int64_t probe, std::int64_t scaledHighest, double level);

// What one set of days gives.
struct LogOrder {
    std::int32_t days = 0, sellOutDays = 0;
    Order order;
    bool demandKnown = true;
    std::optional<std::int64_t> probe;  // only when demand is not known
    double level = 1;                   // the level ratio the curve was scaled by
    std::int64_t highest = 0;  // the most delivered, scaled as the curve: where the log ends
};

// From the product-limit estimate `curve` of one set of days (not empty), scaled by `level`.
// With full credit, where an unsold copy costs nothing, the order is the probe: above
// anything delivered, so that the log learns how far demand goes.
LogOrder OrderFrom(const WeekdayCounts& counts, const DemandCurve& curve, const Prices& prices,
                   double level = 1);
LogOrder OrderFrom(std::span<const Day> days, const DemandCurve& curve, const Prices& prices);

struct WeekdayOrder {
    int weekday = 0;  // ISO, 1 = Monday
    LogOrder log;     // counts are the weekday's own; the rest is pooled when `pooled`
    bool pooled = false;
    // Not published: order 0, no probe, no doubt about demand.
    bool published = true;
};

// A weekday needs this many usable days for an order of its own.
inline constexpr std::int32_t kWeekdayDays = 8;

// One order per ISO weekday: 0 where not published, from that weekday's days alone (scaled by
// its level) when it has at least kWeekdayDays, otherwise the pooled one.
std::array<WeekdayOrder, 7> ByWeekday(const NewspaperCounts& counts, PublicationDays published,
                                      const LogOrder& pooled, const Prices& prices);
// The same from days as the log gives them, every weekday published.
std::array<WeekdayOrder, 7> ByWeekday(std::span<const Day> days, const LogOrder& pooled,
                                      const Prices& prices);

// Everything one newspaper's counted days give. kiosk-report --sales, the journal's order tab
// and its order sheet all decide here.
struct NewspaperOrders {
    // The pooled estimate: each published weekday's own curve, 0 above that weekday's highest
    // delivery, mixed in the shares of their usable days.
    DemandCurve curve;
    DemandCurve naive;  // sales taken as demand over the same days
    LogOrder pooled;    // its counts: the usable days on published weekdays
    Order naiveOrder;
    std::array<WeekdayOrder, 7> weekdays;
    PublicationDays published;
    std::int32_t undelivered = 0;  // days with nothing delivered, in no count
    std::optional<double> criticalRatio;
    bool fullCredit = false;

    // No usable day on any published weekday: no order at all.
    bool HasOrder() const noexcept { return pooled.days > 0; }
};

// `logLatestDay`: the latest day of the whole log, up to which publication is judged.
// `schedule`: the owner's publication days, which replace what the log suggests.
NewspaperOrders OrdersOf(const NewspaperCounts& counts, const Prices& prices,
                         std::int64_t logLatestDay,
                         std::optional<PublicationDays> schedule = std::nullopt);

}  // namespace kiosk::demand
