#include "demand/demand_curve.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace kiosk::demand {

DemandCurve::DemandCurve(std::int64_t highest, std::vector<std::int64_t> drops,
                         std::vector<double> after)
    : highest_(highest), drops_(std::move(drops)), after_(std::move(after)) {
    if (drops_.size() != after_.size())
        throw std::invalid_argument("DemandCurve: a level for every drop");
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
    volume = std::min(volume, highest_);
    if (volume <= 0)
        return 0;
    const std::size_t i = LevelIndex(volume);
    if (i == 0)
        return static_cast<double>(volume);
    return soldThrough_[i - 1] + static_cast<double>(volume - drops_[i - 1]) * after_[i - 1];
}

namespace {

std::int64_t HighestDelivered(std::span<const Day> days) {
    std::int64_t highest = 0;
    for (const Day& day : days)
        highest = std::max(highest, day.delivered);
    return highest;
}

// The estimate from exact observations and sell-outs, each sorted ascending.
DemandCurve Estimate(std::int64_t highest, const std::vector<std::int64_t>& exact,
                     const std::vector<std::int64_t>& soldOut) {
    std::vector<std::int64_t> drops;
    std::vector<double> after;
    double level = 1;
    for (auto at = exact.begin(); at != exact.end();) {
        const std::int64_t volume = *at;
        const auto next = std::upper_bound(at, exact.end(), volume);
        const auto seen = static_cast<double>(next - at);
        const auto exactAtRisk = static_cast<double>(exact.end() - at);
        const auto soldOutAtRisk = static_cast<double>(
            soldOut.end() - std::upper_bound(soldOut.begin(), soldOut.end(), volume));
        const double atRisk = exactAtRisk + soldOutAtRisk;
        // (atRisk - seen) / atRisk rather than 1 - hazard: exactly 0 when nothing is left.
        level *= (atRisk - seen) / atRisk;
        drops.push_back(volume);
        after.push_back(level);
        at = next;
    }
    return DemandCurve(highest, std::move(drops), std::move(after));
}

}  // namespace

DemandCurve ProductLimit(std::span<const Day> days) {
    std::vector<std::int64_t> exact, soldOut;
    for (const Day& day : days)
        (day.SoldOut() ? soldOut : exact).push_back(day.SoldOut() ? day.delivered : day.sold);
    std::sort(exact.begin(), exact.end());
    std::sort(soldOut.begin(), soldOut.end());
    return Estimate(HighestDelivered(days), exact, soldOut);
}

DemandCurve SalesAsDemand(std::span<const Day> days) {
    std::vector<std::int64_t> sold;
    sold.reserve(days.size());
    for (const Day& day : days)
        sold.push_back(day.sold);
    std::sort(sold.begin(), sold.end());
    return Estimate(HighestDelivered(days), sold, {});
}

}  // namespace kiosk::demand
