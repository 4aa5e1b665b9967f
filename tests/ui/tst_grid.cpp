// The demand grid of the real main window following jumps of its data set by RecNo.

#include <QtTest>
#include <string>

#include "main_window_fixture.h"

using kiosk::test::MainWindowFixture;

namespace {

// A demand table of the given size; row i has volume 10 * i.
std::string TableSql(int rows) {
    return kiosk::testing::KioskTables() + R"sql(
INSERT INTO tab2 VALUES (1, 'Правда', 5.0, 3.5, 1.0);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < )sql" +
           std::to_string(rows) + R"sql()
INSERT INTO Tab1 SELECT i, i * 10, 1, 1 FROM n;
)sql";
}

// 1-based numbers of the rows the grid shows whole, first and last; {0, 0} when none.
QPair<int, int> WholeRowsShown(const kiosk::DBGrid* grid) {
    int first = 0, last = 0;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        const int top = grid->rowViewportPosition(row);
        if (top >= 0 && top + grid->rowHeight(row) <= grid->viewport()->height()) {
            first = first == 0 ? row + 1 : first;
            last = row + 1;
        } else if (first != 0) {
            break;
        }
    }
    return {first, last};
}

}  // namespace

class GridTest : public QObject {
    Q_OBJECT

  private slots:
    // The chosen row stands in the middle of the five rows the grid has room for, unless the
    // table's start or end keeps it from there. Each jump starts where the one before left.
    void recNoJumpCentresTheRow_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("jumps");
        QTest::addColumn<QList<int>>("firstShown");
        // The demo table's size: its best row 10 shows among rows 8 to 12.
        QTest::newRow("25 rows, middle") << 25 << QList<int>{10} << QList<int>{8};
        QTest::newRow("25 rows, near the start")
            << 25 << QList<int>{2, 3, 4, 2} << QList<int>{1, 1, 2, 1};
        QTest::newRow("25 rows, near the end")
            << 25 << QList<int>{22, 23, 24, 25, 12, 21} << QList<int>{20, 21, 21, 21, 10, 19};
        QTest::newRow("20000 rows") << 20000 << QList<int>{2541, 19999, 7, 20000, 2541}
                                    << QList<int>{2539, 19996, 5, 19996, 2539};
        QTest::newRow("as many rows as shown") << 5 << QList<int>{4, 5, 2} << QList<int>{1, 1, 1};
        QTest::newRow("one row more than shown")
            << 6 << QList<int>{4, 3, 6, 2} << QList<int>{2, 1, 2, 1};
        QTest::newRow("fewer rows than shown") << 3 << QList<int>{3, 2} << QList<int>{1, 1};
    }
    void recNoJumpCentresTheRow() {
        QFETCH(int, rows);
        QFETCH(QList<int>, jumps);
        QFETCH(QList<int>, firstShown);
        MainWindowFixture f;
        const QString error = f.Open(TableSql(rows));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        kiosk::DBGrid* grid = f.Ui().DBGrid1;
        QCOMPARE(grid->model()->rowCount(), rows);
        // The window's grid has room for five whole rows.
        QCOMPARE(WholeRowsShown(grid), qMakePair(1, std::min(rows, 5)));

        for (qsizetype i = 0; i < jumps.size(); ++i) {
            const int recNo = jumps[i];
            f.Data().R1.SetRecNo(recNo);
            QCoreApplication::processEvents();
            QCOMPARE(grid->currentIndex().row(), recNo - 1);
            const int first = firstShown[i];
            QCOMPARE(WholeRowsShown(grid), qMakePair(first, std::min(rows, first + 4)));
        }
        QVERIFY(f.recorder.messages.isEmpty());
    }
};

QTEST_MAIN(GridTest)
#include "tst_grid.moc"
