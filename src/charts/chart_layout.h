#pragma once

#include <QColor>
#include <QLineF>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "charts/chart_parts.h"
#include "charts/panels.h"

namespace kiosk::charts {

// Where everything of one newspaper's chart panel goes, worked out before anything is drawn so
// that the legend and the labels can be kept off the data (and so that this can be checked).
struct ChartLayout {
    struct Curve {
        QColor colour;
        std::vector<QPointF> points;  // in order of volume
        bool dotted = false;          // a dot on each candidate
        Qt::PenStyle style = Qt::SolidLine;
    };
    struct Marker {  // an optimum: a ring, with a dashed line down to the volume axis
        QColor colour, guide;
        QPointF at;
    };
    struct Text {
        QColor colour;
        QRectF box;
        QString text;
    };
    struct LegendEntry {
        QColor colour;
        QString text;
        bool line = false;  // a line sample, else a ring
        QPointF sample;
        QRectF textBox;
        Qt::PenStyle style = Qt::SolidLine;
    };

    QRect panel, plot;
    ChartColours colours;  // of everything drawn, the curves' and labels' as chosen here
    QString title;
    std::optional<QString> message;  // an error or a lack of data, shown in place of the plot
    Range x, totals, profits;
    bool withProfit = false;
    std::vector<Curve> curves;
    std::vector<Marker> markers;
    std::vector<Text> labels;  // the optima's, inside the plot where they cover no data
    QRectF legend;             // above the plot
    std::vector<LegendEntry> legendEntries;

    // What a label or the legend must not cover, in panel coordinates.
    std::vector<QRectF> DataBoxes() const;
    std::vector<QLineF> DataLines() const;
};

inline constexpr double kDotRadius = 3;

// Text from the database as the chart may show it: controls escaped as on the terminal, and
// what XML 1.0 does not allow (U+FFFE, U+FFFF) escaped as well, so the SVG stays well-formed.
QString ChartText(const std::string& text);

// A legend entry and a label to place, before they have a place.
struct LegendItem {
    QColor colour;
    QString text;
    bool line = false;  // a line sample, else a ring
    Qt::PenStyle style = Qt::SolidLine;
};
struct WantedLabel {
    QColor colour;
    QString text;
    QPointF anchor;  // the mark it names
};

// The following need a QGuiApplication (font metrics) and a layout whose panel and plot are
// set.

// The legend in rows under the panel's title, and the plot's top under it, with spareRows rows
// between them for labels that find no room among the data.
void LayOutLegend(ChartLayout& layout, std::span<const LegendItem> items, int spareRows);

// Gives each label the nearest place inside the plot where it covers no curve, mark, other
// label or the legend, else one of the spare rows; false when a label found neither.
bool PlaceLabels(ChartLayout& layout, std::span<const WantedLabel> wanted, int spareRows);

// The layout `attempt` makes with no spare rows, or with up to three when its labels need them.
ChartLayout LayOutWithSpareRows(const std::function<bool(ChartLayout&, int spareRows)>& attempt);

// A panel's layout before its data: the panel, the title naming its newspaper, and the plot.
ChartLayout StartLayout(const QRect& panel, const PanelPaper& paper, const ChartColours& colours);

ChartLayout LayOutPanel(const QRect& panel, const DecisionPanel& d,
                        const ChartColours& colours = PrintColours());

}  // namespace kiosk::charts
