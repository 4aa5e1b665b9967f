#pragma once

// Tomorrow's order: for one date, each newspaper that comes out that day with its order for
// the date, as kiosk-report --sales --date decides it, and the totals to hand to the
// distributor.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/newspapers.h"
#include "demand/issue_calendar.h"
#include "demand/log_orders.h"
#include "demand/recency.h"
#include "demand/sales_day.h"
#include "demand/screen_log.h"

namespace kiosk {
class Connection;
}

namespace kiosk::journal {

struct SheetLine {
    std::optional<std::int64_t> id;
    std::string name;
    // Empty when the log holds no usable day of the newspaper; `published` false when it does
    // not come out on the sheet's weekday.
    std::optional<demand::WeekdayOrder> order;
    // Returns credited at the purchase price or more: the order is the probe above the most
    // ever delivered (the most delivered where a sale gains nothing).
    bool fullCredit = false;
    // A weekly's or monthly's: the issue (its number, else its date dd.mm.yyyy) and the days it
    // sells; its profit is per issue.
    bool daily = true;
    std::string issue = {};
    std::int64_t onSaleDays = 0;
    // tab2 has the Id on more than one row: no order, whichever row is meant.
    bool duplicateId = false;
};

struct OrderSheet {
    demand::CalendarDay day;
    std::string date;              // the day as "YYYY-MM-DD"
    int weekday = 0;               // ISO, 1 = Monday
    std::string kiosk;             // the kiosk's name; may be empty
    std::string kioskCode;         // its code on the distributor's forms; may be empty
    // tab2's order: the titles with an issue that day, and those without an order (no usable
    // issue in the log), which only the owner's copy lists
    std::vector<SheetLine> lines;
    std::int64_t totalCopies = 0;
    double totalProfit = 0;       // expected, per day, of the dailies
    double totalIssueProfit = 0;  // expected, per issue, of the weeklies and monthlies
    bool anyIssue = false;        // a weekly's or monthly's line is on it
};

// A newspaper without an Id gets no order; `calendars`: the publication calendars the owner set,
// by Id (the log tells otherwise), and the days off; `recency`: as --half-life set it, or
// (nothing) chosen from the log as kiosk-report does.
OrderSheet ComputeOrderSheet(std::span<const Newspaper> papers, const demand::Calendars& calendars,
                             demand::LogScreen log, demand::CalendarDay day,
                             std::optional<demand::Recency> recency = std::nullopt);

// Reads tab2 (by Id), the log `table` and the kiosk's name in one snapshot over the connection
// (connected already) and computes the sheet for the date.
OrderSheet ReadOrderSheet(Connection& connection, const std::string& table, demand::CalendarDay day,
                          std::optional<demand::Recency> recency = std::nullopt);

}  // namespace kiosk::journal
