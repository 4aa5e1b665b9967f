// The README's picture of the main window: the demo database, the first newspaper's decision
// worked out. Written to $KIOSK_SCREENSHOT when set (the `screenshot` target sets it to
// docs/screenshot.png), so that the picture follows the window.

#include <QFile>
#include <QImage>
#include <QtTest>

#include "main_window_fixture.h"

class ScreenshotTest : public QObject {
    Q_OBJECT

  private slots:
    void mainWindowOnTheDemo() {
        QFile demo(QStringLiteral(KIOSK_DEMO_SQL));
        QVERIFY(demo.open(QIODevice::ReadOnly));
        kiosk::test::MainWindowFixture window;
        const QString error = window.Open(demo.readAll().toStdString());
        QVERIFY2(error.isEmpty(), qPrintable(error));
        window.ClickRow(window.Ui().DBGrid2, 0);
        window.Press();
        QVERIFY(window.recorder.messages.isEmpty());
        QVERIFY(!window.Ui().StaticText2->text().isEmpty());

        const QImage shot = window.Form().grab().toImage();
        QCOMPARE(shot.size(), window.Form().size() * window.Form().devicePixelRatio());
        // Not a blank picture: the grids and their text are drawn.
        QSet<QRgb> colours;
        for (int y = 0; y < shot.height(); y += 4)
            for (int x = 0; x < shot.width(); x += 4)
                colours.insert(shot.pixel(x, y));
        QVERIFY2(colours.size() > 8, qPrintable(QString::number(colours.size())));

        const QString target = qEnvironmentVariable("KIOSK_SCREENSHOT");
        if (!target.isEmpty())
            QVERIFY2(shot.save(target, "PNG"), qPrintable(target));
    }
};

QTEST_MAIN(ScreenshotTest)
#include "tst_screenshot.moc"
