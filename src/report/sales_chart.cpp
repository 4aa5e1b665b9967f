/*
 * Draws the sales-log orders, one panel per newspaper, with two vertical scales over a shared
 * volume axis. The stepped probability curves use the left scale; the profit curve and the marked
 * orders use the right one. WriteChart gets a callback that draws the newspaper at a given index,
 * and the legend goes on last in each panel.
 */
#include "report/sales_chart.h"

#include <QFontMetrics>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "report/chart_parts.h"
#include "report/escape.h"
#include "report/translate.h"

namespace kiosk::report {

namespace {

void DrawLegend(QPainter& p, const QRect& plot) {
    struct Entry {
        QColor colour;
        Qt::PenStyle style;
        QString text;
    };
    const Entry entries[] = {
        {kNavy, Qt::SolidLine, Tr("Chart", "P(demand >= volume), sell-outs as \"at least\"")},
        {kMaroon, Qt::DashLine, Tr("Chart", "P(demand >= volume), sales as demand")},
        {kOrange, Qt::SolidLine, Tr("Chart", "Expected profit per day, roubles")},
    };
    const QFontMetrics metrics(p.font());
    int width = 0;
    for (const Entry& e : entries)
        width = std::max(width, metrics.horizontalAdvance(e.text));
    // The box ends 8 pixels inside the plot's right edge: it starts width + 56 to the left and is
    // width + 48 wide. Of those 48, 38 lie before the text, for the line sample and its gaps.
    // Three entries in a font 16 high make it 3 * 18 + 8 = 62 high.
    const QRectF box(plot.right() - width - 56, plot.top() + 8, width + 48,
                     std::size(entries) * (metrics.height() + 2) + 8);
    p.setPen(QPen(QColor(160, 160, 160), 1));
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawRect(box);
    double y = box.top() + 4 + metrics.height() / 2.0;
    for (const Entry& e : entries) {
        p.setPen(QPen(e.colour, 2, e.style));
        p.drawLine(QPointF(box.left() + 8, y), QPointF(box.left() + 32, y));
        p.setPen(Qt::black);
        p.drawText(QRectF(box.left() + 38, y - metrics.height() / 2.0, width + 8, metrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, e.text);
        y += metrics.height() + 2;
    }
}

void DrawPanel(QPainter& p, const QRect& panel, const SalesDecision& d) {
    // Both arguments go into one arg() call, so they are replaced in a single pass: a newspaper
    // name that itself contains "%2" is not filled with the Id.
    const QString title =
        Tr("Chart", "%1 (No. %2)")
            .arg(QString::fromStdString(VisibleText(d.paper.name.value_or(std::string()))),
                 d.paper.id ? QString::number(*d.paper.id) : QString());
    DrawPanelTitle(p, panel, title);
    const QRect plot = panel.marginsRemoved(kPlotMargins);
    // The code below dereferences the order and takes the first and last candidates, so both must
    // exist.
    if (!d.order || d.candidates.empty()) {
        DrawMessage(p, plot, Tr("Chart", "No usable day in the sales log"));
        return;
    }
    const std::vector<SalesCandidate>& points = d.candidates;
    // The last candidate sets the end of the axis, so candidates must come in ascending volume.
    // The floor of 1 keeps the range from being empty when that volume is 0.
    const Axis x{{0, std::max(1.0, double(points.back().volume))}, plot};
    const Axis chances{{0, 1.12}, plot};
    // Starting both at 0 keeps the zero line in range: profits from 30 to 80 give 0 to 80, and
    // from -50 to -10 give -50 to 0, before padding.
    double low = 0, high = 0;
    for (const SalesCandidate& c : points) {
        low = std::min({low, c.profitPerDay});
        high = std::max({high, c.profitPerDay});
    }
    const Axis profits{Padded(low, high), plot};

    DrawTicks(p, chances, QRect(panel.left(), 0, kPlotMargins.left() - 8, 0), Qt::AlignRight, true);
    DrawTicks(p, profits, QRect(plot.right() + 6, 0, kPlotMargins.right() - 8, 0), Qt::AlignLeft,
              false);
    DrawVolumeAxis(p, panel, x, Tr("Chart", "Volume, copies"));
    DrawAxisTitle(p, panel.left() + 18, plot, kNavy, Tr("Chart", "P(demand >= volume)"));
    DrawAxisTitle(p, panel.right() - 14, plot, kOrange,
                  Tr("Chart", "Expected profit per day, roubles"));

    // The demand curves are steps: a level holds from its volume to the next.
    auto drawSteps = [&](const QColor& colour, Qt::PenStyle style, auto level) {
        QPainterPath line;
        line.moveTo(x.X(0), chances.Y(level(points.front())));
        // Each step runs flat at the previous level, then turns vertical at the new volume. With
        // 0.9 at 10 copies and 0.6 at 20, the line stays at 0.9 up to 20 and drops there to 0.6.
        for (std::size_t i = 1; i < points.size(); ++i) {
            line.lineTo(x.X(double(points[i].volume)), chances.Y(level(points[i - 1])));
            line.lineTo(x.X(double(points[i].volume)), chances.Y(level(points[i])));
        }
        p.setPen(QPen(colour, 2, style));
        p.setBrush(Qt::NoBrush);
        p.drawPath(line);
    };
    drawSteps(kNavy, Qt::SolidLine, [](const SalesCandidate& c) { return c.atLeast; });
    drawSteps(kMaroon, Qt::DashLine, [](const SalesCandidate& c) { return c.naiveAtLeast; });
    QPainterPath profit;
    profit.moveTo(x.X(0), profits.Y(points.front().profitPerDay));
    for (const SalesCandidate& c : points)
        profit.lineTo(x.X(double(c.volume)), profits.Y(c.profitPerDay));
    // Only the pen changes here: the empty brush left by drawSteps still applies, and without it
    // drawPath would fill the area under the curve.
    p.setPen(QPen(kOrange, 2));
    p.drawPath(profit);

    auto mark = [&](const demand::Order& order, const QColor& colour, const QString& label,
                    double above) {
        const QPointF at(x.X(double(order.volume)), profits.Y(order.profitPerDay));
        DrawMarker(p, plot, at, colour, colour);
        DrawLabel(p, plot, at, colour, label, above);
    };
    const auto money = [](double roubles) { return QString::number(roubles, 'f', 2); };
    mark(*d.order, kOrange,
         Tr("Chart", "order %1 copies, %2 roubles a day")
             .arg(d.order->volume)
             .arg(money(d.order->profitPerDay)),
         28);
    if (d.naive)
        mark(*d.naive, kMaroon, Tr("Chart", "sales as demand: %1 copies").arg(d.naive->volume),
             -12);
    DrawLegend(p, plot);
}

}  // namespace

void DrawSalesChart(const std::string& fileName, const std::vector<SalesDecision>& papers) {
    WriteChart(
        fileName, papers.size(), Tr("Chart", "Orders from the sales log"),
        [&](QPainter& p, const QRect& panel, std::size_t i) { DrawPanel(p, panel, papers[i]); });
}

}  // namespace kiosk::report
