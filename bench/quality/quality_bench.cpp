// How good the orders are, on simulated kiosks (simulate.h): each case's log is made day by
// day, the orders are made from its history as kiosk-report --sales makes them, and scored on
// the days after it against the true demand, as a share of the best single order in
// hindsight. The flag "demand known" is checked against the orders the full, uncensored
// records would give: a false alarm says "cannot tell" where the full records' order is not
// above the highest delivery, a miss says nothing where it is. One table per method; a method
// with sell-out hours also counts the cases, and the weekday entries, whose order is below the
// same method's without the hours ("<hrs c/w"): none under any profile, a time only raising an
// order.
// Run: bench/quality/quality_bench [seeds per scenario and price, default 10]

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "demand/critical_ratio.h"
#include "demand/demand_curve.h"
#include "demand/materiality.h"
#include "demand/screen_log.h"
#include "simulate.h"

namespace {

using namespace kiosk::demand;
using kiosk::bench::quality::Scenario;
using kiosk::bench::quality::SimDay;

struct Method {
    std::string name;
    std::optional<Recency> recency = std::nullopt;  // nothing: chosen from the log
    bool hours = false;                // sell-out minutes in the log
    std::optional<DayProfile> assumed = std::nullopt;  // the profile assumed (default: its own)
    bool fullRecords = false;          // every day's true demand, nothing censored
    bool oldFlags = false;             // "demand known" as the estimate said it before
};

// What a method gives one case.
struct Made {
    std::array<std::int64_t, 7> order{};
    std::array<bool, 7> known{}, published{};
    std::array<std::int64_t, 7> highest{};
    bool pooledKnown = true;
    std::int64_t pooledHighest = 0, pooledOrder = 0;
    Recency recency;
};

// The flags as they were: a weekday's by P(demand < its highest) against the critical ratio,
// the pooled one by the mixture's mass at the weekdays' tops and by holding their tails flat.
bool OldKnown(double below, const Prices& prices) {
    const auto ratio = CriticalRatio(prices.sale, prices.purchase, prices.ret);
    if (!ratio || !(ratio->denominator > 0))
        return true;
    return !(below * ratio->denominator < ratio->numerator);
}

void OldFlags(Made& made, const NewspaperCounts& counts, const NewspaperOrders& orders,
              const Prices& prices) {
    std::vector<DemandCurve> curves;
    std::vector<double> shares;
    double total = 0, atTop = 0;
    for (std::size_t w = 0; w < 7; ++w) {
        const WeekdayCounts& own = counts.weekdays[w];
        if (!orders.published.Has(static_cast<int>(w) + 1) || own.Days() == 0)
            continue;
        curves.push_back(ProductLimitOf(own));
        shares.push_back(own.Days());
        total += own.Days();
        if (own.Days() >= kWeekdayDays)
            made.known[w] = OldKnown(1 - curves.back().AtLeast(curves.back().Highest()), prices);
    }
    for (std::size_t i = 0; i < curves.size(); ++i) {
        shares[i] /= total;
        atTop += shares[i] * curves[i].AtLeast(curves[i].Highest());
    }
    const Order flat = OrderUnder(Mixture(curves, shares, true), prices);
    made.pooledKnown = OldKnown(1 - atTop, prices) &&
                       flat.volume == OrderUnder(Mixture(curves, shares, false), prices).volume;
    for (std::size_t w = 0; w < 7; ++w)
        if (orders.weekdays[w].pooled)
            made.known[w] = made.pooledKnown;
}

Made MakeOrders(const std::vector<SimDay>& history, const Prices& prices, const Method& method) {
    LogScreen screen;
    for (const SimDay& day : history) {
        std::int64_t delivered = day.log.delivered, sold = day.log.sold;
        if (method.fullRecords) {
            delivered = day.demand + 1;
            sold = day.demand;
        }
        std::optional<Clock> at;
        if (method.hours && !method.fullRecords)
            at = day.log.soldOutAt;
        screen.Add(DayText(day.log.dayNumber), 1, delivered, sold, at);
    }
    EstimateRule rule;
    rule.recency = method.recency;
    rule.prices[1] = prices;
    if (method.assumed)
        rule.profile = *method.assumed;
    const std::int64_t ids[] = {1};
    const ScreenedLog screened = std::move(screen).Finish(ids, rule);
    const NewspaperCounts& counts = screened.newspapers.at(1);
    const NewspaperOrders orders = OrdersOf(counts, prices, *screened.latestDay);
    Made made;
    made.recency = screened.recency;
    made.pooledKnown = orders.pooled.demandKnown;
    made.pooledOrder = orders.pooled.order.volume;
    for (std::size_t w = 0; w < 7; ++w) {
        made.published[w] = orders.weekdays[w].published;
        made.order[w] = orders.weekdays[w].published ? orders.weekdays[w].log.order.volume : 0;
        made.known[w] = orders.weekdays[w].log.demandKnown;
    }
    if (method.oldFlags)
        OldFlags(made, counts, orders, prices);
    // The highest demand the log shows: deliveries, and sell-outs' demand from their hour.
    for (std::size_t w = 0; w < 7; ++w) {
        made.highest[w] = counts.weekdays[w].highest;
        if (made.published[w])
            made.pooledHighest = std::max(made.pooledHighest, made.highest[w]);
    }
    return made;
}

double ProfitOf(std::int64_t order, std::int64_t demand, const Prices& prices) {
    const auto sold = static_cast<double>(std::min(order, demand));
    const auto bought = static_cast<double>(order);
    return prices.sale * sold + prices.ret * (bought - sold) - prices.purchase * bought;
}

struct Score {
    double shareSum = 0, worst = 1e9;
    int cases = 0;
    // Cases and weekday entries ordering fewer copies than the same method without hours.
    int belowToday = 0, weekdaysBelow = 0;
    int pooledAlarms = 0, pooledMisses = 0, weekdayAlarms = 0, weekdayMisses = 0, entries = 0;
    std::map<std::string, std::pair<double, int>> byScenario;
    std::map<std::string, int> chosen;
};

struct Case {
    Scenario scenario;
    std::vector<SimDay> history, test;
};

std::vector<Case> Cases(int seeds) {
    const Prices priceSets[] = {{30, 20, 10}, {40, 25, 20}, {30, 24, 10}};
    std::vector<Case> cases;
    for (const Scenario& base : kiosk::bench::quality::Scenarios())
        for (const Prices& prices : priceSets)
            for (int seed = 1; seed <= seeds; ++seed) {
                Scenario scenario = base;
                scenario.prices = prices;
                kiosk::bench::quality::Simulator simulator(
                    scenario, static_cast<std::uint32_t>(seed * 7919 + cases.size()));
                const std::vector<SimDay> days = simulator.Run();
                Case c{scenario, {}, {}};
                const std::int64_t split = scenario.firstDay + scenario.historyDays;
                for (const SimDay& day : days)
                    (day.log.dayNumber < split ? c.history : c.test).push_back(day);
                cases.push_back(std::move(c));
            }
    return cases;
}

std::string RecencyName(const Recency& recency) {
    std::string name = recency.halfLife ? std::to_string(static_cast<int>(*recency.halfLife)) + "w"
                                        : std::string("none");
    if (recency.season)
        return name + "+level+season";
    return recency.level ? name + "+level" : name;
}

}  // namespace

int main(int argc, char** argv) {
    const int seeds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const std::vector<Case> cases = Cases(seeds);
    const DayProfile early;  // the estimate's default
    const DayProfile truth(kDefaultOpens, kDefaultCloses,
                           kiosk::bench::quality::MorningProfile());
    const DayProfile late(kDefaultOpens, kDefaultCloses, kiosk::bench::quality::EveningProfile());
    std::vector<Method> methods = {
        {.name = "today: all days alike, old flags", .recency = Recency{}, .oldFlags = true},
        {.name = "all days alike", .recency = Recency{}},
        {.name = "half-life 52 weeks", .recency = Recency{52.0, false}},
        {.name = "half-life 26 weeks", .recency = Recency{26.0, false}},
        {.name = "half-life 16 weeks", .recency = Recency{16.0, false}},
        {.name = "half-life 8 weeks", .recency = Recency{8.0, false}},
        {.name = "half-life 4 weeks", .recency = Recency{4.0, false}},
        {.name = "level ratio alone", .recency = Recency{std::nullopt, true}},
        {.name = "half-life 52 weeks + level", .recency = Recency{52.0, true}},
        {.name = "half-life 26 weeks + level", .recency = Recency{26.0, true}},
        {.name = "half-life 16 weeks + level", .recency = Recency{16.0, true}},
        {.name = "half-life 8 weeks + level", .recency = Recency{8.0, true}},
        {.name = "half-life 4 weeks + level", .recency = Recency{4.0, true}},
        {.name = "level and season ratios alone", .recency = Recency{std::nullopt, true, true}},
        {.name = "chosen (default)"},
        {.name = "all alike + hours, default profile", .recency = Recency{}, .hours = true},
        {.name = "chosen + hours, default profile", .hours = true},
        {.name = "chosen + hours, true profile", .hours = true, .assumed = truth},
        {.name = "chosen + hours, late profile", .hours = true, .assumed = late},
        {.name = "full records, all alike", .recency = Recency{}, .fullRecords = true},
        {.name = "full records, chosen", .fullRecords = true},
    };

    std::printf("%zu cases (%d seeds x 3 prices x %zu scenarios), %s\n\n", cases.size(), seeds,
                kiosk::bench::quality::Scenarios().size(),
                "orders scored on the days after each history, as a share of the best single "
                "order in hindsight");
    std::printf("%-34s %7s %7s  %9s  %11s  %11s  %s\n", "method", "mean", "worst", "<hrs c/w",
                "pooled FA/M", "weekday FA/M", "by scenario (mean)");
    for (const Method& method : methods) {
        Score tally;
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const Case& c = cases[i];
            const Prices& prices = c.scenario.prices;
            const Made made = MakeOrders(c.history, prices, method);
            double got = 0;
            std::int64_t most = 0;
            for (const SimDay& day : c.test) {
                got += ProfitOf(made.order[static_cast<std::size_t>(day.log.weekday - 1)],
                                day.demand, prices);
                most = std::max(most, day.demand);
            }
            double best = 0;
            for (std::int64_t q = 0; q <= most; ++q) {
                double profit = 0;
                for (const SimDay& day : c.test)
                    profit += ProfitOf(q, day.demand, prices);
                best = std::max(best, profit);
            }
            if (!(best > 0))
                continue;
            const double share = got / best;
            tally.shareSum += share;
            tally.worst = std::min(tally.worst, share);
            ++tally.cases;
            auto& scenario = tally.byScenario[c.scenario.name];
            scenario.first += share;
            ++scenario.second;
            ++tally.chosen[RecencyName(made.recency)];
            // Sell-out hours are set against the same method without them: a case counts where
            // any weekday's order is below, and so does every such weekday.
            if (method.hours) {
                Method without = method;
                without.hours = false;
                const Made baseline = MakeOrders(c.history, prices, without);
                int below = 0;
                for (std::size_t w = 0; w < 7; ++w)
                    below += made.published[w] && made.order[w] < baseline.order[w];
                tally.belowToday += below > 0;
                tally.weekdaysBelow += below;
            }
            // The truth for the flags: the full records' orders with the same recency.
            const Made full = MakeOrders(
                c.history, prices,
                {.name = "", .recency = made.recency, .fullRecords = true});
            const bool pooledAbove = full.pooledOrder > made.pooledHighest;
            tally.pooledAlarms += !made.pooledKnown && !pooledAbove;
            tally.pooledMisses += made.pooledKnown && pooledAbove;
            for (std::size_t w = 0; w < 7; ++w) {
                if (!made.published[w])
                    continue;
                ++tally.entries;
                const bool above = full.order[w] > made.highest[w];
                tally.weekdayAlarms += !made.known[w] && !above;
                tally.weekdayMisses += made.known[w] && above;
            }
        }
        std::printf("%-34s %6.1f%% %6.1f%%  ", method.name.c_str(),
                    100 * tally.shareSum / tally.cases, 100 * tally.worst);
        if (method.hours)
            std::printf("%4d/%-4d", tally.belowToday, tally.weekdaysBelow);
        else
            std::printf("%9s", "");
        // Full records have nothing to tell or miss.
        if (method.fullRecords)
            std::printf("  %11s  %11s ", "-", "-");
        else
            std::printf("  %5d/%-5d  %5d/%-5d ", tally.pooledAlarms, tally.pooledMisses,
                        tally.weekdayAlarms, tally.weekdayMisses);
        for (const auto& [name, sum] : tally.byScenario)
            std::printf(" %s %.1f%%;", name.c_str(), 100 * sum.first / sum.second);
        if (!method.recency) {
            std::printf("  chose:");
            for (const auto& [name, count] : tally.chosen)
                std::printf(" %s x%d", name.c_str(), count);
        }
        std::printf("  [%d cases, %d weekday entries]\n", tally.cases, tally.entries);
    }
    return 0;
}
