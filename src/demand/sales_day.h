#pragma once

// The calendar's days as the system keeps them: ISO dates from 1900-01-01 to 9999-12-31, the
// one range that the log's parser, the day's entry, the estimate and the order sheet accept.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kiosk::demand {

using CalendarDay = std::chrono::year_month_day;

inline constexpr CalendarDay kFirstDay{std::chrono::year{1900}, std::chrono::January,
                                       std::chrono::day{1}};
inline constexpr CalendarDay kLastDay{std::chrono::year{9999}, std::chrono::December,
                                      std::chrono::day{31}};

// The day of an ISO date "YYYY-MM-DD" (exactly that form, a real date within the range);
// nothing otherwise.
std::optional<CalendarDay> ParseIsoDay(std::string_view text);
// A day of the range as "YYYY-MM-DD".
std::string IsoText(CalendarDay day);

// Days since 1970-01-01 of an ISO date as ParseIsoDay takes it; nothing otherwise.
std::optional<std::int64_t> DayNumber(std::string_view text);

// Days since 1970-01-01.
std::int64_t DayNumber(CalendarDay day);

// The ISO weekday: 1 = Monday ... 7 = Sunday.
int IsoWeekday(CalendarDay day);
int IsoWeekday(std::int64_t dayNumber);

// The ISO date "YYYY-MM-DD" of a day number in the range.
std::string DayText(std::int64_t dayNumber);

// Today's day number by the local clock.
std::int64_t Today();
// The latest day whose sales can be in the log: tomorrow's delivery may be noted the evening
// before, anything later is a typing error (a year 2062 for 2026).
std::int64_t LatestSalesDay(std::int64_t today);
// The day up to which a newspaper's publication is judged from its log: the log's latest day,
// but never past today, so that a day mistyped into the future cannot make every title look
// no longer published.
std::int64_t PublicationJudgedAt(std::optional<std::int64_t> logLatestDay, std::int64_t today);

}  // namespace kiosk::demand
