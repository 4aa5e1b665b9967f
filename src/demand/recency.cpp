#include "demand/recency.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace kiosk::demand {

namespace {

// The level ratio is held within these bounds: a few odd recent days must not multiply an
// order many times over.
constexpr double kLowestLevel = 0.2, kHighestLevel = 5;

// What a day shows of its demand for the level: its seen demand, or at least its delivery.
double ShownOf(const Day& day, const DayProfile& profile) {
    return static_cast<double>(SeenDemand(day, profile).value_or(day.delivered));
}

// Weighted sums of every weekday's shown demand over all its days.
struct LevelSums {
    std::array<double, 7> weight{}, shown{};

    void Add(const Day& day, double w, const DayProfile& profile) {
        const auto i = static_cast<std::size_t>(day.weekday - 1);
        weight[i] += w;
        shown[i] += w * ShownOf(day, profile);
    }
};

// The ratios from the sums over all days and the recent days themselves.
std::array<double, 7> RatiosOf(const LevelSums& all, std::span<const Day> recent,
                               const DayProfile& profile) {
    std::array<double, 7> sum{};
    std::array<std::int32_t, 7> count{};
    for (const Day& day : recent) {
        if (!day.Usable())
            continue;
        const auto i = static_cast<std::size_t>(day.weekday - 1);
        sum[i] += ShownOf(day, profile);
        ++count[i];
    }
    std::array<double, 7> ratios;
    ratios.fill(1);
    for (std::size_t i = 0; i < ratios.size(); ++i) {
        if (count[i] < kLevelWeekdays || !(all.shown[i] > 0) || !(all.weight[i] > 0))
            continue;
        const double ratio = (sum[i] / count[i]) / (all.shown[i] / all.weight[i]);
        // In hundredths, as the output shows it.
        ratios[i] = std::round(std::clamp(ratio, kLowestLevel, kHighestLevel) * 100) / 100;
    }
    return ratios;
}

// The days from `from` on, of days in calendar order.
std::span<const Day> From(std::span<const Day> days, std::int64_t from) {
    const auto first = std::lower_bound(days.begin(), days.end(), from,
                                        [](const Day& day, std::int64_t d) { return day.dayNumber < d; });
    return days.subspan(static_cast<std::size_t>(first - days.begin()));
}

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

// One weekday's days so far, as weights by volume.
struct Dense {
    std::vector<double> seen, soldOut;
    std::int32_t days = 0;
    std::int64_t highest = 0;
};

// The order of every weekday from the weekdays' days so far, as OrdersOf decides it: a weekday
// with enough days of its own from its own curve, the rest from the mixture of all.
std::array<std::int64_t, 7> OrdersSoFar(const std::array<Dense, 7>& weekdays,
                                        const std::array<double, 7>& level, const Prices& prices) {
    std::array<std::int64_t, 7> orders{};
    std::vector<DemandCurve> curves;
    std::vector<double> shares;
    std::array<std::optional<DemandCurve>, 7> own;
    for (std::size_t w = 0; w < weekdays.size(); ++w) {
        const Dense& dense = weekdays[w];
        if (dense.days == 0)
            continue;
        const auto size = static_cast<std::size_t>(dense.highest) + 1;
        own[w] = Scaled(ProductLimitOf(std::span(dense.seen).first(size),
                                       std::span(dense.soldOut).first(size)),
                        level[w]);
        curves.push_back(*own[w]);
        shares.push_back(dense.days);
    }
    if (curves.empty())
        return orders;
    double total = 0;
    for (const double share : shares)
        total += share;
    for (double& share : shares)
        share /= total;
    const std::int64_t pooled = BestOrder(Mixture(curves, shares, false), prices).volume;
    for (std::size_t w = 0; w < weekdays.size(); ++w)
        orders[w] = own[w] && weekdays[w].days >= kWeekdayDays ? BestOrder(*own[w], prices).volume
                                                                : pooled;
    return orders;
}

// The profit of ordering `order` on a day, as far as the day shows: a sell-out without an
// hour sold what was delivered.
double ProfitOn(const Day& day, std::int64_t order, const Prices& prices,
                const DayProfile& profile) {
    const std::int64_t demand = SeenDemand(day, profile).value_or(day.delivered);
    const auto sold = static_cast<double>(std::min(order, demand));
    const auto bought = static_cast<double>(order);
    return prices.sale * sold + prices.ret * (bought - sold) - prices.purchase * bought;
}

}  // namespace

std::optional<Recency> RecencyOf(std::string_view text) {
    if (text == "none")
        return Recency{};
    double weeks = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), weeks);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(weeks) || !(weeks > 0))
        return std::nullopt;
    return Recency{weeks, false};
}

std::vector<Recency> RecencyCandidates() {
    std::vector<Recency> candidates{{std::nullopt, false}, {std::nullopt, true}};
    for (const double weeks : kHalfLives) {
        candidates.push_back({weeks, false});
        candidates.push_back({weeks, true});
    }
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
    return RatiosOf(all, From(days.first(end), until - kLevelDays), profile);
}

RecencyChooser::RecencyChooser(std::int64_t logFirstDay, std::int64_t logLatestDay,
                               DayProfile profile)
    : latest_(logLatestDay), profile_(std::move(profile)), candidates_(RecencyCandidates()),
      scores_(candidates_.size(), 0.0) {
    while (blocks_ < kBlocks &&
           logLatestDay - (blocks_ + 1) * kBlockDays + 1 - logFirstDay >= kTrainingDays)
        ++blocks_;
}

void RecencyChooser::Add(std::span<const Day> days, const Prices& prices) {
    // Where no copy can lose, or none can gain, every choice orders alike.
    if (blocks_ == 0 || !CriticalRatioOf(prices) || FullCreditLearns(prices) ||
        !(prices.sale > prices.purchase))
        return;
    std::int64_t highest = 0;
    for (const Day& day : days)
        highest = std::max({highest, day.delivered, SeenDemand(day, profile_).value_or(0)});
    if (highest == 0)
        return;
    const auto size = static_cast<std::size_t>(highest) + 1;
    for (std::size_t c = 0; c < candidates_.size(); c += 2) {
        const HalfLife halfLife = candidates_[c].halfLife;
        std::array<Dense, 7> weekdays;
        for (Dense& dense : weekdays) {
            dense.seen.assign(size, 0.0);
            dense.soldOut.assign(size, 0.0);
        }
        LevelSums sums;
        Weigher weigher(halfLife, latest_);
        std::size_t next = 0;  // the first day not yet counted
        for (int block = blocks_; block >= 1; --block) {
            const std::int64_t first = latest_ - block * kBlockDays + 1;
            for (; next < days.size() && days[next].dayNumber < first; ++next) {
                const Day& day = days[next];
                if (!day.Usable())
                    continue;
                const double weight = weigher.Of(day.dayNumber);
                Dense& dense = weekdays[static_cast<std::size_t>(day.weekday - 1)];
                const std::optional<std::int64_t> seen = SeenDemand(day, profile_);
                if (seen)
                    dense.seen[static_cast<std::size_t>(*seen)] += weight;
                else
                    dense.soldOut[static_cast<std::size_t>(day.delivered)] += weight;
                ++dense.days;
                dense.highest = std::max({dense.highest, day.delivered, seen.value_or(0)});
                sums.Add(day, weight, profile_);
            }
            const std::span<const Day> before = days.first(next);
            std::array<double, 7> flat;
            flat.fill(1);
            const std::array<std::array<std::int64_t, 7>, 2> orders = {
                OrdersSoFar(weekdays, flat, prices),
                OrdersSoFar(weekdays, RatiosOf(sums, From(before, first - kLevelDays), profile_),
                            prices)};
            for (const Day& day : From(days.subspan(next), first)) {
                if (day.dayNumber >= first + kBlockDays)
                    break;
                if (!day.Usable())
                    continue;
                const auto w = static_cast<std::size_t>(day.weekday - 1);
                for (std::size_t level = 0; level < 2; ++level)
                    scores_[c + level] += ProfitOn(day, orders[level][w], prices, profile_);
            }
        }
    }
}

Recency RecencyChooser::Choice() const {
    std::size_t best = 0;
    for (std::size_t c = 1; c < candidates_.size(); ++c)
        if (scores_[c] > scores_[best] + 1e-9 * std::max(1.0, std::abs(scores_[best])))
            best = c;
    return candidates_[best];
}

}  // namespace kiosk::demand
