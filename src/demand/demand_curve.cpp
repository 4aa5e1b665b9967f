/*
 * Estimates, for each volume, the chance that a day's demand reaches it, from days whose demand
 * was seen and sell-outs that show only a lower bound. A curve is a step function: it starts at 1,
 * changes after each drop and is 0 above its highest volume. The day counts become ascending
 * weight lists, EstimateInto multiplies the step factors from them, and Finish prepares running
 * sums so that expected sales need one search. Higher and Mixture build new curves from finished
 * ones, by the larger level and by weighted shares.
 */
#include "demand/demand_curve.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kiosk::demand {

DemandCurve::DemandCurve(std::int64_t highest, std::vector<std::int64_t> drops,
                         std::vector<double> after)
    : highest_(highest), drops_(std::move(drops)), after_(std::move(after)) {
    Finish();
}

// Sums the area under the steps up to each drop. Drops 2 and 5 with levels 0.5 and 0.25 after them
// give 2 x 1 = 2, then 2 + 3 x 0.5 = 3.5. The drops must ascend, since each width is taken from
// the drop before and LevelIndex searches them by halves.
void DemandCurve::Finish() {
    if (drops_.size() != after_.size())
        throw std::invalid_argument("DemandCurve: a level for every drop");
    soldThrough_.clear();
    soldThrough_.reserve(drops_.size());
    double sold = 0, level = 1;
    std::int64_t from = 0;
    for (std::size_t i = 0; i < drops_.size(); ++i) {
        sold += static_cast<double>(drops_[i] - from) * level;
        soldThrough_.push_back(sold);
        from = drops_[i];
        level = after_[i];
    }
}

// The number of drops strictly below the volume. A drop at 5 lowers the level from 6 on, so a
// volume of 5 still has the level before it.
std::size_t DemandCurve::LevelIndex(std::int64_t volume) const {
    return static_cast<std::size_t>(std::lower_bound(drops_.begin(), drops_.end(), volume) -
                                    drops_.begin());
}

double DemandCurve::AtLeast(std::int64_t volume) const {
    if (volume <= 0)
        return 1;
    if (volume > highest_)
        return 0;
    const std::size_t i = LevelIndex(volume);
    return i == 0 ? 1 : after_[i - 1];
}

double DemandCurve::ExpectedSold(std::int64_t volume) const {
    // Copies beyond the highest volume add no expected sale.
    volume = std::min(volume, highest_);
    if (volume <= 0)
        return 0;
    const std::size_t i = LevelIndex(volume);
    if (i == 0)
        return static_cast<double>(volume);
    // Continuing the example in Finish, with a highest volume of at least 6: ExpectedSold(6) is
    // 3.5 + (6 - 5) x 0.25 = 3.75.
    return soldThrough_[i - 1] + static_cast<double>(volume - drops_[i - 1]) * after_[i - 1];
}

namespace {

using Weights = std::vector<std::pair<std::int64_t, double>>;  // ascending volumes
using WeightSpan = std::span<const std::pair<std::int64_t, double>>;

Weights WeightsOf(const std::map<std::int64_t, Tally>& tallies) {
    Weights weights;
    weights.reserve(tallies.size());
    for (const auto& [volume, tally] : tallies)
        weights.emplace_back(volume, tally.weight);
    return weights;
}

// Sums from each entry to the end, one more entry (0) at the end; built from the top, so that
// the sum past the last entry is exactly 0 and a level left with nothing falls to exactly 0.
void SumsFrom(WeightSpan weights, std::vector<double>& sums) {
    sums.assign(weights.size() + 1, 0.0);
    for (std::size_t i = weights.size(); i-- > 0;)
        sums[i] = sums[i + 1] + weights[i].second;
}

// The estimate from exact observations and sell-outs, each by ascending volume, into `curve`.
void EstimateInto(DemandCurve& curve, std::int64_t highest, WeightSpan exact,
                  WeightSpan soldOut, EstimateRoom& room) {
    // The sums live in the caller's room, so that repeated estimates can reuse the memory; two
    // estimates must not share one room at the same time.
    std::vector<double>& exactFrom = room.exactFrom;
    std::vector<double>& soldOutFrom = room.soldOutFrom;
    SumsFrom(exact, exactFrom);
    SumsFrom(soldOut, soldOutFrom);
    curve.Refill(highest, [&](std::vector<std::int64_t>& drops, std::vector<double>& after) {
        drops.reserve(exact.size());
        after.reserve(exact.size());
        double level = 1;
        std::size_t above = 0;  // the first sell-out above the volume
        for (std::size_t i = 0; i < exact.size(); ++i) {
            const std::int64_t volume = exact[i].first;
            // A sell-out at this very volume is passed over as well: it shows demand of at least
            // the volume, but not whether demand went beyond it.
            while (above < soldOut.size() && soldOut[above].first <= volume)
                ++above;
            // Seen demands 3 and 5 and two sell-outs at 4, each weighing 1: at 3 the weight at
            // risk is 2 + 2 = 4 and 3 is left, so the level is 0.75. At 5 the sell-outs no longer
            // count, 1 is at risk and 0 is left, so the level falls to 0.
            const double atRisk = exactFrom[i] + soldOutFrom[above];
            const double left = exactFrom[i + 1] + soldOutFrom[above];
            level *= left / atRisk;
            drops.push_back(volume);
            after.push_back(level);
        }
    });
}

DemandCurve Estimate(std::int64_t highest, const Weights& exact, const Weights& soldOut) {
    DemandCurve curve;
    EstimateRoom room;
    EstimateInto(curve, highest, exact, soldOut, room);
    return curve;
}

WeekdayCounts AllWeekdays(std::span<const Day> days) {
    std::array<bool, 7> all;
    all.fill(true);
    // CountDays gets no half-life here, so each day weighs 1.
    return Merged(CountDays(days), all);
}

void Add(std::map<std::int64_t, Tally>& into, const std::map<std::int64_t, Tally>& from) {
    // Both ascending: each volume is looked for just after the one before.
    auto next = into.begin();
    for (const auto& [volume, tally] : from) {
        // A volume already there keeps its entry and the tally is added to it; a new one starts
        // from zero.
        const auto at = into.try_emplace(next, volume);
        at->second.days += tally.days;
        at->second.weight += tally.weight;
        next = std::next(at);
    }
}

}  // namespace

// Merges exact and timed demands in one pass over two ascending maps. A volume found in both
// becomes one entry, so the estimate gets each volume once and in order.
std::vector<std::pair<std::int64_t, Tally>> SeenOf(const WeekdayCounts& counts) {
    std::vector<std::pair<std::int64_t, Tally>> seen;
    seen.reserve(counts.exact.size() + counts.timed.size());
    auto exact = counts.exact.begin(), timed = counts.timed.begin();
    while (exact != counts.exact.end() || timed != counts.timed.end()) {
        if (timed == counts.timed.end() ||
            (exact != counts.exact.end() && exact->first < timed->first))
            seen.emplace_back(*exact++);
        else if (exact == counts.exact.end() || timed->first < exact->first)
            seen.emplace_back(*timed++);
        else {
            Tally both = exact->second;
            both.days += timed->second.days;
            both.weight += timed->second.weight;
            seen.emplace_back(exact->first, both);
            ++exact;
            ++timed;
        }
    }
    return seen;
}

namespace {

// Tallies taken out of `from`, each volume there (both ascending).
void Remove(std::map<std::int64_t, Tally>& from, const std::map<std::int64_t, Tally>& taken) {
    for (const auto& [volume, tally] : taken) {
        const auto at = from.find(volume);
        if (at == from.end())
            continue;
        at->second.days -= tally.days;
        at->second.weight -= tally.weight;
        // Decided by the days, a whole number that reaches 0 exactly, whereas subtracting weights
        // can leave a trace of rounding.
        if (at->second.days <= 0)
            from.erase(at);
    }
}

DemandCurve SeenEstimate(const WeekdayCounts& counts) {
    Weights seen;
    seen.reserve(counts.exact.size() + counts.timed.size());
    for (const auto& [volume, tally] : SeenOf(counts))
        seen.emplace_back(volume, tally.weight);
    return Estimate(counts.highest, seen, WeightsOf(counts.soldOut));
}

// The counts as the same log gives them without the hours: an issue's sell-out read by its
// day alone.
WeekdayCounts WithoutHours(const WeekdayCounts& counts) {
    // Take an issue of 10 copies whose demand is 16 with its hour. If the day alone says 12, it
    // moves from 16 to 12 in timed. If the day says no more than the delivery, it leaves timed and
    // timedSold and becomes a plain sell-out at 10.
    WeekdayCounts without = counts;
    Remove(without.timed, counts.hourTimed);
    Add(without.timed, counts.dayTimed);
    Remove(without.timedSold, counts.daySoldOut);
    Add(without.soldOut, counts.daySoldOut);
    // The old highest may come from a demand that only the hour gave, so it is worked out again
    // from what remains.
    without.highest = counts.mostDelivered;
    if (!without.timed.empty())
        without.highest = std::max(without.highest, without.timed.rbegin()->first);
    without.hourTimed.clear();
    without.dayTimed.clear();
    without.daySoldOut.clear();
    return without;
}

}  // namespace

DemandCurve ProductLimitOf(const WeekdayCounts& counts) {
    if (counts.timed.empty())
        return Estimate(counts.highest, WeightsOf(counts.exact), WeightsOf(counts.soldOut));
    // A noted hour or day only adds to what the sell-out says: the estimate with them is taken
    // where it lies above the one with nothing noted, and above the one without the hours,
    // never below either. Seen at its scaled demand, a timed sell-out can pull the curve under
    // what the days above its delivery would have lent it.
    std::map<std::int64_t, Tally> soldOut = counts.soldOut;
    // For the curve with nothing noted, timed sell-outs go back to being "at least delivered" at
    // their delivered volume.
    Add(soldOut, counts.timedSold);
    DemandCurve curve =
        Higher(SeenEstimate(counts),
               Estimate(counts.mostDelivered, WeightsOf(counts.exact), WeightsOf(soldOut)));
    if (!counts.hourTimed.empty()) {
        const WeekdayCounts without = WithoutHours(counts);
        // With no timed demand left, these counts equal the ones with nothing noted, and that
        // curve has already been compared.
        if (!without.timed.empty())
            curve = Higher(curve, SeenEstimate(without));
    }
    return curve;
}

// Takes the larger of two curves at each volume. Let a have highest 8 and no drops, and b highest
// 10 and a drop to 0.4 after 5. After 5 the larger level is still 1, so nothing is recorded; after
// 8 only b is left, which gives a single drop to 0.4 at 8.
DemandCurve Higher(const DemandCurve& a, const DemandCurve& b) {
    const std::int64_t highest = std::max(a.Highest(), b.Highest());
    std::vector<std::int64_t> points = a.Drops();
    points.insert(points.end(), b.Drops().begin(), b.Drops().end());
    // The shorter curve falls to 0 past its highest volume even if it lists no drop there, so that
    // end has to be a point too.
    points.push_back(std::min(a.Highest(), b.Highest()));
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    // Points from the joint highest on are not needed, since AtLeast gives 0 above it anyway.
    points.erase(std::lower_bound(points.begin(), points.end(), highest), points.end());
    std::vector<std::int64_t> drops;
    std::vector<double> after;
    for (const std::int64_t point : points) {
        // A level in after_ holds from the next volume on, hence point + 1.
        const double level = std::max(a.AtLeast(point + 1), b.AtLeast(point + 1));
        // A point where neither falls is no drop.
        if (!after.empty() && after.back() == level)
            continue;
        if (after.empty() && level == 1)
            continue;
        drops.push_back(point);
        after.push_back(level);
    }
    return DemandCurve(highest, std::move(drops), std::move(after));
}

// Here the index is the volume, so the two spans must be equally long and the last index becomes
// the curve's highest volume.
void ProductLimitInto(DemandCurve& curve, std::span<const double> seen,
                      std::span<const double> soldOut, EstimateRoom& room) {
    if (seen.size() != soldOut.size() || seen.empty())
        throw std::invalid_argument("ProductLimitOf: a weight of each kind at every volume");
    Weights& exact = room.exact;
    Weights& censored = room.soldOut;
    exact.clear();
    censored.clear();
    for (std::size_t v = 0; v < seen.size(); ++v) {
        // Volumes without weight are left out; one with nothing at risk would divide 0 by 0 in the
        // estimate.
        if (seen[v] > 0)
            exact.emplace_back(static_cast<std::int64_t>(v), seen[v]);
        if (soldOut[v] > 0)
            censored.emplace_back(static_cast<std::int64_t>(v), soldOut[v]);
    }
    EstimateInto(curve, static_cast<std::int64_t>(seen.size()) - 1, exact, censored, room);
}

void ProductLimitInto(DemandCurve& curve, std::int64_t highest,
                      std::span<const std::pair<std::int64_t, double>> seen,
                      std::span<const std::pair<std::int64_t, double>> soldOut,
                      EstimateRoom& room) {
    EstimateInto(curve, highest, seen, soldOut, room);
}

DemandCurve ProductLimitOf(std::span<const double> seen, std::span<const double> soldOut) {
    DemandCurve curve;
    EstimateRoom room;
    ProductLimitInto(curve, seen, soldOut, room);
    return curve;
}

DemandCurve SalesAsDemandOf(const WeekdayCounts& counts) {
    // A sell-out sold what was delivered: its sales sit at that volume, the hour noted or not.
    std::map<std::int64_t, Tally> sold = counts.exact;
    Add(sold, counts.soldOut);
    Add(sold, counts.timedSold);
    // With no sell-outs kept apart, the level is simply the weighted share of days that sold more:
    // weights 1 at 3 and 3 at 5 give 0.75 after 3.
    return Estimate(counts.highest, WeightsOf(sold), {});
}

DemandCurve ProductLimit(std::span<const Day> days) {
    return ProductLimitOf(AllWeekdays(days));
}

DemandCurve SalesAsDemand(std::span<const Day> days) {
    return SalesAsDemandOf(AllWeekdays(days));
}

// Adds up the chosen weekdays, index 0 being Monday. The undelivered days and the level ratios of
// the newspaper are not carried over, and with no weekday chosen the result is empty.
WeekdayCounts Merged(const NewspaperCounts& counts, const std::array<bool, 7>& use) {
    WeekdayCounts merged;
    for (std::size_t w = 0; w < use.size(); ++w) {
        if (!use[w])
            continue;
        const WeekdayCounts& one = counts.weekdays[w];
        Add(merged.exact, one.exact);
        Add(merged.soldOut, one.soldOut);
        Add(merged.timed, one.timed);
        Add(merged.timedSold, one.timedSold);
        Add(merged.hourTimed, one.hourTimed);
        Add(merged.dayTimed, one.dayTimed);
        Add(merged.daySoldOut, one.daySoldOut);
        merged.highest = std::max(merged.highest, one.highest);
        merged.mostDelivered = std::max(merged.mostDelivered, one.mostDelivered);
        merged.hourDays += one.hourDays;
        if (one.latest)
            merged.latest = std::max(merged.latest.value_or(*one.latest), *one.latest);
    }
    return merged;
}

// Averages the curves at each volume by their shares. The shares need to add up to 1, because the
// resulting curve starts at level 1 whatever they are.
DemandCurve Mixture(std::span<const DemandCurve> curves, std::span<const double> shares,
                    bool flatTails) {
    if (curves.size() != shares.size())
        throw std::invalid_argument("Mixture: a share for every curve");
    std::int64_t highest = 0;
    std::vector<std::int64_t> points;
    for (const DemandCurve& curve : curves) {
        highest = std::max(highest, curve.Highest());
        points.insert(points.end(), curve.Drops().begin(), curve.Drops().end());
        // Without flat tails a curve drops to 0 after its highest volume, which makes that volume
        // a step of the mixture.
        if (!flatTails)
            points.push_back(curve.Highest());
    }
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    points.erase(std::lower_bound(points.begin(), points.end(), highest), points.end());
    std::vector<double> after;
    after.reserve(points.size());
    for (const std::int64_t point : points) {
        double level = 0;
        for (std::size_t i = 0; i < curves.size(); ++i) {
            const DemandCurve& curve = curves[i];
            // Flat tails hold a curve at the level of its own highest volume further up. Take two
            // curves without drops, highest 4 and 10, shares 0.25 and 0.75: with flat tails the
            // mixture stays at 1 up to 10, without them it falls to 0.75 after 4.
            const std::int64_t at = flatTails ? std::min(point + 1, curve.Highest()) : point + 1;
            level += shares[i] * curve.AtLeast(at);
        }
        after.push_back(level);
    }
    return DemandCurve(highest, std::move(points), std::move(after));
}

}  // namespace kiosk::demand
