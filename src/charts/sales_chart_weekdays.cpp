/*
 * Compares the newspapers' orders as horizontal bars, one row each. LayOutWeekdayPanel and
 * LayOutIssuePanel turn the papers into Wanted rows through WantedRow, and LayOutRows gives those
 * rows their places, so both kinds of panel share one geometry. DrawWeekdayChart counts the rows
 * first, takes one height for the panels from the larger count, and paints each layout inside
 * WriteChart's callback. The row counts have to match the rows the layouts add, or the height no
 * longer fits them.
 */
#include "charts/sales_chart_weekdays.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "charts/chart_layout.h"
#include "demand/date_order.h"
#include "i18n/translate.h"

namespace kiosk::charts {

namespace {

constexpr int kWeekdayTitleHeight = 40;
constexpr int kWeekdaySideMargin = 20;
constexpr int kWeekdayBottomMargin = 50;  // the copies axis's ticks and title
constexpr double kRowHeight = 22;
constexpr double kGap = 6;  // between a bar and its number

// Used for the panel's height and for the legend's frame alike, so the two agree whatever the
// font. A function because font metrics are there only once the application runs.
double LegendHeight() {
    return QFontMetricsF(ChartLabelFont()).height() + 12;
}

}  // namespace

int WeekdayPanelHeight(std::size_t papers) {
    // The 14 covers the 10 pixels LayOutRows leaves between legend and plot, and 4 to spare for
    // rounding. 30 rows take 40 + 14 + 660 + 50 = 764 pixels and the legend's height. A change to
    // the spacing there belongs here too.
    const double needed = kWeekdayTitleHeight + LegendHeight() + 14 + kRowHeight * double(papers) +
                          kWeekdayBottomMargin;
    return std::max(kPanelHeight, int(std::ceil(needed)));
}

namespace {

// One row before it has a place: the order, or why there is none.
struct Wanted {
    QString name, label;
    // Stays 0 without an order, so such a row does not stretch the copies axis.
    double volume = 0;
    bool bar = false, pooled = false;
};

Wanted WantedRow(QString name, bool usable, const std::optional<demand::WeekdayOrder>& order) {
    Wanted w;
    w.name = std::move(name);
    // The paper's lack of any usable day is tested first, as it explains more than a missing
    // order. An order that is absent and one that is not published read the same.
    if (!usable) {
        w.label = i18n::Tr("Chart", "no usable day");
    } else if (!order || !order->published) {
        w.label = i18n::Tr("Chart", "does not come out");
    } else {
        w.volume = double(order->log.order.volume);
        // Set for an order of 0 copies too, which is an answer and not a missing one.
        w.bar = true;
        w.pooled = order->pooled;
        w.label = QString::number(order->log.order.volume);
    }
    return w;
}

// A panel of bars under a title and a legend of the two colours, own and pooled.
WeekdayPanelLayout LayOutRows(const QRect& panel, QString title, const QString& own,
                              const QString& pooled, const std::vector<Wanted>& wanted,
                              const ChartColours& colours) {
    WeekdayPanelLayout layout;
    layout.panel = panel;
    layout.colours = colours;
    layout.title = std::move(title);
    const QFontMetricsF metrics(ChartLabelFont());

    const struct {
        QColor colour;
        QString text;
    } entries[] = {{colours.blue, own}, {colours.pooled, pooled}};
    // Each entry is a sample 24 pixels wide, its text 30 pixels from the sample's left edge, and
    // 20 pixels before the next entry.
    double x = panel.left() + kWeekdaySideMargin + 4;
    const double top = panel.top() + kWeekdayTitleHeight, rowTop = top + 4;
    for (const auto& e : entries) {
        const QRectF sample(x, rowTop + 4, 24, metrics.height() - 4);
        const QRectF text(x + 30, rowTop, metrics.horizontalAdvance(e.text) + 2, metrics.height());
        layout.legendEntries.push_back({e.colour, e.text, sample, text});
        x = text.right() + 20;
    }
    // After the loop x is 20 pixels past the last text; taking off 16 leaves 4 pixels inside the
    // frame on the right, as on the left.
    layout.legend = QRectF(panel.left() + kWeekdaySideMargin, top,
                           x - 16 - panel.left() - kWeekdaySideMargin, LegendHeight());

    // The widest name and label set the bars' room.
    double widestName = 0, widestLabel = 0, highest = 1;
    for (const Wanted& w : wanted) {
        widestName = std::max(widestName, metrics.horizontalAdvance(w.name));
        widestLabel = std::max(widestLabel, metrics.horizontalAdvance(w.label));
        highest = std::max(highest, w.volume);
    }
    // The 8 pixels separate the names from the plot. In a panel 500 wide, a name of 300 would want
    // 308 but is held to 200, and its text is elided to 192.
    const double nameWidth = std::min(widestName + 8, panel.width() * 0.4);
    layout.plot =
        QRect(QPoint(int(std::ceil(panel.left() + kWeekdaySideMargin + nameWidth)),
                     int(std::ceil(layout.legend.bottom() + 10))),
              QPoint(panel.right() - kWeekdaySideMargin, panel.bottom() - kWeekdayBottomMargin));
    // The longest bar leaves room inside the plot for its number and some headroom beyond.
    const double width = layout.plot.width();
    // The widest label counts even if it belongs to a row without a bar. The lower limit of 1
    // keeps the divisor below positive when the labels are wider than the plot.
    const double barRoom = std::max(1.0, width - kGap - widestLabel - 4);
    // With a plot 400 wide and labels up to 24, barRoom is 400 - 6 - 24 - 4 = 366. A highest order
    // of 366 then needs a range of at least 400, which leaves 34 pixels beside its bar for the gap
    // and the number. The padded range wins when it is larger.
    layout.x = {0, std::max(Padded(0, highest).high, highest * width / barRoom)};
    const Axis copies{layout.x, layout.plot};
    double y = layout.plot.top();
    for (const Wanted& w : wanted) {
        WeekdayPanelLayout::Row row;
        row.name = metrics.elidedText(w.name, Qt::ElideRight, nameWidth - 8);
        row.nameBox = QRectF(panel.left() + kWeekdaySideMargin, y, nameWidth - 8, kRowHeight);
        // Without a bar the length is 0, so the reason for the missing order starts at the plot's
        // left edge.
        const double length = w.bar ? copies.X(w.volume) - layout.plot.left() : 0;
        // At least one pixel wide: an order of 0 copies still shows as a sliver, and the isEmpty()
        // test at painting does not take it for a missing bar.
        if (w.bar)
            row.bar = QRectF(layout.plot.left(), y + 4, std::max(1.0, length), kRowHeight - 8);
        row.colour = w.pooled ? colours.pooled : colours.blue;
        row.label = w.label;
        row.labelBox =
            QRectF(layout.plot.left() + length + kGap, y + (kRowHeight - metrics.height()) / 2,
                   metrics.horizontalAdvance(w.label) + 2, metrics.height());
        layout.rows.push_back(std::move(row));
        y += kRowHeight;
    }
    return layout;
}

// The number of rows in each weekday panel, since LayOutWeekdayPanel adds one per daily.
std::size_t Dailies(const std::vector<SalesPanel>& papers) {
    return std::size_t(
        std::count_if(papers.begin(), papers.end(), [](const SalesPanel& d) { return d.daily; }));
}

}  // namespace

std::size_t IssueRows(const std::vector<SalesPanel>& papers) {
    std::size_t rows = 0;
    // Mirrors the branches of LayOutIssuePanel: a paper without an order or without strata still
    // takes a row to say so. A weekly with three strata and a monthly without an order make 3 + 1
    // = 4.
    for (const SalesPanel& d : papers)
        if (!d.daily)
            rows += d.order ? std::max<std::size_t>(1, d.strata.size()) : 1;
    return rows;
}

WeekdayPanelLayout LayOutWeekdayPanel(const QRect& panel, int weekday, const QString& weekdayName,
                                      const std::vector<SalesPanel>& papers,
                                      const ChartColours& colours) {
    std::vector<Wanted> wanted;
    for (const SalesPanel& d : papers)
        if (d.daily)
            wanted.push_back(WantedRow(ChartText(d.paper.name.value_or(std::string())),
                                       d.order.has_value(), demand::OrderOn(d.byWeekday, weekday)));
    // The legend takes its threshold from the demand code's constant, so the text follows when
    // that changes.
    return LayOutRows(
        panel, i18n::Tr("Chart", "%1: the order of each newspaper").arg(weekdayName),
        i18n::Tr("Chart", "from this weekday's days"),
        i18n::Tr("Chart", "from all days: fewer than %1 of this weekday").arg(demand::kWeekdayDays),
        wanted, colours);
}

WeekdayPanelLayout LayOutIssuePanel(const QRect& panel, const std::vector<SalesPanel>& papers,
                                    const ChartColours& colours) {
    std::vector<Wanted> wanted;
    for (const SalesPanel& d : papers) {
        if (d.daily)
            continue;
        const QString name = ChartText(d.paper.name.value_or(std::string()));
        // Without strata the paper's own order decides the text: none gives "no usable day", one
        // gives "does not come out". With strata, name and label go into one arg() call, so a %2
        // inside a name is not taken for a place to fill.
        if (!d.order || d.strata.empty())
            wanted.push_back(WantedRow(name, d.order.has_value(), std::nullopt));
        else
            for (const IssueStratum& stratum : d.strata)
                wanted.push_back(WantedRow(QStringLiteral("%1: %2").arg(name, stratum.label), true,
                                           stratum.order));
    }
    return LayOutRows(
        panel, i18n::Tr("Chart", "By schedule: the order for an issue"),
        i18n::Tr("Chart", "from these issues"),
        i18n::Tr("Chart", "from all issues: fewer than %1 of these").arg(demand::kWeekdayDays),
        wanted, colours);
}

void DrawWeekdayChart(const std::string& fileName, const std::vector<SalesPanel>& papers,
                      const WeekdayNames& weekdayNames) {
    const std::size_t dailies = Dailies(papers), issueRows = IssueRows(papers);
    const std::size_t weekdayPanels = dailies > 0 ? 7 : 0;
    // One height serves all panels: 12 dailies and 15 issue rows give each panel room for 15.
    const int height = WeekdayPanelHeight(std::max(dailies, issueRows));
    WriteChart(
        fileName, weekdayPanels + (issueRows > 0 ? 1 : 0),
        i18n::Tr("Chart", "Orders from the sales log by weekday"),
        [&](QPainter& p, const QRect& panel, std::size_t i) {
            // Index 0 is Monday, ISO day 1. Without a daily weekdayPanels is 0, so index 0 is
            // already the issues' panel.
            const WeekdayPanelLayout layout =
                i < weekdayPanels ? LayOutWeekdayPanel(panel, int(i) + 1, weekdayNames[i], papers)
                                  : LayOutIssuePanel(panel, papers);
            const ChartColours& colours = layout.colours;
            DrawPanelTitle(p, panel, layout.title, colours);
            p.setPen(QPen(colours.legendFrame, 1));
            // drawRect fills with the current brush, so it is cleared to draw the frame alone.
            p.setBrush(Qt::NoBrush);
            p.drawRect(layout.legend);
            for (const auto& e : layout.legendEntries) {
                p.fillRect(e.sample, e.colour);
                p.setPen(colours.text);
                p.drawText(e.textBox, Qt::AlignLeft | Qt::AlignVCenter, e.text);
            }
            // The axis and its grid come before the rows, so that the bars and the numbers'
            // grounds cover the lines.
            DrawVolumeAxis(p, panel, Axis{layout.x, layout.plot},
                           i18n::Tr("Chart", "Order, copies"), colours);
            for (const WeekdayPanelLayout::Row& row : layout.rows) {
                p.setPen(colours.text);
                p.drawText(row.nameBox, Qt::AlignRight | Qt::AlignVCenter, row.name);
                if (!row.bar.isEmpty())
                    p.fillRect(row.bar, row.colour);
                // A ground of its own keeps the grid from running through the number.
                p.fillRect(row.labelBox, colours.labelGround);
                p.drawText(row.labelBox, Qt::AlignLeft | Qt::AlignVCenter, row.label);
            }
        },
        height);
}

}  // namespace kiosk::charts
