#pragma once

// The weekdays' names in ISO order (1 = Monday): the one list that publication days are read
// and written with, and that the order sheet and the report's weekday rows name days from.

#include <array>
#include <string_view>

namespace kiosk::values {

struct WeekdayNames {
    std::string_view shortRussian, shortEnglish;  // as publication days are written: "пн", "mon"
    std::string_view russian, english;            // as in a sentence: "понедельник", "Monday"
};

inline constexpr std::array<WeekdayNames, 7> kWeekdays{{
    {"пн", "mon", "понедельник", "Monday"},
    {"вт", "tue", "вторник", "Tuesday"},
    {"ср", "wed", "среда", "Wednesday"},
    {"чт", "thu", "четверг", "Thursday"},
    {"пт", "fri", "пятница", "Friday"},
    {"сб", "sat", "суббота", "Saturday"},
    {"вс", "sun", "воскресенье", "Sunday"},
}};

// The names of ISO weekday 1 to 7; nothing for any other number.
constexpr const WeekdayNames* NamesOfWeekday(int weekday) {
    return weekday >= 1 && weekday <= 7 ? &kWeekdays[static_cast<std::size_t>(weekday - 1)]
                                        : nullptr;
}

}  // namespace kiosk::values
