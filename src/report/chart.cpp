/*
 * Draws one panel per decision: the weighted total against the purchase volume and, where the
 * profits are known, a second curve with its own axis. DrawChart gives WriteChart a callback that
 * runs DrawPanel for a panel's index. DrawPanel works from back to front, with the grid first,
 * then curves and markers, and the legend last. A decision with an error or without candidates
 * gets only its title and a message.
 */
#include "report/chart.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <algorithm>
#include <cmath>

#include "report/chart_parts.h"
#include "report/escape.h"
#include "report/translate.h"

namespace kiosk::report {

namespace {

// Lists what DrawPanel draws: line entries for curves, ring entries for markers. Text is measured
// and drawn in the painter's current font, so the caller sets that first.
void DrawLegend(QPainter& p, const QRect& plot, bool withProfit) {
    struct Entry {
        QColor colour;
        QString text;
        bool line;
    };
    std::vector<Entry> entries{{kNavy, Tr("Chart", "Weighted total"), true}};
    if (withProfit)
        entries.push_back({kOrange, Tr("Chart", "Expected profit per day, roubles"), true});
    entries.push_back({kMaroon, Tr("Chart", "Chosen volume"), false});
    if (withProfit)
        entries.push_back({kOrange, Tr("Chart", "Highest expected profit"), false});
    const QFontMetrics metrics(p.font());
    int width = 0;
    for (const Entry& e : entries)
        width = std::max(width, metrics.horizontalAdvance(e.text));
    // The text starts 38 pixels in, after the sample, which leaves 10 of the 48 to its right. Each
    // row takes the font height plus 2, with 4 pixels above and below: four rows at height 16 make
    // 4 * 18 + 8 = 80.
    const QRectF box(plot.left() + 8, plot.top() + 8, width + 48,
                     entries.size() * (metrics.height() + 2) + 8);
    p.setPen(QPen(QColor(160, 160, 160), 1));
    // An alpha of 230 out of 255 lets a curve under the box show through faintly.
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawRect(box);
    // y is the middle of a row, so that sample and text are centred on the same line.
    double y = box.top() + 4 + metrics.height() / 2.0;
    for (const Entry& e : entries) {
        const QPointF sample(box.left() + 20, y);
        if (e.line) {
            p.setPen(QPen(e.colour, 2));
            p.drawLine(sample - QPointF(12, 0), sample + QPointF(12, 0));
        } else {
            p.setPen(QPen(e.colour, 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(sample, 6, 6);
        }
        p.setPen(Qt::black);
        p.drawText(QRectF(box.left() + 38, y - metrics.height() / 2.0, width + 8, metrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, e.text);
        y += metrics.height() + 2;
    }
}

void DrawPanel(QPainter& p, const QRect& panel, const Decision& d) {
    QFont titleFont(QStringLiteral("Times New Roman"));
    titleFont.setPixelSize(19);
    titleFont.setBold(true);
    titleFont.setItalic(true);
    QFont labelFont(QStringLiteral("Times New Roman"));
    labelFont.setPixelSize(14);

    p.setFont(titleFont);
    p.setPen(kNavy);
    // Both values go into one arg call, so a name that itself contains "%2" is not filled with the
    // number. A missing name or id leaves its place empty.
    p.drawText(QRect(panel.left(), panel.top() + 8, panel.width(), 28), Qt::AlignHCenter,
               Tr("Chart", "%1 (No. %2)")
                   .arg(QString::fromStdString(VisibleText(d.paper.name.value_or(std::string()))),
                        d.paper.id ? QString::number(*d.paper.id) : QString()));

    const QRect plot = panel.marginsRemoved(kPlotMargins);
    p.setFont(labelFont);
    if (d.error) {
        DrawMessage(p, plot,
                    Tr("Chart", "Error: %1").arg(QString::fromStdString(VisibleText(*d.error))));
        return;
    }
    if (d.candidates.empty()) {
        DrawMessage(p, plot, Tr("Chart", "No demand data"));
        return;
    }

    // A sorted copy, because the curve and the range below need volume order while ChosenRow
    // refers to the order in d.candidates.
    std::vector<Candidate> points = d.candidates;
    std::stable_sort(points.begin(), points.end(),
                     [](const Candidate& a, const Candidate& b) { return a.volume < b.volume; });
    const auto [minTotal, maxTotal] = std::minmax_element(
        points.begin(), points.end(),
        [](const Candidate& a, const Candidate& b) { return a.total < b.total; });
    // A single volume would make the range zero wide and toX divide by zero. Volume 50 gets the
    // range 49 to 51 and lands in the middle.
    const Range x = points.front().volume == points.back().volume
                        ? Range{points.front().volume - 1.0, points.back().volume + 1.0}
                        : Range{double(points.front().volume), double(points.back().volume)};
    // Zero is brought into the range before padding: totals from 30 to 80 give Padded(0, 80).
    const Axis totals{
        Padded(std::min<double>(0, minTotal->total), std::max<double>(0, maxTotal->total)), plot};
    // Linear from the plot's left edge: in a range of 100 to 200, volume 150 falls half the plot's
    // width in.
    auto toX = [&](double v) {
        return plot.left() + (v - x.low) / (x.high - x.low) * plot.width();
    };
    // The profit curve has its own axis on the right, in roubles per day.
    const bool withProfit =
        d.money.has_value() && std::all_of(points.begin(), points.end(),
                                           [](const Candidate& c) { return c.money.has_value(); });
    // Profit is held in hundredths, so 12345 becomes 123.45. This reads money without a test and
    // may be called only when withProfit holds, which requires money on every candidate.
    auto profit = [](const Candidate& c) { return c.money->profit / 100.0; };
    // The range 0 to 1 is a placeholder; the axis is used only when withProfit has replaced it.
    Axis profits{{0, 1}, plot};
    if (withProfit) {
        // Starting both at 0 keeps the zero line in range, whether the profits are all gains or
        // all losses.
        double low = 0, high = 0;
        for (const Candidate& c : points) {
            low = std::min(low, profit(c));
            high = std::max(high, profit(c));
        }
        profits.range = Padded(low, high);
    }

    // Grid and tick labels.
    const QFontMetrics metrics(labelFont);
    DrawTicks(p, totals, QRect(panel.left(), 0, kPlotMargins.left() - 8, 0), Qt::AlignRight, true);
    if (withProfit)
        DrawTicks(p, profits, QRect(plot.right() + 6, 0, kPlotMargins.right() - 8, 0),
                  Qt::AlignLeft, false);
    // A step is never below one, so a narrow range gets no ticks at fractions of a copy.
    const double xStep = std::max(1.0, TickStep(x.high - x.low, 10));
    // Starts at the first multiple of the step inside the range: low 103 with step 20 gives 120.
    // The small allowance at the end keeps the last tick when repeated addition has rounded v
    // slightly above x.high.
    for (double v = std::ceil(x.low / xStep) * xStep; v <= x.high + xStep / 1e6; v += xStep) {
        p.setPen(QPen(QColor(215, 215, 215), 1));
        p.drawLine(QPointF(toX(v), plot.top()), QPointF(toX(v), plot.bottom()));
        p.setPen(Qt::black);
        p.drawText(QRectF(toX(v) - 40, plot.bottom() + 4, 80, metrics.height()),
                   Qt::AlignHCenter | Qt::AlignTop, QString::number(v, 'g', 10));
    }
    p.setPen(QPen(Qt::black, 1.5));
    // drawRect fills with the current brush, which would cover the grid just drawn.
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot);

    // Axis titles.
    p.setPen(kNavy);
    p.drawText(QRect(plot.left(), panel.bottom() - 28, plot.width(), 22), Qt::AlignHCenter,
               Tr("Chart", "Purchase volume, copies"));
    DrawAxisTitle(p, panel.left() + 18, plot, kNavy, Tr("Chart", "Weighted total"));
    if (withProfit)
        DrawAxisTitle(p, panel.right() - 14, plot, kOrange,
                      Tr("Chart", "Expected profit per day, roubles"));

    // A curve in order of volume, dotted at each candidate when there are few.
    auto drawCurve = [&](const QColor& colour, auto y) {
        QPainterPath line;
        line.moveTo(toX(points.front().volume), y(points.front()));
        for (const Candidate& c : points)
            line.lineTo(toX(c.volume), y(c));
        p.setPen(QPen(colour, 2));
        // drawPath would fill the area of the open curve, and the dots of the previous curve leave
        // a solid brush behind.
        p.setBrush(Qt::NoBrush);
        p.drawPath(line);
        if (points.size() <= 200) {
            p.setBrush(colour);
            for (const Candidate& c : points)
                p.drawEllipse(QPointF(toX(c.volume), y(c)), 3, 3);
        }
    };
    drawCurve(kNavy, [&](const Candidate& c) { return totals.Y(c.total); });
    if (withProfit)
        drawCurve(kOrange, [&](const Candidate& c) { return profits.Y(profit(c)); });

    // The chosen volume.
    if (d.volume && d.choice.ChosenRow > 0) {
        // ChosenRow counts from 1 and must lie within d.candidates: row 3 is element 2. Using
        // points here would pick another candidate whenever sorting changed the order.
        const Candidate& chosen = d.candidates[static_cast<std::size_t>(d.choice.ChosenRow - 1)];
        const QPointF at(toX(chosen.volume), totals.Y(chosen.total));
        p.setPen(QPen(kGreen, 1, Qt::DashLine));
        p.drawLine(QPointF(at.x(), plot.bottom()), at);
        p.setPen(QPen(kMaroon, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(at, 8, 8);
        DrawLabel(p, plot, at, kMaroon,
                  Tr("Chart", "purchase %1 copies, total %2").arg(chosen.volume).arg(chosen.total),
                  28);
    } else {
        p.setPen(kMaroon);
        p.drawText(plot.adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                   Tr("Chart", "No purchase recommended"));
    }

    // The volume with the highest expected profit per day.
    if (withProfit) {
        // withProfit implies that d.money is set. The point comes from mostProfitable, not from a
        // search of the curve.
        const Money& best = d.money->mostProfitable;
        // Divided by 100 to match the roubles of the axis, while the label below passes the
        // hundredths to FormatHundredths.
        const QPointF at(toX(best.volume), profits.Y(best.profit / 100.0));
        p.setPen(QPen(kOrange, 1, Qt::DashLine));
        p.drawLine(QPointF(at.x(), plot.bottom()), at);
        p.setPen(QPen(kOrange, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(at, 8, 8);
        DrawLabel(p, plot, at, kOrange,
                  Tr("Chart", "highest profit: %1 copies, %2 roubles a day")
                      .arg(best.volume)
                      .arg(QString::fromStdString(FormatHundredths(best.profit))),
                  -12);
    }
    // Drawn last so that its box lies over the curves and markers.
    DrawLegend(p, plot, withProfit);
}

}  // namespace

void DrawChart(const std::string& fileName, const std::vector<Decision>& decisions) {
    // The lambda holds decisions by reference, so it is valid only during this call. One panel is
    // requested per decision, and i is used directly as its index.
    WriteChart(
        fileName, decisions.size(), Tr("Chart", "Optimal purchase"),
        [&](QPainter& p, const QRect& panel, std::size_t i) { DrawPanel(p, panel, decisions[i]); });
}

}  // namespace kiosk::report
