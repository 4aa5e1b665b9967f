#pragma once

// Kiosks simulated day by day for the quality bench: a title's true daily demand (a weekday
// pattern, slow drift, a step change, seasonality, issues on some weekdays only), the owner's
// deliveries (following each weekday's recent sales or one level for all days), what sold, and
// the minute the last copy went, from arrivals spread over the day by an intraday profile.
// Everything is drawn from one seed, so that a case is the same in every run.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "demand/day_counts.h"
#include "demand/day_profile.h"
#include "demand/log_orders.h"
#include "demand/sales_day.h"

namespace kiosk::bench::quality {

struct Scenario {
    std::string name;
    double level = 40;                                     // mean copies a day at the start
    std::array<double, 7> weekday = {1, 1, 1, 1, 1, 1, 1};  // Monday first; 0: not published
    double driftTo = 1;            // the level's factor at the log's end, reached linearly
    std::int64_t stepDay = -1;     // from this day (0-based) on, the level times stepFactor
    double stepFactor = 1;
    double seasonAmplitude = 0;    // level x (1 + a x cos(2 pi (day - peak) / 365.25))
    std::int64_t seasonPeakDay = 0;
    double noise = 0.15;           // the day's mean varies by this share (gamma), then Poisson
    bool deliveriesFollowWeekday = true;
    double deliveryCushion = 1.1;  // deliveries: recent mean sales times this, +/- 15%
    demand::Prices prices{30, 20, 10};
    std::int64_t historyDays = 364;  // the log the orders are made from
    std::int64_t testDays = 56;      // the days they are scored on
    std::int64_t firstDay = 0;       // day number of the log's first day
};

struct SimDay {
    demand::Day log;            // as the log shows it (soldOutAt filled on every sell-out)
    std::int64_t demand = 0;    // the truth
    double mean = 0;            // the day's expected demand
};

// Hourly weights from 06:00 to 20:00: the true profile of the simulated customers.
inline std::vector<double> MorningProfile() {
    return {10, 12, 12, 10, 8, 7, 6, 6, 6, 6, 5, 5, 4, 3};
}
inline std::vector<double> EveningProfile() {
    return {3, 4, 5, 5, 6, 6, 6, 6, 7, 8, 10, 12, 12, 10};
}

class Simulator {
  public:
    Simulator(Scenario scenario, std::uint32_t seed,
              demand::DayProfile truth = demand::DayProfile(demand::kDefaultOpens,
                                                            demand::kDefaultCloses,
                                                            MorningProfile()))
        : s_(std::move(scenario)), rng_(seed), truth_(std::move(truth)) {}

    double MeanOn(std::int64_t i) const {
        const std::int64_t total = s_.historyDays + s_.testDays;
        const std::int64_t number = s_.firstDay + i;
        double mean = s_.level * s_.weekday[static_cast<std::size_t>(demand::IsoWeekday(number) - 1)];
        mean *= 1 + (s_.driftTo - 1) * static_cast<double>(i) / static_cast<double>(total - 1);
        if (s_.stepDay >= 0 && i >= s_.stepDay)
            mean *= s_.stepFactor;
        if (s_.seasonAmplitude != 0)
            mean *= 1 + s_.seasonAmplitude *
                            std::cos(2 * M_PI * static_cast<double>(i - s_.seasonPeakDay) / 365.25);
        return std::max(mean, 0.0);
    }

    // The history and the test days, in calendar order; a weekday the title is not published
    // on has no row.
    std::vector<SimDay> Run() {
        std::vector<SimDay> days;
        const std::int64_t total = s_.historyDays + s_.testDays;
        std::array<std::vector<double>, 7> recent;  // sales by weekday, for the deliveries
        std::vector<double> recentAll;
        for (std::int64_t i = 0; i < total; ++i) {
            const std::int64_t number = s_.firstDay + i;
            const int weekday = demand::IsoWeekday(number);
            if (s_.weekday[static_cast<std::size_t>(weekday - 1)] == 0)
                continue;
            SimDay day;
            day.mean = MeanOn(i);
            day.demand = Draw(day.mean);
            std::vector<double>& own = recent[static_cast<std::size_t>(weekday - 1)];
            const std::vector<double>& basis = s_.deliveriesFollowWeekday ? own : recentAll;
            double expect = basis.empty() ? day.mean : Mean(basis);
            std::uniform_real_distribution<double> jitter(0.85, 1.15);
            const auto delivered = static_cast<std::int64_t>(
                std::max(1.0, std::round(expect * s_.deliveryCushion * jitter(rng_))));
            const std::int64_t sold = std::min(delivered, day.demand);
            day.log = {delivered, sold, weekday, number, std::nullopt};
            if (sold == delivered)
                day.log.soldOutAt = SellOutMinute(day.demand, delivered);
            days.push_back(day);
            own.push_back(static_cast<double>(sold));
            recentAll.push_back(static_cast<double>(sold));
            if (own.size() > 4)
                own.erase(own.begin());
            if (recentAll.size() > 14)
                recentAll.erase(recentAll.begin());
        }
        return days;
    }

    const Scenario& scenario() const { return s_; }

  private:
    static double Mean(const std::vector<double>& values) {
        double sum = 0;
        for (const double v : values)
            sum += v;
        return sum / static_cast<double>(values.size());
    }

    std::int64_t Draw(double mean) {
        if (!(mean > 0))
            return 0;
        const double shape = 1 / (s_.noise * s_.noise);
        std::gamma_distribution<double> gamma(shape, mean / shape);
        std::poisson_distribution<std::int64_t> poisson(std::max(gamma(rng_), 1e-9));
        return poisson(rng_);
    }

    // Each of the day's customers arrives at a minute drawn from the true profile; the
    // delivered-th of them took the last copy. Noted to the five minutes, as an owner would.
    demand::Clock SellOutMinute(std::int64_t demand, std::int64_t delivered) {
        std::vector<double> shares;
        const demand::Clock opens = truth_.Opens(), closes = truth_.Closes();
        std::uniform_real_distribution<double> unit(0, 1);
        std::vector<demand::Clock> arrivals;
        arrivals.reserve(static_cast<std::size_t>(demand));
        for (std::int64_t c = 0; c < demand; ++c) {
            // Inverse of F by bisection over the minutes.
            const double u = unit(rng_);
            demand::Clock lo = opens, hi = closes;
            while (hi - lo > 1) {
                const demand::Clock mid = (lo + hi) / 2;
                (truth_.ShareBy(mid) < u ? lo : hi) = mid;
            }
            arrivals.push_back(hi);
        }
        std::nth_element(arrivals.begin(), arrivals.begin() + (delivered - 1), arrivals.end());
        demand::Clock minute = arrivals[static_cast<std::size_t>(delivered - 1)];
        minute = std::clamp<demand::Clock>((minute + 2) / 5 * 5, opens + 5, closes);
        return minute;
    }

    Scenario s_;
    std::mt19937 rng_;
    demand::DayProfile truth_;
};

// The kiosk scenarios of the bench, each a title of its own.
inline std::vector<Scenario> Scenarios() {
    const std::int64_t january = *demand::DayNumber("2025-01-06");
    std::vector<Scenario> all;
    Scenario weekdays{.name = "weekday pattern",
                      .level = 40,
                      .weekday = {0.9, 0.85, 0.9, 0.95, 1.2, 1.35, 0.8},
                      .firstDay = january};
    all.push_back(weekdays);
    Scenario flat = weekdays;
    flat.name = "deliveries ignore the weekday";
    flat.deliveriesFollowWeekday = false;
    all.push_back(flat);
    Scenario drift{.name = "slow drift 60 to 32",
                   .level = 60,
                   .weekday = {1, 1, 1, 1, 1.1, 1.15, 0.9},
                   .driftTo = 32.0 / 60,
                   .historyDays = 273,
                   .firstDay = january};
    all.push_back(drift);
    Scenario step = weekdays;
    step.name = "step up 40%";
    step.stepDay = step.historyDays - 70;
    step.stepFactor = 1.4;
    all.push_back(step);
    Scenario drop = weekdays;
    drop.name = "step down 35%";
    drop.stepDay = drop.historyDays - 70;
    drop.stepFactor = 0.65;
    all.push_back(drop);
    // A gardening weekly out on Thursdays: strongest in mid-May, weakest in mid-November;
    // scored over December and January.
    const std::int64_t december = *demand::DayNumber("2026-12-01");
    Scenario seasonal{.name = "seasonal weekly",
                      .level = 30,
                      .weekday = {0, 0, 0, 1, 0, 0, 0},
                      .seasonAmplitude = 0.7,
                      .historyDays = 700,
                      .testDays = 63,
                      .firstDay = december - 700};
    seasonal.seasonPeakDay = *demand::DayNumber("2026-05-15") - seasonal.firstDay;
    all.push_back(seasonal);
    return all;
}

}  // namespace kiosk::bench::quality
