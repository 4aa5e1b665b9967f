// How the forms look to users whatever their desktop theme, and what screen readers call them.

#include <QAccessible>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QSet>
#include <QStyleFactory>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include "main_window_fixture.h"
#include "ui/Unit2.h"

using kiosk::test::MainWindowFixture;

namespace {

// A dark theme as desktops ship them: light text on dark grey.
QPalette DarkPalette() {
    const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230);
    QPalette dark;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor shown = group == QPalette::Disabled ? QColor(127, 127, 127) : text;
        dark.setColor(group, QPalette::Window, window);
        dark.setColor(group, QPalette::WindowText, shown);
        dark.setColor(group, QPalette::Base, base);
        dark.setColor(group, QPalette::AlternateBase, QColor(66, 66, 66));
        dark.setColor(group, QPalette::Text, shown);
        dark.setColor(group, QPalette::Button, window);
        dark.setColor(group, QPalette::ButtonText, shown);
        dark.setColor(group, QPalette::BrightText, Qt::red);
        dark.setColor(group, QPalette::Light, QColor(90, 90, 90));
        dark.setColor(group, QPalette::Midlight, QColor(70, 70, 70));
        dark.setColor(group, QPalette::Mid, QColor(45, 45, 45));
        dark.setColor(group, QPalette::Dark, QColor(25, 25, 25));
        dark.setColor(group, QPalette::Shadow, Qt::black);
        dark.setColor(group, QPalette::Highlight, QColor(42, 130, 218));
        dark.setColor(group, QPalette::HighlightedText, Qt::black);
        dark.setColor(group, QPalette::PlaceholderText, QColor(127, 127, 127));
        dark.setColor(group, QPalette::ToolTipBase, window);
        dark.setColor(group, QPalette::ToolTipText, text);
    }
    return dark;
}

QImage Render(QWidget& form) {
    QCoreApplication::processEvents();
    return form.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Empty when the two renderings match pixel for pixel; otherwise how they differ, with both
// kept as files for a look.
QString Difference(const QImage& light, const QImage& dark, const QString& name) {
    if (light.isNull() || dark.isNull()) {
        return QStringLiteral("a window could not be shown");
    }
    if (light.size() != dark.size()) {
        return QStringLiteral("sizes differ");
    }
    int differing = 0;
    for (int y = 0; y < light.height(); ++y) {
        for (int x = 0; x < light.width(); ++x) {
            differing += light.pixel(x, y) != dark.pixel(x, y);
        }
    }
    if (differing == 0) {
        return {};
    }
    const QString light_file = QDir::temp().filePath(name + "-light.png");
    const QString dark_file = QDir::temp().filePath(name + "-dark.png");
    light.save(light_file);
    dark.save(dark_file);
    return QStringLiteral("%1 pixels differ; see %2 and %3")
        .arg(differing)
        .arg(light_file, dark_file);
}

QImage RenderStartupWindow() {
    kiosk::TForm2 form;
    form.Timer().stop();  // its tick would start the whole program
    form.show();
    return QTest::qWaitForWindowExposed(&form) ? Render(form) : QImage();
}

// The main window over the worked example with the second newspaper selected and its result
// shown: every kind of text is on screen, the current cells' included.
QImage RenderMainWindow() {
    MainWindowFixture f;
    if (!f.Open(kiosk::testing::kWorkedExample).isEmpty()) {
        return {};
    }
    f.ClickRow(f.Ui().DBGrid2, 1);
    f.Press();
    if (f.Ui().StaticText1->text() != QLatin1String("31")) {
        return {};
    }
    return Render(f.Form());
}

QString AccessibleName(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// The form and every widget placed on it, as its .ui file declares them.
QList<QWidget*> DeclaredWidgets(QWidget& form) {
    QList<QWidget*> widgets{&form};
    widgets += form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    return widgets;
}

}  // namespace

class AppearanceTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setStyle(QStyleFactory::create("Fusion")); }
    void cleanup() { QApplication::setPalette(QPalette()); }

    // A desktop's palette is in place before any window is made, so each rendering below
    // makes its window afresh under the palette of the moment.
    void mainWindowIgnoresADarkPalette() {
        const QImage light = RenderMainWindow();
        QApplication::setPalette(DarkPalette());
        const QString difference = Difference(light, RenderMainWindow(), "main-window");
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void startupWindowIgnoresADarkPalette() {
        const QImage light = RenderStartupWindow();
        QApplication::setPalette(DarkPalette());
        const QString difference = Difference(light, RenderStartupWindow(), "startup-window");
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // The dark palette does reach a window that keeps no palette of its own, under the same
    // style sheet: the comparisons above would see a form that followed it.
    void theDarkPaletteReachesOtherWindows() {
        const auto render = [] {
            QWidget window;
            window.setStyleSheet("QWidget { font: 13px \"Times New Roman\"; }");
            window.resize(200, 120);
            QTableView grid(&window);
            grid.setGeometry(0, 0, 200, 90);
            QToolButton button(&window);
            button.setGeometry(0, 95, 200, 22);
            window.show();
            return QTest::qWaitForWindowExposed(&window) ? Render(window) : QImage();
        };
        const QImage light = render();
        QApplication::setPalette(DarkPalette());
        const QImage dark = render();
        QVERIFY(!light.isNull() && !dark.isNull());
        QVERIFY(!Difference(light, dark, "plain-window").isEmpty());
    }

    void everyWidgetHasItsOwnAccessibleName() {
        kiosk::TForm1 main;
        kiosk::TForm2 startup;
        startup.Timer().stop();
        for (QWidget* form : {static_cast<QWidget*>(&main), static_cast<QWidget*>(&startup)}) {
            QSet<QString> names;
            for (QWidget* widget : DeclaredWidgets(*form)) {
                const QString name = AccessibleName(widget);
                QVERIFY2(!name.isEmpty(), qPrintable(widget->objectName() + " has no name"));
                QVERIFY2(!names.contains(name), qPrintable(name + " names two widgets"));
                names.insert(name);
            }
        }
    }

    // The widgets a screen reader user must tell apart, by what they show.
    void accessibleNames_data() {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("name");
        QTest::newRow("demand grid") << "DBGrid1"
                                     << "Таблица №1, спрос на газеты";
        QTest::newRow("newspapers grid") << "DBGrid2"
                                         << "Таблица №2, газеты и цены";
        QTest::newRow("button") << "SpeedButton1"
                                << "Оптимальная закупка для газеты";
        QTest::newRow("best total") << "StaticText1"
                                    << "Наибольший взвешенный итог";
        QTest::newRow("chosen volume") << "StaticText2"
                                       << "Оптимальный объём закупки";
    }
    void accessibleNames() {
        QFETCH(QString, widget);
        QFETCH(QString, name);
        kiosk::TForm1 form;
        QWidget* found = form.findChild<QWidget*>(widget);
        QVERIFY(found != nullptr);
        QCOMPARE(AccessibleName(found), name);
    }
};

QTEST_MAIN(AppearanceTest)
#include "tst_appearance.moc"
