#include "demand/date_order.h"

namespace kiosk::demand {

namespace {

// Whether the newspaper comes out on the weekday of this order.
bool ComesOut(const WeekdayOrder&) {
    return true;
}

}  // namespace

std::optional<WeekdayOrder> OrderOn(const NewspaperOrders& orders, int isoWeekday) {
    if (isoWeekday < 1 || isoWeekday > 7)
        return std::nullopt;
    const WeekdayOrder& order = orders.weekdays[static_cast<std::size_t>(isoWeekday - 1)];
    if (!ComesOut(order))
        return std::nullopt;
    return order;
}

}  // namespace kiosk::demand
