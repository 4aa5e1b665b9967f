#pragma once

// How a cell with a problem looks, in the palette's colours: the base shaded towards red, so
// that the text stays readable under a light and a dark theme alike.

#include <QColor>
#include <Qt>

namespace kiosk::journal {

// A model's cells answer this role with false when they take a value but are computed from
// others, so that typing passes over them; otherwise being editable decides.
inline constexpr int kTabStopRole = Qt::UserRole + 1;

QColor ProblemBackground();

}  // namespace kiosk::journal
