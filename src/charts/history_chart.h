#pragma once

// One newspaper's days in the sales log: the copies delivered and sold by day, the days it sold
// out marked, and the order for the day after, on one panel. Needs a QGuiApplication (fonts).

#include <QPainter>
#include <QRect>
#include <cstdint>
#include <optional>
#include <vector>

#include "charts/chart_colours.h"
#include "charts/panels.h"

namespace kiosk::charts {

struct HistoryDay {
    std::int64_t day = 0;  // demand::DayNumber
    std::int64_t delivered = 0, sold = 0;
};

struct HistoryPanel {
    PanelPaper paper;
    std::vector<HistoryDay> days;  // ascending days
    // The order for `orderDay`, when there is one.
    std::optional<std::int64_t> order;
    std::optional<std::int64_t> orderDay;
};

// A day sold out: every copy delivered was sold.
bool SoldOut(const HistoryDay& day);

// Paints the panel within `panel`, its ground included: the latest days, and the order's day
// when it follows them closely.
void DrawHistoryPanel(QPainter& p, const QRect& panel, const HistoryPanel& d,
                      const ChartColours& colours = PrintColours());

}  // namespace kiosk::charts
