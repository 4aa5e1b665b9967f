/*
 * Draws one newspaper's sales history: copies delivered and sold per day as lines, sold-out days
 * as dots, and the order as a marker when its day is near enough. DrawHistoryPanel first picks the
 * days to show, then fixes both axes from them, and only then draws, since the lines, dots and
 * marker share those axes. It expects the days in ascending order, as it takes the first and last
 * entries as the earliest and latest.
 */
#include "charts/history_chart.h"

#include <QDate>
#include <algorithm>
#include <cmath>

#include "charts/chart_parts.h"
#include "i18n/translate.h"

namespace kiosk::charts {

namespace {

// The days drawn at most, the latest.
constexpr std::int64_t kShownDays = 60;
// An order further than this after the last day logged is not placed on the days' axis.
constexpr std::int64_t kOrderGapDays = 14;

// Days counted as demand::DayNumber counts them, from 1970-01-01.
QDate DateOf(std::int64_t day) {
    return QDate(1970, 1, 1).addDays(day);
}

QString Title(const PanelPaper& paper) {
    // A missing name becomes a dash, and without an id the number is left out altogether.
    const QString name = paper.name ? QString::fromStdString(*paper.name) : QStringLiteral("—");
    return paper.id ? i18n::Tr("Chart", "%1 (No. %2)").arg(name).arg(*paper.id) : name;
}

void DrawDayAxis(QPainter& p, const Axis& x, const ChartColours& colours) {
    const QRect& plot = x.plot;
    const double span = x.range.high - x.range.low;
    // At least one day, so the ticks fall on whole day numbers and no date is repeated. Sixty days
    // in 8 intervals give 7.5, rounded up to 10.
    const double step = std::max(1.0, TickStep(span, 8));
    for (double v = std::ceil(x.range.low / step) * step; v <= x.range.high + 1e-6; v += step) {
        p.setPen(QPen(colours.grid, 1));
        p.drawLine(QPointF(x.X(v), plot.top()), QPointF(x.X(v), plot.bottom()));
        p.setPen(colours.text);
        p.drawText(QRectF(x.X(v) - 40, plot.bottom() + 4, 80, 20), Qt::AlignHCenter | Qt::AlignTop,
                   DateOf(static_cast<std::int64_t>(v)).toString(QStringLiteral("dd.MM.yy")));
    }
    p.setPen(colours.frame);
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot);
}

// The member pointer selects which count is plotted, so both curves share this code. Days absent
// from the log are bridged by a straight segment.
void DrawLine(QPainter& p, const Axis& x, const Axis& y, const std::vector<HistoryDay>& days,
              std::int64_t HistoryDay::*value, const QColor& colour, Qt::PenStyle style) {
    QPolygonF line;
    for (const HistoryDay& day : days)
        line << QPointF(x.X(static_cast<double>(day.day)), y.Y(static_cast<double>(day.*value)));
    p.setPen(QPen(colour, 2, style));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(line);
}

}  // namespace

bool SoldOut(const HistoryDay& day) {
    // A day with nothing delivered does not count as sold out, though its sales of 0 equal its
    // delivery.
    return day.delivered > 0 && day.sold >= day.delivered;
}

void DrawHistoryPanel(QPainter& p, const QRect& panel, const HistoryPanel& d,
                      const ChartColours& colours) {
    p.save();
    p.fillRect(panel, colours.ground);
    DrawPanelTitle(p, panel, Title(d.paper), colours);
    // The top margin holds the title and, under it, the legend row.
    const QRect plot = panel.marginsRemoved(QMargins(70, 70, 30, 50));
    if (d.days.empty()) {
        DrawMessage(p, plot, i18n::Tr("Chart", "No usable day in the sales log"), colours);
        // Each way out has to restore the painter, to match the save at the top.
        p.restore();
        return;
    }
    // The latest days, and the order's day when it follows them closely enough to be read
    // against them; an order further off is named in the legend only.
    const std::int64_t lastLogged = d.days.back().day;
    // With the last logged day 100, an order for day 114 is placed on the axis; one for day 115,
    // or for a day before 100, is not.
    const bool orderOnAxis = d.order && d.orderDay && *d.orderDay >= lastLogged &&
                             *d.orderDay - lastLogged <= kOrderGapDays;
    const std::int64_t last = orderOnAxis ? *d.orderDay : lastLogged;
    // The order's day counts towards the 60 shown: with last at 114 the axis starts at day 55 or
    // later. As the order is at most 14 days ahead, the last logged day stays within the window.
    const std::int64_t first = std::max(d.days.front().day, last - kShownDays + 1);
    std::vector<HistoryDay> shown;
    for (const HistoryDay& day : d.days)
        if (day.day >= first)
            shown.push_back(day);
    // Starting at 1 keeps the value axis from collapsing when all counts are zero.
    double top = 1;
    for (const HistoryDay& day : shown)
        top = std::max({top, static_cast<double>(day.delivered), static_cast<double>(day.sold)});
    // The order may exceed all past counts, so it has to raise the top for its marker to fit in
    // the plot.
    if (orderOnAxis)
        top = std::max(top, static_cast<double>(*d.order));
    // Half a day is added at each end so that points do not sit on the frame. A single day 100 is
    // given a second day beside it, making the range 99.5 to 101.5.
    const Axis x{
        {static_cast<double>(first) - 0.5, static_cast<double>(std::max(last, first + 1)) + 0.5},
        plot};
    const Axis y{Padded(0, top), plot};
    DrawTicks(p, y, QRect(panel.left(), plot.top(), plot.left() - panel.left() - 6, plot.height()),
              Qt::AlignRight, true, colours);
    DrawDayAxis(p, x, colours);
    DrawAxisTitle(p, panel.left() + 14, plot, colours.text, i18n::Tr("Chart", "Copies"));

    DrawLine(p, x, y, shown, &HistoryDay::delivered, colours.blue, Qt::DashLine);
    DrawLine(p, x, y, shown, &HistoryDay::sold, colours.red, Qt::SolidLine);
    // The dots come after both lines so that they stay visible on top of the sold curve.
    p.setPen(QPen(colours.orange, 2));
    p.setBrush(colours.orange);
    for (const HistoryDay& day : shown)
        if (SoldOut(day))
            p.drawEllipse(
                QPointF(x.X(static_cast<double>(day.day)), y.Y(static_cast<double>(day.sold))), 4.5,
                4.5);
    if (orderOnAxis)
        DrawMarker(
            p, plot,
            QPointF(x.X(static_cast<double>(*d.orderDay)), y.Y(static_cast<double>(*d.order))),
            colours.green, colours.green);

    // The legend, above the plot.
    struct Item {
        QColor colour;
        QString text;
        // NoPen marks an entry whose sample is a dot instead of a line.
        Qt::PenStyle style;
    };
    const Item items[] = {
        {colours.blue, i18n::Tr("Chart", "delivered"), Qt::DashLine},
        {colours.red, i18n::Tr("Chart", "sold"), Qt::SolidLine},
        {colours.orange, i18n::Tr("Chart", "sold out"), Qt::NoPen},
        {colours.green,
         d.order ? i18n::Tr("Chart", "order for %1: %2 copies")
                       .arg(DateOf(d.orderDay.value_or(0)).toString(QStringLiteral("dd.MM.yyyy")))
                       .arg(*d.order)
                 : i18n::Tr("Chart", "no order"),
         Qt::NoPen},
    };
    // Measured in the painter's current font, the label font set by DrawPanelTitle, so the widths
    // match the text drawn below.
    const QFontMetrics metrics(p.font());
    int at = plot.left();
    const int baseline = plot.top() - 14;
    for (const Item& item : items) {
        if (item.style == Qt::NoPen) {
            p.setPen(QPen(item.colour, 2));
            p.setBrush(item.colour);
            p.drawEllipse(QPointF(at + 10, baseline - 4), 4.5, 4.5);
        } else {
            p.setPen(QPen(item.colour, 2, item.style));
            p.drawLine(at, baseline - 4, at + 20, baseline - 4);
        }
        p.setPen(colours.text);
        p.drawText(at + 26, baseline, item.text);
        // Moves past the sample, the text and a gap: a text 60 pixels wide puts the next entry 104
        // further right.
        at += 26 + metrics.horizontalAdvance(item.text) + 18;
    }
    p.restore();
}

}  // namespace kiosk::charts
