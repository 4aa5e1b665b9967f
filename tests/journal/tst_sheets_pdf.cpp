// The sheets in process: the owner's notes on a line, and the PDF of many kiosks' sheets, every
// kiosk laid out alone and written page after page, however long the chain, and a layout that
// cannot hold a kiosk refused.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

#include "journal/order_sheet.h"
#include "journal/order_sheet_document.h"
#include "journal/sheets_pdf.h"

namespace {

// A kiosk's sheet about `pages` A4 pages long that costs next to nothing to lay out: a heading
// and one tall, narrow placeholder image. At the PDF's 1200 dpi the text layout holds about
// 2,390 pages in one document.
QString TallSheet(const QString& label, int pages) {
    // An A4 page's text height at 96 dpi, 2 cm margins, is about 970 pixels.
    return QStringLiteral("<html><body><h1>%1</h1><img width=\"1\" height=\"%2\"></body></html>")
        .arg(label)
        .arg(pages * 970 - 200);
}

QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

class TestSheetsPdf : public QObject {
    Q_OBJECT

  private slots:
    // The order from all days is worth a word where a daily's weekday lacks days of its own; a
    // weekly's or monthly's issues are few on any weekday, and its note says only what applies.
    void theOwnersNoteOnAnOrderFromAllDays_data() {
        QTest::addColumn<bool>("daily");
        QTest::addColumn<bool>("known");
        QTest::addColumn<QString>("note");
        QTest::newRow("daily") << true << true
                               << QStringLiteral("заказ по всем дням недели: своих дней меньше 8");
        QTest::newRow("weekly") << false << true << QString();
        QTest::newRow("weekly, demand unknown")
            << false << false << QStringLiteral("мало данных выше 12: для проверки можно 14");
    }
    void theOwnersNoteOnAnOrderFromAllDays() {
        QFETCH(bool, daily);
        QFETCH(bool, known);
        QFETCH(QString, note);
        kiosk::demand::WeekdayOrder order;
        order.weekday = 5;
        order.pooled = true;
        order.log.days = 1;
        order.log.order.volume = 12;
        order.log.highest = 12;
        order.log.demandKnown = known;
        if (!known)
            order.log.probe = 14;
        kiosk::journal::SheetLine line;
        line.id = 3;
        line.name = "Неделя";
        line.order = order;
        line.daily = daily;
        QCOMPARE(kiosk::journal::OrderNote(line), note);
    }

    // Three kiosks of a thousand pages each: more than one text document can lay out, where
    // the whole chain in one came out as a single blank page.
    void everyKiosksPagesArePresentHoweverLongTheChain() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("chain.pdf"));
        int pages = 0;
        kiosk::journal::SaveSheetsPdf(QStringLiteral("chain"), path, [&](kiosk::journal::SheetsPdf& pdf) {
            for (const QString& label : {QStringLiteral("Север"), QStringLiteral("Юг"), QStringLiteral("Запад")})
                pdf.Add(label, TallSheet(label, 1000));
            pages = pdf.Pages();
        });
        // More than one document could hold.
        QVERIFY2(pages > 2400, qPrintable(QString::number(pages)));
        const QString info = Run(QStringLiteral("pdfinfo"), {path});
        const QRegularExpressionMatch count =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
        QVERIFY2(count.hasMatch(), qPrintable(info));
        QCOMPARE(count.captured(1).toInt(), pages);
        // Each kiosk's pages follow the last kiosk's, with its label, numbered from 1.
        const QStringList text =
            Run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).split(u'\f');
        QCOMPARE(text.size(), pages + 1);  // a form feed ends every page
        const int each = pages / 3;
        const QStringList labels{QStringLiteral("Север"), QStringLiteral("Юг"), QStringLiteral("Запад")};
        for (int k = 0; k < 3; ++k) {
            const QStringList own = text.mid(k * each, each);
            QVERIFY2(own.join(u' ').contains(labels[k]), qPrintable(labels[k]));
            QCOMPARE(own.first().trimmed(), QStringLiteral("1"));
            QCOMPARE(own.last().trimmed().split(u'\n').first(), QString::number(each));
        }
    }

    // A kiosk too long for the layout is an error naming it, and the old file stays.
    void aKioskTooLongToLayOutKeepsTheOldFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("chain.pdf"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the old sheet");
        old.close();
        try {
            kiosk::journal::SaveSheetsPdf(QStringLiteral("chain"), path, [](kiosk::journal::SheetsPdf& pdf) {
                pdf.Add(QStringLiteral("Север"), TallSheet(QStringLiteral("Север"), 2));
                pdf.Add(QStringLiteral("Вокзал"), TallSheet(QStringLiteral("Вокзал"), 3000));
            });
            QFAIL("no error");
        } catch (const std::runtime_error& error) {
            QVERIFY2(QString::fromUtf8(error.what()).contains(QStringLiteral("Вокзал")), error.what());
        }
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("the old sheet"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("chain.pdf")});
    }
};

QTEST_MAIN(TestSheetsPdf)
#include "tst_sheets_pdf.moc"
