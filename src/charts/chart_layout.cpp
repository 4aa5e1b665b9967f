/*
 * Computes where everything in a chart panel goes, without painting. Attempt starts a layout, sets
 * the legend, which fixes the top of the plot, then scales the curves to that plot, adds the
 * markers and finally looks for label places that cover none of these. When a label finds no
 * place, LayOutWithSpareRows runs the attempt again with one more row kept free above the plot.
 * Each step reads what earlier ones left in the layout, so their order is fixed. Text from the
 * data goes through ChartText, so that an SVG file stays valid XML.
 */
#include "charts/chart_layout.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "i18n/translate.h"
#include "text/decimal.h"
#include "text/visible_text.h"

namespace kiosk::charts {

namespace {

// Taken on the right side as well, so legend and spare rows keep the same distance from both
// edges.
constexpr int kSideMargin = kPlotMargins.left();  // room for the value axes' ticks and titles
constexpr int kTitleHeight = 40;
constexpr double kInset = 3;  // a label inside the plot keeps off its frame by this much
constexpr double kClear = 2;  // and off the data by this much

// The characters XML 1.0 permits. Most control characters, the surrogates, U+FFFE and U+FFFF are
// not among them.
bool XmlAllows(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// `to` may be less than `from`, as for y, which grows downwards: on an axis 0 to 200 between
// bottom 400 and top 100, the value 50 lands at 325. The axis must not be empty, since its length
// is the divisor.
double Scale(const Range& axis, double v, double from, double to) {
    return from + (v - axis.low) / (axis.high - axis.low) * (to - from);
}

// True when the segment from a to b touches the rectangle.
bool Crosses(const QLineF& line, const QRectF& r) {
    // The cheap test first: a segment wholly to one side of the rectangle cannot touch it.
    if (std::max(line.x1(), line.x2()) < r.left() || std::min(line.x1(), line.x2()) > r.right() ||
        std::max(line.y1(), line.y2()) < r.top() || std::min(line.y1(), line.y2()) > r.bottom())
        return false;
    if (r.contains(line.p1()) || r.contains(line.p2()))
        return true;
    // With both ends outside, the segment can still pass through, and then it meets an edge.
    const QLineF edges[] = {{r.topLeft(), r.topRight()},
                            {r.topRight(), r.bottomRight()},
                            {r.bottomRight(), r.bottomLeft()},
                            {r.bottomLeft(), r.topLeft()}};
    QPointF ignored;
    for (const QLineF& edge : edges)
        if (line.intersects(edge, &ignored) == QLineF::BoundedIntersection)
            return true;
    return false;
}

QRectF Around(const QPointF& at, double radius) {
    return QRectF(at.x() - radius, at.y() - radius, 2 * radius, 2 * radius);
}

// Whether a box would cover anything already in the layout.
class Obstacles {
  public:
    // Keeps a reference, not a copy, so a label added to the layout blocks the place for those
    // after it.
    explicit Obstacles(const ChartLayout& layout) : layout_(layout) {}

    bool Hit(const QRectF& box) const {
        const QRectF r = box.adjusted(-kClear, -kClear, kClear, kClear);
        for (const ChartLayout::Curve& curve : layout_.curves)
            if (HitsCurve(curve, r))
                return true;
        // A marker takes up its ring, with one unit to spare, and the guide from it down to the
        // bottom of the plot.
        for (const ChartLayout::Marker& m : layout_.markers)
            if (r.intersects(Around(m.at, kMarkerRadius + 1)) ||
                Crosses(QLineF(m.at, QPointF(m.at.x(), layout_.plot.bottom())), r))
                return true;
        for (const ChartLayout::Text& label : layout_.labels)
            if (r.intersects(label.box))
                return true;
        return r.intersects(layout_.legend);
    }

  private:
    // The points are in order of x, so only those near the box are looked at.
    static bool HitsCurve(const ChartLayout::Curve& curve, const QRectF& r) {
        const auto& p = curve.points;
        if (p.empty())
            return false;
        // Dots stick out from their points, so the search is widened by their radius.
        const double reach = curve.dotted ? kDotRadius : 0;
        auto first = std::lower_bound(p.begin(), p.end(), r.left() - reach,
                                      [](const QPointF& a, double x) { return a.x() < x; });
        // Steps back one point, because the segment arriving from the left may cross the box. With
        // points at x 10, 20 and 30 and a box from 24, the search finds 30 and the loop starts at
        // 20.
        std::size_t i = first == p.begin() ? 0 : std::size_t(first - p.begin()) - 1;
        // Ends at the first point beyond the right side; the segment leading to it was checked
        // from the point before.
        for (; i < p.size() && p[i].x() <= r.right() + reach; ++i) {
            if (curve.dotted && r.intersects(Around(p[i], kDotRadius)))
                return true;
            if (i + 1 < p.size() && Crosses(QLineF(p[i], p[i + 1]), r))
                return true;
        }
        return false;
    }

    const ChartLayout& layout_;
};

// Spots for a box of `size` near `anchor`, nearest first: around it, then anywhere in the plot
// on a coarse grid, so that a crowded neighbourhood sends the label to the emptiest place.
std::vector<QRectF> Spots(const QRectF& area, const QPointF& anchor, const QSizeF& size) {
    std::vector<QRectF> spots;
    // Keeps the box 4 units clear of the marker's ring.
    const double gap = kMarkerRadius + 4, w = size.width(), h = size.height();
    // To the right of the anchor, to the left and centred on it; each goes up and down in eight
    // steps of half a row, 48 spots in all.
    for (const double x : {anchor.x() + gap, anchor.x() - gap - w, anchor.x() - w / 2})
        for (int k = 0; k < 8; ++k) {
            spots.emplace_back(QPointF(x, anchor.y() - gap - h - k * h / 2), size);
            spots.emplace_back(QPointF(x, anchor.y() + gap + k * h / 2), size);
        }
    // Half-height steps down and sixth-width steps across. The floor of 8 keeps a very narrow
    // label from producing a huge number of spots; a box larger than the area yields none here.
    for (double y = area.top(); y + h <= area.bottom(); y += h / 2)
        for (double x = area.left(); x + w <= area.right(); x += std::max(8.0, w / 6))
            spots.emplace_back(QPointF(x, y), size);
    // The steps above may stop short of the right and bottom edges, so the corners are added
    // exactly.
    for (const QPointF& corner :
         {area.topLeft(), area.topRight() - QPointF(w, 0), area.bottomLeft() - QPointF(0, h),
          area.bottomRight() - QPointF(w, h)})
        spots.emplace_back(corner, size);
    // Squared distance between centres: enough for ordering, with no root to take.
    auto distance = [&](const QRectF& r) {
        const QPointF d = r.center() - anchor;
        return d.x() * d.x() + d.y() * d.y();
    };
    // Stable, so equally near spots keep the order they were added in, and the same input gives
    // the same layout.
    std::stable_sort(spots.begin(), spots.end(),
                     [&](const QRectF& a, const QRectF& b) { return distance(a) < distance(b); });
    return spots;
}

// One try with `spareRows` rows above the plot kept for labels that find no room inside it;
// false when some label found none.
bool Attempt(const QRect& panel, const DecisionPanel& d, const ChartColours& colours, int spareRows,
             ChartLayout& layout) {
    // Begins afresh, dropping the legend, curves and labels of the previous try, which were placed
    // for another plot height.
    layout = StartLayout(panel, d.paper, colours);
    // An error is shown even if there are points. Returning true here and below ends the tries, as
    // a message has no labels to place.
    if (d.error) {
        layout.message = i18n::Tr("Chart", "Error: %1").arg(ChartText(*d.error));
        return true;
    }
    if (d.points.empty()) {
        layout.message = i18n::Tr("Chart", "No demand data");
        return true;
    }

    // Sorted in a copy: the curves need rising volumes, for drawing and for the search in
    // HitsCurve, while d.chosen is an index into the original order.
    std::vector<VolumePoint> points = d.points;
    std::stable_sort(points.begin(), points.end(), [](const VolumePoint& a, const VolumePoint& b) {
        return a.volume < b.volume;
    });
    // One point without a profit drops the whole profit curve, which lets profit() below read the
    // value unchecked.
    layout.withProfit = d.mostProfitable.has_value() &&
                        std::all_of(points.begin(), points.end(),
                                    [](const VolumePoint& c) { return c.profit.has_value(); });

    std::vector<LegendItem> entries{{colours.blue, i18n::Tr("Chart", "Weighted total"), true}};
    if (layout.withProfit)
        entries.push_back(
            {colours.orange, i18n::Tr("Chart", "Expected profit per day, roubles"), true});
    entries.push_back({colours.red, i18n::Tr("Chart", "Chosen volume"), false});
    if (layout.withProfit)
        entries.push_back({colours.orange, i18n::Tr("Chart", "Highest expected profit"), false});
    // Must come before any scaling: it sets plot.top(), which the y positions are computed from.
    LayOutLegend(layout, entries, spareRows);
    const QRect& plot = layout.plot;

    // Axes and curves.
    layout.x = points.front().volume == points.back().volume
                   ? Range{points.front().volume - 1.0, points.back().volume + 1.0}
                   : Range{double(points.front().volume), double(points.back().volume)};
    const auto [minTotal, maxTotal] = std::minmax_element(
        points.begin(), points.end(),
        [](const VolumePoint& a, const VolumePoint& b) { return a.total < b.total; });
    // Zero is kept in the range, so heights can be compared with it; negative totals extend the
    // axis downwards.
    layout.totals =
        Padded(std::min<double>(0, minTotal->total), std::max<double>(0, maxTotal->total));
    // Profits are stored in hundredths: 12345 is drawn at 123.45.
    auto profit = [](const VolumePoint& c) { return double(*c.profit) / 100.0; };
    if (layout.withProfit) {
        double low = 0, high = 0;
        for (const VolumePoint& c : points) {
            low = std::min(low, profit(c));
            high = std::max(high, profit(c));
        }
        layout.profits = Padded(low, high);
    }
    auto toX = [&](double v) { return Scale(layout.x, v, plot.left(), plot.right()); };
    auto totalY = [&](double v) { return Scale(layout.totals, v, plot.bottom(), plot.top()); };
    auto profitY = [&](double v) { return Scale(layout.profits, v, plot.bottom(), plot.top()); };
    // Beyond 200 points the dots are left out and the line stands alone.
    const bool dotted = points.size() <= 200;
    ChartLayout::Curve totalsCurve{colours.blue, {}, dotted};
    for (const VolumePoint& c : points)
        totalsCurve.points.emplace_back(toX(c.volume), totalY(c.total));
    layout.curves.push_back(std::move(totalsCurve));
    if (layout.withProfit) {
        ChartLayout::Curve profitCurve{colours.orange, {}, dotted};
        for (const VolumePoint& c : points)
            profitCurve.points.emplace_back(toX(c.volume), profitY(profit(c)));
        layout.curves.push_back(std::move(profitCurve));
    }

    // The optima and their labels.
    std::vector<WantedLabel> wanted;
    if (d.chosen) {
        // Looked up in d.points, not in the sorted copy; at() throws if the index is out of range.
        const VolumePoint& chosen = d.points.at(*d.chosen);
        const QPointF at(toX(chosen.volume), totalY(chosen.total));
        layout.markers.push_back({colours.red, colours.green, at});
        wanted.push_back(
            {colours.red,
             i18n::Tr("Chart", "purchase %1 copies, total %2").arg(chosen.volume).arg(chosen.total),
             at});
    } else {
        // With nothing to mark, the text is anchored at the middle of the plot's top edge.
        wanted.push_back({colours.red, i18n::Tr("Chart", "No purchase recommended"),
                          QPointF(plot.center().x(), plot.top())});
    }
    if (layout.withProfit) {
        // Present here, because withProfit requires it.
        const VolumePoint& best = *d.mostProfitable;
        const QPointF at(toX(best.volume), profitY(double(best.profit.value_or(0)) / 100.0));
        layout.markers.push_back({colours.orange, colours.orange, at});
        wanted.push_back(
            {colours.orange,
             i18n::Tr("Chart", "highest profit: %1 copies, %2 roubles a day")
                 .arg(best.volume)
                 .arg(QString::fromStdString(decimal::FormatHundredths(best.profit.value_or(0)))),
             at});
    }
    // Last, since the curves and markers must already be in the layout to be avoided.
    return PlaceLabels(layout, wanted, spareRows);
}

}  // namespace

// Fills rows from left to right, then sets the legend's frame and moves the top of the plot below
// it and the spare rows. Only the top moves, so a taller legend makes the plot shorter.
void LayOutLegend(ChartLayout& layout, std::span<const LegendItem> items, int spareRows) {
    const QRect& panel = layout.panel;
    const QFontMetricsF metrics(ChartLabelFont());
    const double rowHeight = metrics.height() + 4;
    const double left = panel.left() + kSideMargin, right = panel.right() - kSideMargin;
    const double top = panel.top() + kTitleHeight;
    double x = left + 4, y = top + 4, widest = 0;
    for (const LegendItem& e : items) {
        // The text starts 36 units in, after the sample; 2 more follow it.
        const double width = 38 + metrics.horizontalAdvance(e.text);
        // The first entry of a row never wraps, so one wider than the panel still gets a row
        // rather than an empty row above it.
        if (x > left + 4 && x + width > right - 4) {
            x = left + 4;
            y += rowHeight;
        }
        // The sample's centre is at x + 18; a line reaching 12 to each side ends at x + 30, 6
        // units before the text.
        layout.legendEntries.push_back({e.colour, e.text, e.line,
                                        QPointF(x + 18, y + rowHeight / 2),
                                        QRectF(x + 36, y, width - 34, rowHeight), e.style});
        widest = std::max(widest, x + width - left);
        x += width + 16;
    }
    layout.legend = QRectF(left, top, widest + 4, y + rowHeight + 4 - top);
    // With the legend's bottom at 80, rows of 20 and 2 spare rows, the plot starts at 80 + 4 + 40
    // + 10 = 134.
    layout.plot.setTop(int(std::ceil(layout.legend.bottom() + 4 + spareRows * rowHeight)) + 10);
}

// Places the labels in the order given, each at the nearest free spot. `spareRows` must be the
// number LayOutLegend was given, because the rows used here are the space it left above the plot.
bool PlaceLabels(ChartLayout& layout, std::span<const WantedLabel> wanted, int spareRows) {
    const QRect& panel = layout.panel;
    const QRect& plot = layout.plot;
    const QFontMetricsF metrics(ChartLabelFont());
    const double rowHeight = metrics.height() + 4;
    const double left = panel.left() + kSideMargin, right = panel.right() - kSideMargin;
    // The same 4 units below the legend that LayOutLegend counted.
    const double spareTop = layout.legend.bottom() + 4;
    const QRectF inside = QRectF(plot).adjusted(kInset, kInset, -kInset, -kInset);
    const Obstacles obstacles(layout);
    int spareUsed = 0;
    bool allPlaced = true;
    for (const WantedLabel& w : wanted) {
        // The extra 10 units leave a margin of 5 on either side of the text.
        const QSizeF size(metrics.horizontalAdvance(w.text) + 10, rowHeight);
        std::optional<QRectF> box;
        // The spots come nearest first, so the first one that fits is taken.
        for (const QRectF& spot : Spots(inside, w.anchor, size))
            if (inside.contains(spot) && !obstacles.Hit(spot)) {
                box = spot;
                break;
            }
        if (!box) {
            // No room among the data: a row of its own above the plot.
            const double width = std::min(size.width(), right - left);
            if (spareUsed < spareRows)
                box = QRectF(left, spareTop + spareUsed++ * rowHeight, width, rowHeight);
            else {
                // The label still gets a box, at the top left and perhaps over the data, so that
                // it is not lost if this was the last try. False asks for another row.
                allPlaced = false;
                box = QRectF(QPointF(inside.left(), inside.top()), size);
            }
        }
        // Added at once, so that the next label avoids this one.
        layout.labels.push_back({w.colour, *box, w.text});
    }
    return allPlaced;
}

// Tries 0, 1, 2 and 3 spare rows and stops at the first success. If the fourth try fails too, its
// layout is returned as it is. Each attempt has to reset the layout it is given, since the same
// object is passed again.
ChartLayout LayOutWithSpareRows(const std::function<bool(ChartLayout&, int)>& attempt) {
    ChartLayout layout;
    for (int spareRows = 0; !attempt(layout, spareRows) && spareRows < 3; ++spareRows) {
    }
    return layout;
}

// The same dot and marker squares that Obstacles tests, but without the clearance.
std::vector<QRectF> ChartLayout::DataBoxes() const {
    std::vector<QRectF> boxes;
    for (const Curve& curve : curves)
        if (curve.dotted)
            for (const QPointF& p : curve.points)
                boxes.push_back(Around(p, kDotRadius));
    for (const Marker& m : markers)
        boxes.push_back(Around(m.at, kMarkerRadius + 1));
    return boxes;
}

// The counterpart for strokes: the curves' segments and the markers' guides. A curve of one point
// yields none; writing i + 1 < size keeps an empty one from wrapping below 0.
std::vector<QLineF> ChartLayout::DataLines() const {
    std::vector<QLineF> lines;
    for (const Curve& curve : curves)
        for (std::size_t i = 0; i + 1 < curve.points.size(); ++i)
            lines.emplace_back(curve.points[i], curve.points[i + 1]);
    for (const Marker& m : markers)
        lines.emplace_back(m.at, QPointF(m.at.x(), plot.bottom()));
    return lines;
}

QString ChartText(const std::string& text) {
    QString out;
    // Goes by whole code points, so a character outside the basic plane is tested once and not as
    // two surrogates.
    for (const char32_t c : QString::fromStdString(text::VisibleText(text)).toUcs4()) {
        if (XmlAllows(c))
            out += QString::fromUcs4(&c, 1);
        else
            out += QStringLiteral("\\u%1").arg(unsigned(c), 4, 16, QLatin1Char('0'));
    }
    return out;
}

ChartLayout StartLayout(const QRect& panel, const PanelPaper& paper, const ChartColours& colours) {
    ChartLayout layout;
    layout.panel = panel;
    layout.colours = colours;
    // Both arguments go into one arg call, so a "%2" inside a paper's name is not taken for the
    // place of the number. A missing name or number leaves its place empty.
    layout.title = i18n::Tr("Chart", "%1 (No. %2)")
                       .arg(ChartText(paper.name.value_or(std::string())),
                            paper.id ? QString::number(*paper.id) : QString());
    // A first estimate; LayOutLegend moves the top once the legend's height is known.
    layout.plot = panel.marginsRemoved(kPlotMargins);
    return layout;
}

ChartLayout LayOutPanel(const QRect& panel, const DecisionPanel& d, const ChartColours& colours) {
    return LayOutWithSpareRows([&](ChartLayout& layout, int spareRows) {
        return Attempt(panel, d, colours, spareRows, layout);
    });
}

}  // namespace kiosk::charts
