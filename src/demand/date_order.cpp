/*
 * Picks the first published order for the weekday asked for; an unpublished one counts as none.
 */
#include "demand/date_order.h"

namespace kiosk::demand {

std::optional<WeekdayOrder> OrderOn(std::span<const WeekdayOrder> weekdays, int isoWeekday) {
    for (const WeekdayOrder& order : weekdays)
        if (order.weekday == isoWeekday && order.published)
            return order;
    return std::nullopt;
}

}  // namespace kiosk::demand
