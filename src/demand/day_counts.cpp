/*
 * Sorts each usable day into tallies by weekday and by what it shows of demand: an exact sale, a
 * bare sell-out, or a sell-out whose hour or day allows a scaled figure. Days go in one by one
 * through Add, and Take then turns the working tallies into sorted maps and gives the counts away,
 * so it comes last and once. Weights depend on the latest usable day, which is why CountDays goes
 * through the days twice.
 */
#include "demand/day_counts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>
#include <vector>

namespace kiosk::demand {

namespace {

std::int32_t DaysIn(const std::map<std::int64_t, Tally>& tallies) {
    std::int32_t days = 0;
    for (const auto& [volume, tally] : tallies)
        days += tally.days;
    return days;
}

}  // namespace

// The other maps hold days already counted in timed, so adding them here would count those days
// twice.
std::int32_t WeekdayCounts::Days() const {
    return DaysIn(exact) + DaysIn(soldOut) + DaysIn(timed);
}

std::int32_t WeekdayCounts::SellOutDays() const {
    return DaysIn(soldOut) + DaysIn(timed);
}

std::optional<std::int64_t> TimedDemand(const Day& day, const DayProfile& profile,
                                        const std::optional<SellOutDay>& soldOutOn) {
    // An hour outside the opening hours says nothing: the day stays "at least delivered".
    const bool hour = day.soldOutAt && profile.Within(*day.soldOutAt);
    if (!soldOutOn) {
        if (hour)
            return profile.DemandOfSellOut(day.delivered, *day.soldOutAt);
        return std::nullopt;
    }
    const SellOutDay& on = *soldOutOn;
    // With 0.5 of the demand before the day, 0.3 on it and half of the day's demand come by the
    // hour, the share is 0.5 + 0.3 x 0.5 = 0.65; 14 copies then scale to 13 / 0.65 = 20. Without a
    // usable hour the whole day counts: 0.8.
    const double share = on.before + on.on * (hour ? profile.ShareBy(*day.soldOutAt) : 1);
    // Sold out on its last day of sales, or on a day the other issues never sold: no more.
    if (!(share > 0) || !(share < 1 - 1e-9))
        return std::nullopt;
    return DemandOfShare(day.delivered, share);
}

DayCounter::DayCounter(HalfLife halfLife, std::optional<std::int64_t> latestUsable,
                       DayProfile profile)
    : halfLife_(halfLife), profile_(std::move(profile)), latest_(latestUsable.value_or(0)) {}

Tally& DayCounter::Tallies::operator[](std::int64_t volume) {
    if (volume < 0 || volume >= kListed)
        return wide[volume];
    const auto at = static_cast<std::size_t>(volume);
    // Growing the list can move it, so a reference from an earlier call must not be kept across
    // this one.
    if (at >= listed.size())
        listed.resize(at + 1);
    return listed[at];
}

std::map<std::int64_t, Tally> DayCounter::Tallies::Take() && {
    // Ascending, each placed at the end: no search.
    std::map<std::int64_t, Tally> sorted;
    // The map holds volumes below 0 and from kListed up; the list belongs between the two.
    const auto below = wide.lower_bound(0);
    for (auto it = wide.begin(); it != below; ++it)
        sorted.emplace_hint(sorted.end(), *it);
    // Entries with no days are only gaps the resize filled in.
    for (std::size_t v = 0; v < listed.size(); ++v)
        if (listed[v].days > 0)
            sorted.emplace_hint(sorted.end(), static_cast<std::int64_t>(v), listed[v]);
    for (auto it = below; it != wide.end(); ++it)
        sorted.emplace_hint(sorted.end(), *it);
    return sorted;
}

void DayCounter::Add(const Day& day, const std::optional<SellOutDay>& soldOutOn) {
    if (!day.Usable()) {
        ++counts_.undelivered;
        return;
    }
    // A weekday of 0 wraps to a huge index, which at() refuses before tallies_ is indexed with it.
    const auto w = static_cast<std::size_t>(day.weekday - 1);
    WeekdayCounts& weekday = counts_.weekdays.at(w);
    WeekdayTallies& tallies = tallies_[w];
    double weight = 1;
    // Never below the smallest normal double: days too old for a weight of their own still
    // weigh alike among themselves, where nothing newer is there to outweigh them.
    if (halfLife_)
        weight = std::max(
            std::exp2(-static_cast<double>(latest_ - day.dayNumber) / (7 * *halfLife_)),
            std::numeric_limits<double>::min());
    const auto count = [weight](Tally& tally) {
        ++tally.days;
        tally.weight += weight;
    };
    std::optional<std::int64_t> timed;
    if (!day.SoldOut())
        count(tallies.exact[day.sold]);
    else if (!(timed = TimedDemand(day, profile_, soldOutOn)))
        count(tallies.soldOut[day.delivered]);
    else {
        // One day enters both maps, once by its scaled demand and once by its delivery, so their
        // day totals stay equal.
        count(tallies.timed[*timed]);
        count(tallies.timedSold[day.delivered]);
        const bool hour = day.soldOutAt && profile_.Within(*day.soldOutAt);
        weekday.hourDays += hour;
        if (hour && soldOutOn) {
            count(tallies.hourTimed[*timed]);
            // The same sell-out is read again with its hour taken away, to record what the day
            // alone would have said.
            Day byDay = day;
            byDay.soldOutAt.reset();
            if (const auto demand = TimedDemand(byDay, profile_, soldOutOn))
                count(tallies.dayTimed[*demand]);
            else
                count(tallies.daySoldOut[day.delivered]);
        }
    }
    weekday.highest = std::max({weekday.highest, day.delivered, timed.value_or(0)});
    weekday.mostDelivered = std::max(weekday.mostDelivered, day.delivered);
    weekday.latest = std::max(weekday.latest.value_or(day.dayNumber), day.dayNumber);
}

NewspaperCounts DayCounter::Take() && {
    for (std::size_t w = 0; w < tallies_.size(); ++w) {
        WeekdayCounts& weekday = counts_.weekdays[w];
        WeekdayTallies& tallies = tallies_[w];
        weekday.exact = std::move(tallies.exact).Take();
        weekday.soldOut = std::move(tallies.soldOut).Take();
        weekday.timed = std::move(tallies.timed).Take();
        weekday.timedSold = std::move(tallies.timedSold).Take();
        weekday.hourTimed = std::move(tallies.hourTimed).Take();
        weekday.dayTimed = std::move(tallies.dayTimed).Take();
        weekday.daySoldOut = std::move(tallies.daySoldOut).Take();
    }
    return std::move(counts_);
}

NewspaperCounts CountDays(std::span<const Day> days, HalfLife halfLife,
                          const DayProfile& profile) {
    std::optional<std::int64_t> latest;
    for (const Day& day : days)
        if (day.Usable())
            latest = std::max(latest.value_or(day.dayNumber), day.dayNumber);
    DayCounter counter(halfLife, latest, profile);
    for (const Day& day : days)
        counter.Add(day);
    return std::move(counter).Take();
}

}  // namespace kiosk::demand
