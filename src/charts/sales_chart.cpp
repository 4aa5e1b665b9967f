/*
 * Turns a newspaper's sales estimate into geometry first and paints it afterwards.
 * LayOutSalesPanel hands Attempt to LayOutWithSpareRows as a callback, and Attempt fills the
 * layout for a given number of spare rows and reports whether the labels found places. Within a
 * try the order counts: the legend, then the axes on the resulting plot, then curves and markers,
 * and the labels last. DrawSalesChart makes each layout inside WriteChart's callback and gives it
 * to DrawPanel with the axis titles.
 */
#include "charts/sales_chart.h"

#include <algorithm>

#include "charts/chart.h"
#include "charts/chart_parts.h"
#include "i18n/translate.h"

namespace kiosk::charts {

namespace {

// One try with `spareRows` rows above the plot kept for labels; false when a label found none.
bool Attempt(const QRect& panel, const SalesPanel& d, const ChartColours& colours, int spareRows,
             ChartLayout& layout) {
    // The whole layout is replaced, so a further try does not inherit the curves and markers of
    // the one before.
    layout = StartLayout(panel, d.paper, colours);
    // True although nothing is plotted: there are no labels to place, so more spare rows would
    // change nothing. The test also guards front() and back() below, which need a point.
    if (!d.order || d.points.empty()) {
        layout.message = i18n::Tr("Chart", "No usable day in the sales log");
        return true;
    }
    layout.withProfit = true;
    const LegendItem legend[] = {
        {colours.blue, i18n::Tr("Chart", "P(demand >= volume), sell-outs as \"at least\""), true},
        {colours.red, i18n::Tr("Chart", "P(demand >= volume), sales as demand"), true,
         Qt::DashLine},
        {colours.orange, i18n::Tr("Chart", "Expected profit per day, roubles"), true},
    };
    LayOutLegend(layout, legend, spareRows);

    const std::vector<SalesPoint>& points = d.points;
    // With volume 0 as the only point the range would be 0 to 0; the 1 keeps its width above zero.
    layout.x = {0, std::max(1.0, double(points.back().volume))};
    // A probability ends at 1, so 0.12 is left as headroom above the curves.
    layout.totals = {0, 1.12};
    // Both start at 0, so the zero line stays in range even when the profits are all gains or all
    // losses.
    double low = 0, high = 0;
    for (const SalesPoint& c : points) {
        low = std::min(low, c.profitPerDay);
        high = std::max(high, c.profitPerDay);
    }
    layout.profits = Padded(low, high);
    const Axis x{layout.x, layout.plot}, chances{layout.totals, layout.plot},
        profits{layout.profits, layout.plot};

    // The demand curves are steps: a level holds from its volume to the next.
    const auto steps = [&](const QColor& colour, Qt::PenStyle style, auto level) {
        ChartLayout::Curve curve{colour, {}, false, style};
        curve.points.emplace_back(x.X(0), chances.Y(level(points.front())));
        // Two points per volume make the step: the old level carried to it, then the new one.
        // Volumes 0, 1, 2 with levels 1, 0.8, 0.5 give (0, 1), (1, 1), (1, 0.8), (2, 0.8), (2,
        // 0.5).
        for (std::size_t i = 1; i < points.size(); ++i) {
            curve.points.emplace_back(x.X(double(points[i].volume)),
                                      chances.Y(level(points[i - 1])));
            curve.points.emplace_back(x.X(double(points[i].volume)), chances.Y(level(points[i])));
        }
        layout.curves.push_back(std::move(curve));
    };
    steps(colours.blue, Qt::SolidLine, [](const SalesPoint& c) { return c.atLeast; });
    steps(colours.red, Qt::DashLine, [](const SalesPoint& c) { return c.naiveAtLeast; });
    ChartLayout::Curve profit{colours.orange, {}, false};
    for (const SalesPoint& c : points)
        profit.points.emplace_back(x.X(double(c.volume)), profits.Y(c.profitPerDay));
    layout.curves.push_back(std::move(profit));

    std::vector<WantedLabel> wanted;
    const auto mark = [&](const demand::Order& order, const QColor& colour, const QString& text) {
        // The marker stands on the profit axis. The ranges were fitted to the points alone, so an
        // order has to lie within theirs to be inside the plot.
        const QPointF at(x.X(double(order.volume)), profits.Y(order.profitPerDay));
        layout.markers.push_back({colour, colour, at});
        wanted.push_back({colour, text, at});
    };
    mark(*d.order, colours.orange,
         i18n::Tr("Chart", "order %1 copies, %2 roubles a day")
             .arg(d.order->volume)
             .arg(QString::number(d.order->profitPerDay, 'f', 2)));
    if (d.naive)
        mark(*d.naive, colours.red,
             i18n::Tr("Chart", "sales as demand: %1 copies").arg(d.naive->volume));
    return PlaceLabels(layout, wanted, spareRows);
}

}  // namespace

ChartLayout LayOutSalesPanel(const QRect& panel, const SalesPanel& d, const ChartColours& colours) {
    return LayOutWithSpareRows([&](ChartLayout& layout, int spareRows) {
        return Attempt(panel, d, colours, spareRows, layout);
    });
}

void DrawSalesChart(const std::string& fileName, const std::vector<SalesPanel>& papers) {
    WriteChart(fileName, papers.size(), i18n::Tr("Chart", "Orders from the sales log"),
               [&](QPainter& p, const QRect& panel, std::size_t i) {
                   DrawPanel(p, LayOutSalesPanel(panel, papers[i]),
                             {i18n::Tr("Chart", "Volume, copies"),
                              i18n::Tr("Chart", "P(demand >= volume)"),
                              i18n::Tr("Chart", "Expected profit per day, roubles")});
               });
}

}  // namespace kiosk::charts
