#include "demand/log_orders.h"

#include <algorithm>
#include <cmath>

namespace kiosk::demand {

double ProfitPerDay(const DemandCurve& curve, const Prices& prices, std::int64_t volume) {
    const double sold = curve.ExpectedSold(volume);
    const auto bought = static_cast<double>(volume);
    return prices.sale * sold + prices.ret * (bought - sold) - prices.purchase * bought;
}

Order BestOrder(const DemandCurve& curve, const Prices& prices) {
    // Expected sales grow linearly between the curve's drops, so the profit does too, and the
    // best volume is 0, a drop or the highest.
    Order best{0, 0};
    auto consider = [&](std::int64_t volume) {
        if (volume <= best.volume || volume > curve.Highest())
            return;
        const double profit = ProfitPerDay(curve, prices, volume);
        // Sums of fractions round differently along different paths: a profit equal to the
        // best up to that rounding is a tie, which the smaller volume keeps.
        const double slack = 1e-12 * std::max({1.0, std::abs(profit), std::abs(best.profitPerDay)});
        if (profit > best.profitPerDay + slack)
            best = {volume, profit};
    };
    for (const std::int64_t drop : curve.Drops())
        consider(drop);
    consider(curve.Highest());
    return best;
}

bool DemandKnown(const DemandCurve& curve, const Prices& prices) {
    const double margin = prices.sale - prices.ret;
    if (!(margin > 0))
        return true;
    const double below = 1 - curve.AtLeast(curve.Highest());
    return !(below * margin < prices.sale - prices.purchase);
}

std::int64_t Probe(std::span<const Day> days) {
    std::int64_t highest = 0;
    double count = 0, sum = 0;
    for (const Day& day : days) {
        highest = std::max(highest, day.delivered);
        if (!day.SoldOut()) {
            ++count;
            sum += static_cast<double>(day.sold);
        }
    }
    double spread = static_cast<double>(highest) / 10;
    if (count >= 2) {
        const double mean = sum / count;
        double squares = 0;
        for (const Day& day : days)
            if (!day.SoldOut())
                squares +=
                    (static_cast<double>(day.sold) - mean) * (static_cast<double>(day.sold) - mean);
        spread = std::sqrt(squares / count);
    }
    // A whole spread computed a hair above itself must not take a step more.
    const auto step = static_cast<std::int64_t>(std::ceil(spread - 1e-9));
    return highest + std::max<std::int64_t>(1, step);
}

LogOrder OrderFrom(std::span<const Day> days, const DemandCurve& curve, const Prices& prices) {
    LogOrder result;
    result.days = static_cast<std::int32_t>(days.size());
    result.sellOutDays = static_cast<std::int32_t>(
        std::count_if(days.begin(), days.end(), [](const Day& day) { return day.SoldOut(); }));
    result.order = BestOrder(curve, prices);
    result.demandKnown = DemandKnown(curve, prices);
    if (!result.demandKnown)
        result.probe = Probe(days);
    return result;
}

std::array<WeekdayOrder, 7> ByWeekday(std::span<const Day> days, const LogOrder& pooled,
                                      const Prices& prices) {
    std::array<std::vector<Day>, 7> split;
    for (const Day& day : days)
        split.at(static_cast<std::size_t>(day.weekday - 1)).push_back(day);
    std::array<WeekdayOrder, 7> orders;
    for (std::size_t i = 0; i < orders.size(); ++i) {
        WeekdayOrder& order = orders[i];
        order.weekday = static_cast<int>(i) + 1;
        const std::vector<Day>& own = split[i];
        if (static_cast<std::int32_t>(own.size()) >= kWeekdayDays) {
            order.log = OrderFrom(own, ProductLimit(own), prices);
        } else {
            order.log = pooled;
            order.log.days = static_cast<std::int32_t>(own.size());
            order.log.sellOutDays = static_cast<std::int32_t>(std::count_if(
                own.begin(), own.end(), [](const Day& day) { return day.SoldOut(); }));
            order.pooled = true;
        }
    }
    return orders;
}

NewspaperOrders OrdersOf(std::span<const Day> days, const Prices& prices) {
    NewspaperOrders result;
    result.curve = ProductLimit(days);
    result.pooled = OrderFrom(days, result.curve, prices);
    result.weekdays = ByWeekday(days, result.pooled, prices);
    return result;
}

}  // namespace kiosk::demand
