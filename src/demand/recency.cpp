#include "demand/recency.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "demand/demand_curve.h"
#include "demand/materiality.h"

namespace kiosk::demand {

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

// Weighted sums of every weekday's shown demand over all its days.
struct LevelSums {
    std::array<double, 7> weight{}, shown{};

    void Add(const Day& day, double w, const DayProfile& profile) {
        const auto i = static_cast<std::size_t>(day.weekday - 1);
        weight[i] += w;
        shown[i] += w * ShownOf(day, profile);
    }
};

// The shown demand of recent days per weekday: its sum and how many days gave it.
struct RecentSums {
    std::array<double, 7> sum{};
    std::array<std::int32_t, 7> count{};
};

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

// The ratios from the sums over all days and over the recent days.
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

// The days from `from` on, of days in calendar order.
std::span<const Day> From(std::span<const Day> days, std::int64_t from) {
    const auto first = std::lower_bound(days.begin(), days.end(), from,
                                        [](const Day& day, std::int64_t d) { return day.dayNumber < d; });
    return days.subspan(static_cast<std::size_t>(first - days.begin()));
}

// The level ratios times the season ratios.
std::array<double, 7> WithSeason(std::array<double, 7> level,
                                 const std::array<double, 7>& season) {
    for (std::size_t i = 0; i < level.size(); ++i)
        level[i] = Bounded(level[i] * season[i]);
    return level;
}

bool AllOne(const std::array<double, 7>& ratios) {
    return std::all_of(ratios.begin(), ratios.end(), [](double ratio) { return ratio == 1; });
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

}  // namespace

// Named rather than anonymous: RecencyChooser::Work holds these.
namespace validation {

// One weekday's days so far, as weights by volume, and a bit for each volume that has one.
struct Dense {
    std::vector<double> seen, soldOut;
    std::vector<std::uint64_t> seenAt, soldOutAt;
    std::int32_t days = 0;
    std::int64_t highest = 0;

    static void Add(std::vector<double>& weights, std::vector<std::uint64_t>& at,
                    std::int64_t volume, double weight) {
        const auto v = static_cast<std::size_t>(volume);
        weights[v] += weight;
        at[v / 64] |= std::uint64_t{1} << (v % 64);
    }
};

// The weights of the volumes that have one, ascending, in `into`. `volumes` gives the volume
// at each index; empty where the index is the volume.
void WeightsAt(const std::vector<double>& weights, const std::vector<std::uint64_t>& at,
               const std::vector<std::int64_t>& volumes,
               std::vector<std::pair<std::int64_t, double>>& into) {
    into.clear();
    for (std::size_t word = 0; word < at.size(); ++word)
        for (std::uint64_t bits = at[word]; bits != 0; bits &= bits - 1) {
            const std::size_t v = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
            into.emplace_back(volumes.empty() ? static_cast<std::int64_t>(v) : volumes[v],
                              weights[v]);
        }
}

// A day as the validation needs it, its demand worked out once.
struct Shown {
    std::int64_t day;
    std::int64_t delivered;
    std::int64_t seen;  // kNone for a sell-out without an hour: plain numbers, packed tight
    std::uint32_t weekday;  // 0 = Monday
    // Where the day's weight goes in its weekday's: the place of its seen demand, or of its
    // delivery for a sell-out without an hour.
    std::uint32_t at = 0;
    static constexpr std::int64_t kNone = -1;

    bool Seen() const { return seen != kNone; }
    // What the day shows of its demand: seen, or at least what was delivered.
    std::int64_t Demand() const { return Seen() ? seen : delivered; }
};

}  // namespace validation

namespace {

using validation::Dense;
using validation::Shown;
using validation::WeightsAt;

// Each weekday's curve so far; none for a weekday without a day.
using Curves = std::array<const DemandCurve*, 7>;

// The order of every weekday as OrdersOf decides it: a weekday with enough days of its own
// from its own curve (scaled by its level where the curves are), the rest from the mixture of
// all. A weekday whose curve is the one in `before` keeps the order `before` gave it.
struct Before {
    const Curves& curves;
    const std::array<std::int64_t, 7>& orders;
};
std::array<std::int64_t, 7> OrdersSoFar(const std::array<Dense, 7>& weekdays, const Curves& curves,
                                        const Prices& prices,
                                        std::optional<Before> before = std::nullopt) {
    std::array<std::int64_t, 7> orders{};
    bool anyPooled = false;
    for (std::size_t w = 0; w < weekdays.size(); ++w) {
        if (!curves[w])
            continue;
        if (weekdays[w].days < kWeekdayDays)
            anyPooled = true;
        else if (before && before->curves[w] == curves[w])
            orders[w] = before->orders[w];
        else
            orders[w] = BestOrder(*curves[w], prices).volume;
    }
    if (!anyPooled)
        return orders;
    std::vector<DemandCurve> mixed;
    std::vector<double> shares;
    double total = 0;
    for (std::size_t w = 0; w < weekdays.size(); ++w)
        if (curves[w]) {
            mixed.push_back(*curves[w]);
            shares.push_back(weekdays[w].days);
            total += weekdays[w].days;
        }
    for (double& share : shares)
        share /= total;
    const std::int64_t pooled = BestOrder(Mixture(mixed, shares, false), prices).volume;
    for (std::size_t w = 0; w < weekdays.size(); ++w)
        if (!curves[w] || weekdays[w].days < kWeekdayDays)
            orders[w] = pooled;
    return orders;
}

// Places each day's volumes in the weekdays' weights and returns how many places there are.
// Where the volumes fill most of their range a volume is its own place (`volumes` left empty);
// otherwise the places are the distinct volumes, ascending, so that one mistyped delivery far
// above the rest cannot size the weights beyond the log's own length.
std::size_t IndexVolumes(std::vector<Shown>& shown, std::int64_t highest,
                         std::vector<std::int64_t>& volumes) {
    volumes.clear();
    if (highest <= 4 * static_cast<std::int64_t>(shown.size()) + 1024) {
        for (Shown& day : shown)
            day.at = static_cast<std::uint32_t>(day.Seen() ? day.seen : day.delivered);
        return static_cast<std::size_t>(highest) + 1;
    }
    for (const Shown& day : shown)
        volumes.push_back(day.Seen() ? day.seen : day.delivered);
    std::sort(volumes.begin(), volumes.end());
    volumes.erase(std::unique(volumes.begin(), volumes.end()), volumes.end());
    const auto place = [&volumes](std::int64_t volume) {
        return static_cast<std::uint32_t>(
            std::lower_bound(volumes.begin(), volumes.end(), volume) - volumes.begin());
    };
    for (Shown& day : shown)
        day.at = place(day.Seen() ? day.seen : day.delivered);
    return volumes.size();
}

// The profit of ordering `order` on a day, as far as the day shows: a sell-out without an
// hour sold what was delivered.
double ProfitOn(const Shown& day, std::int64_t order, const Prices& prices) {
    const auto sold = static_cast<double>(std::min(order, day.Demand()));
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

struct RecencyChooser::Work {
    std::vector<Shown> shown;
    std::vector<RecentSums> recent;                 // by block
    std::vector<std::array<double, 7>> seasons;     // by block
    std::array<Dense, 7> weekdays;
    std::array<DemandCurve, 7> curves, scaled, seasoned;
    std::vector<std::pair<std::int64_t, double>> seen, soldOut;  // one weekday's weights
    std::vector<std::int64_t> volumes;  // the volume at each index of the weights
    EstimateRoom room;
};

RecencyChooser::RecencyChooser(std::int64_t logFirstDay, std::int64_t logLatestDay,
                               DayProfile profile)
    : latest_(logLatestDay), profile_(std::move(profile)), candidates_(RecencyCandidates()),
      scores_(candidates_.size(), 0.0), work_(std::make_unique<Work>()) {
    while (blocks_ < kBlocks &&
           logLatestDay - (blocks_ + 1) * kBlockDays + 1 - logFirstDay >= kTrainingDays)
        ++blocks_;
}

RecencyChooser::RecencyChooser(RecencyChooser&&) noexcept = default;
RecencyChooser& RecencyChooser::operator=(RecencyChooser&&) noexcept = default;
RecencyChooser::~RecencyChooser() = default;

void RecencyChooser::Add(std::span<const Day> days, const Prices& prices) {
    // Where no copy can lose, or none can gain, every choice orders alike.
    if (blocks_ == 0 || !CriticalRatioOf(prices) || FullCreditLearns(prices) ||
        !(prices.sale > prices.purchase))
        return;
    Work& work = *work_;
    std::vector<Shown>& shown = work.shown;
    shown.clear();
    shown.reserve(days.size());
    std::int64_t highest = 0;
    for (const Day& day : days)
        if (day.Usable()) {
            // Read straight where the day did not sell out, as SeenDemand would: most days.
            std::int64_t seen = day.sold;
            if (day.SoldOut()) {
                const std::optional<std::int64_t> timed = SeenDemand(day, profile_);
                seen = timed ? *timed : Shown::kNone;
            }
            shown.push_back({day.dayNumber, day.delivered, seen,
                             static_cast<std::uint32_t>(day.weekday - 1)});
            highest = std::max({highest, day.delivered, seen});
        }
    if (highest == 0)
        return;
    const std::size_t size = IndexVolumes(shown, highest, work.volumes);
    const auto firstOf = [this](int block) { return latest_ - block * kBlockDays + 1; };
    // The recent level's days before each block, as they came, and last year's season: the
    // same for every candidate.
    work.recent.resize(static_cast<std::size_t>(blocks_) + 1);
    work.seasons.resize(work.recent.size());
    for (int block = blocks_; block >= 1; --block) {
        const std::int64_t first = firstOf(block);
        const auto before = static_cast<std::size_t>(
            std::lower_bound(days.begin(), days.end(), first,
                             [](const Day& day, std::int64_t d) { return day.dayNumber < d; }) -
            days.begin());
        work.recent[static_cast<std::size_t>(block)] =
            RecentOf(From(days.first(before), first - kLevelDays), profile_);
        work.seasons[static_cast<std::size_t>(block)] = SeasonRatios(days.first(before), first);
    }
    std::array<Dense, 7>& weekdays = work.weekdays;
    // The half-lives with and without the level, in pairs; every day alike also with the
    // season, the last candidate.
    const std::size_t seasonal = candidates_.size() - 1;
    for (std::size_t c = 0; c < seasonal; c += 2) {
        Weigher weigher(candidates_[c].halfLife, latest_);
        for (Dense& dense : weekdays) {
            dense.seen.assign(size, 0.0);
            dense.soldOut.assign(size, 0.0);
            dense.seenAt.assign((size + 63) / 64, 0);
            dense.soldOutAt.assign((size + 63) / 64, 0);
            dense.days = 0;
            dense.highest = 0;
        }
        LevelSums sums;
        // Days more than ten half-lives before the first block weigh under a thousandth of its
        // own: left out of the validation, which only compares candidates.
        std::size_t next = 0;  // the first day not yet counted
        if (const HalfLife halfLife = candidates_[c].halfLife) {
            const auto horizon = static_cast<std::int64_t>(std::ceil(7 * *halfLife * 10));
            const std::int64_t oldest = latest_ - blocks_ * kBlockDays + 1 - horizon;
            next = static_cast<std::size_t>(
                std::lower_bound(shown.begin(), shown.end(), oldest,
                                 [](const Shown& day, std::int64_t d) { return day.day < d; }) -
                shown.begin());
        }
        for (int block = blocks_; block >= 1; --block) {
            const std::int64_t first = firstOf(block);
            for (; next < shown.size() && shown[next].day < first; ++next) {
                const Shown& day = shown[next];
                const double weight = weigher.Of(day.day);
                Dense& dense = weekdays[day.weekday];
                if (day.Seen())
                    dense.Add(dense.seen, dense.seenAt, day.at, weight);
                else
                    dense.Add(dense.soldOut, dense.soldOutAt, day.at, weight);
                ++dense.days;
                dense.highest = std::max({dense.highest, day.delivered, day.Demand()});
                sums.weight[day.weekday] += weight;
                sums.shown[day.weekday] += weight * static_cast<double>(day.Demand());
            }
            const std::array<double, 7> level =
                RatiosOf(sums, work.recent[static_cast<std::size_t>(block)]);
            // Each weekday's curve, and the same scaled by its level.
            Curves plain{}, scaled{};
            for (std::size_t w = 0; w < weekdays.size(); ++w) {
                const Dense& dense = weekdays[w];
                if (dense.days == 0)
                    continue;
                WeightsAt(dense.seen, dense.seenAt, work.volumes, work.seen);
                WeightsAt(dense.soldOut, dense.soldOutAt, work.volumes, work.soldOut);
                ProductLimitInto(work.curves[w], dense.highest, work.seen, work.soldOut,
                                 work.room);
                plain[w] = &work.curves[w];
                if (level[w] == 1)
                    scaled[w] = plain[w];
                else {
                    ScaledInto(work.scaled[w], work.curves[w], level[w]);
                    scaled[w] = &work.scaled[w];
                }
            }
            const std::array<std::int64_t, 7> plainOrders = OrdersSoFar(weekdays, plain, prices);
            std::array<std::array<std::int64_t, 7>, 3> orders = {
                plainOrders,
                OrdersSoFar(weekdays, scaled, prices, Before{plain, plainOrders})};
            // Without a year of log before the block the season changes nothing.
            orders[2] = orders[1];
            const std::array<double, 7>& season = work.seasons[static_cast<std::size_t>(block)];
            if (c == 0 && !AllOne(season)) {
                const std::array<double, 7> both = WithSeason(level, season);
                Curves seasoned{};
                for (std::size_t w = 0; w < weekdays.size(); ++w) {
                    if (!plain[w] || both[w] == 1)
                        seasoned[w] = plain[w];
                    else {
                        ScaledInto(work.seasoned[w], work.curves[w], both[w]);
                        seasoned[w] = &work.seasoned[w];
                    }
                }
                orders[2] = OrdersSoFar(weekdays, seasoned, prices, Before{plain, plainOrders});
            }
            const std::size_t scored[] = {c, c + 1, seasonal};
            const std::size_t variants = c == 0 ? 3 : 2;
            for (std::size_t i = next; i < shown.size() && shown[i].day < first + kBlockDays; ++i)
                for (std::size_t variant = 0; variant < variants; ++variant)
                    scores_[scored[variant]] +=
                        ProfitOn(shown[i], orders[variant][shown[i].weekday], prices);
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
