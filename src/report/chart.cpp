#include "report/chart.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "report/chart_layout.h"
#include "report/chart_parts.h"
#include "report/translate.h"

namespace kiosk::report {

namespace {

double AxisY(const ChartLayout::Axis& axis, const QRect& plot, double v) {
    return plot.bottom() - (v - axis.low) / (axis.high - axis.low) * plot.height();
}

void DrawTicks(QPainter& p, const ChartLayout::Axis& axis, const QRect& plot, const QRect& labels,
               Qt::Alignment align, bool grid) {
    const double step = TickStep(axis.high - axis.low, 6);
    for (double t = std::ceil(axis.low / step) * step; t <= axis.high + step / 1e6; t += step) {
        const double y = AxisY(axis, plot, t);
        if (grid) {
            p.setPen(QPen(QColor(215, 215, 215), 1));
            p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        }
        p.setPen(Qt::black);
        p.drawText(QRectF(labels.left(), y - 10, labels.width(), 20), align | Qt::AlignVCenter,
                   QString::number(t, 'g', 10));
    }
}

void DrawLegend(QPainter& p, const ChartLayout& layout) {
    p.setPen(QPen(QColor(160, 160, 160), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(layout.legend);
    for (const ChartLayout::LegendEntry& e : layout.legendEntries) {
        p.setPen(QPen(e.colour, 2));
        if (e.line) {
            p.drawLine(e.sample - QPointF(12, 0), e.sample + QPointF(12, 0));
        } else {
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(e.sample, 6, 6);
        }
        p.setPen(Qt::black);
        p.drawText(e.textBox, Qt::AlignLeft | Qt::AlignVCenter, e.text);
    }
}

void DrawPanel(QPainter& p, const QRect& panel, const Decision& d) {
    const ChartLayout layout = LayOutPanel(panel, d);
    const QRect& plot = layout.plot;
    p.setFont(ChartTitleFont());
    p.setPen(kChartNavy);
    p.drawText(QRect(panel.left(), panel.top() + 8, panel.width(), 28), Qt::AlignHCenter,
               layout.title);
    p.setFont(ChartLabelFont());
    if (layout.message) {
        DrawMessage(p, plot, *layout.message);
        return;
    }

    // Grid and tick labels.
    const QFontMetrics metrics(ChartLabelFont());
    DrawTicks(p, layout.totals, plot, QRect(panel.left(), 0, plot.left() - panel.left() - 8, 0),
              Qt::AlignRight, true);
    if (layout.withProfit)
        DrawTicks(p, layout.profits, plot,
                  QRect(plot.right() + 6, 0, panel.right() - plot.right() - 8, 0), Qt::AlignLeft,
                  false);
    const ChartLayout::Axis& x = layout.x;
    auto toX = [&](double v) {
        return plot.left() + (v - x.low) / (x.high - x.low) * plot.width();
    };
    const double xStep = std::max(1.0, TickStep(x.high - x.low, 10));
    for (double v = std::ceil(x.low / xStep) * xStep; v <= x.high + xStep / 1e6; v += xStep) {
        p.setPen(QPen(QColor(215, 215, 215), 1));
        p.drawLine(QPointF(toX(v), plot.top()), QPointF(toX(v), plot.bottom()));
        p.setPen(Qt::black);
        p.drawText(QRectF(toX(v) - 40, plot.bottom() + 4, 80, metrics.height()),
                   Qt::AlignHCenter | Qt::AlignTop, QString::number(v, 'g', 10));
    }
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot);

    // Axis titles.
    p.setPen(kChartNavy);
    p.drawText(QRect(plot.left(), panel.bottom() - 28, plot.width(), 22), Qt::AlignHCenter,
               Tr("Chart", "Purchase volume, copies"));
    DrawAxisTitle(p, panel.left() + 18, plot, kChartNavy, Tr("Chart", "Weighted total"));
    if (layout.withProfit)
        DrawAxisTitle(p, panel.right() - 14, plot, kChartOrange,
                      Tr("Chart", "Expected profit per day, roubles"));

    for (const ChartLayout::Curve& curve : layout.curves) {
        QPainterPath line;
        line.moveTo(curve.points.front());
        for (const QPointF& point : curve.points)
            line.lineTo(point);
        p.setPen(QPen(curve.colour, 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(line);
        if (curve.dotted) {
            p.setBrush(curve.colour);
            for (const QPointF& point : curve.points)
                p.drawEllipse(point, kDotRadius, kDotRadius);
        }
    }
    for (const ChartLayout::Marker& m : layout.markers) {
        p.setPen(QPen(m.guide, 1, Qt::DashLine));
        p.drawLine(QPointF(m.at.x(), plot.bottom()), m.at);
        p.setPen(QPen(m.colour, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(m.at, kMarkerRadius, kMarkerRadius);
    }
    // A white ground keeps the grid from running through a label.
    for (const ChartLayout::Text& label : layout.labels) {
        p.fillRect(label.box, QColor(255, 255, 255, 230));
        p.setPen(label.colour);
        p.drawText(label.box.adjusted(5, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, label.text);
    }
    DrawLegend(p, layout);
}

}  // namespace

void DrawChart(const std::string& fileName, const std::vector<Decision>& decisions) {
    WriteChart(
        fileName, decisions.size(), Tr("Chart", "Optimal purchase"),
        [&](QPainter& p, const QRect& panel, std::size_t i) { DrawPanel(p, panel, decisions[i]); });
}

}  // namespace kiosk::report
