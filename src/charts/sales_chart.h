#pragma once

#include <QRect>
#include <string>
#include <vector>

#include "charts/chart_layout.h"
#include "charts/panels.h"

namespace kiosk::charts {

// One newspaper's panel: the estimated demand curve P(demand >= volume) and the one with sales
// taken as demand, and the expected profit per day on an axis of its own with the order and the
// naive order marked; the legend and the labels placed where they cover no data. Needs a
// QGuiApplication (font metrics).
ChartLayout LayOutSalesPanel(const QRect& panel, const SalesPanel& d,
                             const ChartColours& colours = PrintColours());

// Draws one panel per newspaper into an SVG or PNG file (by the extension). The decisions need
// their candidates. Needs a QGuiApplication; the file is written whole or not at all.
void DrawSalesChart(const std::string& fileName, const std::vector<SalesPanel>& papers);

}  // namespace kiosk::charts
