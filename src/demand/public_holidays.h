#pragma once

// The fixed-date public holidays a kiosk in Russia may be shut on: offered to the owner, who
// chooses which become days off; never taken as days off by themselves.

#include <cstdint>
#include <vector>

namespace kiosk::demand {

enum class Holiday {
    NewYear,      // 1-6 and 8 January
    Christmas,    // 7 January
    DefenderDay,  // 23 February
    WomensDay,    // 8 March
    LabourDay,    // 1 May
    VictoryDay,   // 9 May
    RussiaDay,    // 12 June
    UnityDay,     // 4 November
};

struct HolidayDay {
    std::int64_t day;  // days since 1970-01-01
    Holiday holiday;
};

// The holidays of `year` in date order; none for a year outside the days the system keeps.
std::vector<HolidayDay> PublicHolidays(int year);

}  // namespace kiosk::demand
