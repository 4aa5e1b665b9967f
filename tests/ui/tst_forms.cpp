// Every setting the two forms take from their .ui files.

#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QToolButton>
#include <QtTest>

#include "test_support.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/dbgrid.h"

namespace {

const QColor kNavy(0, 0, 128);
const QColor kMaroon(128, 0, 0);
const QColor kGreen(0, 128, 0);

// Polishing comes first because style sheet settings reach the palette only then. Asking the
// widget for its own foreground role lets one helper serve both the labels and the tool button.
QColor TextColour(QWidget* widget) {
    widget->ensurePolished();
    return widget->palette().color(widget->foregroundRole());
}

// Compares the whole window, frame included, with the part of the screen that panels leave free.
// The tolerance absorbs integer rounding of the two centres: an offset of (1, 1) passes, (2, 1)
// does not.
bool CentredOnScreen(QWidget& form) {
    const QPoint offset =
        form.frameGeometry().center() - form.screen()->availableGeometry().center();
    return offset.manhattanLength() <= 2;
}

// The next widget that Tab reaches from the given one, inside the same window.
QWidget* NextTabStop(QWidget* from) {
    // The focus chain is a ring, so the walk ends at the latest when it is back at the start.
    for (QWidget* w = from->nextInFocusChain(); w != from; w = w->nextInFocusChain()) {
        // Parts of the starting widget itself, such as a grid's headers or viewport, do not count
        // as the next stop. Visibility is not asked about, since mainWindow() calls this before
        // the form is shown.
        if ((w->focusPolicy() & Qt::TabFocus) && !from->isAncestorOf(w) && w->isEnabled()) {
            return w;
        }
    }
    // No other stop was found: Tab would stay on the same widget.
    return from;
}

}  // namespace

// Each test makes its own form, so none sees what another left behind. Qt Test calls a function
// ending in _data first and then runs its namesake once for each row.
class FormsTest : public QObject {
    Q_OBJECT

  private slots:
    void startupWindow() {
        kiosk::TForm2 form;
        // The tick would start the whole program; only its settings are looked at here.
        QVERIFY(form.Timer().isActive());
        QCOMPARE(form.Timer().interval(), 10);
        // Has to come before the wait for exposure further down: that wait runs the event loop,
        // where a 10 ms timer would fire.
        form.Timer().stop();

        QCOMPARE(form.windowTitle(), QString("Подключение Базы данных"));
        const Qt::WindowFlags flags = form.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        // The title bar stays, but without a menu or buttons to close, minimise or maximise the
        // window.
        QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(form.borderIcons(), kiosk::TForm::BorderIcons(kiosk::TForm::biNone));

        form.ensurePolished();
        QCOMPARE(form.font().family(), QString("MS Sans Serif"));
        QCOMPARE(form.font().pixelSize(), 11);
        // The expected background is taken from the application's palette at run time, because its
        // value depends on the style and desktop.
        QCOMPARE(form.palette().color(QPalette::Window),
                 QApplication::palette().color(QPalette::Button));

        auto* label = form.findChild<QLabel*>(QStringLiteral("Label1"));
        QVERIFY(label != nullptr);
        QCOMPARE(label->text(), QString("Подключение Базы данных, пожалуйста ждите..."));
        label->ensurePolished();
        QCOMPARE(label->font().family(), QString("Times New Roman"));
        QCOMPARE(label->font().pixelSize(), 13);
        QVERIFY(label->font().bold());
        QVERIFY(label->font().italic());
        QCOMPARE(TextColour(label), kMaroon);

        // Position and final size are checked last, on a window that is really on screen: before
        // it is shown, frameGeometry() has no frame to include.
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The client area fits the label.
        QCOMPARE(form.size(), label->sizeHint());
        // Together with the size check above, this means the label covers the client area exactly,
        // with no margin on any side.
        QCOMPARE(label->geometry().topLeft(), QPoint(0, 0));
        QVERIFY(CentredOnScreen(form));
    }

    void mainWindow() {
        kiosk::TForm1 form;
        QCOMPARE(form.windowTitle(), QString("Задача №1"));
        const Qt::WindowFlags flags = form.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        // Equal minimum and maximum sizes keep the user from resizing the window.
        QCOMPARE(form.minimumSize(), QSize(579, 326));
        QCOMPARE(form.maximumSize(), QSize(579, 326));
        form.ensurePolished();
        QCOMPARE(form.font().family(), QString("Times New Roman"));
        QCOMPARE(form.font().pixelSize(), 13);
        QVERIFY(!form.font().bold());
        QCOMPARE(form.palette().color(QPalette::Window),
                 QApplication::palette().color(QPalette::Button));

        const kiosk::test::MainWindowWidgets ui(form);
        // Without a focus policy the button is passed over by Tab, and clicking it leaves the
        // keyboard focus where it was, for instance in a grid.
        QCOMPARE(ui.SpeedButton1->focusPolicy(), Qt::NoFocus);
        for (QLabel* text : {ui.StaticText1, ui.StaticText2}) {
            QCOMPARE(text->frameShape(), QFrame::Panel);
            QCOMPARE(text->frameShadow(), QFrame::Sunken);
        }
        for (kiosk::DBGrid* grid : {ui.DBGrid1, ui.DBGrid2}) {
            // The user cannot start editing a cell by mouse or keyboard.
            QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
            QVERIFY(!grid->verticalHeader()->isHidden());
            QVERIFY(!grid->horizontalHeader()->isHidden());
            QVERIFY(grid->showGrid());
            // Column widths can be dragged. Section 0 can be asked about although no data set is
            // open, because the titles alone give the model its columns.
            QCOMPARE(grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
            grid->ensurePolished();
            QCOMPARE(grid->font().family(), QString("Times New Roman"));
            QCOMPARE(grid->font().pixelSize(), 13);
        }
        QCOMPARE(ui.DBGrid1->focusPolicy(), Qt::StrongFocus);
        // Both directions are needed: together they show that Tab goes round the two grids and
        // stops at no other enabled widget outside them.
        QCOMPARE(NextTabStop(ui.DBGrid1), static_cast<QWidget*>(ui.DBGrid2));
        QCOMPARE(NextTabStop(ui.DBGrid2), static_cast<QWidget*>(ui.DBGrid1));

        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.size(), QSize(579, 326));
        QVERIFY(CentredOnScreen(form));
    }

    // Geometry is relative to the form's client area. The bottom row uses it up: SpeedButton1 ends
    // at 304 + 22 = 326 and Label2 at 552 + 27 = 579, the fixed size checked in mainWindow(), so
    // shifting either one further would cut it off.
    void mainWindowControls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QColor>("colour");
        // Labels, the button and the static texts are bold.
        QTest::newRow("Label3") << "Label3" << QRect(0, 0, 105, 22) << "Таблица №1" << 19 << true
                                << kNavy;
        QTest::newRow("Label4") << "Label4" << QRect(0, 152, 105, 22) << "Таблица №2" << 19 << true
                                << kNavy;
        QTest::newRow("SpeedButton1") << "SpeedButton1" << QRect(0, 304, 321, 22)
                                      << "Оптимальная закупка для газеты" << 15 << false << kMaroon;
        // The static texts still show their own names, since no result has been worked out on a
        // fresh form.
        QTest::newRow("StaticText1")
            << "StaticText1" << QRect(328, 304, 79, 21) << "StaticText1" << 15 << false << kGreen;
        QTest::newRow("Label1") << "Label1" << QRect(408, 304, 24, 17) << "шт." << 15 << false
                                << kNavy;
        QTest::newRow("StaticText2")
            << "StaticText2" << QRect(464, 304, 79, 21) << "StaticText2" << 15 << false << kGreen;
        QTest::newRow("Label2") << "Label2" << QRect(552, 304, 27, 17) << "руб." << 15 << false
                                << kNavy;
    }
    void mainWindowControls() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(int, pixelSize);
        QFETCH(bool, italic);
        QFETCH(QColor, colour);
        kiosk::TForm1 form;
        // Looked up as a plain QWidget because the rows mix labels with a button; a wrong name
        // gives nullptr and ends the row here.
        auto* widget = form.findChild<QWidget*>(name);
        QVERIFY(widget != nullptr);
        QCOMPARE(widget->geometry(), geometry);
        // QLabel and QToolButton share no text() method of a common base, but both have a "text"
        // property.
        const QVariant shown = widget->property("text");
        QCOMPARE(shown.toString(), text);
        widget->ensurePolished();
        QCOMPARE(widget->font().family(), QString("Times New Roman"));
        QCOMPARE(widget->font().pixelSize(), pixelSize);
        QVERIFY(widget->font().bold());
        QCOMPARE(widget->font().italic(), italic);
        QCOMPARE(TextColour(widget), colour);
    }

    // The titles are listed in column order, four for the first grid and five for the second;
    // gridGeometry() compares them by position.
    void gridGeometry_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("DBGrid1") << "DBGrid1" << QRect(0, 24, 577, 120)
                                 << QStringList{"№ п/п", "V спроса на газеты",
                                                "Кол-во дней спроса на \"Правду\"",
                                                "Кол-во дней спроса на \"SPID-инфо\""};
        QTest::newRow("DBGrid2") << "DBGrid2" << QRect(0, 176, 577, 120)
                                 << QStringList{"№ п/п", "Газета", "Цена продажи", "Цена закупки",
                                                "Цена возврата"};
    }
    void gridGeometry() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QStringList, titles);
        kiosk::TForm1 form;
        // The lookup matches class as well as name, so a widget of the right name but another type
        // also gives nullptr.
        auto* grid = form.findChild<kiosk::DBGrid*>(name);
        QVERIFY(grid != nullptr);
        QCOMPARE(grid->geometry(), geometry);
        QCOMPARE(grid->columnTitles(), titles);
        // Titles reach the header even before the data set is open.
        QAbstractItemModel* model = grid->model();
        // Checked before the loop so that a missing or extra column is reported as a wrong count.
        // The cast gives QCOMPARE two operands of the same type.
        QCOMPARE(model->columnCount(), int(titles.size()));
        QCOMPARE(model->rowCount(), 0);
        for (int column = 0; column < titles.size(); ++column) {
            QCOMPARE(model->headerData(column, Qt::Horizontal).toString(), titles[column]);
        }
    }
};

QTEST_MAIN(FormsTest)
#include "tst_forms.moc"
