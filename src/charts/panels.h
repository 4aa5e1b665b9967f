#pragma once

// What the charts draw, as plain values: whichever program computed them fills these, so that
// the charts know no program's records.

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "demand/log_orders.h"

namespace kiosk::charts {

// The newspaper a panel is about; either part may be missing (NULL in the database).
struct PanelPaper {
    std::optional<std::int32_t> id;
    std::optional<std::string> name;
};

// One candidate volume of the purchase optimisation.
struct VolumePoint {
    std::int32_t volume = 0;
    std::int32_t total = 0;              // its weighted total
    std::optional<std::int64_t> profit;  // expected profit per day in hundredths, when known
};

// One newspaper's purchase decision.
struct DecisionPanel {
    PanelPaper paper;
    std::optional<std::string> error;           // shown in place of the plot
    std::vector<VolumePoint> points;            // the candidates, in any order
    std::optional<std::size_t> chosen;          // index into points; empty: buy nothing
    std::optional<VolumePoint> mostProfitable;  // with the money view; its total is not shown
};

// One whole volume under the sales log's estimate and with sales taken as demand.
struct SalesPoint {
    std::int64_t volume = 0;
    double atLeast = 0;  // P(demand >= volume)
    double profitPerDay = 0;
    double naiveAtLeast = 0;  // P(demand >= volume) with sales as demand
};

// A weekly's or monthly's issues of one stratum, under the label the tables give it.
struct IssueStratum {
    QString label;  // its schedule, with the weekday when it has more than one stratum
    demand::WeekdayOrder order;
};

// One newspaper's order from the sales log.
struct SalesPanel {
    PanelPaper paper;
    std::optional<demand::Order> order, naive;    // both empty without a usable day
    std::vector<SalesPoint> points;               // ascending volumes from 0
    std::vector<demand::WeekdayOrder> byWeekday;  // Monday first, for the weekday chart
    bool daily = true;                            // its issues are its days
    std::vector<IssueStratum> strata;  // a weekly's or monthly's, in the weekday chart instead
};

// The weekdays' short names in the user's language, Monday first.
using WeekdayNames = std::array<QString, 7>;

}  // namespace kiosk::charts
