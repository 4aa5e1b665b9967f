/*
 * Supplies the fixed print colours and derives screen colours from them for a given palette. Each
 * series hue is measured against the window's ground by luminance and moved lighter or darker
 * until its contrast suffices, while grid and frame tones are mixed from ground and text. The
 * print set is the starting point for the hues in both cases.
 */
#include "charts/chart_colours.h"

#include <algorithm>
#include <cmath>

namespace kiosk::charts {

namespace {

// A colour between `from` (share 0) and `to` (share 1).
QColor Mix(const QColor& from, const QColor& to, double share) {
    // Works channel by channel: from 255 to 0 at a share of 0.16 gives 214. Alpha is not carried
    // over; the result is opaque.
    const auto mix = [share](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * share));
    };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                  mix(from.blue(), to.blue()));
}

// Relative luminance, from 0 for black to 1 for white: the sRGB channels are made linear first,
// then weighted by how bright each looks.
double Luminance(const QColor& c) {
    const auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// The hue lightened or darkened until it stands out from the ground: on a light one as much
// as a line needs (print's colours do so on white already), on a dark one as much as text does.
QColor AgainstGround(const QColor& colour, const QColor& ground) {
    // Black and white contrast equally with a ground of luminance about 0.179, so below this limit
    // lightening has more room than darkening.
    const bool darkGround = Luminance(ground) < 0.18;
    const double wanted = darkGround ? 4.5 : 3;
    QColor c = colour;
    // Each step changes the brightness by about 12 per cent. The limit of 20 ends the loop for a
    // colour that cannot reach the contrast, such as black, which lighter() leaves black.
    for (int step = 0; step < 20 && Contrast(c, ground) < wanted; ++step)
        c = darkGround ? c.lighter(112) : c.darker(112);
    // Brightness alone may not do: pure blue on black has a contrast of only about 2.4. Halfway to
    // white, at 128, 128, 255, it passes 6.
    if (darkGround && Contrast(c, ground) < wanted)
        c = Mix(c, Qt::white, 0.5);
    return c;
}

}  // namespace

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    // The 0.05 keeps the divisor above 0; white on black gives 1.05 / 0.05 = 21. Taking the larger
    // first makes the order of the arguments irrelevant.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

const ChartColours& PrintColours() {
    // Built once, at the first call, so the reference returned stays valid.
    static const ChartColours colours{
        .ground = Qt::white,
        .labelGround = QColor(255, 255, 255, 230),
        .text = Qt::black,
        .title = QColor(0, 0, 128),
        .grid = QColor(215, 215, 215),
        .frame = Qt::black,
        .legendFrame = QColor(160, 160, 160),
        .blue = QColor(0, 0, 128),
        .red = QColor(128, 0, 0),
        .green = QColor(0, 128, 0),
        .orange = QColor(204, 102, 0),
        .pooled = QColor(150, 150, 200),
    };
    return colours;
}

ChartColours ScreenColours(const QPalette& palette) {
    const ChartColours& print = PrintColours();
    const QColor ground = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    QColor labelGround = ground;
    // About 90 per cent opaque, as in the print colours.
    labelGround.setAlpha(230);
    // Worked out first because the pooled bars are mixed from the adjusted blue, not the print
    // one.
    const QColor blue = AgainstGround(print.blue, ground);
    return {
        .ground = ground,
        .labelGround = labelGround,
        .text = text,
        .title = AgainstGround(print.title, ground),
        .grid = Mix(ground, text, 0.16),
        .frame = text,
        .legendFrame = Mix(ground, text, 0.4),
        .blue = blue,
        .red = AgainstGround(print.red, ground),
        .green = AgainstGround(print.green, ground),
        .orange = AgainstGround(print.orange, ground),
        .pooled = Mix(ground, blue, 0.5),
    };
}

}  // namespace kiosk::charts
