// The sales chart's layout checked as geometry with Qt's own intersection calls: no legend or
// label covers a curve, a mark or another label, whatever the shape of the data.

#include <gtest/gtest.h>

#include <QPainterPath>
#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>
#include <functional>

#include "charts/chart_parts.h"
#include "charts/sales_chart.h"
#include "charts/sales_chart_weekdays.h"
#include "need_gui.h"

namespace kiosk::sales_chart_test {
namespace {

using charts::ChartLayout;
using charts::SalesPanel;

// One form of the data, given as functions of the volume so that MakeDecision can make a panel of
// any length from it.
struct Shape {
    const char* what;
    int count;                           // volumes 0 .. count - 1
    std::function<double(int)> atLeast;  // P(demand >= v), falling
    std::function<double(int)> profit;   // roubles a day
    int naive;                           // the order with sales as demand
};

// Samples the shape at each volume and takes the most profitable one as the order. The comparison
// is strict, so on equal profits the smallest volume stays; the start of -1e300 lets the first
// volume win even with a profit of zero or less.
SalesPanel MakeDecision(const Shape& shape) {
    SalesPanel d;
    d.paper = {7, "Вечерний город"};
    double best = -1e300;
    for (int v = 0; v < shape.count; ++v) {
        const double p = shape.profit(v);
        // The last value is nine tenths of the second, which keeps two of the series close
        // together without letting them coincide.
        d.points.push_back({v, shape.atLeast(v), p, shape.atLeast(v) * 0.9});
        if (p > best) {
            best = p;
            d.order = demand::Order{v, p};
        }
    }
    // The naive order gets 0.8 of the profit at its volume. In the first shape both orders are at
    // 14 copies, but with profits of 28 and 22.4.
    d.naive = demand::Order{shape.naive, shape.profit(shape.naive) * 0.8};
    return d;
}

// What a curve covers as drawn: its line with the pen's width.
QPainterPath Stroke(const ChartLayout::Curve& curve) {
    // The curve must have at least one point, as front() on an empty one is undefined. The line is
    // turned into an outline because QPainterPath::intersects counts the area a path encloses: the
    // bare line would be closed from its end to its start, and a label lying under the curve
    // without touching it would fail.
    QPainterPath line;
    line.moveTo(curve.points.front());
    for (const QPointF& point : curve.points)
        line.lineTo(point);
    QPainterPathStroker stroker;
    stroker.setWidth(2);
    return stroker.createStroke(line);
}

// The square around a mark, one pixel wider on each side than its radius. Its corners count as
// well, so the check is a little stricter than the round mark needs.
QRectF Ring(const QPointF& at) {
    const double r = charts::kMarkerRadius + 1;
    return {at.x() - r, at.y() - r, 2 * r, 2 * r};
}

TEST(SalesChartLayout, LegendAndLabelsCoverNoDataAndNoOtherLabel) {
    charts_test::NeedGui();
    // The order follows from the profits. In the dense shape the odd volumes earn 50 + v / 10, so
    // the order is 199 with 69.9, at the right end, while the naive 120 is even and stands among
    // the low points at -16.
    const std::vector<Shape> shapes = {
        // The order at the top right, under where a legend in the plot's corner would sit.
        {"best at the most delivered", 15, [](int v) { return 1.0 - v / 30.0; },
         [](int v) { return 2.0 * v; }, 14},
        // Both orders at the left, the curves high there.
        {"best at the least", 12, [](int v) { return v == 0 ? 1.0 : 0.1; },
         [](int v) { return 10.0 - v; }, 0},
        // The order and the naive order on the same spot.
        {"both the same", 30, [](int v) { return std::exp(-v / 10.0); },
         [](int v) { return 30 - (v - 12) * (v - 12) / 5.0; }, 12},
        // Fourteen titles' worth of a long range: 200 volumes, a zigzag of profit.
        {"dense", 200, [](int v) { return 1.0 - v / 250.0; },
         [](int v) { return (v % 2) ? 50.0 + v / 10.0 : -20.0; }, 120},
        {"one volume", 1, [](int) { return 1.0; }, [](int) { return 0.0; }, 0},
    };
    // The panel starts one panel height down, not at zero, so a layout that forgot the offset of
    // its rectangle would fall outside it.
    const QRect panel(0, charts::kPanelHeight, charts::kWidth, charts::kPanelHeight);
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.what);
        const ChartLayout layout = charts::LayOutSalesPanel(panel, MakeDecision(shape));
        ASSERT_FALSE(layout.message);
        // Two labels are expected even where both orders have the same volume.
        ASSERT_EQ(layout.labels.size(), 2u);
        std::vector<QPainterPath> strokes;
        for (const ChartLayout::Curve& curve : layout.curves)
            strokes.push_back(Stroke(curve));
        std::vector<std::pair<std::string, QRectF>> covers = {{"legend", layout.legend}};
        for (const ChartLayout::Text& label : layout.labels)
            covers.push_back({label.text.toStdString(), label.box});
        // The legend comes first, then the labels. Each box is compared only with those after it,
        // which covers every pair once.
        for (std::size_t i = 0; i < covers.size(); ++i) {
            const auto& [name, box] = covers[i];
            SCOPED_TRACE(name);
            EXPECT_TRUE(QRectF(panel).contains(box));
            for (const QPainterPath& stroke : strokes)
                EXPECT_FALSE(stroke.intersects(box)) << "covers a curve";
            for (const ChartLayout::Marker& m : layout.markers) {
                EXPECT_FALSE(box.intersects(Ring(m.at))) << "covers a mark";
                // The guide from a mark down to the bottom of the plot, taken as a strip one pixel
                // wide: a QRectF without width intersects nothing, so a bare line would pass
                // unnoticed.
                EXPECT_FALSE(QRectF(QPointF(m.at.x() - 0.5, m.at.y()),
                                    QPointF(m.at.x() + 0.5, layout.plot.bottom()))
                                 .intersects(box))
                    << "covers a mark's guide";
            }
            for (std::size_t j = i + 1; j < covers.size(); ++j)
                EXPECT_FALSE(box.intersects(covers[j].second)) << "covers " << covers[j].first;
        }
    }
}

// With no points there is nothing to label: the layout carries a message instead, but still has
// its title made of the name and the number.
TEST(SalesChartLayout, ANewspaperWithoutDaysSaysSo) {
    charts_test::NeedGui();
    SalesPanel none;
    none.paper = {3, "Пусто"};
    const ChartLayout layout = charts::LayOutSalesPanel(QRect(0, 0, charts::kWidth, 420), none);
    ASSERT_TRUE(layout.message);
    EXPECT_TRUE(layout.labels.empty());
    EXPECT_EQ(layout.title, QStringLiteral("Пусто (No. 3)"));
}

// A newspaper with an order per weekday: `volume(w)` copies, pooled on the weekdays given.
SalesPanel WithWeekdays(const std::string& name, std::function<std::int64_t(int)> volume,
                        std::initializer_list<int> pooled = {}) {
    // Only the weekday orders and the overall order are filled, the latter with Monday's volume;
    // the points stay empty. Weekdays run from 1, Monday, to 7, Sunday.
    SalesPanel d;
    d.paper = {1, name};
    d.order = demand::Order{volume(1), 1};
    for (int w = 1; w <= 7; ++w) {
        demand::WeekdayOrder order;
        order.weekday = w;
        order.log.order.volume = volume(w);
        order.pooled = std::find(pooled.begin(), pooled.end(), w) != pooled.end();
        d.byWeekday.push_back(order);
    }
    return d;
}

TEST(SalesChartLayout, AWeekdayPanelKeepsEveryNumberOffTheBarsAndTheOtherNumbers) {
    charts_test::NeedGui();
    std::vector<SalesPanel> papers;
    // The volumes jump about instead of rising: i * 37 % 90 gives 0, 37, 74, 21 and so on, up to
    // 84 for i = 12, plus the weekday. Paper 3 has a name of 120 wide letters, which must still be
    // kept off the bars and inside the panel.
    for (int i = 0; i < 14; ++i)
        papers.push_back(
            WithWeekdays(i == 3 ? std::string(120, 'W') : "Газета " + std::to_string(i),
                         [i](int w) { return std::int64_t(i * 37 % 90 + w); }, {6, 7}));
    // A zero order has a number to show but no length to its bar. The paper after it has no
    // weekday orders at all. Both must stay last, since the checks below count rows from the end.
    papers.push_back(WithWeekdays("Одна цифра", [](int) { return 0; }));
    SalesPanel none;
    none.paper = {99, "Без дней"};
    papers.push_back(none);

    const int height = charts::WeekdayPanelHeight(papers.size());
    // One weekday that is not pooled and one that is.
    for (const int weekday : {3, 7}) {
        SCOPED_TRACE(weekday);
        const QRect panel(0, height, charts::kWidth, height);
        const charts::WeekdayPanelLayout layout =
            charts::LayOutWeekdayPanel(panel, weekday, QStringLiteral("Wed"), papers);
        // One row for each paper, in the papers' order; the indices below rely on it.
        ASSERT_EQ(layout.rows.size(), papers.size());
        std::vector<std::pair<std::string, QRectF>> texts = {{"legend", layout.legend}};
        for (const auto& row : layout.rows) {
            texts.push_back({row.label.toStdString(), row.labelBox});
            texts.push_back({row.name.toStdString(), row.nameBox});
        }
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const auto& [name, box] = texts[i];
            SCOPED_TRACE(name);
            EXPECT_TRUE(QRectF(panel).contains(box));
            // Each text is held against the bars of all rows, its own included, so a number must
            // stand beside its bar and not on it.
            for (const auto& row : layout.rows)
                EXPECT_FALSE(box.intersects(row.bar)) << "covers a bar";
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(box.intersects(texts[j].second)) << "covers " << texts[j].first;
        }
        // The bars end at their orders on the axis drawn, and every bar and number stays inside
        // the frame, the longest with room to spare.
        const charts::Axis copies{layout.x, layout.plot};
        double longest = 0;
        // Leaves out the last two papers, whose orders don't follow the formula. Written as i + 2
        // < size because size() - 2 would wrap round for a shorter list.
        for (std::size_t i = 0; i + 2 < layout.rows.size(); ++i) {
            const auto& row = layout.rows[i];
            const double order = double(i * 37 % 90 + weekday);
            EXPECT_NEAR(row.bar.right(), copies.X(order), 0.5) << i;
            EXPECT_LE(row.labelBox.right(), layout.plot.right()) << i;
            longest = std::max(longest, row.labelBox.right());
        }
        // The largest order is 84 plus the weekday, 87 on Wednesday and 91 on Sunday. Even its
        // number must end more than a twentieth of the plot's width before the right edge.
        EXPECT_LT(longest, layout.plot.right() - 0.05 * layout.plot.width());
        // The bars follow the orders; the pooled ones have the pooled colour.
        const auto& tenth = layout.rows[10];
        const auto& first = layout.rows[1];
        // The widths can only keep the ratio of the orders if the bars start at zero. On Wednesday
        // it is 13 / 40, on Sunday 17 / 44.
        EXPECT_NEAR(tenth.bar.width() / first.bar.width(),
                    double(10 * 37 % 90 + weekday) / (37 + weekday), 0.01);
        EXPECT_EQ(first.label, QString::number(37 + weekday));
        // Within one weekday's panel both rows are pooled or neither is, so their colours agree.
        EXPECT_EQ(first.colour == layout.rows[2].colour, true);
        EXPECT_TRUE(layout.rows.back().bar.isEmpty());
    }
    const auto wednesday = charts::LayOutWeekdayPanel(QRect(0, 0, charts::kWidth, height), 3,
                                                      QStringLiteral("Wed"), papers);
    const auto sunday = charts::LayOutWeekdayPanel(QRect(0, 0, charts::kWidth, height), 7,
                                                   QStringLiteral("Sun"), papers);
    // The same paper on both days: only the pooling sets the two bars apart.
    EXPECT_NE(wednesday.rows[1].colour, sunday.rows[1].colour);
}

// A weekly's and a monthly's issue strata stand in a panel of their own under their labels,
// never in the weekday panels; a title without a usable day is one row that says so.
TEST(SalesChartLayout, WeekliesAndMonthliesHaveTheirIssuesPanelAlone) {
    charts_test::NeedGui();
    // Makes a stratum with just the fields the issue panel is tested on; the rest of the order
    // keeps its defaults.
    const auto stratum = [](const char* label, int weekday, std::int64_t volume, bool pooled) {
        charts::IssueStratum s{QString::fromUtf8(label), {}};
        s.order.weekday = weekday;
        s.order.log.order.volume = volume;
        s.order.pooled = pooled;
        return s;
    };
    std::vector<SalesPanel> papers = {WithWeekdays("Утро", [](int w) { return w; })};
    SalesPanel weekly = WithWeekdays("Неделя", [](int) { return 30; });
    // The weekly still has the seven weekday orders WithWeekdays gave it, so its absence from
    // Monday's panel below can't come from a lack of them.
    weekly.daily = false;
    weekly.strata = {stratum("weekly thu", 4, 30, false)};
    // A copy of the weekly, with the same paper number. The rows must therefore be kept apart by
    // title and stratum, not merged by number.
    SalesPanel monthly = weekly;
    monthly.paper.name = "Месяц";
    monthly.strata = {stratum("monthly 15 (Mon)", 1, 12, true),
                      stratum("monthly 15 (Wed)", 3, 12, false)};
    SalesPanel empty;
    empty.paper.name = "Пусто";
    empty.daily = false;
    papers.insert(papers.end(), {weekly, monthly, empty});

    // One row for the weekly, two for the monthly and one for the title without strata; the daily
    // paper adds none.
    EXPECT_EQ(charts::IssueRows(papers), 4u);
    EXPECT_EQ(charts::IssueRows({papers[0]}), 0u);
    const QRect panel(0, 0, charts::kWidth, charts::WeekdayPanelHeight(4));
    const auto monday = charts::LayOutWeekdayPanel(panel, 1, QStringLiteral("Mon"), papers);
    ASSERT_EQ(monday.rows.size(), 1u);
    EXPECT_EQ(monday.rows[0].name, QStringLiteral("Утро"));

    const auto issues = charts::LayOutIssuePanel(panel, papers);
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& row : issues.rows) {
        rows.push_back({row.name.toStdString(), row.label.toStdString()});
        // A bar is empty exactly when the row has the message in place of a number.
        EXPECT_EQ(row.bar.isEmpty(), row.label == QStringLiteral("no usable day"))
            << rows.back().first;
        EXPECT_TRUE(QRectF(panel).contains(row.labelBox)) << rows.back().first;
    }
    // Rows follow the order of the papers and, within a paper, of its strata. The name joins title
    // and stratum label; a title without strata stands alone.
    EXPECT_EQ(rows,
              (std::vector<std::pair<std::string, std::string>>{{"Неделя: weekly thu", "30"},
                                                                {"Месяц: monthly 15 (Mon)", "12"},
                                                                {"Месяц: monthly 15 (Wed)", "12"},
                                                                {"Пусто", "no usable day"}}));
    EXPECT_NE(issues.rows[1].colour, issues.rows[2].colour);  // the pooled one apart
    // Both monthly strata have 12 copies, so pooling changes the colour but not the length: 12
    // against 30 is 0.4 of the weekly's bar.
    EXPECT_NEAR(issues.rows[1].bar.width() / issues.rows[0].bar.width(), 12.0 / 30, 0.01);
}

}  // namespace
}  // namespace kiosk::sales_chart_test
