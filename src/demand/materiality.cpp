#include "demand/materiality.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <vector>

#include "demand/log_orders.h"

namespace kiosk::demand {

namespace {

// Days and weight at risk at each volume: demand seen at or above it, or a sell-out above it.
// Both change only at the volumes in `at` (seen demand, and each sell-out's delivery less one),
// ascending; from just above one of them up to the next the figures are the next one's. Kept
// at those volumes alone, so that one far-off delivery costs no more than any other row.
struct AtRisk {
    std::vector<std::int64_t> at;
    std::vector<std::int32_t> days;
    std::vector<double> weight;

    // The index of the first volume in `at` at or above `volume`: its figures are the volume's
    // (past the end: none at risk).
    std::size_t Index(std::int64_t volume) const {
        return static_cast<std::size_t>(std::lower_bound(at.begin(), at.end(), volume) -
                                        at.begin());
    }
    std::int32_t DaysAt(std::int64_t volume) const { return days[Index(volume)]; }
};

AtRisk AtRiskOf(const std::vector<std::pair<std::int64_t, Tally>>& seen,
                const std::map<std::int64_t, Tally>& soldOut) {
    AtRisk risk;
    risk.at.reserve(seen.size() + soldOut.size());
    risk.days.reserve(seen.size() + soldOut.size() + 1);
    risk.weight.reserve(seen.size() + soldOut.size() + 1);
    // Both ascending: merged volume by volume, each volume's entries seen first. A sell-out is
    // at risk below its delivered volume only.
    auto exact = seen.begin();
    auto out = soldOut.lower_bound(1);
    while (exact != seen.end() || out != soldOut.end()) {
        const std::int64_t volume =
            out == soldOut.end() ? exact->first
            : exact == seen.end() ? out->first - 1
                                  : std::min(exact->first, out->first - 1);
        std::int32_t days = 0;
        double weight = 0;
        if (exact != seen.end() && exact->first == volume) {
            days += exact->second.days;
            weight += exact->second.weight;
            ++exact;
        }
        if (out != soldOut.end() && out->first - 1 == volume) {
            days += out->second.days;
            weight += out->second.weight;
            ++out;
        }
        risk.at.push_back(volume);
        risk.days.push_back(days);
        risk.weight.push_back(weight);
    }
    // Summed from the top; one more entry (none at risk) at the end.
    risk.days.push_back(0);
    risk.weight.push_back(0.0);
    for (std::size_t i = risk.at.size(); i-- > 0;) {
        risk.days[i] += risk.days[i + 1];
        risk.weight[i] += risk.weight[i + 1];
    }
    return risk;
}

// The weight at risk summed over every volume from `from` up to `to`, excluded, one volume
// after the other as the figures were always summed; a run of one figure longer than any real
// log's range is taken at once.
double ExposureOver(const AtRisk& risk, std::int64_t from, std::int64_t to) {
    constexpr std::int64_t kLongRun = 1 << 20;
    double exposure = 0;
    std::size_t i = risk.Index(from);
    for (std::int64_t v = from; v < to;) {
        // The figure holds up to the volume at i, or to the end past the last.
        const std::int64_t runEnd = i < risk.at.size() ? std::min(risk.at[i] + 1, to) : to;
        const double weight = risk.weight[i];
        if (runEnd - v > kLongRun) {
            exposure += weight * static_cast<double>(runEnd - v);
            v = runEnd;
        } else
            for (; v < runEnd; ++v)
                exposure += weight;
        ++i;
    }
    return exposure;
}

// Where a volume lands under a level ratio: the floor of the scaled volume, a hair of rounding
// above it (50 x 0.58 comes out below 29), so that the curve and its tail move alike.
std::int64_t ScaledVolume(std::int64_t volume, double level) {
    const double moved = static_cast<double>(volume) * level + 1e-9;
    // The floor, which a cast is for anything at or above 0.
    return static_cast<std::int64_t>(moved >= 0 ? moved : std::floor(moved));
}

}  // namespace

Tail GenerousTail(const WeekdayCounts& counts, const DemandCurve& curve) {
    const std::vector<std::pair<std::int64_t, Tally>> seen = SeenOf(counts);
    const std::int64_t highest = std::max(counts.highest, curve.Highest());
    const AtRisk risk = AtRiskOf(seen, counts.soldOut);
    // The highest volume with enough days at risk; with fewer days than that in all, the top
    // of what there is. The days at risk fall only past a volume in `at`.
    std::int64_t top = risk.DaysAt(0) < kTrustedDays ? highest - 1 : -1;
    for (std::size_t i = risk.Index(highest + 1); top < 0 && i-- > 0;)
        if (risk.days[i] >= kTrustedDays)
            top = std::min(risk.at[i], highest);
    Tail tail;
    tail.from = top + 1;
    tail.level = curve.AtLeast(tail.from);
    // Events and exposure over the last kHazardDays of seen demand below `from`.
    std::int32_t events = 0;
    double eventWeight = 0;
    std::int64_t lowest = tail.from;
    auto it = std::lower_bound(seen.begin(), seen.end(), tail.from,
                               [](const auto& entry, std::int64_t v) { return entry.first < v; });
    while (it != seen.begin() && events < kHazardDays) {
        --it;
        events += it->second.days;
        eventWeight += it->second.weight;
        lowest = it->first;
    }
    const double exposure = ExposureOver(risk, lowest, tail.from);
    if (events >= 2 && exposure > 0)
        tail.hazard = std::min(1.0, eventWeight / exposure) *
                      (1 - 1 / std::sqrt(static_cast<double>(events)));
    return tail;
}

double TailAtLeast(const DemandCurve& curve, const Tail& tail, std::int64_t volume) {
    if (volume <= tail.from)
        return curve.AtLeast(volume);
    return tail.level * std::pow(1 - tail.hazard, static_cast<double>(volume - tail.from));
}

void ScaledInto(DemandCurve& scaled, const DemandCurve& curve, double level) {
    if (level == 1) {
        scaled = curve;
        return;
    }
    // P(level x D >= v) = P(D >= ceil(v / level)): a drop after d moves to floor(d x level).
    const auto scale = [level](std::int64_t volume) { return ScaledVolume(volume, level); };
    const std::vector<std::int64_t>& from = curve.Drops();
    const std::vector<double>& levels = curve.Levels();
    // curve.AtLeast(from[i] + 1), read straight off the levels where the drops rise.
    const auto below = [&](std::size_t i) {
        const std::int64_t next = from[i] + 1;
        if (i + 1 < from.size() && from[i + 1] <= from[i])
            return curve.AtLeast(next);
        if (next <= 0)
            return 1.0;
        return next > curve.Highest() ? 0.0 : levels[i];
    };
    const auto fill = [&](std::vector<std::int64_t>& drops, std::vector<double>& after) {
        drops.reserve(from.size());
        after.reserve(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) {
            const std::int64_t drop = scale(from[i]);
            if (!drops.empty() && drops.back() == drop)
                after.back() = below(i);
            else {
                drops.push_back(drop);
                after.push_back(below(i));
            }
        }
    };
    scaled.Refill(scale(curve.Highest()), fill);
}

DemandCurve Scaled(const DemandCurve& curve, double level) {
    if (level == 1)
        return curve;
    DemandCurve scaled;
    ScaledInto(scaled, curve, level);
    return scaled;
}

Tail Scaled(const Tail& tail, double level) {
    if (level == 1)
        return tail;
    return {ScaledVolume(tail.from, level), tail.level, 1 - std::pow(1 - tail.hazard, 1 / level)};
}

bool AboveMatters(std::span<const DemandCurve> curves, std::span<const Tail> tails,
                  std::span<const double> shares, const Prices& prices, std::int64_t above,
                  double profitPerDay) {
    if (curves.size() != tails.size() || curves.size() != shares.size())
        throw std::invalid_argument("AboveMatters: a tail and a share for every curve");
    const double spread = prices.sale - prices.ret, cost = prices.purchase - prices.ret;
    if (!(spread > 0))
        return false;
    bool flat = true;
    for (const Tail& tail : tails)
        flat = flat && tail.hazard <= 0;
    const double enough = kMaterialShare * std::abs(profitPerDay);
    // A copy's gain is spread x P(D >= v) - cost, falling with v; sum it while it is positive.
    const double rounding = 1e-9 * std::max(spread, std::abs(cost));
    double gain = 0;
    for (std::int64_t v = above + 1, steps = 0; steps < 1000000; ++v, ++steps) {
        double atLeast = 0;
        for (std::size_t i = 0; i < curves.size(); ++i)
            atLeast += shares[i] * TailAtLeast(curves[i], tails[i], v);
        const double copy = spread * atLeast - cost;
        if (copy <= rounding)
            return false;
        gain += copy;
        if (gain > enough || (flat && v > above + 1 && std::all_of(tails.begin(), tails.end(),
                                                                   [v](const Tail& t) {
                                                                       return v > t.from;
                                                                   })))
            return true;
    }
    return true;
}

}  // namespace kiosk::demand
