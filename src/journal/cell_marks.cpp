/*
 * Mixes 35 percent of a fixed red into the palette's base colour, channel by channel and dropping
 * fractions; a white base gives (242, 179, 179).
 */
#include "journal/cell_marks.h"

#include <QGuiApplication>
#include <QPalette>

namespace kiosk::journal {

QColor ProblemBackground() {
    const QColor base = QGuiApplication::palette().color(QPalette::Base);
    const QColor red(220, 40, 40);
    constexpr double kShade = 0.35;
    const auto mix = [](int from, int to) { return static_cast<int>(from + (to - from) * kShade); };
    return QColor(mix(base.red(), red.red()), mix(base.green(), red.green()),
                  mix(base.blue(), red.blue()));
}

}  // namespace kiosk::journal
