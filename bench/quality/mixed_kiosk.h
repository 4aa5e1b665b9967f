#pragma once

// A kiosk of dailies, weeklies and monthlies simulated for the quality bench: each title's true
// demand per issue (a daily's per day, with its weekday pattern; a weekly's or monthly's over the
// days it is on sale, most of it in the first days), the owner's deliveries (recent sales and a
// cushion, so that some issues sell out), the kiosk's days off, and the log the owner keeps in
// the natural layout: the delivery's row, then rows with sales alone. One seed draws everything.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "demand/issue_calendar.h"
#include "demand/log_orders.h"
#include "demand/sales_day.h"

namespace kiosk::bench::quality {

enum class Kind { Daily, Weekly, Monthly };

struct MixedTitle {
    std::string name;
    Kind kind = Kind::Daily;
    demand::Schedule truth;                // when it really comes out
    std::optional<demand::Schedule> told;  // what the owner set; nothing: the log tells
    double mean = 20;                      // copies an issue (a daily: a day, times weekday)
    std::array<double, 7> weekday = {1, 1, 1, 1, 1, 1, 1};  // a daily's alone
    demand::Prices prices{30, 20, 10};
};

// An issue's demand: a mean drawn from a gamma distribution with this coefficient of variation
// around the title's, then Poisson.
inline constexpr double kDemandSpread = 0.2;

// P(an issue's demand = d) for d from 0 to `upTo`, as the draws make it: the negative binomial.
inline std::vector<double> DemandOdds(double mean, std::int64_t upTo) {
    std::vector<double> odds(static_cast<std::size_t>(upTo) + 1, 0.0);
    if (!(mean > 0)) {
        odds[0] = 1;
        return odds;
    }
    const double shape = 1 / (kDemandSpread * kDemandSpread);
    const double p = shape / (shape + mean);
    for (std::int64_t d = 0; d <= upTo; ++d) {
        const auto k = static_cast<double>(d);
        odds[static_cast<std::size_t>(d)] =
            std::exp(std::lgamma(shape + k) - std::lgamma(shape) - std::lgamma(k + 1) +
                     shape * std::log(p) + k * std::log1p(-p));
    }
    return odds;
}

// One issue of a title: the day it came, its true demand on each day it was on sale.
struct TrueIssue {
    std::int64_t start = 0;
    double mean = 0;  // the expected demand of the whole issue
    std::vector<std::int64_t> demandByDay;  // from its first day, days off left out
    std::vector<std::int64_t> days;         // the days themselves
    std::int64_t Demand() const {
        std::int64_t total = 0;
        for (const std::int64_t d : demandByDay)
            total += d;
        return total;
    }
};

// A log row as the owner writes it.
struct OwnerRow {
    std::int64_t day = 0;
    std::size_t title = 0;
    std::optional<std::int64_t> delivered;  // empty on an issue's later days
    std::int64_t sold = 0;
};

class MixedKiosk {
  public:
    MixedKiosk(std::vector<MixedTitle> titles, demand::DaysOff daysOff, std::int64_t firstDay,
               std::int64_t days, std::uint32_t seed)
        : titles_(std::move(titles)), daysOff_(std::move(daysOff)), first_(firstDay),
          last_(firstDay + days - 1), rng_(seed) {
        for (std::size_t t = 0; t < titles_.size(); ++t)
            issues_.push_back(DrawIssues(titles_[t]));
    }

    const std::vector<MixedTitle>& Titles() const { return titles_; }
    const std::vector<TrueIssue>& IssuesOf(std::size_t title) const { return issues_[title]; }
    const demand::DaysOff& DaysOff() const { return daysOff_; }

    // The owner's rows for an issue delivered `delivered` copies: sales day by day until the
    // copies run out; days that sold nothing have no row.
    static void Sell(const TrueIssue& issue, std::size_t title, std::int64_t delivered,
                     std::vector<OwnerRow>& rows) {
        std::int64_t left = delivered;
        for (std::size_t k = 0; k < issue.days.size(); ++k) {
            const std::int64_t sold = std::min(left, issue.demandByDay[k]);
            left -= sold;
            if (k == 0)
                rows.push_back({issue.days[k], title, delivered, sold});
            else if (sold > 0)
                rows.push_back({issue.days[k], title, std::nullopt, sold});
        }
    }

    // The owner's deliveries before the orders: recent issues' sales (more after a sell-out) and a
    // cushion, jittered.
    std::vector<OwnerRow> History(std::int64_t until) {
        std::vector<OwnerRow> rows;
        for (std::size_t t = 0; t < titles_.size(); ++t) {
            std::vector<double> recent;
            for (const TrueIssue& issue : issues_[t]) {
                if (issue.start >= until)
                    break;
                double expect = titles_[t].mean;
                if (!recent.empty()) {
                    double sum = 0;
                    for (const double s : recent)
                        sum += s;
                    expect = sum / static_cast<double>(recent.size());
                }
                std::uniform_real_distribution<double> jitter(0.85, 1.2);
                const auto delivered = static_cast<std::int64_t>(
                    std::max(1.0, std::round(expect * 1.15 * jitter(rng_))));
                Sell(issue, t, delivered, rows);
                // An issue that sold out asked for more than it got: the owner takes more next.
                const std::int64_t sold = std::min(delivered, issue.Demand());
                recent.push_back(static_cast<double>(sold) * (sold == delivered ? 1.25 : 1.0));
                if (recent.size() > 4)
                    recent.erase(recent.begin());
            }
        }
        return rows;
    }

  private:
    std::int64_t Draw(double mean) {
        if (!(mean > 0))
            return 0;
        const double shape = 1 / (kDemandSpread * kDemandSpread);
        std::gamma_distribution<double> gamma(shape, mean / shape);
        std::poisson_distribution<std::int64_t> poisson(std::max(gamma(rng_), 1e-9));
        return poisson(rng_);
    }

    std::vector<TrueIssue> DrawIssues(const MixedTitle& title) {
        const demand::TitleCalendar calendar{title.truth};
        demand::TitlePlan plan;
        plan.schedule = title.truth;
        plan.anchor = first_;
        std::vector<std::int64_t> starts;
        for (std::int64_t day = first_; day <= last_; ++day)
            if (demand::IssueOn(calendar, plan, daysOff_, day))
                starts.push_back(day);
        std::vector<TrueIssue> issues;
        for (std::size_t i = 0; i < starts.size(); ++i) {
            TrueIssue issue;
            issue.start = starts[i];
            const std::int64_t end = i + 1 < starts.size() ? starts[i + 1] : last_ + 1;
            const double factor =
                title.kind == Kind::Daily
                    ? title.weekday[static_cast<std::size_t>(demand::IsoWeekday(issue.start) - 1)]
                    : 1.0;
            issue.mean = title.mean * factor;
            const std::int64_t total = Draw(issue.mean);
            if (title.kind == Kind::Daily) {
                issue.days = {issue.start};
                issue.demandByDay = {total};
            } else {
                // Most buyers come in the first days: shares falling by a third a day.
                std::vector<double> weights;
                for (std::int64_t day = issue.start; day < end; ++day)
                    if (!daysOff_.contains(day)) {
                        issue.days.push_back(day);
                        weights.push_back(std::pow(0.67, static_cast<double>(weights.size())));
                    }
                issue.demandByDay.assign(issue.days.size(), 0);
                std::discrete_distribution<std::size_t> which(weights.begin(), weights.end());
                for (std::int64_t c = 0; c < total; ++c)
                    ++issue.demandByDay[which(rng_)];
            }
            issues.push_back(std::move(issue));
        }
        return issues;
    }

    std::vector<MixedTitle> titles_;
    demand::DaysOff daysOff_;
    std::int64_t first_, last_;
    std::mt19937 rng_;
    std::vector<std::vector<TrueIssue>> issues_;
};

}  // namespace kiosk::bench::quality
