/*
 * Draws the pieces that charts are built from and writes pages of stacked panels to SVG or PNG.
 * WriteChart works out the page size and gives SaveFile a callback that paints into an SVG
 * generator or an image; both ways go through Paint, which calls the caller's function once per
 * panel. The axis helpers place values through Axis and take their spacing from TickStep. Painter
 * state carries over between helpers: DrawPanelTitle leaves the label font set for what is drawn
 * after it.
 */
#include "charts/chart_parts.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QImage>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "files/save_file.h"
#include "i18n/translate.h"

namespace kiosk::charts {

double TickStep(double span, int count) {
    // An empty or reversed span has no logarithm to take; a step of 1 still lets the callers' tick
    // loops advance.
    if (span <= 0)
        return 1;
    const double raw = span / count;
    // The power of ten at or below the raw step, which is then rounded up to 1, 2, 5 or 10 times
    // it. A span of 250 in 6 intervals gives raw 41.7, magnitude 10 and step 50; a span of 450
    // gives raw 75, which passes 5 times 10 and so becomes 100.
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0})
        if (raw <= factor * magnitude)
            return factor * magnitude;
    return 10 * magnitude;
}

Range Padded(double low, double high) {
    // Equal ends are moved apart because Axis divides by high - low.
    if (low == high)
        return {low - 1, high + 1};
    // Room is added at the top only: 0 to 100 becomes 0 to 112.
    return {low, high + (high - low) * 0.12};
}

QFont ChartTitleFont() {
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(19);
    font.setBold(true);
    font.setItalic(true);
    return font;
}

QFont ChartLabelFont() {
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(14);
    return font;
}

void DrawMessage(QPainter& p, const QRect& plot, const QString& text, const ChartColours& colours) {
    p.setPen(colours.red);
    p.drawText(plot, Qt::AlignCenter | Qt::TextWordWrap, text);
}

void DrawPanelTitle(QPainter& p, const QRect& panel, const QString& title,
                    const ChartColours& colours) {
    p.setFont(ChartTitleFont());
    p.setPen(colours.title);
    p.drawText(QRect(panel.left(), panel.top() + 8, panel.width(), 28), Qt::AlignHCenter, title);
    p.setFont(ChartLabelFont());
}

void DrawTicks(QPainter& p, const Axis& axis, const QRect& labels, Qt::Alignment align, bool grid,
               const ChartColours& colours) {
    const double step = TickStep(axis.range.high - axis.range.low, 6);
    // Starts at the first multiple of the step inside the range. The small allowance keeps a last
    // tick that repeated addition has pushed just past the end. For 0 to 112 the step is 20, so
    // the ticks run from 0 to 100.
    for (double t = std::ceil(axis.range.low / step) * step; t <= axis.range.high + step / 1e6;
         t += step) {
        if (grid) {
            p.setPen(QPen(colours.grid, 1));
            p.drawLine(QPointF(axis.plot.left(), axis.Y(t)), QPointF(axis.plot.right(), axis.Y(t)));
        }
        p.setPen(colours.text);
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
    // After the quarter turn the text runs up the page, so the rectangle's width is the plot's
    // height, centred on the translated origin.
    p.drawText(QRect(-plot.height() / 2, -12, plot.height(), 24), Qt::AlignHCenter, title);
    p.restore();
}

void DrawVolumeAxis(QPainter& p, const QRect& panel, const Axis& x, const QString& title,
                    const ChartColours& colours) {
    const QRect& plot = x.plot;
    const QFontMetrics metrics(ChartLabelFont());
    // Never finer than one whole unit: a range of 0 to 5 would otherwise get steps of 0.5.
    const double step = std::max(1.0, TickStep(x.range.high - x.range.low, 10));
    for (double v = std::ceil(x.range.low / step) * step; v <= x.range.high + step / 1e6;
         v += step) {
        p.setPen(QPen(colours.grid, 1));
        p.drawLine(QPointF(x.X(v), plot.top()), QPointF(x.X(v), plot.bottom()));
        p.setPen(colours.text);
        p.drawText(QRectF(x.X(v) - 40, plot.bottom() + 4, 80, metrics.height()),
                   Qt::AlignHCenter | Qt::AlignTop, QString::number(v, 'g', 10));
    }
    // Drawn after the grid so that the frame lies over grid lines at the plot's edges.
    p.setPen(QPen(colours.frame, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot);
    p.setPen(colours.title);
    p.drawText(QRect(plot.left(), panel.bottom() - 28, plot.width(), 22), Qt::AlignHCenter, title);
}

void DrawMarker(QPainter& p, const QRect& plot, const QPointF& at, const QColor& colour,
                const QColor& guide) {
    p.setPen(QPen(guide, 1, Qt::DashLine));
    p.drawLine(QPointF(at.x(), plot.bottom()), at);
    p.setPen(QPen(colour, 2));
    // Clears whatever brush the caller left set, which would otherwise fill the ring and hide the
    // data under it.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(at, kMarkerRadius, kMarkerRadius);
}

namespace {

void Paint(QPainter& p, std::size_t panels, int panelHeight, const PaintPanelFn& paintPanel) {
    p.setRenderHint(QPainter::Antialiasing);
    // A new QImage has undefined pixels, so the whole page is filled before anything else is
    // painted. With no panels the page is still one panel high, to hold the message.
    p.fillRect(QRect(0, 0, kWidth, panelHeight * std::max<int>(1, panels)), PrintColours().ground);
    if (panels == 0) {
        DrawMessage(p, QRect(0, 0, kWidth, panelHeight), i18n::Tr("Chart", "No newspapers"),
                    PrintColours());
        return;
    }
    for (std::size_t i = 0; i < panels; ++i)
        paintPanel(p, QRect(0, int(i) * panelHeight, kWidth, panelHeight), i);
}

}  // namespace

void WriteChart(const std::string& fileName, std::size_t panels, const QString& title,
                const PaintPanelFn& paintPanel, int panelHeight) {
    const QString name = QString::fromStdString(fileName);
    const QSize size(kWidth, panelHeight * std::max<int>(1, panels));
    // Any name without this ending, in either case, is written as PNG.
    const bool svgFile = name.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
    files::SaveFile(name, [&](QIODevice& device) {
        if (svgFile) {
            QSvgGenerator svg;
            svg.setOutputDevice(&device);
            svg.setSize(size);
            // The view box equals the size, so one painter unit is one pixel, as in the image.
            svg.setViewBox(QRect(QPoint(0, 0), size));
            svg.setTitle(title);
            QPainter painter(&svg);
            Paint(painter, panels, panelHeight, paintPanel);
            painter.end();
            return;
        }
        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        Paint(painter, panels, panelHeight, paintPanel);
        // Painting has to end before the image is read for encoding.
        painter.end();
        // Encoded in memory first: a failed write is then the file's error, not the encoder's.
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        if (!image.save(&png, "PNG"))
            throw std::runtime_error("cannot write " + fileName + ": PNG encoding failed");
        device.write(png.data());
    });
}

void MakeChartFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // An existing folder is no error for create_directories, so success is judged by what is there
    // afterwards.
    if (error || !std::filesystem::is_directory(folder))
        throw std::runtime_error("cannot make the chart folder " + folder + ": " +
                                 (error ? error.message() : std::string("not a folder")));
}

std::string PaperChartFile(const std::string& folder, std::size_t row, const std::string& name) {
    // Long enough to tell the titles apart, short enough for any file system.
    constexpr qsizetype kNameChars = 40;
    QString safe;
    for (const QChar c : QString::fromStdString(name).left(kNameChars))
        safe += c.isLetterOrNumber() ? c : QLatin1Char('_');
    // Row 7 named "A/B 1" gives "07-A_B_1.svg". The row number keeps two files apart when their
    // names become the same after replacement or cutting.
    const QString file = QStringLiteral("%1-%2.svg").arg(row, 2, 10, QLatin1Char('0')).arg(safe);
    return (std::filesystem::path(folder) / file.toStdString()).string();
}

}  // namespace kiosk::charts
