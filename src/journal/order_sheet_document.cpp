#include "journal/order_sheet_document.h"
#include "journal/translate.h"

#include <QCoreApplication>
#include <QDate>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <stdexcept>

#include "files/save_file.h"

namespace kiosk::journal {

namespace {

QString Cell(const QString& text, bool number = false) {
    return (number ? QStringLiteral("<td align=\"right\">") : QStringLiteral("<td>")) +
           text.toHtmlEscaped() + QStringLiteral("</td>");
}

QString Money(double value) {
    return QString::number(value, 'f', 2);
}

}  // namespace

QString WeekdayName(int weekday) {
    static const char* const names[] = {
        QT_TRANSLATE_NOOP("OrderSheet", "понедельник"), QT_TRANSLATE_NOOP("OrderSheet", "вторник"),
        QT_TRANSLATE_NOOP("OrderSheet", "среда"),       QT_TRANSLATE_NOOP("OrderSheet", "четверг"),
        QT_TRANSLATE_NOOP("OrderSheet", "пятница"),     QT_TRANSLATE_NOOP("OrderSheet", "суббота"),
        QT_TRANSLATE_NOOP("OrderSheet", "воскресенье")};
    if (weekday < 1 || weekday > 7)
        return {};
    return QCoreApplication::translate("OrderSheet", names[weekday - 1]);
}

QString OrderNote(const SheetLine& line) {
    if (!line.order)
        return Tr("OrderSheet", "нет дней в журнале");
    QString note;
    if (!line.order->log.demandKnown && line.order->log.probe)
        note = Tr("OrderSheet", "нельзя сказать, попробуйте %1").arg(*line.order->log.probe);
    if (line.order->pooled) {
        if (!note.isEmpty())
            note += QStringLiteral("; ");
        note += Tr("OrderSheet", "по всем дням недели");
    }
    return note;
}

QString OrderSheetHtml(const OrderSheet& sheet) {
    const QDate date = QDate::fromString(QString::fromStdString(sheet.date), Qt::ISODate);
    QString html = QStringLiteral("<html><body><h2>") +
                   Tr("OrderSheet", "Заказ на %1, %2")
                       .arg(date.toString(QStringLiteral("dd.MM.yyyy")), WeekdayName(sheet.weekday))
                       .toHtmlEscaped() +
                   QStringLiteral("</h2><table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">");
    html += QStringLiteral("<tr>") + Cell(Tr("OrderSheet", "№")) +
            Cell(Tr("OrderSheet", "Газета")) + Cell(Tr("OrderSheet", "Заказ")) +
            Cell(Tr("OrderSheet", "Прибыль в день")) + Cell(Tr("OrderSheet", "Примечание")) +
            QStringLiteral("</tr>");
    for (const SheetLine& line : sheet.lines) {
        html += QStringLiteral("<tr>");
        html += Cell(line.id ? QString::number(*line.id) : QString(), true);
        html += Cell(QString::fromStdString(line.name));
        html += Cell(
            line.order ? QString::number(line.order->log.order.volume) : QStringLiteral("-"), true);
        html += Cell(line.order ? Money(line.order->log.order.profitPerDay) : QString(), true);
        html += Cell(OrderNote(line));
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("<tr>") + Cell(QString()) + Cell(Tr("OrderSheet", "Итого")) +
            Cell(QString::number(sheet.totalCopies), true) + Cell(Money(sheet.totalProfit), true) +
            Cell(QString()) + QStringLiteral("</tr></table></body></html>");
    return html;
}

void PrintOrderSheet(const OrderSheet& sheet, QPagedPaintDevice& device) {
    QTextDocument document;
    document.setHtml(OrderSheetHtml(sheet));
    document.print(&device);
}

void SaveOrderSheetPdf(const OrderSheet& sheet, const QString& path) {
    try {
        files::SaveFile(path, [&sheet](QIODevice& device) {
            QPdfWriter writer(&device);
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setTitle(
                Tr("OrderSheet", "Заказ на %1").arg(QString::fromStdString(sheet.date)));
            PrintOrderSheet(sheet, writer);
        });
    } catch (const files::WriteError& error) {
        throw std::runtime_error(
            QCoreApplication::translate("OrderSheet", "Не удалось записать %1: %2")
                .arg(error.path(), error.reason())
                .toStdString());
    }
}

}  // namespace kiosk::journal
