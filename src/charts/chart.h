#pragma once

#include <QString>
#include <string>
#include <vector>

#include "charts/panels.h"

class QPainter;

namespace kiosk::charts {

// Draws each decision's weighted totals against the candidate volumes into an SVG or PNG
// file (chosen by the extension), one panel per newspaper, with the expected profit per day on
// an axis of its own and both optima marked. Needs a QGuiApplication.
// The file is written whole or not at all; throws std::runtime_error when it cannot be.
void DrawChart(const std::string& fileName, const std::vector<DecisionPanel>& decisions);

struct ChartLayout;

// A panel's curves, marks, labels and legend where its layout put them.
void DrawLaidOut(QPainter& p, const ChartLayout& layout);

// The titles of a panel's axes: the volume's under it, the left one's, and the profit's on the
// right.
struct AxisTitles {
    QString volume, left, right;
};

// A laid-out panel whole: its title, then its message, or its axes with their ticks and what
// DrawLaidOut draws.
void DrawPanel(QPainter& p, const ChartLayout& layout, const AxisTitles& titles);

}  // namespace kiosk::charts
