#include "report/chart.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "report/checked_output.h"
#include "report/escape.h"
#include "report/translate.h"

namespace kiosk::report {

namespace {

constexpr int kWidth = 900;
constexpr int kPanelHeight = 380;
constexpr QMargins kPlotMargins{90, 50, 90, 60};  // left, top, right, bottom

const QColor kNavy(0, 0, 128);
const QColor kMaroon(128, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kOrange(204, 102, 0);

// Round tick steps (1, 2 or 5 times a power of ten) giving about `count` intervals.
double TickStep(double span, int count) {
    if (span <= 0)
        return 1;
    const double raw = span / count;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0})
        if (raw <= factor * magnitude)
            return factor * magnitude;
    return 10 * magnitude;
}

struct Range {
    double low, high;
};

// Leaves headroom above the highest value for the chosen volume's label.
Range Padded(double low, double high) {
    if (low == high)
        return {low - 1, high + 1};
    return {low, high + (high - low) * 0.12};
}

void DrawMessage(QPainter& p, const QRect& plot, const QString& text) {
    p.setPen(kMaroon);
    p.drawText(plot, Qt::AlignCenter | Qt::TextWordWrap, text);
}

// A value axis: its range, and where a value lands between the plot's bottom and top.
struct Axis {
    Range range;
    QRect plot;
    double Y(double v) const {
        return plot.bottom() - (v - range.low) / (range.high - range.low) * plot.height();
    }
};

void DrawTicks(QPainter& p, const Axis& axis, const QRect& labels, Qt::Alignment align, bool grid) {
    const double step = TickStep(axis.range.high - axis.range.low, 6);
    for (double t = std::ceil(axis.range.low / step) * step; t <= axis.range.high + step / 1e6;
         t += step) {
        if (grid) {
            p.setPen(QPen(QColor(215, 215, 215), 1));
            p.drawLine(QPointF(axis.plot.left(), axis.Y(t)), QPointF(axis.plot.right(), axis.Y(t)));
        }
        p.setPen(Qt::black);
        p.drawText(QRectF(labels.left(), axis.Y(t) - 10, labels.width(), 20),
                   align | Qt::AlignVCenter, QString::number(t, 'g', 10));
    }
}

void DrawAxisTitle(QPainter& p, double x, const QRect& plot, const QColor& colour,
                   const QString& title) {
    p.save();
    p.setPen(colour);
    p.translate(x, plot.center().y());
    p.rotate(-90);
    p.drawText(QRect(-plot.height() / 2, -12, plot.height(), 24), Qt::AlignHCenter, title);
    p.restore();
}

void DrawLabel(QPainter& p, const QRect& plot, const QPointF& at, const QColor& colour,
               const QString& label, double above) {
    const QFontMetrics metrics(p.font());
    const int width = metrics.horizontalAdvance(label) + 10;
    const double left = std::clamp(at.x() + 12, double(plot.left()), double(plot.right() - width));
    const double top = std::clamp(at.y() - above, double(plot.top()),
                                  double(plot.bottom() - metrics.height() - 4));
    p.setPen(colour);
    p.drawText(QRectF(left, top, width, metrics.height() + 4), Qt::AlignLeft, label);
}

void DrawLegend(QPainter& p, const QRect& plot, bool withProfit) {
    struct Entry {
        QColor colour;
        QString text;
        bool line;
    };
    std::vector<Entry> entries{{kNavy, Tr("Chart", "Weighted total"), true}};
    if (withProfit)
        entries.push_back({kOrange, Tr("Chart", "Expected profit per day, roubles"), true});
    entries.push_back({kMaroon, Tr("Chart", "Chosen volume"), false});
    if (withProfit)
        entries.push_back({kOrange, Tr("Chart", "Highest expected profit"), false});
    const QFontMetrics metrics(p.font());
    int width = 0;
    for (const Entry& e : entries)
        width = std::max(width, metrics.horizontalAdvance(e.text));
    const QRectF box(plot.left() + 8, plot.top() + 8, width + 48,
                     entries.size() * (metrics.height() + 2) + 8);
    p.setPen(QPen(QColor(160, 160, 160), 1));
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawRect(box);
    double y = box.top() + 4 + metrics.height() / 2.0;
    for (const Entry& e : entries) {
        const QPointF sample(box.left() + 20, y);
        if (e.line) {
            p.setPen(QPen(e.colour, 2));
            p.drawLine(sample - QPointF(12, 0), sample + QPointF(12, 0));
        } else {
            p.setPen(QPen(e.colour, 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(sample, 6, 6);
        }
        p.setPen(Qt::black);
        p.drawText(QRectF(box.left() + 38, y - metrics.height() / 2.0, width + 8, metrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, e.text);
        y += metrics.height() + 2;
    }
}

void DrawPanel(QPainter& p, const QRect& panel, const Decision& d) {
    QFont titleFont(QStringLiteral("Times New Roman"));
    titleFont.setPixelSize(19);
    titleFont.setBold(true);
    titleFont.setItalic(true);
    QFont labelFont(QStringLiteral("Times New Roman"));
    labelFont.setPixelSize(14);

    p.setFont(titleFont);
    p.setPen(kNavy);
    p.drawText(QRect(panel.left(), panel.top() + 8, panel.width(), 28), Qt::AlignHCenter,
               Tr("Chart", "%1 (No. %2)")
                   .arg(QString::fromStdString(VisibleText(d.paper.name.value_or(std::string()))),
                        d.paper.id ? QString::number(*d.paper.id) : QString()));

    const QRect plot = panel.marginsRemoved(kPlotMargins);
    p.setFont(labelFont);
    if (d.error) {
        DrawMessage(p, plot,
                    Tr("Chart", "Error: %1").arg(QString::fromStdString(VisibleText(*d.error))));
        return;
    }
    if (d.candidates.empty()) {
        DrawMessage(p, plot, Tr("Chart", "No demand data"));
        return;
    }

    std::vector<Candidate> points = d.candidates;
    std::stable_sort(points.begin(), points.end(),
                     [](const Candidate& a, const Candidate& b) { return a.volume < b.volume; });
    const auto [minTotal, maxTotal] = std::minmax_element(
        points.begin(), points.end(),
        [](const Candidate& a, const Candidate& b) { return a.total < b.total; });
    const Range x = points.front().volume == points.back().volume
                        ? Range{points.front().volume - 1.0, points.back().volume + 1.0}
                        : Range{double(points.front().volume), double(points.back().volume)};
    const Axis totals{
        Padded(std::min<double>(0, minTotal->total), std::max<double>(0, maxTotal->total)), plot};
    auto toX = [&](double v) {
        return plot.left() + (v - x.low) / (x.high - x.low) * plot.width();
    };
    // The profit curve has its own axis on the right, in roubles per day.
    const bool withProfit =
        d.money.has_value() && std::all_of(points.begin(), points.end(),
                                           [](const Candidate& c) { return c.money.has_value(); });
    auto profit = [](const Candidate& c) { return c.money->profit / 100.0; };
    Axis profits{{0, 1}, plot};
    if (withProfit) {
        double low = 0, high = 0;
        for (const Candidate& c : points) {
            low = std::min(low, profit(c));
            high = std::max(high, profit(c));
        }
        profits.range = Padded(low, high);
    }

    // Grid and tick labels.
    const QFontMetrics metrics(labelFont);
    DrawTicks(p, totals, QRect(panel.left(), 0, kPlotMargins.left() - 8, 0), Qt::AlignRight, true);
    if (withProfit)
        DrawTicks(p, profits, QRect(plot.right() + 6, 0, kPlotMargins.right() - 8, 0),
                  Qt::AlignLeft, false);
    const double xStep = std::max(1.0, TickStep(x.high - x.low, 10));
    for (double v = std::ceil(x.low / xStep) * xStep; v <= x.high + xStep / 1e6; v += xStep) {
        p.setPen(QPen(QColor(215, 215, 215), 1));
        p.drawLine(QPointF(toX(v), plot.top()), QPointF(toX(v), plot.bottom()));
        p.setPen(Qt::black);
        p.drawText(QRectF(toX(v) - 40, plot.bottom() + 4, 80, metrics.height()),
                   Qt::AlignHCenter | Qt::AlignTop, QString::number(v, 'g', 10));
    }
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot);

    // Axis titles.
    p.setPen(kNavy);
    p.drawText(QRect(plot.left(), panel.bottom() - 28, plot.width(), 22), Qt::AlignHCenter,
               Tr("Chart", "Purchase volume, copies"));
    DrawAxisTitle(p, panel.left() + 18, plot, kNavy, Tr("Chart", "Weighted total"));
    if (withProfit)
        DrawAxisTitle(p, panel.right() - 14, plot, kOrange,
                      Tr("Chart", "Expected profit per day, roubles"));

    // A curve in order of volume, dotted at each candidate when there are few.
    auto drawCurve = [&](const QColor& colour, auto y) {
        QPainterPath line;
        line.moveTo(toX(points.front().volume), y(points.front()));
        for (const Candidate& c : points)
            line.lineTo(toX(c.volume), y(c));
        p.setPen(QPen(colour, 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(line);
        if (points.size() <= 200) {
            p.setBrush(colour);
            for (const Candidate& c : points)
                p.drawEllipse(QPointF(toX(c.volume), y(c)), 3, 3);
        }
    };
    drawCurve(kNavy, [&](const Candidate& c) { return totals.Y(c.total); });
    if (withProfit)
        drawCurve(kOrange, [&](const Candidate& c) { return profits.Y(profit(c)); });

    // The chosen volume.
    if (d.volume && d.choice.ChosenRow > 0) {
        const Candidate& chosen = d.candidates[static_cast<std::size_t>(d.choice.ChosenRow - 1)];
        const QPointF at(toX(chosen.volume), totals.Y(chosen.total));
        p.setPen(QPen(kGreen, 1, Qt::DashLine));
        p.drawLine(QPointF(at.x(), plot.bottom()), at);
        p.setPen(QPen(kMaroon, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(at, 8, 8);
        DrawLabel(p, plot, at, kMaroon,
                  Tr("Chart", "purchase %1 copies, total %2").arg(chosen.volume).arg(chosen.total),
                  28);
    } else {
        p.setPen(kMaroon);
        p.drawText(plot.adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                   Tr("Chart", "No purchase recommended"));
    }

    // The volume with the highest expected profit per day.
    if (withProfit) {
        const Money& best = d.money->mostProfitable;
        const QPointF at(toX(best.volume), profits.Y(best.profit / 100.0));
        p.setPen(QPen(kOrange, 1, Qt::DashLine));
        p.drawLine(QPointF(at.x(), plot.bottom()), at);
        p.setPen(QPen(kOrange, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(at, 8, 8);
        DrawLabel(p, plot, at, kOrange,
                  Tr("Chart", "highest profit: %1 copies, %2 roubles a day")
                      .arg(best.volume)
                      .arg(QString::fromStdString(FormatHundredths(best.profit))),
                  -12);
    }
    DrawLegend(p, plot, withProfit);
}

void Paint(QPainter& p, const std::vector<Decision>& decisions) {
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(0, 0, kWidth, kPanelHeight * std::max<int>(1, decisions.size())), Qt::white);
    if (decisions.empty()) {
        DrawMessage(p, QRect(0, 0, kWidth, kPanelHeight), Tr("Chart", "No newspapers"));
        return;
    }
    for (std::size_t i = 0; i < decisions.size(); ++i)
        DrawPanel(p, QRect(0, int(i) * kPanelHeight, kWidth, kPanelHeight), decisions[i]);
}

}  // namespace

void DrawChart(const std::string& fileName, const std::vector<Decision>& decisions) {
    const QString name = QString::fromStdString(fileName);
    const QSize size(kWidth, kPanelHeight * std::max<int>(1, decisions.size()));
    // Drawn in memory first, so that the file is written whole or not at all.
    QBuffer content;
    content.open(QIODevice::WriteOnly);
    if (name.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setOutputDevice(&content);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(Tr("Chart", "Optimal purchase"));
        QPainter painter(&svg);
        Paint(painter, decisions);
        painter.end();
    } else {
        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        Paint(painter, decisions);
        painter.end();
        if (!image.save(&content, "PNG"))
            throw std::runtime_error("cannot write " + fileName + ": PNG encoding failed");
    }
    WriteFileWhole(fileName, std::string_view(content.data().constData(), content.data().size()));
}

}  // namespace kiosk::report
