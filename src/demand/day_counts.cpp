/*
 * Sorts a newspaper's days into maps per weekday, sell-outs by delivered volume and other days by
 * sold volume, adding up a count and a weight for each volume. CountDays goes over the days twice:
 * first to find the latest usable day, then to weigh each day by its age against it.
 */
#include "demand/day_counts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace kiosk::demand {

namespace {

std::int32_t DaysIn(const std::map<std::int64_t, Tally>& tallies) {
    std::int32_t days = 0;
    for (const auto& [volume, tally] : tallies)
        days += tally.days;
    return days;
}

}  // namespace

std::int32_t WeekdayCounts::Days() const {
    return DaysIn(exact) + DaysIn(soldOut);
}

std::int32_t WeekdayCounts::SellOutDays() const {
    return DaysIn(soldOut);
}

DayCounter::DayCounter(HalfLife halfLife, std::optional<std::int64_t> latestUsable)
    : halfLife_(halfLife), latest_(latestUsable.value_or(0)) {}

void DayCounter::Add(const Day& day) {
    if (!day.Usable()) {
        ++counts_.undelivered;
        return;
    }
    // ISO weekdays 1 to 7 become indexes 0 to 6. A weekday left at 0 turns into a huge index, and
    // at() throws.
    WeekdayCounts& weekday = counts_.weekdays.at(static_cast<std::size_t>(day.weekday - 1));
    // With a half-life of 2 weeks, a day 28 days before the latest weighs 2^(-28 / 14) = 0.25.
    double weight = 1;
    // Never below the smallest normal double: days too old for a weight of their own still
    // weigh alike among themselves, where nothing newer is there to outweigh them.
    if (halfLife_)
        weight = std::max(
            std::exp2(-static_cast<double>(latest_ - day.dayNumber) / (7 * *halfLife_)),
            std::numeric_limits<double>::min());
    Tally& tally = day.SoldOut() ? weekday.soldOut[day.delivered] : weekday.exact[day.sold];
    ++tally.days;
    tally.weight += weight;
    weekday.highest = std::max(weekday.highest, day.delivered);
    weekday.latest = std::max(weekday.latest.value_or(day.dayNumber), day.dayNumber);
}

NewspaperCounts CountDays(std::span<const Day> days, HalfLife halfLife) {
    // Stays empty when no day is usable; the 0 DayCounter then falls back on is not read, since
    // Add returns before weighing.
    std::optional<std::int64_t> latest;
    for (const Day& day : days)
        if (day.Usable())
            latest = std::max(latest.value_or(day.dayNumber), day.dayNumber);
    DayCounter counter(halfLife, latest);
    for (const Day& day : days)
        counter.Add(day);
    return std::move(counter).Take();
}

}  // namespace kiosk::demand
