/*
 * Turns counted days of sales into order volumes by weighing expected profit against a demand
 * curve. OrdersOf drives a whole newspaper: it settles the publication days, pools the usable
 * weekdays, then lets ByWeekday give a weekday its own order or a copy of the pooled one. Both
 * paths follow the same steps: scale the curve by its level, choose an order with OrderUnder, ask
 * whether demand above the highest volume matters, and set a probe where it does. The pooled
 * result has to be complete before the weekdays are filled, since they copy from it.
 */
#include "demand/log_orders.h"

#include <algorithm>
#include <cmath>

#include "demand/critical_ratio.h"
#include "demand/materiality.h"

namespace kiosk::demand {

std::optional<double> CriticalRatioOf(const Prices& prices) {
    const auto ratio = CriticalRatio(prices.sale, prices.purchase, prices.ret);
    if (!ratio)
        return std::nullopt;
    return ratio->numerator / ratio->denominator;
}

bool FullCreditOf(const Prices& prices) {
    return FullCredit(prices.purchase, prices.ret);
}

// The comparison is strict: at sale 2, purchase 2 and return 2 a sold copy gains nothing, so the
// order is not pushed up to the probe.
bool FullCreditLearns(const Prices& prices) {
    return FullCreditOf(prices) && prices.sale > prices.purchase;
}

double ProfitPerDay(const DemandCurve& curve, const Prices& prices, std::int64_t volume) {
    // With sale 3, purchase 2, return 1, volume 10 and 8 expected sales, this gives 24 + 2 - 20 =
    // 6.
    const double sold = curve.ExpectedSold(volume);
    const auto bought = static_cast<double>(volume);
    return prices.sale * sold + prices.ret * (bought - sold) - prices.purchase * bought;
}

Order BestOrder(const DemandCurve& curve, const Prices& prices) {
    // Expected sales grow linearly between the curve's drops, so the profit does too, and the
    // best volume is 0, a drop or the highest.
    Order best{0, 0};
    // Volumes must come in ascending order: one at or below the best so far is skipped without
    // comparing profits. As the best starts at volume 0 with profit 0, a title that cannot gain
    // gets an order of 0.
    auto consider = [&](std::int64_t volume, double sold) {
        if (volume <= best.volume || volume > curve.Highest())
            return;
        const auto bought = static_cast<double>(volume);
        const double profit =
            prices.sale * sold + prices.ret * (bought - sold) - prices.purchase * bought;
        // Sums of fractions round differently along different paths: a profit equal to the
        // best up to that rounding is a tie, which the smaller volume keeps.
        const double slack = 1e-12 * std::max({1.0, std::abs(profit), std::abs(best.profitPerDay)});
        if (profit > best.profitPerDay + slack)
            best = {volume, profit};
    };
    // The expected sales at each drop are the curve's own, as ProfitPerDay would take them.
    const std::vector<std::int64_t>& drops = curve.Drops();
    for (std::size_t i = 0; i < drops.size(); ++i)
        consider(drops[i], curve.SoldThroughDrops()[i]);
    // The highest volume need not be among the drops, so it is tried as well; if it is already the
    // best, it is skipped.
    consider(curve.Highest(), curve.ExpectedSold(curve.Highest()));
    return best;
}

Order OrderUnder(const DemandCurve& curve, const Prices& prices) {
    // Profit per copy ordered is (return - purchase), plus (sale - return) for each expected sale.
    // With neither difference negative, profit cannot fall as volume grows, so no search is
    // needed. If sale is below return, the second part can fall, and BestOrder has to compare.
    if (FullCreditOf(prices) && prices.sale >= prices.ret)
        return {curve.Highest(), ProfitPerDay(curve, prices, curve.Highest())};
    return BestOrder(curve, prices);
}

// `curve` must come in unscaled: the tail is read from the raw counts and that curve, and both are
// then scaled by `level`. Only `order` is already on the scaled volumes.
bool DemandKnown(const WeekdayCounts& counts, const DemandCurve& curve, const Prices& prices,
                 const Order& order, double level) {
    const DemandCurve curves[] = {level == 1 ? curve : Scaled(curve, level)};
    const Tail tails[] = {Scaled(GenerousTail(counts, curve), level)};
    const double shares[] = {1};
    return !AboveMatters(curves, tails, shares, prices, curves[0].Highest(), order.profitPerDay);
}

// With a highest delivery of 20 and two exact days that sold 10 and 14, the mean is 12 and the
// spread 2, so the probe is 22. With one exact day and a highest of 25, the spread is 2.5, the
// step 3 and the probe 28.
std::int64_t Probe(const WeekdayCounts& counts) {
    double count = 0, sum = 0;
    for (const auto& [sold, tally] : counts.exact) {
        count += tally.days;
        sum += static_cast<double>(sold) * tally.days;
    }
    double spread = static_cast<double>(counts.highest) / 10;
    if (count >= 2) {
        const double mean = sum / count;
        double squares = 0;
        for (const auto& [sold, tally] : counts.exact)
            squares += (static_cast<double>(sold) - mean) * (static_cast<double>(sold) - mean) *
                       tally.days;
        spread = std::sqrt(squares / count);
    }
    // A whole spread computed a hair above itself must not take a step more.
    const auto step = static_cast<std::int64_t>(std::ceil(spread - 1e-9));
    // Equal sales on the exact days give a spread of 0; the minimum step of 1 still puts the probe
    // above the highest delivery.
    return counts.highest + std::max<std::int64_t>(1, step);
}

namespace {

constexpr std::array<bool, 7> kAllWeekdays = {true, true, true, true, true, true, true};

WeekdayCounts AllOf(std::span<const Day> days) {
    return Merged(CountDays(days), kAllWeekdays);
}

// The other fields keep their defaults: order 0, demand known and no probe, which is what an
// unpublished weekday shows.
LogOrder CountsOnly(const WeekdayCounts& counts) {
    LogOrder result;
    result.days = counts.Days();
    result.sellOutDays = counts.SellOutDays();
    return result;
}

}  // namespace

std::int64_t Probe(std::span<const Day> days) {
    return Probe(AllOf(days));
}

std::int64_t ScaledProbe(std::int64_t probe, std::int64_t scaledHighest, double level) {
    if (level == 1)
        return probe;
    // Rounding can bring a small probe down to the highest volume itself: 22 at level 0.1 becomes
    // 2, and with a scaled highest of 2 the result is 3.
    return std::max(scaledHighest + 1,
                    static_cast<std::int64_t>(std::llround(static_cast<double>(probe) * level)));
}

LogOrder OrderFrom(const WeekdayCounts& counts, const DemandCurve& curve, const Prices& prices,
                   double level) {
    LogOrder result = CountsOnly(counts);
    result.level = level;
    const DemandCurve scaled = level == 1 ? curve : Scaled(curve, level);
    result.order = OrderUnder(scaled, prices);
    result.highest = scaled.Highest();
    // Takes the unscaled curve, since DemandKnown scales it; passing `scaled` would apply the
    // level twice.
    result.demandKnown = DemandKnown(counts, curve, prices, result.order, level);
    if (!result.demandKnown || FullCreditLearns(prices))
        result.probe = ScaledProbe(Probe(counts), scaled.Highest(), level);
    // Has to follow DemandKnown, which judges the order from OrderUnder, and the probe above,
    // whose condition includes this one, so the probe is set when it is read here.
    if (FullCreditLearns(prices))
        result.order = {*result.probe, ProfitPerDay(scaled, prices, *result.probe)};
    return result;
}

LogOrder OrderFrom(std::span<const Day> days, const DemandCurve& curve, const Prices& prices) {
    return OrderFrom(AllOf(days), curve, prices);
}

std::array<WeekdayOrder, 7> ByWeekday(const NewspaperCounts& counts, PublicationDays published,
                                      const LogOrder& pooled, const Prices& prices) {
    std::array<WeekdayOrder, 7> orders;
    for (std::size_t i = 0; i < orders.size(); ++i) {
        WeekdayOrder& order = orders[i];
        order.weekday = static_cast<int>(i) + 1;
        const WeekdayCounts& own = counts.weekdays[i];
        order.published = published.Has(order.weekday);
        if (!order.published)
            order.log = CountsOnly(own);
        else if (own.Days() >= kWeekdayDays) {
            const double level = counts.level[i];
            order.log = OrderFrom(own, ProductLimitOf(own), prices, level);
        }
        else {
            order.log = pooled;
            // Only the two counts are replaced, so the copy shows how few days the weekday has
            // beside the order borrowed from the pool.
            const LogOrder mine = CountsOnly(own);
            order.log.days = mine.days;
            order.log.sellOutDays = mine.sellOutDays;
            order.pooled = true;
        }
    }
    return orders;
}

std::array<WeekdayOrder, 7> ByWeekday(std::span<const Day> days, const LogOrder& pooled,
                                      const Prices& prices) {
    return ByWeekday(CountDays(days), PublicationDays{}, pooled, prices);
}

namespace {

PublicationDays PublishedOf(const NewspaperCounts& counts, std::int64_t logLatestDay,
                            std::optional<PublicationDays> schedule) {
    if (schedule)
        return *schedule;
    std::array<std::optional<std::int64_t>, 7> latest;
    for (std::size_t w = 0; w < latest.size(); ++w)
        latest[w] = counts.weekdays[w].latest;
    return InferPublication(latest, logLatestDay);
}

// The stratified pooled order: the mixture of the weekdays' capped curves (each scaled by its
// level), and whether the log can tell it, by what ordering above the highest of them could gain
// with each weekday's tail continued.
void Pool(NewspaperOrders& result, const NewspaperCounts& counts, const std::array<bool, 7>& use,
          const WeekdayCounts& pooledDays, const Prices& prices) {
    std::vector<DemandCurve> curves;
    std::vector<Tail> tails;
    std::vector<double> shares;
    double total = 0, level = 0;
    // Curves, tails and shares are appended together, so one index means the same weekday in all
    // three.
    for (std::size_t w = 0; w < use.size(); ++w) {
        if (!use[w])
            continue;
        const WeekdayCounts& own = counts.weekdays[w];
        const DemandCurve curve = ProductLimitOf(own);
        tails.push_back(Scaled(GenerousTail(own, curve), counts.level[w]));
        curves.push_back(Scaled(curve, counts.level[w]));
        shares.push_back(own.Days());
        total += shares.back();
    }
    // `i` counts the weekdays in use, while `w` counts all seven. Weekdays of 10 and 30 days at
    // levels 0.8 and 1.2 get shares 0.25 and 0.75, and a pooled level of 1.1.
    std::size_t i = 0;
    for (std::size_t w = 0; w < use.size(); ++w)
        if (use[w]) {
            shares[i] /= total;
            level += shares[i++] * counts.level[w];
        }
    result.curve = Mixture(curves, shares, false);
    LogOrder& pooled = result.pooled;
    pooled.level = level;
    pooled.order = OrderUnder(result.curve, prices);
    pooled.highest = result.curve.Highest();
    // The tails stay separate per weekday and are weighed by the same shares as the mixture.
    pooled.demandKnown = !AboveMatters(curves, tails, shares, prices, result.curve.Highest(),
                                       pooled.order.profitPerDay);
    if (!pooled.demandKnown || FullCreditLearns(prices))
        pooled.probe = ScaledProbe(Probe(pooledDays), result.curve.Highest(), level);
    if (FullCreditLearns(prices))
        pooled.order = {*pooled.probe, ProfitPerDay(result.curve, prices, *pooled.probe)};
}

}  // namespace

NewspaperOrders OrdersOf(const NewspaperCounts& counts, const Prices& prices,
                         std::int64_t logLatestDay, std::optional<PublicationDays> schedule) {
    NewspaperOrders result;
    result.undelivered = counts.undelivered;
    result.criticalRatio = CriticalRatioOf(prices);
    result.fullCredit = FullCreditOf(prices);
    result.published = PublishedOf(counts, logLatestDay, schedule);
    std::array<bool, 7> use{};
    // A weekday without usable days stays out, so Pool neither builds a curve from nothing nor
    // divides by a zero total.
    for (std::size_t w = 0; w < use.size(); ++w)
        use[w] = result.published.Has(static_cast<int>(w) + 1) && counts.weekdays[w].Days() > 0;
    const WeekdayCounts pooledDays = Merged(counts, use);
    // Must come before HasOrder, which reads these counts; Pool later adds the order and leaves
    // them as they are.
    result.pooled = CountsOnly(pooledDays);
    if (result.HasOrder()) {
        Pool(result, counts, use, pooledDays, prices);
        result.naive = SalesAsDemandOf(pooledDays);
        // BestOrder is used directly, so full credit does not raise this order to the highest
        // volume or the probe.
        result.naiveOrder = BestOrder(result.naive, prices);
    }
    result.weekdays = ByWeekday(counts, result.published, result.pooled, prices);
    return result;
}

}  // namespace kiosk::demand
