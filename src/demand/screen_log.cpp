#include "demand/screen_log.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "demand/sales_day.h"

namespace kiosk::demand {

ScreenedLog ScreenLog(std::span<const LogRow> rows, std::span<const std::int64_t> newspapers) {
    const std::set<std::int64_t> known(newspapers.begin(), newspapers.end());
    std::vector<std::optional<Problem>> problems(rows.size());
    std::vector<std::int64_t> dayNumbers(rows.size(), 0);
    // (newspaper, day, row) of every row that names both, to find a day given twice.
    std::vector<std::tuple<std::int64_t, std::int64_t, std::size_t>> keys;
    keys.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LogRow& row = rows[i];
        std::optional<std::int64_t> number;
        if (row.day)
            number = DayNumber(*row.day);
        if (number && row.id) {
            dayNumbers[i] = *number;
            keys.emplace_back(*row.id, *number, i);
        }
        if (!row.day || !row.id || !row.delivered || !row.sold)
            problems[i] = Problem::Null;
        else if (!number)
            problems[i] = Problem::NotADay;
        else if (*row.delivered < 0 || *row.sold < 0)
            problems[i] = Problem::Negative;
        else if (*row.sold > *row.delivered)
            problems[i] = Problem::SoldAboveDelivered;
        else if (!known.contains(*row.id))
            problems[i] = Problem::UnknownNewspaper;
    }
    // Which of two rows for one day is right cannot be told: both go (a row already wrong for
    // another reason says that reason).
    std::sort(keys.begin(), keys.end());
    for (std::size_t k = 0; k < keys.size();) {
        std::size_t end = k + 1;
        while (end < keys.size() && std::get<0>(keys[end]) == std::get<0>(keys[k]) &&
               std::get<1>(keys[end]) == std::get<1>(keys[k]))
            ++end;
        if (end - k > 1)
            for (std::size_t j = k; j < end; ++j)
                if (!problems[std::get<2>(keys[j])])
                    problems[std::get<2>(keys[j])] = Problem::DayTwice;
        k = end;
    }
    ScreenedLog screened;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LogRow& row = rows[i];
        if (problems[i]) {
            screened.bad.push_back({i, row.day, row.id, *problems[i]});
            continue;
        }
        screened.days[*row.id].push_back({*row.delivered, *row.sold, IsoWeekday(dayNumbers[i])});
    }
    return screened;
}

}  // namespace kiosk::demand
