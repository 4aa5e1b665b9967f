#pragma once

// The report's decisions and orders as the charts draw them.

#include <string>
#include <vector>

#include "charts/panels.h"
#include "report/decisions.h"
#include "report/sales_decisions.h"

namespace kiosk::report {

charts::DecisionPanel ChartPanel(const Decision& d);
charts::SalesPanel ChartPanel(const SalesDecision& d);

// One panel per newspaper into an SVG or PNG file (by the extension), written whole or not at
// all. The decisions need their candidates. Need a QGuiApplication.
void DrawChart(const std::string& fileName, const std::vector<Decision>& decisions);
void DrawSalesChart(const std::string& fileName, const std::vector<SalesDecision>& papers);
// Seven panels, Monday first; the orders need their weekday orders.
void DrawWeekdayChart(const std::string& fileName, const std::vector<SalesDecision>& papers);

}  // namespace kiosk::report
