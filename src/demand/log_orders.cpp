/*
 * Turns estimated demand curves and day counts into order volumes with their expected profit.
 * OrdersOf drives the whole path: it settles the publication days, merges the usable days of the
 * published weekdays, lets Pool mix their curves into one pooled order, and hands that order to
 * ByWeekday. BestOrder does the choosing underneath, through OrderUnder for the estimate and
 * directly for sales taken as demand. Each step reads fields of the result that earlier ones
 * filled, so their order matters.
 */
#include "demand/log_orders.h"

#include <algorithm>
#include <cmath>

#include "demand/critical_ratio.h"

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

// With sale 2, purchase 1.2 and return 0.5, ordering 10 and selling 8 on average gives 16 + 1 - 12
// = 5 a day.
double ProfitPerDay(const DemandCurve& curve, const Prices& prices, std::int64_t volume) {
    const double sold = curve.ExpectedSold(volume);
    const auto bought = static_cast<double>(volume);
    return prices.sale * sold + prices.ret * (bought - sold) - prices.purchase * bought;
}

Order BestOrder(const DemandCurve& curve, const Prices& prices) {
    // Expected sales grow linearly between the curve's drops, so the profit does too, and the
    // best volume is 0, a drop or the highest.
    Order best{0, 0};
    // Relies on volumes arriving in ascending order. The highest volume may repeat the last drop;
    // once that is the best, the first test skips it. Starting from volume 0 at profit 0, an order
    // must earn more than nothing to be chosen.
    auto consider = [&](std::int64_t volume) {
        if (volume <= best.volume || volume > curve.Highest())
            return;
        const double profit = ProfitPerDay(curve, prices, volume);
        // Sums of fractions round differently along different paths: a profit equal to the
        // best up to that rounding is a tie, which the smaller volume keeps.
        const double slack = 1e-12 * std::max({1.0, std::abs(profit), std::abs(best.profitPerDay)});
        // Say demand is 3 or 5 with equal chance, sale 2, purchase 1, return 0: ordering 3 earns 6
        // - 3 = 3, ordering 5 earns 8 - 5 = 3, so 3 stays.
        if (profit > best.profitPerDay + slack)
            best = {volume, profit};
    };
    for (const std::int64_t drop : curve.Drops())
        consider(drop);
    consider(curve.Highest());
    return best;
}

Order OrderUnder(const DemandCurve& curve, const Prices& prices) {
    // BestOrder would settle ties downwards: with sale, purchase and return all equal, each volume
    // earns 0 and it would order nothing. When a sale brings less than a return, selling costs
    // money despite the full credit, so that case still goes through the search.
    if (FullCreditOf(prices) && prices.sale >= prices.ret)
        return {curve.Highest(), ProfitPerDay(curve, prices, curve.Highest())};
    return BestOrder(curve, prices);
}

namespace {

// P(demand < the highest delivery) too small for the ratio: the best order may lie above.
bool BelowIsEnough(double below, const Prices& prices) {
    const auto ratio = CriticalRatio(prices.sale, prices.purchase, prices.ret);
    if (!ratio || !(ratio->denominator > 0))
        return true;
    // Multiplied out rather than divided, and negated so that equality counts as enough. With a
    // ratio of 2/3, a probability of 0.6 gives 1.8 < 2, which is not enough.
    return !(below * ratio->denominator < ratio->numerator);
}

}  // namespace

bool DemandKnown(const DemandCurve& curve, const Prices& prices) {
    return BelowIsEnough(1 - curve.AtLeast(curve.Highest()), prices);
}

// Exact days of 4 and 8 sold with a highest delivery of 10 have mean 6 and spread 2, so the probe
// is 12. Identical exact days have spread 0 and still step up by 1.
std::int64_t Probe(const WeekdayCounts& counts) {
    double count = 0, sum = 0;
    for (const auto& [sold, tally] : counts.exact) {
        count += tally.days;
        sum += static_cast<double>(sold) * tally.days;
    }
    // Stands when fewer than two exact days exist: a highest delivery of 25 gives 2.5, rounded up
    // to 3, so 28.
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
    return counts.highest + std::max<std::int64_t>(1, step);
}

namespace {

constexpr std::array<bool, 7> kAllWeekdays = {true, true, true, true, true, true, true};

WeekdayCounts AllOf(std::span<const Day> days) {
    return Merged(CountDays(days), kAllWeekdays);
}

// Leaves the order at 0, demand marked as known and no probe, which is the result wanted for a
// weekday without publication.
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

LogOrder OrderFrom(const WeekdayCounts& counts, const DemandCurve& curve, const Prices& prices) {
    LogOrder result = CountsOnly(counts);
    result.order = OrderUnder(curve, prices);
    result.demandKnown = DemandKnown(curve, prices);
    if (!result.demandKnown)
        result.probe = Probe(counts);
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
        else if (own.Days() >= kWeekdayDays)
            order.log = OrderFrom(own, ProductLimitOf(own), prices);
        else {
            // Copies the pooled order, its probe and its verdict on demand, then puts back the
            // weekday's own counts, so the pooled day total is not shown as this weekday's.
            order.log = pooled;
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

// The stratified pooled order: the mixture of the weekdays' capped curves, and whether the log
// can tell it, by the mixture's mass below the weekdays' highest deliveries and by holding each
// weekday's tail flat instead of capping it.
void Pool(NewspaperOrders& result, const NewspaperCounts& counts, const std::array<bool, 7>& use,
          const Prices& prices) {
    // At least one weekday must be in use with days counted, or the total that divides the shares
    // is 0; OrdersOf checks HasOrder first.
    std::vector<DemandCurve> curves;
    std::vector<double> shares;
    double total = 0, atTop = 0;
    for (std::size_t w = 0; w < use.size(); ++w) {
        if (!use[w])
            continue;
        curves.push_back(ProductLimitOf(counts.weekdays[w]));
        shares.push_back(counts.weekdays[w].Days());
        total += shares.back();
    }
    for (std::size_t i = 0; i < curves.size(); ++i) {
        shares[i] /= total;
        // Each curve is read at its own highest delivery. With equal shares, highest deliveries of
        // 10 and 20 and levels 0.4 and 0.2 there, this gives 0.3; the capped mixture read at 20
        // would give only 0.1 and hide the unseen demand above 10.
        atTop += shares[i] * curves[i].AtLeast(curves[i].Highest());
    }
    result.curve = Mixture(curves, shares, false);
    // If holding the tails flat moves the best volume, the order depends on the cap and not on
    // what the log shows, so demand is not taken as known.
    const Order flat = OrderUnder(Mixture(curves, shares, true), prices);
    result.pooled.order = OrderUnder(result.curve, prices);
    result.pooled.demandKnown =
        BelowIsEnough(1 - atTop, prices) && flat.volume == result.pooled.order.volume;
}

}  // namespace

NewspaperOrders OrdersOf(const NewspaperCounts& counts, const Prices& prices,
                         std::int64_t logLatestDay, std::optional<PublicationDays> schedule) {
    NewspaperOrders result;
    result.undelivered = counts.undelivered;
    result.criticalRatio = CriticalRatioOf(prices);
    result.fullCredit = FullCreditOf(prices);
    result.published = PublishedOf(counts, logLatestDay, schedule);
    // Days on weekdays judged unpublished stay out of the pooled estimate, its counts and its
    // probe.
    std::array<bool, 7> use{};
    for (std::size_t w = 0; w < use.size(); ++w)
        use[w] = result.published.Has(static_cast<int>(w) + 1) && counts.weekdays[w].Days() > 0;
    const WeekdayCounts pooledDays = Merged(counts, use);
    // Must precede HasOrder, which reads these counts, and Pool, whose order and verdict this
    // assignment would overwrite.
    result.pooled = CountsOnly(pooledDays);
    if (result.HasOrder()) {
        Pool(result, counts, use, prices);
        if (!result.pooled.demandKnown)
            result.pooled.probe = Probe(pooledDays);
        result.naive = SalesAsDemandOf(pooledDays);
        // Uses BestOrder directly, so full credit does not force the highest volume here.
        result.naiveOrder = BestOrder(result.naive, prices);
    }
    // Comes last because weekdays with too few days copy the finished pooled order, probe
    // included.
    result.weekdays = ByWeekday(counts, result.published, result.pooled, prices);
    return result;
}

}  // namespace kiosk::demand
