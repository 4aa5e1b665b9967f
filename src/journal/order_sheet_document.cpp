/*
 * Turns a computed order sheet into HTML and lays that HTML out on paper or in a PDF. SheetBody
 * builds the heading and the table row by row; OrderSheetHtml wraps it for one kiosk,
 * KioskSheetHtml adds a label or the reason there is no sheet. PrintSheetHtml takes the finished
 * HTML to a paged device, and SaveSheetPdf uses it with a PDF writer. Text from the data is
 * escaped where it enters the markup, so callers pass it plain.
 */
#include "journal/order_sheet_document.h"
#include "journal/translate.h"

#include <QCoreApplication>
#include <QDate>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <algorithm>
#include <stdexcept>

#include "files/save_file.h"
#include "text/decimal.h"
#include "journal/value_texts.h"
#include "values/weekday_names.h"

namespace kiosk::journal {

namespace {

// Escaping keeps a title with an ampersand or an angle bracket from being read as markup and
// upsetting the table.
QString Cell(const QString& text, bool number = false) {
    return (number ? QStringLiteral("<td align=\"right\">") : QStringLiteral("<td>")) +
           text.toHtmlEscaped() + QStringLiteral("</td>");
}

// Rounded as kiosk-report rounds money, halves away from zero.
QString Money(double value) {
    // For example, 0.125 gives 13 hundredths and -0.125 gives -13. A value with no result in
    // hundredths leaves the cell blank.
    const std::optional<std::int64_t> hundredths = decimal::RoundedHundredths(value);
    return hundredths ? QString::fromStdString(decimal::FormatHundredths(*hundredths))
                      : QString();
}

QString Heading(const OrderSheet& sheet) {
    const QDate date(static_cast<int>(sheet.day.year()), static_cast<unsigned>(sheet.day.month()),
                     static_cast<unsigned>(sheet.day.day()));
    const QString day = date.toString(QStringLiteral("dd.MM.yyyy"));
    // The code beside the name, as the distributor's forms carry it.
    QString kiosk = QString::fromStdString(sheet.kiosk);
    // The name fills %1 first and the outer arg then fills the %2 that is left: name "Центр" and
    // code "17" give "Центр, код 17". Without a name the only marker takes the code: "код 17".
    if (!sheet.kioskCode.empty())
        kiosk = (kiosk.isEmpty() ? Tr("OrderSheet", "код %1")
                                 : Tr("OrderSheet", "%1, код %2").arg(kiosk))
                    .arg(QString::fromStdString(sheet.kioskCode));
    if (kiosk.isEmpty())
        return Tr("OrderSheet", "Заказ на %1, %2").arg(day, WeekdayName(sheet.weekday));
    return Tr("OrderSheet", "Заказ на %1, %2 — %3").arg(day, WeekdayName(sheet.weekday), kiosk);
}

// The columns of a sheet: №, the title, the issue (only where a weekly or monthly is on it),
// the order; the owner's copy adds the profit and the note.
struct SheetColumns {
    bool issue = false, owner = false;
};

// Callers pass the texts of all six columns and the ones the sheet lacks are dropped here, so rows
// built with the same columns have equally many cells: three at least, six on an owner's copy that
// has a weekly on it.
QString Row(const SheetColumns& columns, const QString& number, const QString& title,
            const QString& issue, const QString& order, const QString& profit,
            const QString& note) {
    QString row = QStringLiteral("<tr>") + Cell(number, true) + Cell(title);
    if (columns.issue)
        row += Cell(issue);
    row += Cell(order, true);
    if (columns.owner)
        row += Cell(profit, true) + Cell(note);
    return row + QStringLiteral("</tr>");
}

QString ProfitText(const SheetLine& line) {
    if (!line.order)
        return {};
    // For a weekly or monthly, profitPerDay holds the profit of one issue, hence the different
    // wording.
    const QString money = Money(line.order->log.order.profitPerDay);
    return line.daily ? money : Tr("OrderSheet", "%1 за выпуск").arg(money);
}

QString SheetBody(const OrderSheet& sheet, SheetCopy copy) {
    const SheetColumns columns{sheet.anyIssue, copy == SheetCopy::Owner};
    QString html = QStringLiteral("<h2>") + Heading(sheet).toHtmlEscaped() +
                   QStringLiteral("</h2><table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">");
    html += Row(columns, Tr("OrderSheet", "№"), Tr("OrderSheet", "Газета"),
                Tr("OrderSheet", "Выпуск"), Tr("OrderSheet", "Заказ"),
                Tr("OrderSheet", "Прибыль в день"), Tr("OrderSheet", "Примечание"));
    // Counts the rows printed, not the sheet's lines. If the second of three titles has no order,
    // the distributor's copy numbers the other two 1 and 2, while the owner's numbers them 1 and
    // 3.
    int number = 0;
    for (const SheetLine& line : sheet.lines) {
        // A title without an order needs the owner, not the distributor.
        if (!line.order && !columns.owner)
            continue;
        html += Row(columns, QString::number(++number), QString::fromStdString(line.name),
                    QString::fromStdString(line.issue),
                    line.order ? QString::number(line.order->log.order.volume) : QStringLiteral("—"),
                    ProfitText(line), OrderNote(line));
    }
    // Profits per day and per issue are never added into one figure.
    const bool anyDaily = std::any_of(sheet.lines.begin(), sheet.lines.end(),
                                      [](const SheetLine& line) { return line.order && line.daily; });
    // The daily profit is left blank when only weeklies or monthlies have orders; a sheet with no
    // orders at all still shows its zero total.
    html += Row(columns, QString(), Tr("OrderSheet", "Итого"), QString(),
                QString::number(sheet.totalCopies),
                anyDaily || !sheet.anyIssue ? Money(sheet.totalProfit) : QString(), QString());
    // The distributor's copy has no profit column, so this row would hold nothing but its title
    // there.
    if (sheet.anyIssue && columns.owner)
        html += Row(columns, QString(), Tr("OrderSheet", "Итого за выпуски"), QString(), QString(),
                    Tr("OrderSheet", "%1 за выпуск").arg(Money(sheet.totalIssueProfit)), QString());
    return html + QStringLiteral("</table>");
}

QString Document(const QString& body) {
    return QStringLiteral("<html><body>") + body + QStringLiteral("</body></html>");
}

}  // namespace

// An invalid QDate gives 0 for the year, month and day, and so a calendar day whose ok() is false.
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
    // A number that names no weekday gives empty text, not an error.
    if (!names)
        return {};
    const std::string_view name = RussianInterface() ? names->russian : names->english;
    // A string_view need not end in a null character, so the length is passed along.
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QString OrderNote(const SheetLine& line) {
    // Such a line has no order either, so this test must come first; otherwise the note would
    // blame missing sales.
    if (line.duplicateId)
        return Tr("OrderSheet", "Id %1 у нескольких газет в tab2: заказа нет, исправьте базу")
            .arg(line.id.value_or(0));
    if (!line.order)
        return Tr("OrderSheet", "нет продаж в журнале: заказ решите сами");
    QStringList notes;
    const demand::LogOrder& log = line.order->log;
    // At most one of these three notes is taken. Under full credit the probe alone decides between
    // the first two. Otherwise a note needs both unknown demand and a probe: with a highest of 10
    // and a probe of 12 it says that data above 10 is scarce and 12 may be tried.
    if (line.fullCredit && log.probe)
        notes << Tr("OrderSheet", "возврат бесплатный: заказ выше прежнего, чтобы узнать спрос");
    else if (line.fullCredit)
        notes << Tr("OrderSheet",
                    "возврат по полной цене: заказан наибольший привоз; если возврат чего-то "
                    "стоит, снизьте цену возврата");
    else if (!log.demandKnown && log.probe)
        notes << Tr("OrderSheet", "мало данных выше %1: для проверки можно %2")
                     .arg(log.highest)
                     .arg(*log.probe);
    // A weekly's or monthly's issues are few on any one weekday as a rule: its order taken from
    // all its issues needs no word.
    if (line.order->pooled && line.daily)
        notes << Tr("OrderSheet", "заказ по всем дням недели: своих дней меньше %1")
                     .arg(demand::kWeekdayDays);
    // With no notes the result is empty, which leaves the owner's cell blank.
    return notes.join(QStringLiteral("; "));
}

QString OrderSheetHtml(const OrderSheet& sheet, SheetCopy copy) {
    return Document(SheetBody(sheet, copy));
}

QString KioskSheetHtml(const KioskSheet& kiosk, SheetCopy copy) {
    // Built on SheetBody, not on OrderSheetHtml, so that the html and body tags are not nested.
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
    // The document has no page size of its own, so print breaks it into pages to fit the device.
    document.print(&device);
}

QString SheetTitle(const std::string& date) {
    return Tr("OrderSheet", "Заказ на %1").arg(QString::fromStdString(date));
}

void SaveSheetPdf(const QString& html, const QString& title, const QString& path) {
    try {
        files::SaveFile(path, [&](QIODevice& device) {
            // The writer is gone before the callback returns, so it writes nothing more once
            // SaveFile has control again. The page size is set before printing because the layout
            // follows it.
            QPdfWriter writer(&device);
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setTitle(title);
            PrintSheetHtml(html, writer);
        });
    } catch (const files::WriteError& error) {
        // Only write errors are reworded, with the path and the reason in the interface's
        // language; other exceptions pass through unchanged.
        throw std::runtime_error(Tr("OrderSheet", "Не удалось записать %1: %2")
                                     .arg(error.path(), WriteFailureText(error))
                                     .toStdString());
    }
}

}  // namespace kiosk::journal
