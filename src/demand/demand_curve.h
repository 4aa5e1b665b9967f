#pragma once

// A newspaper's demand estimated from its usable days in the sales log.

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "demand/day_counts.h"

namespace kiosk::demand {

// P(demand >= v) for every whole v: 1 at 0, falling in steps, and 0 above the highest
// delivered volume (mass nobody could see above it is placed there, a lower bound).
class DemandCurve {
  public:
    // An empty log: demand is 0.
    DemandCurve() = default;
    // `drops` ascending: after drops[i] the curve falls to after[i], that is
    // P(demand >= drops[i] + 1) = after[i].
    DemandCurve(std::int64_t highest, std::vector<std::int64_t> drops, std::vector<double> after);

    // The highest delivered volume; candidates run from 0 to it.
    std::int64_t Highest() const noexcept { return highest_; }
    double AtLeast(std::int64_t volume) const;
    // E[min(volume, demand)]: the copies sold per day at that order.
    double ExpectedSold(std::int64_t volume) const;
    // The volumes after which the curve falls, ascending; between two of them (and above the
    // last, up to Highest) expected sales grow linearly with the order.
    const std::vector<std::int64_t>& Drops() const noexcept { return drops_; }
    // ExpectedSold at each drop, as ExpectedSold computes it.
    const std::vector<double>& SoldThroughDrops() const noexcept { return soldThrough_; }
    // The level after each drop: P(demand >= Drops()[i] + 1) = Levels()[i].
    const std::vector<double>& Levels() const noexcept { return after_; }

    // Made anew as the constructor makes it, in the storage the curve already holds, for the
    // estimates made many times over: `fill(drops, after)` appends the drops and their levels.
    template <class Fill>
    void Refill(std::int64_t highest, Fill&& fill) {
        drops_.clear();
        after_.clear();
        fill(drops_, after_);
        highest_ = highest;
        Finish();
    }

  private:
    // Checks the levels against the drops and works out the sales through each drop.
    void Finish();
    // How many drops lie below the volume: the index of its level.
    std::size_t LevelIndex(std::int64_t volume) const;

    std::int64_t highest_ = 0;
    std::vector<std::int64_t> drops_;
    std::vector<double> after_;
    std::vector<double> soldThrough_;  // ExpectedSold(drops_[i])
};

// The product-limit (nonparametric maximum-likelihood) estimate: a day that did not sell out
// shows its demand exactly; a sell-out says only that demand reached the delivered volume, so
// it is at risk below that volume alone. Every count enters with its weight. A timed sell-out
// shows its scaled demand, and the curve is never below the one it would be with nothing
// noted, nor below the one with an issue's hour left out and its day kept (Higher).
DemandCurve ProductLimitOf(const WeekdayCounts& counts);

// P(demand >= v) the higher of the two at every v, up to the higher of their highest volumes.
DemandCurve Higher(const DemandCurve& a, const DemandCurve& b);

// The demand each day showed, by ascending volume: sales below delivered, and timed
// sell-outs' scaled demand.
std::vector<std::pair<std::int64_t, Tally>> SeenOf(const WeekdayCounts& counts);

// The same from weights by volume (the index): of seen demand, and of sell-outs at each
// delivered volume; both as long as the highest volume plus one.
DemandCurve ProductLimitOf(std::span<const double> seen, std::span<const double> soldOut);

// Room that the estimate works in, kept from one estimate to the next.
struct EstimateRoom {
    std::vector<std::pair<std::int64_t, double>> exact, soldOut;
    std::vector<double> exactFrom, soldOutFrom;
};
// ProductLimitOf(seen, soldOut) made in `curve`'s own storage, with `room` to work in: the
// same curve without an allocation once both have grown to the log's size.
void ProductLimitInto(DemandCurve& curve, std::span<const double> seen,
                      std::span<const double> soldOut, EstimateRoom& room);
// The same from the volumes with a weight alone, each kind by ascending volume (every weight
// above 0), up to `highest`.
void ProductLimitInto(DemandCurve& curve, std::int64_t highest,
                      std::span<const std::pair<std::int64_t, double>> seen,
                      std::span<const std::pair<std::int64_t, double>> soldOut,
                      EstimateRoom& room);

// Every day's sales taken as its demand, over the same range of volumes.
DemandCurve SalesAsDemandOf(const WeekdayCounts& counts);

// The same from days as the log gives them, all weekdays together, unweighted; days with
// nothing delivered show nothing.
DemandCurve ProductLimit(std::span<const Day> days);
DemandCurve SalesAsDemand(std::span<const Day> days);

// Several weekdays' counts as one (a newspaper's days on the weekdays that `use` marks).
WeekdayCounts Merged(const NewspaperCounts& counts, const std::array<bool, 7>& use);

// sum of shares[i] x curves[i] up to the highest of them all. Above its own highest a curve is
// 0 (capped) or, with `flatTails`, stays at its level there.
DemandCurve Mixture(std::span<const DemandCurve> curves, std::span<const double> shares,
                    bool flatTails);

}  // namespace kiosk::demand
