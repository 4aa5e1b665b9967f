// The charts' colours: legible on paper, and in a window under a light or a dark theme; a
// chart drawn for a dark window has a dark ground.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <utility>
#include <vector>

#include "charts/chart_colours.h"
#include "charts/history_chart.h"
#include "need_gui.h"

namespace kiosk::chart_colours_test {
namespace {

using charts::ChartColours;

// Starts from the default palette and replaces just two roles. With no colour group named,
// setColor sets the role for active, inactive and disabled windows alike, so the tests don't
// depend on the group the chart reads.
QPalette Themed(const QColor& base, const QColor& text) {
    QPalette palette;
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    return palette;
}

// The inks held to the contrast limit, each with a name for the failure message. The ground, the
// grid and the pooled colour are left out and checked apart. The order is fixed, since two such
// lists are compared index by index below.
std::vector<std::pair<const char*, QColor>> Inked(const ChartColours& c) {
    return {{"text", c.text}, {"title", c.title}, {"blue", c.blue},
            {"red", c.red},   {"green", c.green}, {"orange", c.orange}};
}

TEST(ChartColours, EveryInkStandsOutFromItsGround) {
    const struct {
        const char* what;
        ChartColours colours;
        // Light grounds ask for 3, dark ones for 4.5.
        double least;  // the contrast each ink must reach
    } cases[] = {
        {"print", charts::PrintColours(), 3},
        {"light window", charts::ScreenColours(Themed(Qt::white, Qt::black)), 3},
        {"grey window", charts::ScreenColours(Themed(QColor(239, 239, 239), QColor(30, 30, 30))),
         3},
        {"dark window", charts::ScreenColours(Themed(QColor(30, 30, 30), QColor(230, 230, 230))),
         4.5},
        {"black window", charts::ScreenColours(Themed(Qt::black, Qt::white)), 4.5},
        {"navy window", charts::ScreenColours(Themed(QColor(0, 0, 60), QColor(220, 220, 255))),
         4.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [name, ink] : Inked(c.colours))
            EXPECT_GE(charts::Contrast(ink, c.colours.ground), c.least)
                << name << " " << ink.name().toStdString() << " on "
                << c.colours.ground.name().toStdString();
        // The series keep their hues apart, and the pooled bars stay apart from the others.
        const QColor series[] = {c.colours.blue, c.colours.red, c.colours.green, c.colours.orange};
        // Six pairs in all, each compared once. QColor gives hue -1 for any grey, so two series
        // that lost their colour would count as equal and fail here.
        for (std::size_t i = 0; i < 4; ++i)
            for (std::size_t j = i + 1; j < 4; ++j)
                EXPECT_NE(series[i].hue(), series[j].hue()) << i << " " << j;
        EXPECT_NE(c.colours.pooled.rgb(), c.colours.blue.rgb());
        EXPECT_NE(c.colours.grid.rgb(), c.colours.ground.rgb());
    }
    // A light theme draws as paper does.
    const ChartColours light = charts::ScreenColours(Themed(Qt::white, Qt::black));
    const ChartColours& print = charts::PrintColours();
    // Compares the six inks by position; ground, grid and pooled colour are not part of this
    // check.
    for (std::size_t i = 0; i < Inked(print).size(); ++i)
        EXPECT_EQ(Inked(light)[i].second, Inked(print)[i].second) << Inked(print)[i].first;
}

// What a dark window shows: its own ground, and not a pixel of paper white.
TEST(ChartColours, AHistoryDrawnForADarkWindowHasItsGround) {
    charts_test::NeedGui();
    charts::HistoryPanel panel;
    panel.paper = {1, "Утро"};
    // Days 20000 to 20029, so the order's day, 20030, is the one right after the last. The third
    // value is 10 on every third day and 7 on the others, which gives the chart two levels to
    // draw.
    for (std::int64_t day = 0; day < 30; ++day)
        panel.days.push_back({20000 + day, 10, day % 3 == 0 ? 10 : 7});
    panel.order = 9;
    panel.orderDay = 20030;
    const QColor ground(30, 30, 30);
    const ChartColours dark = charts::ScreenColours(Themed(ground, QColor(230, 230, 230)));
    const auto draw = [&](const ChartColours& colours) {
        QImage image(700, 420, QImage::Format_RGB32);
        // Magenta marks what the chart leaves unpainted: the count of 0 below proves that the
        // panel fills its whole rectangle.
        image.fill(Qt::magenta);
        QPainter p(&image);
        charts::DrawHistoryPanel(p, image.rect(), panel, colours);
        // Painting ends before the image is returned, so no painter is still active on it when it
        // is handed over.
        p.end();
        return image;
    };
    // Counts exact matches only; a pixel blended by antialiasing belongs to neither colour.
    const auto count = [](const QImage& image, const QColor& colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y).rgb() == colour.rgb();
        return n;
    };
    const QImage shown = draw(dark);
    // More than half of 700 x 420 pixels, that is over 147000, must be the bare ground.
    EXPECT_GT(count(shown, ground), shown.width() * shown.height() / 2);
    EXPECT_EQ(count(shown, Qt::white), 0);
    EXPECT_EQ(count(shown, Qt::magenta), 0);
    const QImage printed = draw(charts::PrintColours());
    EXPECT_GT(count(printed, Qt::white), printed.width() * printed.height() / 2);
}

}  // namespace
}  // namespace kiosk::chart_colours_test
