// The main window over real SQLite databases: first show, choosing a newspaper, the button.

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QtTest>

#include "main_window_fixture.h"
#include "ui/dataset_model.h"

using kiosk::test::MainWindowFixture;

namespace {

// 40 volumes 1..40. With prices 1, 1, 0 a scenario's days pick the winner: newspaper 1 sees
// only volume 1 (row 1 wins with 1), newspaper 2 only volume 20 (row 20 wins with 20).
// Newspaper 3 has every price 0, so no total is positive.
const std::string kFortyRowsSql = kiosk::testing::KioskTables() + R"sql(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40)
INSERT INTO Tab1 SELECT i, i, i = 1, i = 20 FROM n;
INSERT INTO tab2 VALUES (1, 'Правда', 1.0, 1.0, 0.0), (2, 'SPID-инфо', 1.0, 1.0, 0.0),
                        (3, 'Нулевая', 0.0, 0.0, 0.0);
)sql";

// Reads the row's mark from the model's vertical header. The tests expect the kIndicator character
// on the row their data set stands on and an empty string on the others they look at. Rows count
// from 0 here, records from 1.
QString Indicator(kiosk::DBGrid* grid, int row) {
    return grid->model()->headerData(row, Qt::Vertical).toString();
}

// Measures the row's middle against the viewport's middle and lets them differ by up to one row
// height, since the row count and integer division rarely put a row exactly in the centre. With
// rows 20 high in a viewport of 110, a row whose top is at 50 has its middle at 60, 5 away from
// 55, and passes; one with its top at 75 is 30 away and does not. A row scrolled out above has a
// negative position.
bool RowCentred(kiosk::DBGrid* grid, int row) {
    const int middle = grid->rowViewportPosition(row) + grid->rowHeight(row) / 2;
    return std::abs(middle - grid->viewport()->height() / 2) <= grid->rowHeight(row);
}

}  // namespace

// Each test opens a MainWindowFixture of its own, so no database, window or recorded message
// carries over to the next. Open has to succeed before Ui, Form or Data is used, because it
// creates what they return; hence the check of its error text straight after it.
class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void firstShow() {
        MainWindowFixture f;
        const QString error = f.Open(kiosk::testing::kWorkedExample);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        auto& ui = f.Ui();
        // Record numbers start at 1 and grid rows at 0, so record 1 here and row 0 below are the
        // same place.
        QCOMPARE(f.Data().R1.RecNo(), 1);
        QCOMPARE(f.Data().R2.RecNo(), 1);
        for (kiosk::DBGrid* grid : {ui.DBGrid1, ui.DBGrid2}) {
            QCOMPARE(grid->currentIndex().row(), 0);
            QCOMPARE(Indicator(grid, 0), QString(QChar(kiosk::DataSetTableModel::kIndicator)));
            QCOMPARE(Indicator(grid, 1), QString());
        }
        QCOMPARE(ui.DBGrid1->model()->rowCount(), 3);
        QCOMPARE(ui.DBGrid2->model()->rowCount(), 2);
        // Until a press writes a result, the labels show their own object names. Later tests use
        // these texts to tell that nothing was written.
        QCOMPARE(ui.StaticText1->text(), QString("StaticText1"));
        QCOMPARE(ui.StaticText2->text(), QString("StaticText2"));

        // Column widths in pixels, in grid order. The loops run over these lists, so a column
        // added to a grid is not checked until its width is added here.
        const QList<int> widths1{43, 113, 190, 207};
        const QList<int> widths2{38, 118, 89, 82, 88};
        for (int column = 0; column < widths1.size(); ++column) {
            QCOMPARE(ui.DBGrid1->columnWidth(column), widths1[column]);
        }
        for (int column = 0; column < widths2.size(); ++column) {
            QCOMPARE(ui.DBGrid2->columnWidth(column), widths2[column]);
        }
        // Cells show the fields' texts.
        QCOMPARE(ui.DBGrid2->model()->index(1, 1).data().toString(), QString("SPID-инфо"));
        // Numbers appear without padding zeros: the price 2.5 as "2.5", and the last column of the
        // third demand row as "4".
        QCOMPARE(ui.DBGrid2->model()->index(0, 3).data().toString(), QString("2.5"));
        QCOMPARE(ui.DBGrid1->model()->index(2, 3).data().toString(), QString("4"));
        QVERIFY(f.recorder.messages.isEmpty());
    }

    // FormShow puts back widths the user changed, each time the window is shown.
    void showRestoresWidths() {
        MainWindowFixture f;
        const QString error = f.Open(kiosk::testing::kWorkedExample);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // 300 differs from the 118 that firstShow expects for this column, so the final comparison
        // can pass only if the width was put back.
        f.Ui().DBGrid2->horizontalHeader()->resizeSection(1, 300);
        // The window has to be hidden first: showing one that is already visible sends no new show
        // event, and the widths would stay as changed.
        f.Form().hide();
        f.Form().show();
        QCOMPARE(f.Ui().DBGrid2->columnWidth(1), 118);
    }

    // The total and volume are strings because they are compared with label texts. The volume also
    // serves as a record number in the test.
    void workedExample_data() {
        QTest::addColumn<int>("newspaperRow");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("volume");
        QTest::addColumn<QString>("moreTables");
        QTest::newRow("Id 1 weighs by Chisl_pravda") << 0 << "20"
                                                     << "2" << QString();
        QTest::newRow("Id 2 weighs by Chisl_spid") << 1 << "31"
                                                   << "3" << QString();
        // The tables kiosk-journal adds beside them change nothing here.
        using kiosk::testing::CreateTable;
        // This SQL is appended to kWorkedExample, which ends with a semicolon, so the two run as
        // one script.
        const QString journals = QString::fromStdString(
            CreateTable(kiosk::schema::kPublicationDays) + "insert into Dni_vyhoda values (1, 8);" +
            CreateTable(kiosk::schema::kKioskDetails) +
            "insert into Kiosk (Id, Nazvanie) values (1, 'Вокзал');" +
            CreateTable(kiosk::schema::kSalesLog) +
            "insert into Prodazhi values ('2026-03-02', 1, 10, 4);");
        QTest::newRow("with the journal's tables") << 1 << "31"
                                                   << "3" << journals;
    }
    void workedExample() {
        QFETCH(int, newspaperRow);
        QFETCH(QString, total);
        QFETCH(QString, volume);
        QFETCH(QString, moreTables);
        MainWindowFixture f;
        const QString error = f.Open(kiosk::testing::kWorkedExample + moreTables.toStdString());
        QVERIFY2(error.isEmpty(), qPrintable(error));
        auto& ui = f.Ui();

        f.ClickRow(ui.DBGrid2, newspaperRow);
        // The click changes the grid's current row, and the data set has to follow: grid row 1
        // becomes record 2.
        QCOMPARE(f.Data().R2.RecNo(), newspaperRow + 1);
        QCOMPARE(Indicator(ui.DBGrid2, newspaperRow),
                 QString(QChar(kiosk::DataSetTableModel::kIndicator)));
        // Choosing a newspaper computes nothing.
        QCOMPARE(ui.StaticText1->text(), QString("StaticText1"));
        QCOMPARE(ui.StaticText2->text(), QString("StaticText2"));

        f.Press();
        QCOMPARE(ui.StaticText1->text(), total);
        QCOMPARE(ui.StaticText2->text(), volume);
        // The volume can stand for the record number because the worked example has volumes 1, 2,
        // 3 in records 1, 2, 3. For "3" the demand data set must be on record 3 and its grid on
        // row 2.
        QCOMPARE(f.Data().R1.RecNo(), volume.toInt());
        QCOMPARE(ui.DBGrid1->currentIndex().row(), volume.toInt() - 1);
        // The press moves the demand data set to the winner but must leave the chosen newspaper
        // where it was.
        QCOMPARE(f.Data().R2.RecNo(), newspaperRow + 1);
        QVERIFY(f.recorder.messages.isEmpty());

        // A second press with nothing changed gives the same.
        f.Press();
        QCOMPARE(ui.StaticText1->text(), total);
        QCOMPARE(ui.StaticText2->text(), volume);
        QCOMPARE(ui.DBGrid1->currentIndex().row(), volume.toInt() - 1);
        QVERIFY(f.recorder.messages.isEmpty());
    }

    // The newspaper chosen last is the one the next press uses.
    void changingNewspaperBetweenPresses() {
        MainWindowFixture f;
        const QString error = f.Open(kiosk::testing::kWorkedExample);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        auto& ui = f.Ui();
        // No row has been clicked, so this press uses the newspaper that is current after opening,
        // record 1.
        f.Press();
        QCOMPARE(ui.StaticText1->text(), QString("20"));
        QTest::keyClick(ui.DBGrid2, Qt::Key_Down);
        QCOMPARE(f.Data().R2.RecNo(), 2);
        // Moving to another newspaper leaves the old result on screen until the next press
        // replaces it.
        QCOMPARE(ui.StaticText1->text(), QString("20"));
        f.Press();
        QCOMPARE(ui.StaticText1->text(), QString("31"));
        QCOMPARE(ui.StaticText2->text(), QString("3"));
    }

    void winningFirstRowDoesNotScroll() {
        MainWindowFixture f;
        const QString error = f.Open(kFortyRowsSql);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        auto& ui = f.Ui();
        int recNoJumps = 0;
        // Registered after Open, so scrolls from connecting and first showing are not counted.
        // Adding the flag counts the moves made by record number and leaves out ordinary stepping
        // through the records.
        f.Data().R1.AddAfterScroll([&](const kiosk::ScrollEvent& e) { recNoJumps += e.byRecNo; });
        f.Press();
        QCOMPARE(ui.StaticText1->text(), QString("1"));
        QCOMPARE(ui.StaticText2->text(), QString("1"));
        QCOMPARE(recNoJumps, 0);
        QCOMPARE(ui.DBGrid1->currentIndex().row(), 0);
        QCOMPARE(ui.DBGrid1->verticalScrollBar()->value(), 0);
    }

    void winningLaterRowIsCurrentAndCentred() {
        MainWindowFixture f;
        const QString error = f.Open(kFortyRowsSql);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        auto& ui = f.Ui();
        f.ClickRow(ui.DBGrid2, 1);
        f.Press();
        QCOMPARE(ui.StaticText1->text(), QString("20"));
        QCOMPARE(ui.StaticText2->text(), QString("20"));
        QCOMPARE(f.Data().R1.RecNo(), 20);
        QCOMPARE(ui.DBGrid1->currentIndex().row(), 19);
        QCOMPARE(Indicator(ui.DBGrid1, 19), QString(QChar(kiosk::DataSetTableModel::kIndicator)));
        QCOMPARE(Indicator(ui.DBGrid1, 0), QString());
        // Row 19 of 40 is far enough from both ends of the table for the grid to centre it.
        QVERIFY(RowCentred(ui.DBGrid1, 19));
    }

    // ChosenRow 0: "0" is written, RecNo 0 is refused with an error, StaticText2 keeps its text.
    void noPositiveTotal() {
        MainWindowFixture f;
        const QString error = f.Open(kFortyRowsSql);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        auto& ui = f.Ui();
        // Row 2 is the newspaper with zero prices, so no row can win.
        f.ClickRow(ui.DBGrid2, 2);
        f.Press();
        QCOMPARE(ui.StaticText1->text(), QString("0"));
        QCOMPARE(ui.StaticText2->text(), QString("StaticText2"));
        QCOMPARE(f.recorder.messages.size(), 1);
        QCOMPARE(f.recorder.messages[0].icon, QMessageBox::Critical);
        QCOMPARE(f.recorder.messages[0].text, QString("R1: Record number 0 is out of range."));
        // The refused jump leaves the demand data set on its first record.
        QCOMPARE(f.Data().R1.RecNo(), 1);
        QCOMPARE(ui.DBGrid1->currentIndex().row(), 0);

        // After a result, the next failing press keeps the volume shown.
        f.ClickRow(ui.DBGrid2, 1);
        // This press succeeds and shows 20, which gives the failing press after it a real volume
        // to preserve.
        f.Press();
        QCOMPARE(ui.StaticText2->text(), QString("20"));
        f.ClickRow(ui.DBGrid2, 2);
        f.Press();
        QCOMPARE(ui.StaticText1->text(), QString("0"));
        QCOMPARE(ui.StaticText2->text(), QString("20"));
        // The count covers the whole test: one message from each of the two failing presses and
        // none from the successful one between them.
        QCOMPARE(f.recorder.messages.size(), 2);
        // The window stays usable.
        f.ClickRow(ui.DBGrid2, 0);
        f.Press();
        QCOMPARE(ui.StaticText1->text(), QString("1"));
    }

    // An error of the computation itself writes nothing.
    void computationErrorWritesNothing() {
        // The price 3000000000.0, above the signed 32-bit maximum of 2147483647, makes the
        // calculation fail. Unlike a result without a winner, which still writes "0", this error
        // comes before the first label is written.
        MainWindowFixture f;
        const QString error = f.Open(kiosk::testing::KioskTables() + R"sql(
INSERT INTO Tab1 VALUES (1, 1, 1, 1), (2, 2, 1, 1);
INSERT INTO tab2 VALUES (1, 'Дорогая', 1.0, 3000000000.0, 0.0);
)sql");
        QVERIFY2(error.isEmpty(), qPrintable(error));
        f.Press();
        QCOMPARE(f.recorder.messages.size(), 1);
        QCOMPARE(f.recorder.messages[0].text, QString("Range check error."));
        QCOMPARE(f.Ui().StaticText1->text(), QString("StaticText1"));
        QCOMPARE(f.Ui().StaticText2->text(), QString("StaticText2"));
    }

    // The hourglass is up while the inputs are read, and gone before an error is shown.
    void busyCursorWhileComputing() {
        MainWindowFixture f;
        const QString error = f.Open(kFortyRowsSql);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Both flags start at the value that fails the test, so a scroll or a message that does
        // not happen cannot pass unnoticed.
        bool busyWhileReading = false;
        f.Data().R1.AddAfterScroll([&](const kiosk::ScrollEvent&) {
            const QCursor* cursor = QGuiApplication::overrideCursor();
            // Each scroll of the demand data set overwrites the flag, so it tells whether the wait
            // cursor was up at the last one.
            busyWhileReading = cursor != nullptr && cursor->shape() == Qt::WaitCursor;
        });
        bool busyDuringError = true;
        // While it exists, this recorder takes the hook over from the fixture's own, so the
        // message is counted here and not in f.recorder. It is destroyed before the fixture and
        // hands the hook back then.
        kiosk::test::MessageRecorder recorder([&](const kiosk::MessageBoxRequest&) {
            busyDuringError = QGuiApplication::overrideCursor() != nullptr;
        });
        // The newspaper without a positive total brings the press to its error message, where the
        // cursor is checked.
        f.ClickRow(f.Ui().DBGrid2, 2);
        f.Press();
        QVERIFY(busyWhileReading);
        QCOMPARE(recorder.messages.size(), 1);
        QVERIFY(!busyDuringError);
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    }

    // The user's moves in either grid move the data set; the grid follows the data set back.
    void gridsAndDataSetsMoveTogether() {
        MainWindowFixture f;
        const QString error = f.Open(kFortyRowsSql);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        auto& ui = f.Ui();
        f.ClickRow(ui.DBGrid1, 3);
        // Row 3 is record 4, and the Down key below takes it to record 5.
        QCOMPARE(f.Data().R1.RecNo(), 4);
        QTest::keyClick(ui.DBGrid1, Qt::Key_Down);
        QCOMPARE(f.Data().R1.RecNo(), 5);
        QTest::keyClick(ui.DBGrid2, Qt::Key_Down);
        QTest::keyClick(ui.DBGrid2, Qt::Key_Down);
        QCOMPARE(f.Data().R2.RecNo(), 3);
        // Down on the last row adds nothing.
        QTest::keyClick(ui.DBGrid2, Qt::Key_Down);
        QCOMPARE(f.Data().R2.RecNo(), 3);
        QCOMPARE(ui.DBGrid2->model()->rowCount(), 3);

        f.Data().R1.SetRecNo(35);
        QCOMPARE(ui.DBGrid1->currentIndex().row(), 34);
        // Near the end of the table the scroll range may not let a row reach the middle, so a grid
        // scrolled to its limit is accepted too.
        QVERIFY(RowCentred(ui.DBGrid1, 34) || ui.DBGrid1->verticalScrollBar()->value() ==
                                                  ui.DBGrid1->verticalScrollBar()->maximum());
        f.Data().R1.First();
        // Lets pending events run before the scroll bar is read.
        QCoreApplication::processEvents();
        QCOMPARE(ui.DBGrid1->currentIndex().row(), 0);
        QCOMPARE(ui.DBGrid1->verticalScrollBar()->value(), 0);
        QVERIFY(f.recorder.messages.isEmpty());
    }
};

// Supplies main with a QApplication, which the windows need. The .moc include after it is required
// because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
