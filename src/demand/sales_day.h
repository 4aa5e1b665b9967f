#pragma once

// The days of a sales log: ISO calendar dates, counted and given their weekday.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kiosk::demand {

// Days since 1970-01-01 of an ISO date "YYYY-MM-DD" (exactly that form, a real date);
// nothing otherwise.
std::optional<std::int64_t> DayNumber(std::string_view text);

// The ISO date "YYYY-MM-DD" of a day number (years 0 to 9999).
std::string DayText(std::int64_t dayNumber);

// The ISO weekday of a day number: 1 = Monday ... 7 = Sunday.
int IsoWeekday(std::int64_t dayNumber);

}  // namespace kiosk::demand
