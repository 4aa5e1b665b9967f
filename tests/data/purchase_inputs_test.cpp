// The optimisation fed from the data sets in the button's order.

#include <gtest/gtest.h>

#include <string>

#include "odbc/errors.h"
#include "data/purchase_inputs.h"
#include "engine_fixture.h"
#include "optimisation/optimal_purchase.h"

namespace kiosk {
namespace {

using PurchaseInputsTest = EngineTest;

// Runs the purchase calculation on data sets opened from a real database, on the engine under
// test. Press does what the button does: ReadPurchaseInputs copies the rows, the query's volumes
// and the current newspaper out of the data sets, then OptimalPurchase works on those copies
// alone. The newspaper is whichever record R2 stands on, so a test picks one by moving R2 before
// it calls Press. The tests also check where the cursors stand afterwards, since the form's user
// would see them move.
PurchaseChoice Press(MainWindowData& f) {
    const PurchaseInputs in = ReadPurchaseInputs(f.R1, f.Zapros, f.R2, f.R2Id);
    return OptimalPurchase(in.rows, in.queryVolumes, in.paper);
}

TEST_P(PurchaseInputsTest, WorkedExampleGivesItsResults) {
    KIOSK_USE_DATABASE(GetParam(), std::string(kWorkedTab1) + std::string(kWorkedTab2));
    OpenAll();
    MainWindowData& f = Form();

    const PurchaseInputs in = ReadPurchaseInputs(f.R1, f.Zapros, f.R2, f.R2Id);
    // Must hold before the rows are indexed below.
    ASSERT_EQ(in.rows.size(), 3u);
    EXPECT_EQ(in.queryVolumes, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(in.rows[1].Obiom, 2);
    EXPECT_EQ(in.rows[1].Chisl_pravda, 3);
    EXPECT_EQ(in.paper.Id, 1);
    EXPECT_EQ(in.paper.Chena_prod, 4.0);
    EXPECT_EQ(in.paper.Chena_zak, 2.5);
    EXPECT_EQ(in.paper.Chena_vozv, 0.5);

    PurchaseChoice choice = Press(f);
    EXPECT_EQ(choice.BestTotal, 20);
    EXPECT_EQ(choice.ChosenRow, 2);
    // Reading walks R1 but puts it back on its first record. ChosenRow counts from 1 like RecNo,
    // so it can be passed to SetRecNo as it is.
    EXPECT_EQ(f.R1.RecNo(), 1);
    f.R1.SetRecNo(choice.ChosenRow);
    EXPECT_EQ(f.R1Obiom.AsInteger(), 2);

    // Another newspaper: R2 stays where the user put it.
    f.R2.Next();
    choice = Press(f);
    EXPECT_EQ(choice.BestTotal, 31);
    EXPECT_EQ(choice.ChosenRow, 3);
    EXPECT_EQ(f.R1.RecNo(), 1);
    EXPECT_EQ(f.R2.RecNo(), 2);
}

TEST_P(PurchaseInputsTest, EmptyDemandTableGivesNoChoice) {
    KIOSK_USE_DATABASE(GetParam(),
                       "create table Tab1 (ID integer, Obiom integer, Chisl_pravda integer, "
                       "Chisl_spid integer);" +
                           std::string(kWorkedTab2));
    OpenAll();
    const PurchaseChoice choice = Press(Form());
    EXPECT_EQ(choice.BestTotal, 0);
    EXPECT_EQ(choice.ChosenRow, 0);
    // A ChosenRow of 0 means that no row was chosen. It is not a record number, and a caller that
    // passes it on gets this exception.
    EXPECT_THROW(Form().R1.SetRecNo(choice.ChosenRow), DataSetError);
}

TEST_P(PurchaseInputsTest, ZaprosWithoutObiomFailsOnlyWithRows) {
    KIOSK_USE_DATABASE(GetParam(), std::string(kWorkedTab1) + std::string(kWorkedTab2));
    OpenAll();
    // Bears the name of the form's query because the error text begins with the data set's name.
    DataSet query("Zapros", DataSet::Kind::Query, "select ID from tab1", Form().ADOConnection1);
    query.SetActive(true);
    try {
        ReadPurchaseInputs(Form().R1, query, Form().R2, Form().R2Id);
        FAIL() << "no error";
    } catch (const DataSetError& e) {
        EXPECT_STREQ(e.what(), "Zapros: Field 'Obiom' not found");
    }
    DataSet none("Zapros", DataSet::Kind::Query, "select ID from tab1 where ID < 0",
                 Form().ADOConnection1);
    none.SetActive(true);
    // R1 is emptied as well, so neither side has a row that would need the missing field.
    DataSet emptyR1("R1", DataSet::Kind::Query, "select * from tab1 where ID < 0",
                    Form().ADOConnection1);
    emptyR1.SetActive(true);
    EXPECT_NO_THROW(ReadPurchaseInputs(emptyR1, none, Form().R2, Form().R2Id));
}

TEST_P(PurchaseInputsTest, ReadsEachRowAFewTimesNotOncePerCandidate) {
    // With n rows the button's literal sequence makes n * n moves; reading each value once
    // must stay linear however large n is.
    std::string sql =
        "create table Tab1 (ID integer, Obiom integer, Chisl_pravda integer, Chisl_spid integer);"
        "insert into Tab1 values ";
    // Large enough to tell the two costs apart: 20,000 squared is 400 million moves, while the
    // limit checked below is 80,000.
    constexpr int kRows = 20000;
    for (int i = 0; i < kRows; ++i) {
        // The first rows are (1,0,1,0) and (2,1,1,1), so volumes repeat every 300 rows and
        // Chisl_spid every 5.
        sql += (i ? ",(" : "(") + std::to_string(i + 1) + "," + std::to_string(i % 300) + ",1," +
               std::to_string(i % 5) + ")";
    }
    sql += ";" + std::string(kWorkedTab2);
    KIOSK_USE_DATABASE(GetParam(), sql);
    OpenAll();
    MainWindowData& f = Form();
    f.R2.Next();  // Id 2: the days come from Chisl_spid
    long moves = 0;
    // Attached only after opening and after R2 has moved, so the count covers the moves of
    // ReadPurchaseInputs alone, for both data sets together.
    f.R1.AddAfterScroll([&](const ScrollEvent&) { ++moves; });
    f.Zapros.AddAfterScroll([&](const ScrollEvent&) { ++moves; });

    const PurchaseInputs in = ReadPurchaseInputs(f.R1, f.Zapros, f.R2, f.R2Id);
    EXPECT_LE(moves, 4L * kRows);
    ASSERT_EQ(in.rows.size(), static_cast<std::size_t>(kRows));
    ASSERT_EQ(in.queryVolumes.size(), static_cast<std::size_t>(kRows));
    // Samples 21 rows spread over the table. The step is a multiple of neither 300 nor 5, so the
    // expected values vary: row 997 has volume 97 and Chisl_spid 2.
    for (int i = 0; i < kRows; i += 997) {
        EXPECT_EQ(in.rows[i].Obiom, i % 300);
        EXPECT_EQ(in.queryVolumes[i], i % 300);
        EXPECT_EQ(in.rows[i].Chisl_spid, i % 5);
    }
    EXPECT_EQ(f.R1.RecNo(), 1);
}

// One engine per run, the one EngineUnderTest returns.
INSTANTIATE_TEST_SUITE_P(Engine, PurchaseInputsTest, ::testing::Values(EngineUnderTest()),
                         EngineTestName);

}  // namespace
}  // namespace kiosk
