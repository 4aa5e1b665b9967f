#pragma once

// Whether the log's silence above its highest delivery matters. Above the highest volume ever
// delivered nothing is seen; the estimate is continued there by a generous tail, and the log
// "cannot tell" only when ordering above could then gain a real share of the day's profit.

#include <cstdint>
#include <span>

#include "demand/day_counts.h"
#include "demand/demand_curve.h"

namespace kiosk::demand {

struct Prices;

// The curve's top is trusted only where at least this many days were at risk.
inline constexpr std::int32_t kTrustedDays = 5;
// The hazard just below that top is measured over at least this many days of seen demand.
inline constexpr std::int32_t kHazardDays = 10;
// A gain above the highest delivery below this share of the day's expected profit does not
// matter.
inline constexpr double kMaterialShare = 0.001;

// P(demand >= v) = level x (1 - hazard)^(v - from) above `from`; the curve's own at and below.
struct Tail {
    std::int64_t from = 0;
    double level = 1, hazard = 0;
};

// The generous tail of a weekday's days: from the highest volume with kTrustedDays at risk (from
// the highest delivery where fewer days are there at all), with the hazard measured just below it, lowered by one standard deviation (a rate of n
// events: 1 / sqrt(n) of itself).
Tail GenerousTail(const WeekdayCounts& counts, const DemandCurve& curve);

// The curve continued by its tail.
double TailAtLeast(const DemandCurve& curve, const Tail& tail, std::int64_t volume);

// The same demand with every volume scaled by `level` (a level ratio): P(level x D >= v).
DemandCurve Scaled(const DemandCurve& curve, double level);
// The same made in `scaled`'s own storage (`scaled` is not `curve`).
void ScaledInto(DemandCurve& scaled, const DemandCurve& curve, double level);
Tail Scaled(const Tail& tail, double level);

// Whether ordering above `above` could gain more than kMaterialShare of `profitPerDay` under
// the mixture of the curves continued by their tails. Copies whose expected gain is zero up to
// rounding gain nothing, so that a tie never counts. Without a critical ratio (sale at the
// return price) nothing matters.
bool AboveMatters(std::span<const DemandCurve> curves, std::span<const Tail> tails,
                  std::span<const double> shares, const Prices& prices, std::int64_t above,
                  double profitPerDay);

}  // namespace kiosk::demand
