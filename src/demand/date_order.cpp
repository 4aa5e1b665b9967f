#include "demand/date_order.h"

namespace kiosk::demand {

namespace {

// Whether the newspaper comes out on the weekday of this order.
bool ComesOut(const WeekdayOrder&) {
    return true;
}

}  // namespace

std::optional<WeekdayOrder> OrderOn(std::span<const WeekdayOrder> weekdays, int isoWeekday) {
    for (const WeekdayOrder& order : weekdays)
        if (order.weekday == isoWeekday && ComesOut(order))
            return order;
    return std::nullopt;
}

}  // namespace kiosk::demand
