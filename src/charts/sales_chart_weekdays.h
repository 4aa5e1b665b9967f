#pragma once

// The orders from the sales log by weekday: one panel per weekday, each daily a row with its
// order for that weekday as a bar and the number beside it; then one panel of the weeklies' and
// monthlies' orders for an issue, a row per issue stratum under its schedule.

#include <QColor>
#include <QRect>
#include <QRectF>
#include <QString>
#include <cstddef>
#include <string>
#include <vector>

#include "charts/chart_parts.h"
#include "charts/panels.h"

namespace kiosk::charts {

struct WeekdayPanelLayout {
    struct Row {
        QString name;
        QRectF nameBox;  // left of the plot
        QRectF bar;      // empty without an order that day
        QColor colour;   // the weekday's own days, or the pooled order
        QString label;   // the order, or why there is none
        QRectF labelBox;
    };
    struct LegendEntry {
        QColor colour;
        QString text;
        QRectF sample, textBox;
    };
    QRect panel, plot;
    ChartColours colours;
    QString title;
    Range x;  // copies, the highest order and its number short of the plot's right
    std::vector<Row> rows;
    QRectF legend;
    std::vector<LegendEntry> legendEntries;
};

// The height a weekday panel needs for `papers` rows (at least kPanelHeight).
int WeekdayPanelHeight(std::size_t papers);

// The weekday's (ISO, 1 = Monday) panel of the dailies' orders, which need their weekday
// orders; the title names it `weekdayName`. Needs a QGuiApplication (font metrics).
WeekdayPanelLayout LayOutWeekdayPanel(const QRect& panel, int weekday, const QString& weekdayName,
                                      const std::vector<SalesPanel>& papers,
                                      const ChartColours& colours = PrintColours());

// The panel of the other papers' issue strata, a row each (one row for a paper without any).
WeekdayPanelLayout LayOutIssuePanel(const QRect& panel, const std::vector<SalesPanel>& papers,
                                    const ChartColours& colours = PrintColours());
// How many rows that panel has: 0 when every paper is a daily.
std::size_t IssueRows(const std::vector<SalesPanel>& papers);

// Seven panels, Monday first, when there is a daily, and the issues' panel when there is another
// paper, into an SVG or PNG file (by the extension), written whole.
void DrawWeekdayChart(const std::string& fileName, const std::vector<SalesPanel>& papers,
                      const WeekdayNames& weekdayNames);

}  // namespace kiosk::charts
