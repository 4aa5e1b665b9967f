#include "demand/date_order.h"

#include "demand/issue_orders.h"

namespace kiosk::demand {

std::optional<NewspaperOrders> OrdersFromLog(const ScreenedLog& log, std::int64_t id,
                                             const Prices& prices, std::int64_t publicationDay) {
    const auto counts = log.newspapers.find(id);
    const auto plan = log.plans.find(id);
    if (counts == log.newspapers.end() || plan == log.plans.end())
        return std::nullopt;
    return OrdersOf(counts->second, prices, publicationDay,
                    PublishedFor(plan->second, counts->second, publicationDay));
}

std::optional<WeekdayOrder> OrderOn(std::span<const WeekdayOrder> weekdays, int isoWeekday) {
    for (const WeekdayOrder& order : weekdays)
        if (order.weekday == isoWeekday && order.published)
            return order;
    return std::nullopt;
}

}  // namespace kiosk::demand
