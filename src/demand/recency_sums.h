#pragma once

// The sums a level ratio is made of and the weights a half-life gives the days: shared by the
// ratios and the walk-forward chooser, which grows the sums block by block.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

#include "demand/day_counts.h"
#include "demand/day_profile.h"

namespace kiosk::demand::recency_sums {

// Weighted sums of every weekday's shown demand over all its days.
struct LevelSums {
    std::array<double, 7> weight{}, shown{};

    void Add(const Day& day, double w, const DayProfile& profile);
};

// The shown demand of recent days per weekday: its sum and how many days gave it.
struct RecentSums {
    std::array<double, 7> sum{};
    std::array<std::int32_t, 7> count{};
};

RecentSums RecentOf(std::span<const Day> recent, const DayProfile& profile);

// The ratios from the sums over all days and over the recent days.
std::array<double, 7> RatiosOf(const LevelSums& all, const RecentSums& recent);

// The days from `from` on, of days in calendar order.
std::span<const Day> From(std::span<const Day> days, std::int64_t from);

// The level ratios times the season ratios.
std::array<double, 7> WithSeason(std::array<double, 7> level,
                                 const std::array<double, 7>& season);

// 2^((day - anchor) / (7 x weeks)), never below the smallest normal double, as the counts
// weigh a day; stepped day by day where the days follow each other.
class Weigher {
  public:
    Weigher(HalfLife halfLife, std::int64_t anchor) : halfLife_(halfLife), anchor_(anchor) {
        if (halfLife_)
            step_ = std::exp2(1 / (7 * *halfLife_));
    }
    double Of(std::int64_t day) {
        if (!halfLife_)
            return 1;
        if (day == last_ + 1 && weight_ > 1e-280)
            weight_ *= step_;
        else
            weight_ = std::max(std::exp2(static_cast<double>(day - anchor_) / (7 * *halfLife_)),
                               std::numeric_limits<double>::min());
        last_ = day;
        return weight_;
    }

  private:
    HalfLife halfLife_;
    std::int64_t anchor_;
    double step_ = 1, weight_ = 0;
    std::int64_t last_ = std::numeric_limits<std::int64_t>::min() / 2;
};

}  // namespace kiosk::demand::recency_sums
