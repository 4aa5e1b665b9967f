#include "demand/date_order.h"

namespace kiosk::demand {

std::optional<NewspaperOrders> OrdersFromLog(const ScreenedLog& log, std::int64_t id,
                                             const Prices& prices, std::int64_t publicationDay,
                                             const std::map<std::int32_t, PublicationDays>& schedules) {
    const auto counts = log.newspapers.find(id);
    if (counts == log.newspapers.end())
        return std::nullopt;
    std::optional<PublicationDays> schedule;
    if (id >= INT32_MIN && id <= INT32_MAX)
        if (const auto set = schedules.find(static_cast<std::int32_t>(id)); set != schedules.end())
            schedule = set->second;
    return OrdersOf(counts->second, prices, publicationDay, schedule);
}

std::optional<WeekdayOrder> OrderOn(std::span<const WeekdayOrder> weekdays, int isoWeekday) {
    for (const WeekdayOrder& order : weekdays)
        if (order.weekday == isoWeekday && order.published)
            return order;
    return std::nullopt;
}

}  // namespace kiosk::demand
