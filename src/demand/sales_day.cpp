/*
 * Converts the calendar's days between three forms: ISO text, a year-month-day date and a count of
 * days from 1970-01-01. Text comes in through ParseIsoDay, which also guards the text form of
 * DayNumber, so the range is checked there alone; the functions that take a date or a number do
 * not check it again. Only Today reads a clock.
 */
#include "demand/sales_day.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace kiosk::demand {

namespace {

// Empty text gives 0, and a long one would overflow: the caller fixes the length at two or four
// characters first. A sign or a space is refused.
std::optional<unsigned> Digits(std::string_view text) {
    unsigned value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value;
}

}  // namespace

std::optional<CalendarDay> ParseIsoDay(std::string_view text) {
    // The length is checked first, so the indices and substrings below stay within the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const auto year = Digits(text.substr(0, 4));
    const auto month = Digits(text.substr(5, 2));
    const auto day = Digits(text.substr(8, 2));
    if (!year || !month || !day)
        return std::nullopt;
    const CalendarDay parsed{std::chrono::year{static_cast<int>(*year)}, std::chrono::month{*month},
                             std::chrono::day{*day}};
    // ok() refuses dates such as 2023-02-29, whose digits alone look right.
    if (!parsed.ok() || parsed < kFirstDay || parsed > kLastDay)
        return std::nullopt;
    return parsed;
}

std::string IsoText(CalendarDay day) {
    const auto padded = [](unsigned value, std::size_t width) {
        const std::string digits = std::to_string(value);
        // The comparison keeps the unsigned subtraction from wrapping: 7 at width 2 gets one zero,
        // "07".
        return std::string(width > digits.size() ? width - digits.size() : 0, '0') + digits;
    };
    return padded(static_cast<unsigned>(static_cast<int>(day.year())), 4) + '-' +
           padded(static_cast<unsigned>(day.month()), 2) + '-' +
           padded(static_cast<unsigned>(day.day()), 2);
}

std::optional<std::int64_t> DayNumber(std::string_view text) {
    const std::optional<CalendarDay> day = ParseIsoDay(text);
    if (!day)
        return std::nullopt;
    return DayNumber(*day);
}

std::int64_t DayNumber(CalendarDay day) {
    // Days before 1970 come out negative: 1900-01-01 is -25567.
    return std::chrono::sys_days(day).time_since_epoch().count();
}

int IsoWeekday(CalendarDay day) {
    return static_cast<int>(std::chrono::weekday(std::chrono::sys_days(day)).iso_encoding());
}

int IsoWeekday(std::int64_t dayNumber) {
    // Straight from the day count: every day of a log passes here.
    return static_cast<int>(
        std::chrono::weekday(std::chrono::sys_days(std::chrono::days(dayNumber))).iso_encoding());
}

std::string DayText(std::int64_t dayNumber) {
    return IsoText(CalendarDay(std::chrono::sys_days(std::chrono::days(dayNumber))));
}

std::int64_t Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const CalendarDay day{std::chrono::year{local.tm_year + 1900},
                          std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                          std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
    return std::chrono::sys_days(day).time_since_epoch().count();
}

std::int64_t LatestSalesDay(std::int64_t today) {
    return today + 1;
}

std::int64_t PublicationJudgedAt(std::optional<std::int64_t> logLatestDay, std::int64_t today) {
    // Without a log the answer is day 0, 1970-01-01.
    return logLatestDay ? std::min(*logLatestDay, today) : 0;
}

}  // namespace kiosk::demand
