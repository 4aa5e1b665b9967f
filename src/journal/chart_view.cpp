#include "journal/chart_view.h"

#include <QPainter>

#include "charts/chart_colours.h"

namespace kiosk::journal {

ChartView::ChartView(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ChartView::SetPanel(charts::HistoryPanel panel) {
    panel_ = std::move(panel);
    update();
}

QSize ChartView::sizeHint() const {
    return {700, 420};
}

void ChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The window's colours, so that a dark theme gets a dark chart.
    charts::DrawHistoryPanel(painter, rect(), panel_, charts::ScreenColours(palette()));
}

}  // namespace kiosk::journal
