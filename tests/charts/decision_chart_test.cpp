// The decision chart's layout, checked as geometry with Qt's own intersection calls.

#include <gtest/gtest.h>

#include <QPainterPath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "charts/chart_layout.h"
#include "need_gui.h"

namespace kiosk::decision_chart_test {
namespace {

using charts::ChartLayout;
using charts::DecisionPanel;

struct Shape {
    const char* what;
    int count;                                // candidates, volumes 0, 1, 2 ...
    std::function<std::int32_t(int)> total;   // weighted total at a volume
    std::function<std::int64_t(int)> profit;  // kopecks a day; none without the money view
};

DecisionPanel MakeDecision(const Shape& shape) {
    DecisionPanel d;
    d.paper = {1, "Правда"};
    std::int32_t bestTotal = std::numeric_limits<std::int32_t>::min();
    charts::VolumePoint best{.profit = std::numeric_limits<std::int64_t>::min()};
    for (int v = 0; v < shape.count; ++v) {
        charts::VolumePoint c{v, shape.total(v), std::nullopt};
        if (shape.profit) {
            c.profit = shape.profit(v);
            if (*c.profit > *best.profit)
                best = c;
        }
        if (c.total > bestTotal && c.total > 0) {
            bestTotal = c.total;
            d.chosen = static_cast<std::size_t>(v);
        }
        d.points.push_back(c);
    }
    if (shape.profit)
        d.mostProfitable = best;
    return d;
}

// Qt's own geometry, not the chart's: a segment meets a box when it crosses an edge or lies
// inside.
bool Crosses(const QLineF& line, const QRectF& r) {
    QPainterPath segment(line.p1());
    segment.lineTo(line.p2());
    return segment.intersects(r);
}

std::string Show(const QRectF& r) {
    return "(" + std::to_string(r.x()) + ", " + std::to_string(r.y()) + ", " +
           std::to_string(r.width()) + " x " + std::to_string(r.height()) + ")";
}

TEST(ChartLayout, LegendAndLabelsCoverNoDataAndStayInThePicture) {
    charts_test::NeedGui();
    const std::vector<Shape> shapes = {
        // The highest totals at the left, where a legend in the plot's corner would sit.
        {"falling", 12, [](int v) { return 40000 - 3000 * v; }, [](int v) { return 900 - 70 * v; }},
        // The best at the right edge and at the top of the axis.
        {"rising", 19, [](int v) { return 2220 * v + 27; }, [](int v) { return 100 * v; }},
        // Both optima in the middle, the curves crossing there.
        {"hump", 30, [](int v) { return 20000 - 80 * (v - 15) * (v - 15); },
         [](int v) { return 5000 - 20 * (v - 14) * (v - 14); }},
        // Zigzags over the whole plot: no room among the data.
        {"dense", 600, [](int v) { return (v % 2) ? 100000 : -20000 + v; },
         [](int v) { return (v % 3) ? 0 : 9000 + v; }},
        {"nothing to buy", 10, [](int v) { return -100 * v - 5; }, {}},
        {"one volume", 1, [](int) { return 50; }, [](int) { return 70; }},
    };
    const QRect panel(0, charts::kPanelHeight, charts::kWidth, charts::kPanelHeight);
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.what);
        const ChartLayout layout = charts::LayOutPanel(panel, MakeDecision(shape));
        ASSERT_FALSE(layout.message);
        EXPECT_EQ(layout.labels.size(), 1u + (shape.profit ? 1 : 0));
        const std::vector<QRectF> boxes = layout.DataBoxes();
        const std::vector<QLineF> lines = layout.DataLines();
        std::vector<std::pair<std::string, QRectF>> covers = {{"legend", layout.legend}};
        for (const ChartLayout::Text& label : layout.labels)
            covers.push_back({label.text.toStdString(), label.box});
        for (std::size_t i = 0; i < covers.size(); ++i) {
            const auto& [name, box] = covers[i];
            SCOPED_TRACE(name + " " + Show(box));
            EXPECT_TRUE(QRectF(panel).contains(box));
            // Inside the plot, or clear of it: never across its frame.
            const QRectF plot(layout.plot);
            EXPECT_TRUE(plot.adjusted(1, 1, -1, -1).contains(box) || !plot.intersects(box));
            for (const QRectF& data : boxes)
                EXPECT_FALSE(box.intersects(data)) << "covers " << Show(data);
            for (const QLineF& line : lines)
                EXPECT_FALSE(Crosses(line, box)) << "crosses a curve or guide";
            for (std::size_t j = i + 1; j < covers.size(); ++j)
                EXPECT_FALSE(box.intersects(covers[j].second)) << "covers " << covers[j].first;
        }
    }
}

}  // namespace
}  // namespace kiosk::decision_chart_test
