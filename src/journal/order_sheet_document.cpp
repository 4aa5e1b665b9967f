#include "journal/order_sheet_document.h"
#include "journal/translate.h"

#include <QCoreApplication>
#include <QDate>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <stdexcept>

#include "files/save_file.h"
#include "text/decimal.h"
#include "journal/value_texts.h"
#include "values/weekday_names.h"

namespace kiosk::journal {

namespace {

QString Cell(const QString& text, bool number = false) {
    return (number ? QStringLiteral("<td align=\"right\">") : QStringLiteral("<td>")) +
           text.toHtmlEscaped() + QStringLiteral("</td>");
}

QString Row(std::initializer_list<QString> cells, std::size_t shown, std::size_t numbers) {
    QString row = QStringLiteral("<tr>");
    std::size_t i = 0;
    for (const QString& cell : cells) {
        if (i < shown)
            row += Cell(cell, (numbers >> i) & 1u);
        ++i;
    }
    return row + QStringLiteral("</tr>");
}

// Rounded as kiosk-report rounds money, halves away from zero.
QString Money(double value) {
    const std::optional<std::int64_t> hundredths = decimal::RoundedHundredths(value);
    return hundredths ? QString::fromStdString(decimal::FormatHundredths(*hundredths))
                      : QString();
}

QString Heading(const OrderSheet& sheet) {
    const QDate date(static_cast<int>(sheet.day.year()), static_cast<unsigned>(sheet.day.month()),
                     static_cast<unsigned>(sheet.day.day()));
    const QString day = date.toString(QStringLiteral("dd.MM.yyyy"));
    if (sheet.kiosk.empty())
        return Tr("OrderSheet", "Заказ на %1, %2").arg(day, WeekdayName(sheet.weekday));
    return Tr("OrderSheet", "Заказ на %1, %2 — %3")
        .arg(day, WeekdayName(sheet.weekday), QString::fromStdString(sheet.kiosk));
}

// The columns of a copy: the distributor's three, the owner's five. Bits mark the numbers.
constexpr std::size_t kDistributorColumns = 3, kOwnerColumns = 5;
constexpr std::size_t kNumberColumns = 0b01101;

std::size_t Shown(SheetCopy copy) {
    return copy == SheetCopy::Owner ? kOwnerColumns : kDistributorColumns;
}

QString SheetBody(const OrderSheet& sheet, SheetCopy copy) {
    const std::size_t shown = Shown(copy);
    QString html = QStringLiteral("<h2>") + Heading(sheet).toHtmlEscaped() +
                   QStringLiteral("</h2><table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">");
    html += Row({Tr("OrderSheet", "№"), Tr("OrderSheet", "Газета"), Tr("OrderSheet", "Заказ"),
                 Tr("OrderSheet", "Прибыль в день"), Tr("OrderSheet", "Примечание")},
                shown, 0);
    int number = 0;
    for (const SheetLine& line : sheet.lines) {
        html += Row(
            {QString::number(++number), QString::fromStdString(line.name),
             line.order ? QString::number(line.order->log.order.volume) : QStringLiteral("—"),
             line.order ? Money(line.order->log.order.profitPerDay) : QString(), OrderNote(line)},
            shown, kNumberColumns);
    }
    html += Row({QString(), Tr("OrderSheet", "Итого"), QString::number(sheet.totalCopies),
                 Money(sheet.totalProfit), QString()},
                shown, kNumberColumns);
    return html + QStringLiteral("</table>");
}

QString Document(const QString& body) {
    return QStringLiteral("<html><body>") + body + QStringLiteral("</body></html>");
}

}  // namespace

demand::CalendarDay FromQDate(const QDate& date) {
    return demand::CalendarDay{std::chrono::year{date.year()},
                               std::chrono::month{static_cast<unsigned>(date.month())},
                               std::chrono::day{static_cast<unsigned>(date.day())}};
}

QDate SheetDay(const QDate& today) {
    return today.addDays(1);
}

demand::CalendarDay SheetDate(const std::optional<std::string>& date) {
    if (date)
        return *demand::ParseIsoDay(*date);
    return FromQDate(SheetDay(QDate::currentDate()));
}

QString WeekdayName(int weekday) {
    const values::WeekdayNames* names = values::NamesOfWeekday(weekday);
    if (!names)
        return {};
    const std::string_view name = RussianInterface() ? names->russian : names->english;
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QString OrderNote(const SheetLine& line) {
    if (line.duplicateId)
        return Tr("OrderSheet", "Id %1 у нескольких газет в tab2: заказа нет, исправьте базу")
            .arg(line.id.value_or(0));
    if (!line.order)
        return Tr("OrderSheet", "нет продаж в журнале: заказ решите сами");
    QStringList notes;
    const demand::LogOrder& log = line.order->log;
    if (line.fullCredit && log.probe)
        notes << Tr("OrderSheet", "возврат бесплатный: заказ выше прежнего, чтобы узнать спрос");
    else if (line.fullCredit)
        notes << Tr("OrderSheet",
                    "возврат по полной цене: заказан наибольший привоз; если возврат чего-то "
                    "стоит, снизьте цену возврата");
    else if (!log.demandKnown && log.probe)
        notes << Tr("OrderSheet", "мало данных выше %1: для проверки можно %2")
                     .arg(log.order.volume)
                     .arg(*log.probe);
    if (line.order->pooled)
        notes << Tr("OrderSheet", "заказ по всем дням недели: своих дней меньше %1")
                     .arg(demand::kWeekdayDays);
    return notes.join(QStringLiteral("; "));
}

QString OrderSheetHtml(const OrderSheet& sheet, SheetCopy copy) {
    return Document(SheetBody(sheet, copy));
}

QString KioskSheetHtml(const KioskSheet& kiosk, SheetCopy copy) {
    QString body = QStringLiteral("<h1>") + QString::fromStdString(kiosk.label).toHtmlEscaped() +
                   QStringLiteral("</h1>");
    if (kiosk.sheet)
        body += SheetBody(*kiosk.sheet, copy);
    else
        body += QStringLiteral("<p>") +
                Tr("OrderSheet", "Заказа нет: %1").arg(kiosk.failure).toHtmlEscaped() +
                QStringLiteral("</p>");
    return Document(body);
}

void PrintSheetHtml(const QString& html, QPagedPaintDevice& device) {
    QTextDocument document;
    document.setHtml(html);
    document.print(&device);
}

QString SheetTitle(const std::string& date) {
    return Tr("OrderSheet", "Заказ на %1").arg(QString::fromStdString(date));
}

void SaveSheetPdf(const QString& html, const QString& title, const QString& path) {
    try {
        files::SaveFile(path, [&](QIODevice& device) {
            QPdfWriter writer(&device);
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setTitle(title);
            PrintSheetHtml(html, writer);
        });
    } catch (const files::WriteError& error) {
        throw std::runtime_error(Tr("OrderSheet", "Не удалось записать %1: %2")
                                     .arg(error.path(), WriteFailureText(error))
                                     .toStdString());
    }
}

}  // namespace kiosk::journal
