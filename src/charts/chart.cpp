/*
 * Paints finished layouts and hands the painting of a whole chart to WriteChart. Positions of
 * curves, markers, labels and legend come from the ChartLayout, so what is drawn here matches what
 * the layout checked for overlaps. DrawChart lays out each panel and passes it to DrawPanel, which
 * draws the title and axes and then calls DrawLaidOut for the data. Later drawing covers earlier,
 * so the order of the calls matters.
 */
#include "charts/chart.h"

#include <QPainter>
#include <QPainterPath>
#include <QString>

#include "charts/chart_layout.h"
#include "charts/chart_parts.h"
#include "i18n/translate.h"

namespace kiosk::charts {

namespace {

// Draws the frame, then for each entry a sample and its text.
void DrawLegend(QPainter& p, const ChartLayout& layout) {
    p.setPen(QPen(layout.colours.legendFrame, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(layout.legend);
    for (const ChartLayout::LegendEntry& e : layout.legendEntries) {
        p.setPen(QPen(e.colour, 2, e.style));
        // A curve is shown as a stroke 24 units long centred on the sample point, a marker as a
        // ring of radius 6.
        if (e.line) {
            p.drawLine(e.sample - QPointF(12, 0), e.sample + QPointF(12, 0));
        } else {
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(e.sample, 6, 6);
        }
        p.setPen(layout.colours.text);
        p.drawText(e.textBox, Qt::AlignLeft | Qt::AlignVCenter, e.text);
    }
}

}  // namespace

void DrawLaidOut(QPainter& p, const ChartLayout& layout) {
    const QRect& plot = layout.plot;
    for (const ChartLayout::Curve& curve : layout.curves) {
        QPainterPath line;
        // Needs at least one point: front() of an empty curve is undefined.
        line.moveTo(curve.points.front());
        for (const QPointF& point : curve.points)
            line.lineTo(point);
        p.setPen(QPen(curve.colour, 2, curve.style));
        p.setBrush(Qt::NoBrush);
        p.drawPath(line);
        // Each dot is filled in the curve's colour. The layout asks for dots only when the points
        // are few.
        if (curve.dotted) {
            p.setBrush(curve.colour);
            for (const QPointF& point : curve.points)
                p.drawEllipse(point, kDotRadius, kDotRadius);
        }
    }
    // Markers come after the curves so that they lie on top of them.
    for (const ChartLayout::Marker& m : layout.markers)
        DrawMarker(p, plot, m.at, m.colour, m.guide);
    // A ground of its own keeps the grid from running through a label.
    for (const ChartLayout::Text& label : layout.labels) {
        p.fillRect(label.box, layout.colours.labelGround);
        p.setPen(label.colour);
        // The 5 units on the left are half of the 10 that PlaceLabels adds to the text's width.
        p.drawText(label.box.adjusted(5, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, label.text);
    }
    DrawLegend(p, layout);
}

void DrawPanel(QPainter& p, const ChartLayout& layout, const AxisTitles& titles) {
    const QRect& panel = layout.panel;
    const QRect& plot = layout.plot;
    const ChartColours& colours = layout.colours;
    DrawPanelTitle(p, panel, layout.title, colours);
    // A layout with a message was ended before its ranges were set, so the axes must not be drawn
    // from it.
    if (layout.message) {
        DrawMessage(p, plot, *layout.message, colours);
        return;
    }

    // Grid, ticks and axis titles.
    DrawTicks(p, Axis{layout.totals, plot},
              QRect(panel.left(), 0, plot.left() - panel.left() - 8, 0), Qt::AlignRight, true,
              colours);
    // Without profits the right-hand range is unset; both its ticks and its title are left out.
    if (layout.withProfit)
        DrawTicks(p, Axis{layout.profits, plot},
                  QRect(plot.right() + 6, 0, panel.right() - plot.right() - 8, 0), Qt::AlignLeft,
                  false, colours);
    DrawVolumeAxis(p, panel, Axis{layout.x, plot}, titles.volume, colours);
    DrawAxisTitle(p, panel.left() + 18, plot, colours.blue, titles.left);
    if (layout.withProfit)
        DrawAxisTitle(p, panel.right() - 14, plot, colours.orange, titles.right);

    // Comes after the grid, so that the curves and the labels' grounds cover it.
    DrawLaidOut(p, layout);
}

void DrawChart(const std::string& fileName, const std::vector<DecisionPanel>& decisions) {
    // The layout is made inside the callback because the panel's rectangle is known only there.
    WriteChart(fileName, decisions.size(), i18n::Tr("Chart", "Optimal purchase"),
               [&](QPainter& p, const QRect& panel, std::size_t i) {
                   DrawPanel(p, LayOutPanel(panel, decisions[i]),
                             {i18n::Tr("Chart", "Purchase volume, copies"),
                              i18n::Tr("Chart", "Weighted total"),
                              i18n::Tr("Chart", "Expected profit per day, roubles")});
               });
}

}  // namespace kiosk::charts
