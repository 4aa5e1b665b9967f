/*
 * Lays out each sheet as its own QTextDocument with the PDF writer's metrics and paints it through
 * one painter, which stays active from the constructor to Finish. Two totals tie the steps
 * together: Add raises laidOut before painting and painted after each page, and Finish compares
 * them. SaveSheetsPdf runs construction, fill and Finish inside one files::SaveFile call, so an
 * exception from any of them interrupts the save.
 */
#include "journal/sheets_pdf.h"
#include "journal/translate.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextFrameFormat>
#include <stdexcept>

#include "files/save_file.h"

namespace kiosk::journal {

namespace {

// The text layout keeps its positions in 26.6 fixed point: a document taller than this many
// device units wraps around and comes out blank.
constexpr qreal kLayoutLimit = qreal(1 << 25);
// The margins of a printed page, as QTextDocument::print sets them.
constexpr qreal kMarginCm = 2.0;
// The resolution the HTML's sizes are meant in.
constexpr qreal kSourceDpi = 96.0;

}  // namespace

// The painter is declared after the writer it paints on, so it is destroyed first, while its
// device still exists.
struct SheetsPdf::State {
    explicit State(QIODevice& device) : writer(&device) {}
    QPdfWriter writer;
    QPainter painter;
    int laidOut = 0, painted = 0;
};

SheetsPdf::SheetsPdf(QIODevice& device, const QString& title)
    : state_(std::make_unique<State>(device)) {
    // Set before begin(), which opens the first page with the size known by then.
    state_->writer.setPageSize(QPageSize(QPageSize::A4));
    state_->writer.setTitle(title);
    if (!state_->painter.begin(&state_->writer))
        throw std::runtime_error(Tr("OrderSheet", "PDF не начат").toStdString());
}

// When Add or a caller's fill throws, Finish is not reached and the painter is ended here; after
// Finish it is inactive and left alone.
SheetsPdf::~SheetsPdf() {
    if (state_->painter.isActive())
        state_->painter.end();
}

int SheetsPdf::Pages() const {
    return state_->painted;
}

void SheetsPdf::Add(const QString& label, const QString& html) {
    QPdfWriter& writer = state_->writer;
    QPainter& painter = state_->painter;
    QTextDocument document;
    document.documentLayout()->setPaintDevice(&writer);
    document.setHtml(html);
    const qreal scaleX = writer.logicalDpiX() / kSourceDpi, scaleY = writer.logicalDpiY() / kSourceDpi;
    QTextFrameFormat frame = document.rootFrame()->frameFormat();
    // About 75.6 units (2 / 2.54 * 96). The frame takes them unscaled; the page number, painted
    // straight in device units, needs them times scaleX and scaleY.
    const qreal marginX = kMarginCm / 2.54 * kSourceDpi, marginY = kMarginCm / 2.54 * kSourceDpi;
    frame.setLeftMargin(marginX);
    frame.setRightMargin(marginX);
    frame.setTopMargin(marginY);
    frame.setBottomMargin(marginY);
    document.rootFrame()->setFrameFormat(frame);
    const QRectF body(0, 0, writer.width(), writer.height());
    document.setPageSize(body.size());
    const int pages = document.pageCount();
    QAbstractTextDocumentLayout& layout = *document.documentLayout();
    const qreal height = layout.documentSize().height();
    // A layout that wrapped around puts its last line above its end, or nowhere.
    const qreal lastLine = layout.blockBoundingRect(document.lastBlock()).bottom();
    if (pages < 1 || height <= 0 || height >= kLayoutLimit || lastLine <= 0 || lastLine > height)
        throw std::runtime_error(
            Tr("OrderSheet", "заказ киоска %1 не удалось разместить на страницах: он слишком длинный")
                .arg(label)
                .toStdString());
    // Counted before painting, so an early return below leaves laidOut above painted and Finish
    // throws.
    state_->laidOut += pages;
    const QPointF numberAt(body.width() - marginX * scaleX,
                           body.height() - marginY * scaleY +
                               QFontMetrics(document.defaultFont(), &writer).ascent() +
                               5 * writer.logicalDpiY() / 72.0);
    for (int page = 0; page < pages; ++page) {
        // The writer starts with a page open, so only the file's very first page skips newPage().
        // The test is on the total, not on page, so a second sheet starts on a fresh page.
        if (state_->painted > 0 && !writer.newPage())
            return;  // Finish finds the pages missing
        painter.save();
        const QRectF view(0, page * body.height(), body.width(), body.height());
        // The document is one tall strip. For page = 1 the painter moves up one body height, so
        // the strip from height to 2 * height lands on the paper.
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        layout.draw(&painter, context);
        painter.setClipping(false);
        painter.setFont(document.defaultFont());
        const QString number = QString::number(page + 1);
        // The translation is still in force, hence view.top() added to y; subtracting the number's
        // width aligns it to the right margin.
        painter.drawText(qRound(numberAt.x() - painter.fontMetrics().horizontalAdvance(number)),
                         qRound(numberAt.y() + view.top()), number);
        painter.restore();
        ++state_->painted;
    }
}

// No painted page is a failure too: a fill that adds nothing throws instead of leaving an empty
// PDF.
void SheetsPdf::Finish() {
    const bool ended = state_->painter.end();
    if (!ended || state_->painted != state_->laidOut || state_->painted == 0)
        throw std::runtime_error(Tr("OrderSheet", "в PDF вышло страниц: %1 из %2")
                                     .arg(state_->painted)
                                     .arg(state_->laidOut)
                                     .toStdString());
}

void SaveSheetsPdf(const QString& title, const QString& path,
                   const std::function<void(SheetsPdf& pdf)>& fill) {
    try {
        files::SaveFile(path, [&](QIODevice& device) {
            SheetsPdf pdf(device, title);
            fill(pdf);
            pdf.Finish();
        });
    } catch (const files::WriteError& error) {
        throw std::runtime_error(Tr("OrderSheet", "Не удалось записать %1: %2")
                                     .arg(error.path(), error.reason())
                                     .toStdString());
    }
}

}  // namespace kiosk::journal
