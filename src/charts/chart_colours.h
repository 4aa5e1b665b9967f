#pragma once

// The colours a chart is drawn in. On paper and in files they are dark on white; in a window
// they follow its palette, the series lightened where its ground is dark, so that a dark theme
// reads as well as a light one.

#include <QColor>
#include <QPalette>

namespace kiosk::charts {

struct ChartColours {
    QColor ground;       // under the whole chart
    QColor labelGround;  // under a label or number, so that the grid keeps off it
    QColor text;         // ticks, names, the legend's texts
    QColor title;        // the panel's title and the volume axis's
    QColor grid, frame, legendFrame;
    // The series, by hue: the main curve or bar; the chosen volume and messages; the order;
    // the profit and sell-outs.
    QColor blue, red, green, orange;
    QColor pooled;  // a bar of the order from all days, beside blue
};

// Dark on white, for printing and for the files written.
const ChartColours& PrintColours();

// The window's Base and Text, and the series kept apart from that ground.
ChartColours ScreenColours(const QPalette& palette);

// The contrast of two colours, from 1 (the same) to 21 (black on white), by their luminance.
double Contrast(const QColor& a, const QColor& b);

}  // namespace kiosk::charts
