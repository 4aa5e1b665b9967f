/*
 * Marks a weekday as published when its latest delivery falls within its last four occurrences,
 * counted back from the log's latest day.
 */
#include "demand/publication_days.h"

#include "demand/sales_day.h"

namespace kiosk::demand {

PublicationDays InferPublication(const std::array<std::optional<std::int64_t>, 7>& latestDelivery,
                                 std::int64_t logLatestDay) {
    PublicationDays days;
    const int latestWeekday = IsoWeekday(logLatestDay);
    for (int w = 1; w <= 7; ++w) {
        // From a Wednesday (3), Friday (5) lies (3 - 5 + 7) % 7 = 5 days back; adding 7 avoids a
        // negative remainder.
        const std::int64_t last = logLatestDay - (latestWeekday - w + 7) % 7;
        const std::int64_t earliest = last - 7 * (kPublicationWeeks - 1);
        const auto& delivered = latestDelivery.at(static_cast<std::size_t>(w - 1));
        days.Set(w, delivered && *delivered >= earliest);
    }
    return days;
}

}  // namespace kiosk::demand
