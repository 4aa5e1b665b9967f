#pragma once

// What the charts share: the page's measures and colours, value axes with their ticks,
// labels, and writing the file whole in the format its name asks for.

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QPainter>
#include <QRect>
#include <QString>
#include <cstddef>
#include <functional>
#include <string>

#include "charts/chart_colours.h"

namespace kiosk::charts {

inline constexpr int kWidth = 900;
inline constexpr int kPanelHeight = 420;                 // room above the plot for the legend
inline constexpr QMargins kPlotMargins{90, 50, 90, 60};  // left, top, right, bottom

inline constexpr double kMarkerRadius = 8;

QFont ChartTitleFont();
QFont ChartLabelFont();

// Round tick steps (1, 2 or 5 times a power of ten) giving about `count` intervals.
double TickStep(double span, int count);

struct Range {
    double low = 0, high = 1;
};

// Leaves headroom above the highest value for the chosen volume's label.
Range Padded(double low, double high);

void DrawMessage(QPainter& p, const QRect& plot, const QString& text, const ChartColours& colours);

// An axis: its range, and where a value lands between the plot's bottom and top (a value
// axis) or its left and right (the volume axis).
struct Axis {
    Range range;
    QRect plot;
    double Y(double v) const {
        return plot.bottom() - (v - range.low) / (range.high - range.low) * plot.height();
    }
    double X(double v) const {
        return plot.left() + (v - range.low) / (range.high - range.low) * plot.width();
    }
};

// The panel's title at its top; the rest of the panel is written in the label font, which it
// leaves set.
void DrawPanelTitle(QPainter& p, const QRect& panel, const QString& title,
                    const ChartColours& colours);

void DrawTicks(QPainter& p, const Axis& axis, const QRect& labels, Qt::Alignment align, bool grid,
               const ChartColours& colours);

void DrawAxisTitle(QPainter& p, double x, const QRect& plot, const QColor& colour,
                   const QString& title);

// The volume axis under the plot: grid and ticks, the plot's frame and the axis's title.
void DrawVolumeAxis(QPainter& p, const QRect& panel, const Axis& x, const QString& title,
                    const ChartColours& colours);

// An optimum: a ring at `at`, with a dashed line in `guide` down to the volume axis.
void DrawMarker(QPainter& p, const QRect& plot, const QPointF& at, const QColor& colour,
                const QColor& guide);

// Draws one panel of kWidth x the panel height, the i-th.
using PaintPanelFn = std::function<void(QPainter& p, const QRect& panel, std::size_t i)>;

// Paints `panels` panels one below the other in print's colours, on white (a message when there are
// none) into an SVG or PNG file, by the name's extension, drawn in memory first so that the file is
// written whole or not at all; throws std::runtime_error when it cannot be.
void WriteChart(const std::string& fileName, std::size_t panels, const QString& title,
                const PaintPanelFn& paintPanel, int panelHeight = kPanelHeight);

// Makes the folder of one chart per newspaper (and its parents) unless it is there; throws
// std::runtime_error when it cannot be made or is not a folder.
void MakeChartFolder(const std::string& folder);

// The SVG file of the row-th newspaper (from 1) in that folder: its row number, then its name
// with anything but letters and digits made '_', so that no name leads out of the folder.
std::string PaperChartFile(const std::string& folder, std::size_t row, const std::string& name);

}  // namespace kiosk::charts
