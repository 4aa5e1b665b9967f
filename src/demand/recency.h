#pragma once

// How much a newspaper's recent days count against its old ones: a half-life for the weights
// and a level ratio per weekday, chosen for the whole kiosk by walk-forward validation on the
// log itself. Readership drifts, steps and follows the seasons; the choice follows it with
// nothing to set, and stays with every day alike where nothing moved.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "demand/day_counts.h"
#include "demand/log_orders.h"

namespace kiosk::demand {

struct Recency {
    HalfLife halfLife;    // weeks; nothing: every day weighs alike
    bool level = false;   // each weekday scaled by its level ratio
    bool season = false;  // and by its season ratio (with the level, every day alike)
    friend bool operator==(const Recency&, const Recency&) = default;
};

// The half-lives tried besides none, in weeks.
inline constexpr double kHalfLives[] = {52, 26, 16, 8, 4};
// The level ratio compares this many recent days with the whole log.
inline constexpr std::int64_t kLevelDays = 16 * 7;
// A weekday needs this many of its days among the recent ones for a ratio other than 1.
inline constexpr std::int32_t kLevelWeekdays = 4;
// The season ratio looks this far back: a year in whole weeks, each weekday meeting itself;
// and at this many days from then on: eight issues of a weekly, still within the season.
inline constexpr std::int64_t kSeasonDays = 52 * 7, kSeasonAheadDays = 8 * 7;
// Validation: this many blocks of days at the end of the log, each predicted from the days
// before it alone, with at least kTrainingDays of log before the first.
inline constexpr int kBlocks = 4;
inline constexpr std::int64_t kBlockDays = 28;
inline constexpr std::int64_t kTrainingDays = 56;

// The half-lives an owner may set, in weeks: a shorter one weighs a week-old day at less than a
// thousandth, a longer one weighs every day of a log alike.
inline constexpr double kShortestHalfLife = 0.1;
inline constexpr double kLongestHalfLife = 1000;

// The owner's override as written: a number of weeks from kShortestHalfLife to kLongestHalfLife
// ("4", "0.5"), or "none" for every day alike; either without a level ratio. Nothing for any
// other text.
std::optional<Recency> RecencyOf(std::string_view text);

// Every choice tried, none first; a later one must do better to be chosen. Each half-life
// with and without the level ratio, and last every day alike with the level and season ratios.
std::vector<Recency> RecencyCandidates();

// Each weekday's level ratio from a newspaper's days (in calendar order) before `until`: the
// mean demand seen on its days among the last kLevelDays against the mean over all its days
// weighted by `halfLife` (a sell-out without an hour shows its delivery). 1 where a weekday has
// too few recent days.
std::array<double, 7> LevelRatios(std::span<const Day> days, std::int64_t until,
                                  HalfLife halfLife, const DayProfile& profile);

// Each weekday's season ratio, how last year went on from the same point: the mean sales on
// its days among the kSeasonAheadDays from kSeasonDays before `until`, against the mean over
// the kLevelDays before those. Sales as they are, a sell-out's its delivery whatever its hour: a
// sell-out's demand scaled by its hour varies too much for a mean. 1 where the newspaper's log
// does not reach back that far, or a weekday has fewer than kLevelWeekdays days in either span.
std::array<double, 7> SeasonRatios(std::span<const Day> days, std::int64_t until);

// What scales each weekday's curve under `recency`: 1, its level ratio, or that times its
// season ratio, held within the level's bounds.
std::array<double, 7> LevelsOf(const Recency& recency, std::span<const Day> days,
                               std::int64_t until, const DayProfile& profile);

// Scores every candidate over the kiosk's newspapers one at a time: the orders a candidate
// would have given for each of the last blocks of the log, from the days before the block,
// against what the block's days showed (a sell-out without an hour sold what was delivered).
class RecencyChooser {
  public:
    // `logLatestDay`, `logFirstDay`: the whole log's span.
    RecencyChooser(std::int64_t logFirstDay, std::int64_t logLatestDay, DayProfile profile = {});
    RecencyChooser(RecencyChooser&&) noexcept;
    RecencyChooser& operator=(RecencyChooser&&) noexcept;
    ~RecencyChooser();

    // One newspaper's days in calendar order.
    void Add(std::span<const Day> days, const Prices& prices);

    // The best candidate by total profit; none where the log is too short to validate.
    Recency Choice() const;
    // Total profit per day of each candidate, in RecencyCandidates' order.
    const std::vector<double>& Scores() const noexcept { return scores_; }
    int Blocks() const noexcept { return blocks_; }

  private:
    // The room the scoring works in, kept from one newspaper to the next.
    struct Work;

    std::int64_t latest_;
    int blocks_ = 0;
    DayProfile profile_;
    std::vector<Recency> candidates_;
    std::vector<double> scores_;
    std::unique_ptr<Work> work_;
};

}  // namespace kiosk::demand
