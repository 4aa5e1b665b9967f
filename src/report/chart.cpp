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
#include "report/output.h"

namespace kiosk::report {

namespace {

constexpr int kWidth = 900;
constexpr int kPanelHeight = 380;
constexpr QMargins kPlotMargins{90, 50, 30, 60};  // left, top, right, bottom

const QColor kNavy(0, 0, 128);
const QColor kMaroon(128, 0, 0);
const QColor kGreen(0, 128, 0);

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

void DrawPanel(QPainter& p, const QRect& panel, const Decision& d) {
    QFont titleFont(QStringLiteral("Times New Roman"));
    titleFont.setPixelSize(19);
    titleFont.setBold(true);
    titleFont.setItalic(true);
    QFont labelFont(QStringLiteral("Times New Roman"));
    labelFont.setPixelSize(14);

    p.setFont(titleFont);
    p.setPen(kNavy);
    p.drawText(
        QRect(panel.left(), panel.top() + 8, panel.width(), 28), Qt::AlignHCenter,
        QStringLiteral("%1 (№ %2)").arg(QString::fromStdString(VisibleText(d.name))).arg(d.id));

    const QRect plot = panel.marginsRemoved(kPlotMargins);
    p.setFont(labelFont);
    if (d.error) {
        DrawMessage(p, plot,
                    QStringLiteral("Ошибка: ") + QString::fromStdString(VisibleText(*d.error)));
        return;
    }
    if (d.candidates.empty()) {
        DrawMessage(p, plot, QStringLiteral("Нет данных о спросе"));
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
    const Range y =
        Padded(std::min<double>(0, minTotal->total), std::max<double>(0, maxTotal->total));
    auto toX = [&](double v) {
        return plot.left() + (v - x.low) / (x.high - x.low) * plot.width();
    };
    auto toY = [&](double t) {
        return plot.bottom() - (t - y.low) / (y.high - y.low) * plot.height();
    };

    // Grid and tick labels.
    const QFontMetrics metrics(labelFont);
    p.setPen(QPen(QColor(210, 210, 210), 1));
    const double yStep = TickStep(y.high - y.low, 6);
    for (double t = std::ceil(y.low / yStep) * yStep; t <= y.high + yStep / 1e6; t += yStep) {
        p.setPen(QPen(QColor(215, 215, 215), 1));
        p.drawLine(QPointF(plot.left(), toY(t)), QPointF(plot.right(), toY(t)));
        p.setPen(Qt::black);
        const QString label = QString::number(t, 'g', 10);
        p.drawText(QRectF(panel.left(), toY(t) - 10, kPlotMargins.left() - 8, 20),
                   Qt::AlignRight | Qt::AlignVCenter, label);
    }
    const double xStep = std::max(1.0, TickStep(x.high - x.low, 10));
    for (double v = std::ceil(x.low / xStep) * xStep; v <= x.high + xStep / 1e6; v += xStep) {
        p.setPen(QPen(QColor(215, 215, 215), 1));
        p.drawLine(QPointF(toX(v), plot.top()), QPointF(toX(v), plot.bottom()));
        p.setPen(Qt::black);
        p.drawText(QRectF(toX(v) - 40, plot.bottom() + 4, 80, metrics.height()),
                   Qt::AlignHCenter | Qt::AlignTop, QString::number(v, 'g', 10));
    }
    p.setPen(QPen(Qt::black, 1.5));
    p.drawRect(plot);

    // Axis titles.
    p.setPen(kNavy);
    p.drawText(QRect(plot.left(), panel.bottom() - 28, plot.width(), 22), Qt::AlignHCenter,
               QStringLiteral("Объём закупки, шт."));
    p.save();
    p.translate(panel.left() + 18, plot.center().y());
    p.rotate(-90);
    p.drawText(QRect(-plot.height() / 2, -12, plot.height(), 24), Qt::AlignHCenter,
               QStringLiteral("Взвешенный итог"));
    p.restore();

    // The totals, in order of volume.
    QPainterPath line;
    line.moveTo(toX(points.front().volume), toY(points.front().total));
    for (const Candidate& c : points)
        line.lineTo(toX(c.volume), toY(c.total));
    p.setPen(QPen(kNavy, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(line);
    if (points.size() <= 200) {
        p.setBrush(kNavy);
        for (const Candidate& c : points)
            p.drawEllipse(QPointF(toX(c.volume), toY(c.total)), 3, 3);
    }

    // The chosen volume.
    if (d.volume && d.choice.ChosenRow > 0) {
        const Candidate& chosen = d.candidates[static_cast<std::size_t>(d.choice.ChosenRow - 1)];
        const QPointF at(toX(chosen.volume), toY(chosen.total));
        p.setPen(QPen(kGreen, 1, Qt::DashLine));
        p.drawLine(QPointF(at.x(), plot.bottom()), at);
        p.setPen(QPen(kMaroon, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(at, 8, 8);
        p.setPen(kMaroon);
        const QString label =
            QStringLiteral("закупка %1 шт., итог %2").arg(chosen.volume).arg(chosen.total);
        const int labelWidth = metrics.horizontalAdvance(label) + 10;
        const double left =
            std::clamp(at.x() + 12, double(plot.left()), double(plot.right() - labelWidth));
        const double top = std::max(double(plot.top()), at.y() - 28);
        p.drawText(QRectF(left, top, labelWidth, metrics.height() + 4), Qt::AlignLeft, label);
    } else {
        p.setPen(kMaroon);
        p.drawText(plot.adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("Закупка не рекомендуется"));
    }
}

void Paint(QPainter& p, const std::vector<Decision>& decisions) {
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(0, 0, kWidth, kPanelHeight * std::max<int>(1, decisions.size())), Qt::white);
    if (decisions.empty()) {
        DrawMessage(p, QRect(0, 0, kWidth, kPanelHeight), QStringLiteral("Нет газет"));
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
        svg.setTitle(QStringLiteral("Оптимальная закупка"));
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
