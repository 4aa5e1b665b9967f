#include "demand/recency.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>
#include <vector>

#include "demand/day_counts.h"
#include "demand/day_profile.h"
#include "demand/recency_sums.h"

namespace kiosk::demand {

namespace recency_sums {

namespace {

// The level ratio is held within these bounds: a few odd recent days must not multiply an
// order many times over.
constexpr double kLowestLevel = 0.2, kHighestLevel = 5;

// A ratio held within the bounds and kept in hundredths, as the output shows it.
double Bounded(double ratio) {
    return std::round(std::clamp(ratio, kLowestLevel, kHighestLevel) * 100) / 100;
}

// What a day shows of its demand for the level: its seen demand, or at least its delivery.
double ShownOf(const Day& day, const DayProfile& profile) {
    return static_cast<double>(SeenDemand(day, profile).value_or(day.delivered));
}

}  // namespace

void LevelSums::Add(const Day& day, double w, const DayProfile& profile) {
    const auto i = static_cast<std::size_t>(day.weekday - 1);
    weight[i] += w;
    shown[i] += w * ShownOf(day, profile);
}

RecentSums RecentOf(std::span<const Day> recent, const DayProfile& profile) {
    RecentSums sums;
    for (const Day& day : recent) {
        if (!day.Usable())
            continue;
        const auto i = static_cast<std::size_t>(day.weekday - 1);
        sums.sum[i] += ShownOf(day, profile);
        ++sums.count[i];
    }
    return sums;
}

std::array<double, 7> RatiosOf(const LevelSums& all, const RecentSums& recent) {
    std::array<double, 7> ratios;
    ratios.fill(1);
    for (std::size_t i = 0; i < ratios.size(); ++i) {
        const std::int32_t count = recent.count[i];
        if (count < kLevelWeekdays || !(all.shown[i] > 0) || !(all.weight[i] > 0))
            continue;
        ratios[i] = Bounded((recent.sum[i] / count) / (all.shown[i] / all.weight[i]));
    }
    return ratios;
}

std::span<const Day> From(std::span<const Day> days, std::int64_t from) {
    const auto first = std::lower_bound(days.begin(), days.end(), from,
                                        [](const Day& day, std::int64_t d) { return day.dayNumber < d; });
    return days.subspan(static_cast<std::size_t>(first - days.begin()));
}

std::array<double, 7> WithSeason(std::array<double, 7> level,
                                 const std::array<double, 7>& season) {
    for (std::size_t i = 0; i < level.size(); ++i)
        level[i] = Bounded(level[i] * season[i]);
    return level;
}

}  // namespace recency_sums

using recency_sums::From;
using recency_sums::LevelSums;
using recency_sums::RatiosOf;
using recency_sums::RecentOf;
using recency_sums::Weigher;
using recency_sums::WithSeason;

std::optional<Recency> RecencyOf(std::string_view text) {
    if (text == "none")
        return Recency{};
    double weeks = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), weeks);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
        !(weeks >= kShortestHalfLife && weeks <= kLongestHalfLife))
        return std::nullopt;
    return Recency{weeks, false};
}

std::vector<Recency> RecencyCandidates() {
    std::vector<Recency> candidates{{std::nullopt, false}, {std::nullopt, true}};
    for (const double weeks : kHalfLives) {
        candidates.push_back({weeks, false});
        candidates.push_back({weeks, true});
    }
    candidates.push_back({std::nullopt, true, true});
    return candidates;
}

std::array<double, 7> LevelRatios(std::span<const Day> days, std::int64_t until,
                                  HalfLife halfLife, const DayProfile& profile) {
    LevelSums all;
    Weigher weigher(halfLife, until);
    std::size_t end = 0;
    for (; end < days.size() && days[end].dayNumber < until; ++end)
        if (days[end].Usable())
            all.Add(days[end], weigher.Of(days[end].dayNumber), profile);
    return RatiosOf(all, RecentOf(From(days.first(end), until - kLevelDays), profile));
}

std::array<double, 7> SeasonRatios(std::span<const Day> days, std::int64_t until) {
    std::array<double, 7> ratios;
    ratios.fill(1);
    const std::int64_t ahead = until - kSeasonDays, before = ahead - kLevelDays;
    const auto first =
        std::find_if(days.begin(), days.end(), [](const Day& day) { return day.Usable(); });
    if (first == days.end() || first->dayNumber > before)
        return ratios;
    // [0]: the span before a year ago, [1]: the span from then on.
    std::array<std::array<double, 7>, 2> sum{};
    std::array<std::array<std::int32_t, 7>, 2> count{};
    for (const Day& day : From(days, before)) {
        if (day.dayNumber >= ahead + kSeasonAheadDays)
            break;
        if (!day.Usable())
            continue;
        const std::size_t span = day.dayNumber >= ahead;
        const auto i = static_cast<std::size_t>(day.weekday - 1);
        sum[span][i] += static_cast<double>(day.sold);
        ++count[span][i];
    }
    for (std::size_t i = 0; i < ratios.size(); ++i)
        if (count[0][i] >= kLevelWeekdays && count[1][i] >= kLevelWeekdays && sum[0][i] > 0)
            ratios[i] = (sum[1][i] / count[1][i]) / (sum[0][i] / count[0][i]);
    return ratios;
}

std::array<double, 7> LevelsOf(const Recency& recency, std::span<const Day> days,
                               std::int64_t until, const DayProfile& profile) {
    std::array<double, 7> levels;
    levels.fill(1);
    if (!recency.level)
        return levels;
    levels = LevelRatios(days, until, recency.halfLife, profile);
    return recency.season ? WithSeason(levels, SeasonRatios(days, until)) : levels;
}

}  // namespace kiosk::demand
