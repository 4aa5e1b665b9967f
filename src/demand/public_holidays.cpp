#include "demand/public_holidays.h"

#include <chrono>

#include "demand/sales_day.h"

namespace kiosk::demand {

namespace {

struct HolidaySpan {
    unsigned month, first, last;
    Holiday holiday;
};

// In date order. The days off that a year's calendar moves to other dates are the owner's to
// add.
constexpr HolidaySpan kHolidays[] = {
    {1, 1, 6, Holiday::NewYear},    {1, 7, 7, Holiday::Christmas},
    {1, 8, 8, Holiday::NewYear},    {2, 23, 23, Holiday::DefenderDay},
    {3, 8, 8, Holiday::WomensDay},  {5, 1, 1, Holiday::LabourDay},
    {5, 9, 9, Holiday::VictoryDay}, {6, 12, 12, Holiday::RussiaDay},
    {11, 4, 4, Holiday::UnityDay},
};

}  // namespace

std::vector<HolidayDay> PublicHolidays(int year) {
    std::vector<HolidayDay> days;
    if (year < static_cast<int>(kFirstDay.year()) || year > static_cast<int>(kLastDay.year()))
        return days;
    for (const HolidaySpan& span : kHolidays)
        for (unsigned d = span.first; d <= span.last; ++d)
            days.push_back(
                {DayNumber(CalendarDay{std::chrono::year{year}, std::chrono::month{span.month},
                                       std::chrono::day{d}}),
                 span.holiday});
    return days;
}

}  // namespace kiosk::demand
