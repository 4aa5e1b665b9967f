/*
 * Checks the holidays listed for a year: one year compared whole, as date text paired with its
 * holiday, then the years at and just past both ends of the range.
 */
#include "demand/public_holidays.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "demand/sales_day.h"

namespace kiosk::demand {
namespace {

std::vector<std::pair<std::string, Holiday>> Listed(int year) {
    std::vector<std::pair<std::string, Holiday>> listed;
    for (const HolidayDay& day : PublicHolidays(year))
        listed.emplace_back(DayText(day.day), day.holiday);
    return listed;
}

TEST(PublicHolidays, AreAYearsFixedDatesInOrder) {
    using enum Holiday;
    // Vectors compare position by position, so order and count matter too: Christmas on 7 January
    // splits the New Year run, which resumes on the 8th.
    const std::vector<std::pair<std::string, Holiday>> expected = {
        {"2027-01-01", NewYear},   {"2027-01-02", NewYear},   {"2027-01-03", NewYear},
        {"2027-01-04", NewYear},   {"2027-01-05", NewYear},   {"2027-01-06", NewYear},
        {"2027-01-07", Christmas}, {"2027-01-08", NewYear},   {"2027-02-23", DefenderDay},
        {"2027-03-08", WomensDay}, {"2027-05-01", LabourDay}, {"2027-05-09", VictoryDay},
        {"2027-06-12", RussiaDay}, {"2027-11-04", UnityDay},
    };
    EXPECT_EQ(Listed(2027), expected);
}

TEST(PublicHolidays, StayWithinTheDaysKept) {
    // Both bounds are inclusive: 1900 still has its first holiday and 9999 its last.
    EXPECT_EQ(Listed(1900).front().first, "1900-01-01");
    EXPECT_EQ(Listed(9999).back().first, "9999-11-04");
    // An unsupported year, zero and negative included, gives an empty list.
    for (const int year : {1899, 10000, 0, -1})
        EXPECT_TRUE(PublicHolidays(year).empty()) << year;
}

}  // namespace
}  // namespace kiosk::demand
