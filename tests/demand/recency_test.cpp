// The recency chosen by walk-forward validation over the log's last blocks, the weekdays'
// level ratios, and the override as the owner writes it.

#include "demand/recency.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "demand/day_profile.h"
#include "demand/sales_day.h"

namespace kiosk::demand {
namespace {

const std::int64_t kFirstMonday = *DayNumber("2025-01-06");

// Copies pay while P(demand >= them) > 1/2; a copy sold earns 1, an unsold one loses 1.
constexpr Prices kHalf{2, 1, 0};

// `count` Mondays from the `first`-th on, each selling `sold` of `delivered`.
void AddMondays(std::vector<Day>& days, int first, int count, std::int64_t delivered,
                std::int64_t sold) {
    for (int k = first; k < first + count; ++k)
        days.push_back({delivered, sold, 1, kFirstMonday + 7 * k});
}

double ScoreOf(const RecencyChooser& chooser, const Recency& recency) {
    const std::vector<Recency> candidates = RecencyCandidates();
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (candidates[i] == recency)
            return chooser.Scores()[i];
    ADD_FAILURE() << "not a candidate";
    return 0;
}

TEST(Recency, AStepUpIsFollowedByTheHalfLifeThatWouldHaveOrderedBest) {
    // 40 Mondays: 30 selling 10 of 20, then 10 selling 30 of 40. The last four blocks of four
    // Mondays each are ordered from the Mondays before them; a copy sold earns its order while
    // demand reaches it. Every day alike orders 10 throughout: 16 Mondays x 10 = 160. A
    // half-life of 4 weeks orders 10 until the last block, which it orders from six Mondays
    // at 30 weighing 4.06 against 2.21 for the thirty before: P(demand > 10) = 0.65, order 30,
    // 4 x 30 = 120 there and 240 in all. The level ratio alone scales 10 by 1.11 and 1.31
    // (the recent 16 Mondays' mean against all of theirs) in the last two blocks: 176.
    std::vector<Day> days;
    AddMondays(days, 0, 30, 20, 10);
    AddMondays(days, 30, 10, 40, 30);
    RecencyChooser chooser(days.front().dayNumber, days.back().dayNumber);
    ASSERT_EQ(kBlocks, chooser.Blocks());
    chooser.Add(days, kHalf);
    EXPECT_DOUBLE_EQ(160, ScoreOf(chooser, {}));
    EXPECT_DOUBLE_EQ(240, ScoreOf(chooser, {4.0, false}));
    EXPECT_DOUBLE_EQ(176, ScoreOf(chooser, {std::nullopt, true}));
    EXPECT_EQ((Recency{4.0, false}), chooser.Choice());
}

TEST(Recency, ADeliveryMistypedFarAboveTheRestScoresAsTheSameDayDeliveredAsUsual) {
    // The log of the step up with one old Monday's 20 typed as a billion: it sold 10 either
    // way, so every candidate orders and scores alike, and the weights are sized by the log's
    // own volumes, never by the billion.
    std::vector<Day> days;
    AddMondays(days, 0, 30, 20, 10);
    AddMondays(days, 30, 10, 40, 30);
    RecencyChooser ordinary(days.front().dayNumber, days.back().dayNumber);
    ordinary.Add(days, kHalf);
    days[3].delivered = 1'000'000'000;
    RecencyChooser mistyped(days.front().dayNumber, days.back().dayNumber);
    mistyped.Add(days, kHalf);
    EXPECT_EQ(ordinary.Scores(), mistyped.Scores());
    EXPECT_EQ(ordinary.Choice(), mistyped.Choice());
}

TEST(Recency, NothingMovedKeepsEveryDayAlikeAndAShortLogIsNotValidated) {
    std::vector<Day> days;
    AddMondays(days, 0, 40, 20, 10);
    RecencyChooser chooser(days.front().dayNumber, days.back().dayNumber);
    chooser.Add(days, kHalf);
    // Every candidate orders 10 in every block: a tie, which the first keeps.
    for (const double score : chooser.Scores())
        EXPECT_DOUBLE_EQ(160, score);
    EXPECT_EQ(Recency{}, chooser.Choice());

    // A block needs eight weeks of log before it: 20 weeks hold three blocks, 11 weeks none.
    EXPECT_EQ(3, RecencyChooser(0, 20 * 7 - 1).Blocks());
    RecencyChooser shortLog(0, 11 * 7 - 1);
    EXPECT_EQ(0, shortLog.Blocks());
    std::vector<Day> step;
    AddMondays(step, 0, 6, 20, 10);
    AddMondays(step, 6, 5, 40, 30);
    shortLog.Add(step, kHalf);
    EXPECT_EQ(Recency{}, shortLog.Choice());
}

TEST(Recency, LevelRatioIsTheRecentMeanAgainstTheWholeLogsPerWeekday) {
    std::vector<Day> days;
    // Mondays: 8 selling 10, then 16 (the last 16 weeks) selling 20, one of them a sell-out
    // at 25 that shows its delivery. Mean of the recent: (15 x 20 + 25) / 16 = 20.3125; of
    // all: (80 + 325) / 24 = 16.875; ratio 1.2037, kept in hundredths.
    AddMondays(days, 0, 8, 30, 10);
    AddMondays(days, 8, 15, 30, 20);
    AddMondays(days, 23, 1, 25, 25);
    // Tuesdays: three recent days only, too few for a ratio.
    for (int k = 21; k < 24; ++k)
        days.push_back({30, 25, 2, kFirstMonday + 1 + 7 * k});
    // Wednesdays: from 1 to 100 copies: held at five times.
    for (int k = 0; k < 24; ++k)
        days.push_back({200, k < 20 ? 1 : 100, 3, kFirstMonday + 2 + 7 * k});
    std::sort(days.begin(), days.end(),
              [](const Day& a, const Day& b) { return a.dayNumber < b.dayNumber; });
    const std::int64_t until = kFirstMonday + 7 * 24;
    const std::array<double, 7> ratios = LevelRatios(days, until, std::nullopt, DayProfile());
    EXPECT_DOUBLE_EQ(1.2, ratios[0]);
    EXPECT_DOUBLE_EQ(1, ratios[1]);
    // Recent: 12 of 16 at 1 and 4 at 100: 25.75; all: (20 + 400) / 24 = 17.5: 1.47.
    EXPECT_DOUBLE_EQ(1.47, ratios[2]);
    EXPECT_DOUBLE_EQ(1, ratios[6]);

    // Weighted by a half-life, the whole log's mean leans to the recent days: a ratio nearer 1.
    const double weighted = LevelRatios(days, until, 4.0, DayProfile())[0];
    EXPECT_LT(weighted, 1.2);
    EXPECT_GE(weighted, 1.0);
}

TEST(Recency, LevelScalesTheWeekdaysOrder) {
    // Eight Mondays, half selling 10 and half 20 of 30: a copy pays while P > 0.4, order 20.
    // Scaled by 1.5, demand is 15 or 30: order 30, beyond the log's highest delivery scaled.
    std::vector<Day> days;
    for (int k = 0; k < 8; ++k)
        days.push_back({30, k % 2 == 0 ? 10 : 20, 1, kFirstMonday + 7 * k});
    NewspaperCounts counts = CountDays(days);
    const Prices prices{6, 3, 1};
    EXPECT_EQ(20, OrdersOf(counts, prices, days.back().dayNumber).weekdays[0].log.order.volume);
    counts.level[0] = 1.5;
    const NewspaperOrders scaled = OrdersOf(counts, prices, days.back().dayNumber);
    EXPECT_EQ(30, scaled.weekdays[0].log.order.volume);
    EXPECT_DOUBLE_EQ(1.5, scaled.weekdays[0].log.level);
    EXPECT_EQ(30, scaled.pooled.order.volume);
    EXPECT_DOUBLE_EQ(1.5, scaled.pooled.level);
}

TEST(Recency, SeasonRatioIsHowLastYearWentOnFromTheSameWeek) {
    // 80 Mondays, ordered for the 81st: a year (52 weeks) back is the 29th, so the Mondays
    // 29 to 36 are last year's next eight weeks and the 16 before them, 13 to 28, its recent
    // ones.
    std::vector<Day> days;
    AddMondays(days, 0, 28, 30, 10);
    AddMondays(days, 28, 2, 30, 20);
    // A sell-out counts what it sold: its hour would make it 14 / F(07:00), near 80 copies.
    days.push_back({15, 15, 1, kFirstMonday + 7 * 30, 7 * 60});
    AddMondays(days, 31, 13, 30, 20);
    AddMondays(days, 44, 36, 30, 12);
    // Tuesdays: three in last year's next weeks only, too few for a ratio.
    for (int k = 28; k < 31; ++k)
        days.push_back({30, 25, 2, kFirstMonday + 1 + 7 * k});
    std::sort(days.begin(), days.end(),
              [](const Day& a, const Day& b) { return a.dayNumber < b.dayNumber; });
    const std::int64_t until = kFirstMonday + 7 * 80;
    // (7 x 20 + 15) / 8 against 10.
    const std::array<double, 7> season = SeasonRatios(days, until);
    EXPECT_DOUBLE_EQ(155.0 / 8 / 10, season[0]);
    EXPECT_DOUBLE_EQ(1, season[1]);

    // The level over the last 16 Mondays: 12 against (280 + 315 + 432) / 80, 0.93; with the
    // season 0.93 x 1.9375 = 1.80, in hundredths as the level is. (Opening at 08:00, the
    // sell-out's hour tells the level nothing either.)
    const DayProfile profile(8 * 60, kDefaultCloses);
    EXPECT_DOUBLE_EQ(1, LevelsOf({}, days, until, profile)[0]);
    EXPECT_DOUBLE_EQ(0.93, LevelsOf({std::nullopt, true}, days, until, profile)[0]);
    EXPECT_DOUBLE_EQ(1.8, LevelsOf({std::nullopt, true, true}, days, until, profile)[0]);
    EXPECT_DOUBLE_EQ(1, LevelsOf({std::nullopt, true, true}, days, until, profile)[1]);

    // A log that starts within last year's recent weeks has no season.
    const std::vector<Day> shorter(days.begin() + 13, days.end());
    ASSERT_EQ(kFirstMonday + 7 * 13, shorter.front().dayNumber);
    for (const double ratio : SeasonRatios(shorter, until))
        EXPECT_DOUBLE_EQ(1, ratio);
}

TEST(Recency, ARiseThatCameLastYearIsFollowedByTheSeasonAndOnlyThen) {
    // Two years of Mondays selling 10 of 60, but rising by 2 a week from 12 over the last 16
    // Mondays; in `repeated` also over the same 16 a year before. Each block then sees last
    // year's rise ahead of it, which the recent days alone show only a block late; where the
    // rise is new the season ratio is 1 and the season orders as the level alone.
    const auto log = [](bool repeated) {
        std::vector<Day> days;
        for (int k = 0; k < 104; ++k) {
            const int into = k >= 88 ? k - 88 : repeated && k >= 36 && k < 52 ? k - 36 : -1;
            days.push_back({60, into < 0 ? 10 : 12 + 2 * into, 1, kFirstMonday + 7 * k});
        }
        return days;
    };
    for (const bool repeated : {true, false}) {
        const std::vector<Day> days = log(repeated);
        RecencyChooser chooser(days.front().dayNumber, days.back().dayNumber);
        chooser.Add(days, kHalf);
        const Recency choice = chooser.Choice();
        EXPECT_EQ(repeated, choice.season) << repeated;
        const double season = ScoreOf(chooser, {std::nullopt, true, true});
        const double level = ScoreOf(chooser, {std::nullopt, true, false});
        if (repeated)
            EXPECT_GT(season, level);
        else
            EXPECT_DOUBLE_EQ(season, level);
    }
}

TEST(Recency, TheOwnersOverride) {
    EXPECT_EQ(Recency{}, RecencyOf("none"));
    EXPECT_EQ((Recency{4.0, false}), RecencyOf("4"));
    EXPECT_EQ((Recency{0.5, false}), RecencyOf("0.5"));
    EXPECT_EQ((Recency{kShortestHalfLife, false}), RecencyOf("0.1"));
    EXPECT_EQ((Recency{kLongestHalfLife, false}), RecencyOf("1000"));
    for (const char* bad : {"0", "-1", "inf", "nan", "1e999", "two", "", "1w", "None", " 4",
                            "1e-300", "0.099", "1e300", "1000.001"})
        EXPECT_EQ(std::nullopt, RecencyOf(bad)) << bad;
}

}  // namespace
}  // namespace kiosk::demand
