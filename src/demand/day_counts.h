#pragma once

// A newspaper's sales log counted rather than kept: per weekday, how many days showed each
// demand. The estimate needs nothing else, so a log of millions of rows costs a few maps.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>

namespace kiosk::demand {

// One day of one newspaper as the log gives it (0 <= sold <= delivered).
struct Day {
    std::int64_t delivered = 0;
    std::int64_t sold = 0;
    int weekday = 0;             // ISO, 1 = Monday
    std::int64_t dayNumber = 0;  // days since 1970-01-01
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
    std::map<std::int64_t, Tally> soldOut;  // by delivered volume: days that sold out
    std::int64_t highest = 0;               // the highest delivered volume
    std::optional<std::int64_t> latest;     // the latest usable day

    std::int32_t Days() const;
    std::int32_t SellOutDays() const;
};

struct NewspaperCounts {
    std::array<WeekdayCounts, 7> weekdays;  // Monday first
    std::int32_t undelivered = 0;           // days with nothing delivered
};

// Weeks of half-life: a day `age` calendar days before the newspaper's latest usable day
// weighs 2^(-age / (7 x weeks)). Nothing: every day weighs 1.
using HalfLife = std::optional<double>;

// Counts a newspaper's days in any order. The latest usable day must be known first, because
// ages are measured from it.
class DayCounter {
  public:
    DayCounter(HalfLife halfLife, std::optional<std::int64_t> latestUsable);
    void Add(const Day& day);
    NewspaperCounts Take() && { return std::move(counts_); }

  private:
    HalfLife halfLife_;
    std::int64_t latest_ = 0;
    NewspaperCounts counts_;
};

// All of one newspaper's days counted.
NewspaperCounts CountDays(std::span<const Day> days, HalfLife halfLife = {});

}  // namespace kiosk::demand
