#pragma once

// A newspaper's sales log counted rather than kept: per weekday, how many days showed each
// demand. The estimate needs nothing else, so a log of millions of rows costs a few maps.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "demand/day_profile.h"

namespace kiosk::demand {

// The day an issue on sale for several days sold out: the share of its demand that comes on
// its days before that one, and the share that comes on that day.
struct SellOutDay {
    std::int64_t day = 0;  // the day the last copy went
    double before = 0, on = 0;
};

// One day of one newspaper as the log gives it (0 <= sold <= delivered).
struct Day {
    std::int64_t delivered = 0;
    std::int64_t sold = 0;
    int weekday = 0;             // ISO, 1 = Monday
    std::int64_t dayNumber = 0;  // days since 1970-01-01
    // When the last copy went, if noted (only on a sell-out; an issue's, on the day it sold out).
    std::optional<Clock> soldOutAt = std::nullopt;
    // Every copy went: the day's demand was at least what was delivered.
    bool SoldOut() const noexcept { return sold == delivered; }
    // Nothing delivered shows no demand at all.
    bool Usable() const noexcept { return delivered > 0; }
};

// Days, and the same days weighted by how recent they are (each weight 1 without weighting).
struct Tally {
    std::int32_t days = 0;
    double weight = 0;
};

// The usable days of one weekday.
struct WeekdayCounts {
    std::map<std::int64_t, Tally> exact;    // by sold volume: days that did not sell out
    std::map<std::int64_t, Tally> soldOut;  // by delivered volume: sell-outs that tell no more
    // Sell-outs whose hour or day tells more (TimedDemand): by their scaled demand, and by what
    // they sold (delivered), for sales taken as demand and the estimate without them.
    std::map<std::int64_t, Tally> timed, timedSold;
    // Of those, the issues' whose hour narrowed the day they sold out on: their demand with the
    // hour, and what the day alone says (a demand, or at least delivered), for the estimate
    // without the hours.
    std::map<std::int64_t, Tally> hourTimed, dayTimed, daySoldOut;
    std::int64_t highest = 0;            // the highest delivered volume or timed demand
    std::int64_t mostDelivered = 0;      // the highest delivered volume
    std::int32_t hourDays = 0;           // timed sell-outs whose hour entered their demand
    std::optional<std::int64_t> latest;  // the latest usable day

    std::int32_t Days() const;
    std::int32_t SellOutDays() const;
};

struct NewspaperCounts {
    std::array<WeekdayCounts, 7> weekdays;  // Monday first
    std::int32_t undelivered = 0;           // days with nothing delivered
    // Each weekday's level ratio: its recent demand against what its counts weigh in.
    std::array<double, 7> level = {1, 1, 1, 1, 1, 1, 1};
};

// Weeks of half-life: a day `age` calendar days before the newspaper's latest usable day
// weighs 2^(-age / (7 x weeks)). Nothing: every day weighs 1.
using HalfLife = std::optional<double>;

// Counts a newspaper's days in any order. The latest usable day must be known first, because
// ages are measured from it.
class DayCounter {
  public:
    DayCounter(HalfLife halfLife, std::optional<std::int64_t> latestUsable,
               DayProfile profile = {});
    // `soldOutOn`: the day an issue that sold out sold out on.
    void Add(const Day& day, const std::optional<SellOutDay>& soldOutOn = std::nullopt);
    NewspaperCounts Take() &&;

  private:
    // Tallies by volume, as a list where the volume is its index (below kListed, as every
    // volume of a real log is), else in the map; sorted into the map once all are counted.
    struct Tallies {
        static constexpr std::int64_t kListed = 4096;
        std::vector<Tally> listed;
        std::map<std::int64_t, Tally> wide;

        Tally& operator[](std::int64_t volume);
        std::map<std::int64_t, Tally> Take() &&;
    };
    struct WeekdayTallies {
        Tallies exact, soldOut, timed, timedSold, hourTimed, dayTimed, daySoldOut;
    };

    HalfLife halfLife_;
    DayProfile profile_;
    std::int64_t latest_ = 0;
    NewspaperCounts counts_;
    std::array<WeekdayTallies, 7> tallies_;
};

// All of one newspaper's days counted.
NewspaperCounts CountDays(std::span<const Day> days, HalfLife halfLife = {},
                          const DayProfile& profile = {});

// A sell-out's demand scaled by its hour, or by the day an issue sold out on and the hour on it
// (the share of the demand come by the day before, and the day's share up to the hour,
// or all of it without one); nothing when neither tells more than "at least delivered".
std::optional<std::int64_t> TimedDemand(const Day& day, const DayProfile& profile,
                                        const std::optional<SellOutDay>& soldOutOn = std::nullopt);
// What a day showed of its demand: the sales of a day that did not sell out, TimedDemand of a
// sell-out; nothing for a sell-out that tells no more (at least delivered). Inline: every day
// of every log passes here.
inline std::optional<std::int64_t> SeenDemand(const Day& day, const DayProfile& profile) {
    if (!day.SoldOut())
        return day.sold;
    if (!day.soldOutAt)
        return std::nullopt;
    return TimedDemand(day, profile);
}

}  // namespace kiosk::demand
