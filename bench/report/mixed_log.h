#pragma once

// A five-year sales log of 200 titles in an SQLite file, half dailies as in the five-year log
// and half weeklies in the owner's layout: the delivery on its weekday, then six days of sales
// alone. No schedule is set: the weeklies are read from the spacing of their deliveries.

#include <algorithm>
#include <string>
#include <vector>

#include "five_year_log.h"
#include "sqlite_file.h"

namespace kiosk::bench {

inline void MakeMixedLog(const std::string& path) {
    NewSqliteFile file(path, LogTables());
    AddLogPapers(file, "Издание");
    LogRows rows(file);
    std::vector<int> left(kLogPapers + 1, 0);
    for (int day = 0; day < kLogDays; ++day) {
        for (int p = 1; p <= kLogPapers; ++p) {
            const int mean = 20 + p / 2, weekday = day % 7;
            if (p % 2 == 1) {  // a daily
                rows.AddDaily(day, p, mean);
                continue;
            }
            // A weekly: out on weekday p % 7, sold over the week, a third of it the first day.
            const int sold = [&] {
                const int demand =
                    (mean * (weekday == p % 7 ? 3 : 1)) / 3 + rows.Draw(mean / 3 + 1);
                return std::max(0, demand);
            }();
            if (weekday == p % 7) {
                const int delivered = 3 * mean + rows.Draw(mean + 1);
                left[p] = delivered - std::min(delivered, sold);
                rows.Add(day, p, delivered, std::min(delivered, sold));
            } else if (day >= 7) {
                const int taken = std::min(left[p], sold);
                left[p] -= taken;
                rows.Add(day, p, 0, taken);
            }
        }
    }
}

}  // namespace kiosk::bench
