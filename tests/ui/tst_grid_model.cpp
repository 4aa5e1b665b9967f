// The grid's table model over a real data set.

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "data/main_window_data.h"
#include "test_support.h"
#include "ui/dataset_model.h"

using kiosk::DataSetTableModel;

namespace {

// Fields and titles pair up by position: column 1 reads Obiom and is headed by the second title.
const QStringList kFields{"ID", "Obiom", "Chisl_pravda", "Chisl_spid"};
const QStringList kTitles{"№ п/п", "V спроса на газеты", "Кол-во дней спроса на \"Правду\"",
                          "Кол-во дней спроса на \"SPID-инфо\""};
// Made a string once, to compare with header data that is read through toString().
const QString kMark(QChar(DataSetTableModel::kIndicator));

// Model row r holds ID r + 1, so every expected value below can be worked out: row 41 has ID 42,
// Obiom 420, a NULL and 42 % 7 = 0.
const std::string kRowsSql = kiosk::testing::KioskTables() + R"sql(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)
INSERT INTO Tab1 SELECT i, i * 10, NULL, i % 7 FROM n;
)sql";

// Makes indexes the views would never ask for.
struct ProbeModel : DataSetTableModel {
    using DataSetTableModel::DataSetTableModel;
    // createIndex() is protected and checks no range: Make(100000, 0) looks valid but lies past
    // the last row, and Make(-1, 0) is invalid.
    QModelIndex Make(int row, int column) const { return createIndex(row, column); }
};

}  // namespace

// The large database is built once and shared, as the tests only read it. Each test gets its own
// MainWindowData, so open data sets and positions do not carry over.
class GridModelTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QString error;
        database_ = kiosk::test::MakeSqliteDatabase(kRowsSql, error);
        // A failure here keeps Qt Test from running the test functions, so init() may use
        // database_ without checking it.
        QVERIFY2(database_, qPrintable(error));
    }

    void init() {
        data_ = std::make_unique<kiosk::MainWindowData>();
        data_->ADOConnection1.SetConnectionString(database_->ConnectionString());
    }
    // Runs after a failed test too, so the next one starts with closed data sets.
    void cleanup() { data_.reset(); }

    void closedDataSetHasTitlesOnly() {
        DataSetTableModel model(data_->DataSource1, kFields, kTitles);
        // Checks the model's general contract now and at each signal it sends, and reports a
        // breach as a test failure.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 4);
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), kTitles[2]);
        // No row is current while the data set is closed; 0 would mean the first row.
        QCOMPARE(model.CurrentRow(), -1);
    }

    void openDataSet() {
        DataSetTableModel model(data_->DataSource1, kFields, kTitles);
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        data_->R1.SetActive(true);
        // The model was made over the closed data set, so it is told to take in the opened one
        // before the rows are counted.
        model.Refresh();
        QCOMPARE(model.rowCount(), 100000);
        QCOMPARE(model.CurrentRow(), 0);
        QCOMPARE(model.headerData(0, Qt::Vertical).toString(), kMark);
        QCOMPARE(model.headerData(1, Qt::Vertical), QVariant());

        // Any row is read where it stands, without moving the data set.
        QCOMPARE(model.index(99999, 1).data().toString(), QString("1000000"));
        QCOMPARE(model.index(99999, 0).data().toString(), QString("100000"));
        // A real zero must show as "0", unlike the NULL on the next line.
        QCOMPARE(model.index(41, 3).data().toString(), QString("0"));
        QCOMPARE(model.index(41, 2).data().toString(), QString());  // NULL: empty cell
        QCOMPARE(data_->R1.RecNo(), 1);
        QCOMPARE(model.flags(model.index(3, 1)) & Qt::ItemIsEditable, Qt::NoItemFlags);
    }

    // Anything the model does not serve is an invalid QVariant.
    void unservedRequests_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("role");
        QTest::newRow("edit role") << 0 << 0 << int(Qt::EditRole);
        QTest::newRow("decoration") << 0 << 1 << int(Qt::DecorationRole);
        QTest::newRow("row past the end") << 100000 << 0 << int(Qt::DisplayRole);
        QTest::newRow("column past the end") << 0 << 4 << int(Qt::DisplayRole);
        QTest::newRow("negative row") << -1 << 0 << int(Qt::DisplayRole);
    }
    void unservedRequests() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, role);
        data_->R1.SetActive(true);
        ProbeModel model(data_->DataSource1, kFields, kTitles);
        QCOMPARE(model.data(model.Make(row, column), role), QVariant());
        // The first check fails on the role, whatever the column; the second on the column, as
        // there are only four titles.
        QCOMPARE(model.headerData(column, Qt::Horizontal, Qt::ToolTipRole), QVariant());
        QCOMPARE(model.headerData(7, Qt::Horizontal), QVariant());
    }

    // A column the data set does not have shows empty cells rather than failing.
    void unknownColumnIsEmpty() {
        data_->R1.SetActive(true);
        DataSetTableModel model(data_->DataSource1, {"ID", "Missing"}, {"a", "b"});
        QCOMPARE(model.index(0, 0).data().toString(), QString("1"));
        QCOMPARE(model.index(0, 1).data(), QVariant());
    }

    // Every move of the data set moves the mark; a RecNo jump asks for centring.
    void indicatorFollowsTheDataSet() {
        data_->R1.SetActive(true);
        DataSetTableModel model(data_->DataSource1, kFields, kTitles);
        // The spies are attached after the model is made, so they count only the signals of the
        // moves below.
        QSignalSpy headers(&model, &QAbstractItemModel::headerDataChanged);
        QSignalSpy moves(&model, &DataSetTableModel::CurrentRowChanged);

        data_->R1.Next();
        QCOMPARE(model.CurrentRow(), 1);
        QCOMPARE(model.headerData(1, Qt::Vertical).toString(), kMark);
        QCOMPARE(model.headerData(0, Qt::Vertical), QVariant());
        // One move changes two headers: the mark leaves row 0 and appears at row 1.
        QCOMPARE(headers.size(), 2);
        QCOMPARE(moves.size(), 1);
        QCOMPARE(moves[0][0].toInt(), 1);
        // The second argument asks for centring: false for a step by Next(), true for the RecNo
        // jump below.
        QCOMPARE(moves[0][1].toBool(), false);

        // RecNo counts from 1 and model rows from 0, so record 5000 is row 4999.
        data_->R1.SetRecNo(5000);
        QCOMPARE(model.CurrentRow(), 4999);
        QCOMPARE(moves.size(), 2);
        QCOMPARE(moves[1][1].toBool(), true);

        // A refused RecNo moves nothing.
        QVERIFY_THROWS_EXCEPTION(std::exception, data_->R1.SetRecNo(0));
        QCOMPARE(model.CurrentRow(), 4999);
        QCOMPARE(moves.size(), 2);
    }

    // A grid over a data set that makes its fields when it opens reads the new snapshot after
    // the data set is closed and opened again, before and after it catches up.
    void madeFieldsAfterReopening() {
        data_->Zapros.SetActive(true);
        // Declared before the model that refers to it, so it is destroyed after it.
        kiosk::DataSource source("DataSource3", data_->Zapros);
        DataSetTableModel model(source, kFields, kTitles);
        QCOMPARE(model.index(1, 1).data().toString(), QString("20"));

        data_->Zapros.SetActive(false);
        // The model has not been refreshed since the data set closed, yet the read must give an
        // empty cell rather than the old value.
        QCOMPARE(model.index(1, 1).data().toString(), QString());
        data_->Zapros.SetActive(true);
        data_->Zapros.Next();
        // Still before Refresh(): the cells already have to come from the fields made by the
        // second opening. Row 1 has ID 2, hence 20 here and 2 % 7 = 2 below.
        QCOMPARE(model.index(1, 1).data().toString(), QString("20"));
        QCOMPARE(model.index(1, 2).data().toString(), QString());  // NULL
        QCOMPARE(model.index(1, 3).data().toString(), QString("2"));
        model.Refresh();
        QCOMPARE(model.rowCount(), 100000);
        // Refresh() also takes over the position, which Next() moved to the second record after
        // reopening.
        QCOMPARE(model.CurrentRow(), 1);
        QCOMPARE(model.index(99999, 0).data().toString(), QString("100000"));
    }

  private:
    // Declared before data_, so the database outlives the objects connected to it.
    std::unique_ptr<kiosk::testing::TestDatabase> database_;
    std::unique_ptr<kiosk::MainWindowData> data_;
};

QTEST_MAIN(GridModelTest)
#include "tst_grid_model.moc"
