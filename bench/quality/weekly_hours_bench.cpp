// Sell-out hours on a weekly: a title out on Mondays and on sale all week, most of an issue's
// buyers in its first days, with a short history and deliveries drawn as a share of the mean
// demand (an owner who orders short sells out on the first day). The last copy's minute comes
// from the buyers' arrivals over the day (simulate.h's morning profile). The Monday order, made
// as kiosk-report --sales makes it from the log with and without the minutes, is scored on the
// next issues against the true demand, as a share of the best single order in hindsight;
// "<hrs" counts the cases whose order with the minutes is below the one without them.
// Run: bench/quality/weekly_hours_bench [seeds per row and price, default 400]

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <vector>

#include "demand/date_order.h"
#include "demand/day_profile.h"
#include "demand/sales_day.h"
#include "demand/screen_log.h"
#include "simulate.h"

namespace {

using namespace kiosk::demand;

constexpr double kMean = 20;        // copies an issue
constexpr int kSaleDays = 7;        // Monday to Sunday
constexpr double kDayFalls = 0.67;  // each day's share of the buyers against the day before's
constexpr int kTestIssues = 8;

struct Row {
    int historyIssues;
    double least, most;  // deliveries: a share of kMean drawn between these
};

// One issue's true demand, by day on sale.
std::vector<std::int64_t> DrawIssue(std::mt19937& rng) {
    std::gamma_distribution<double> spread(25, kMean / 25);
    std::poisson_distribution<std::int64_t> buyers(spread(rng));
    const std::int64_t demand = buyers(rng);
    std::vector<double> weights;
    for (int k = 0; k < kSaleDays; ++k)
        weights.push_back(std::pow(kDayFalls, k));
    std::discrete_distribution<int> day(weights.begin(), weights.end());
    std::vector<std::int64_t> byDay(kSaleDays, 0);
    for (std::int64_t c = 0; c < demand; ++c)
        ++byDay[static_cast<std::size_t>(day(rng))];
    return byDay;
}

// The minute the `nth` of the day's `buyers` arrived, noted to the five minutes.
Clock ArrivalOf(std::int64_t nth, std::int64_t buyers, const DayProfile& truth,
                std::mt19937& rng) {
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<Clock> arrivals;
    for (std::int64_t c = 0; c < buyers; ++c) {
        const double u = unit(rng);
        Clock lo = truth.Opens(), hi = truth.Closes();
        while (hi - lo > 1) {
            const Clock mid = (lo + hi) / 2;
            (truth.ShareBy(mid) < u ? lo : hi) = mid;
        }
        arrivals.push_back(hi);
    }
    std::nth_element(arrivals.begin(), arrivals.begin() + (nth - 1), arrivals.end());
    const Clock minute = arrivals[static_cast<std::size_t>(nth - 1)];
    return std::clamp<Clock>((minute + 2) / 5 * 5, truth.Opens() + 5, truth.Closes());
}

std::int64_t MondayOrder(const std::vector<LogRow>& rows, const Prices& prices,
                         const DayProfile& assumed) {
    EstimateRule rule;
    rule.recency = std::nullopt;
    rule.prices[1] = prices;
    rule.profile = assumed;
    const std::int64_t ids[] = {1};
    const ScreenedLog log = ScreenLog(rows, ids, rule);
    const auto orders = OrdersFromLog(log, 1, prices, *log.latestDay);
    return orders ? orders->weekdays[0].log.order.volume : 0;
}

double ProfitOf(std::int64_t order, std::int64_t demand, const Prices& prices) {
    const auto sold = static_cast<double>(std::min(order, demand));
    const auto bought = static_cast<double>(order);
    return prices.sale * sold + prices.ret * (bought - sold) - prices.purchase * bought;
}

}  // namespace

int main(int argc, char** argv) {
    const int seeds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 400;
    const DayProfile standard;
    const DayProfile truth(kDefaultOpens, kDefaultCloses,
                           kiosk::bench::quality::MorningProfile());
    const Prices priceSets[] = {{30, 20, 10}, {40, 25, 20}, {30, 24, 10}};
    const Row rows[] = {{6, 0.2, 0.7}, {8, 0.3, 1.0}, {10, 0.25, 0.6}, {12, 0.3, 0.9}};
    const std::int64_t firstMonday = *DayNumber("2026-01-05");
    std::printf("%d seeds x 3 prices a row; the Monday order's share of the best in hindsight "
                "over the next %d issues\n\n",
                seeds, kTestIssues);
    std::printf("%-8s %-11s %9s %14s %11s %6s %6s\n", "history", "deliveries", "no hours",
                "hours, default", "hours, true", "<hrs", "cases");
    for (const Row& row : rows) {
        double shares[3] = {0, 0, 0};
        int cases = 0, below = 0;
        for (int seed = 1; seed <= seeds; ++seed) {
            std::mt19937 rng(static_cast<std::uint32_t>(seed * 7919 + row.historyIssues));
            std::vector<std::vector<std::int64_t>> issues;
            for (int i = 0; i < row.historyIssues + kTestIssues; ++i)
                issues.push_back(DrawIssue(rng));
            std::uniform_real_distribution<double> share(row.least, row.most);
            std::vector<LogRow> plain, timed;
            for (int i = 0; i < row.historyIssues; ++i) {
                const auto delivered =
                    std::max<std::int64_t>(1, std::llround(kMean * share(rng)));
                std::int64_t left = delivered;
                for (int k = 0; k < kSaleDays && left > 0; ++k) {
                    const std::int64_t day = firstMonday + 7 * i + k;
                    const std::int64_t buyers = issues[static_cast<std::size_t>(i)][k];
                    const std::int64_t sold = std::min(left, buyers);
                    std::optional<Clock> at;
                    if (sold == left && sold > 0)
                        at = ArrivalOf(sold, buyers, truth, rng);
                    left -= sold;
                    if (k == 0 || sold > 0) {
                        const std::int64_t in = k == 0 ? delivered : 0;
                        plain.push_back({DayText(day), 1, in, sold});
                        timed.push_back({DayText(day), 1, in, sold, at});
                    }
                }
            }
            for (const Prices& prices : priceSets) {
                const std::int64_t orders[] = {MondayOrder(plain, prices, standard),
                                               MondayOrder(timed, prices, standard),
                                               MondayOrder(timed, prices, truth)};
                double got[3] = {0, 0, 0}, best = 0;
                std::int64_t most = 0;
                std::vector<std::int64_t> demands;
                for (std::size_t i = static_cast<std::size_t>(row.historyIssues);
                     i < issues.size(); ++i) {
                    std::int64_t demand = 0;
                    for (const std::int64_t d : issues[i])
                        demand += d;
                    demands.push_back(demand);
                    most = std::max(most, demand);
                }
                for (std::int64_t q = 0; q <= most; ++q) {
                    double profit = 0;
                    for (const std::int64_t demand : demands)
                        profit += ProfitOf(q, demand, prices);
                    best = std::max(best, profit);
                }
                if (!(best > 0))
                    continue;
                for (int m = 0; m < 3; ++m) {
                    for (const std::int64_t demand : demands)
                        got[m] += ProfitOf(orders[m], demand, prices);
                    shares[m] += got[m] / best;
                }
                ++cases;
                below += orders[1] < orders[0] || orders[2] < orders[0];
            }
        }
        std::printf("%2d issues %4.2f-%4.2f %8.1f%% %13.1f%% %10.1f%% %6d %6d\n",
                    row.historyIssues, row.least, row.most, 100 * shares[0] / cases,
                    100 * shares[1] / cases, 100 * shares[2] / cases, below, cases);
    }
    return 0;
}
