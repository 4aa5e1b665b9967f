// Zapros and R1 read one state of Tab1: the three data sets open in one read-only snapshot,
// and a mismatch between the two is an error, never a wrong answer.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "data/connect_database.h"
#include "odbc/connection.h"
#include "odbc/dataset.h"
#include "odbc/errors.h"
#include "data/purchase_inputs.h"
#include "engine_fixture.h"
#include "optimisation/optimal_purchase.h"
#include "support/odbc_session.h"

namespace kiosk {
namespace {

// A fourth row without a volume, so that NULLs are compared too.
constexpr std::string_view kTab1WithNull =
    "create table Tab1 (ID integer, Obiom integer, Chisl_pravda integer, Chisl_spid integer);"
    "insert into Tab1 values (1, 1, 2, 1), (2, 2, 3, 1), (3, 3, 1, 4), (4, NULL, 0, 0);";

// The window's three data sets, but Zapros with a query of the test's choosing.
struct DataSets {
    explicit DataSets(const std::string& connectionString, const std::string& query) {
        connection.SetConnectionString(connectionString);
        zapros = std::make_unique<DataSet>("Zapros", DataSet::Kind::Query, query, connection);
    }
    Connection connection{"ADOConnection1"};
    std::unique_ptr<DataSet> zapros;
    DataSet r1{"R1",
               DataSet::Kind::Table,
               "Tab1",
               connection,
               {{"R1ID", "ID", FieldType::Integer},
                {"R1Obiom", "Obiom", FieldType::Integer},
                {"R1Chisl_pravda", "Chisl_pravda", FieldType::Integer},
                {"R1Chisl_spid", "Chisl_spid", FieldType::Integer}}};
    DataSet r2{"R2", DataSet::Kind::Table, "tab2", connection};
};

struct QueryCase {
    const char* name;
    const char* query;
    bool agrees;
};

using SnapshotQueryTest = EngineCaseTest<QueryCase>;

TEST_P(SnapshotQueryTest, ZaprosMustHoldR1sVolumesInR1sOrder) {
    const auto& [engine, c] = GetParam();
    KIOSK_USE_DATABASE(engine, std::string(kTab1WithNull) + std::string(kWorkedTab2));
    DataSets sets(Db().ConnectionString(), c.query);
    if (c.agrees) {
        OpenDataSets(sets.connection, *sets.zapros, sets.r1, sets.r2);
        EXPECT_TRUE(sets.r2.Active());
        return;
    }
    try {
        OpenDataSets(sets.connection, *sets.zapros, sets.r1, sets.r2);
        FAIL() << "opened";
    } catch (const InconsistentReadError& e) {
        EXPECT_STREQ(e.what(), "Zapros и R1 прочли разные строки таблицы Tab1");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SnapshotQueryTest,
    ::testing::Combine(
        ::testing::Values(EngineUnderTest()),
        ::testing::Values(
            QueryCase{"SameTable", "select * from tab1", true},
            QueryCase{"OtherOrder", "select * from Tab1 order by ID desc", false},
            QueryCase{"FewerRows", "select * from Tab1 where ID < 4", false},
            QueryCase{"MoreRows", "select * from Tab1 union all select * from Tab1", false},
            QueryCase{"OtherVolume",
                      "select ID, case when ID = 2 then 7 else Obiom end as Obiom from Tab1",
                      false},
            QueryCase{"ZeroForNull", "select ID, coalesce(Obiom, 0) as Obiom from Tab1", false},
            QueryCase{"SameVolumesAsDecimals",
                      "select ID, cast(Obiom as decimal(9, 2)) as Obiom from Tab1", true},
            // Without the field there is nothing to pair; the computation reports it itself.
            QueryCase{"NoVolumeColumn", "select ID from Tab1", true})),
    [](const auto& info) {
        return testing::EngineName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
    });

using SnapshotTest = EngineTest;

// Once the data sets are open, or their opening failed, the snapshot is over: another client
// can change Tab1 at once rather than waiting for a transaction left open.
TEST_P(SnapshotTest, TheTransactionEndsWhetherOpeningSucceedsOrFails) {
    const std::string change = [] {
        switch (EngineUnderTest()) {
            case Engine::PostgreSQL:
                return "set lock_timeout = '5s'; alter table Tab1 add column Extra integer";
            case Engine::MariaDB:
                return "set lock_wait_timeout = 5; alter table Tab1 add column Extra integer";
            case Engine::SQLite:
                break;
        }
        return "insert into Tab1 values (9, 9, 9, 9)";  // no busy wait: fails on a held lock
    }();
    for (const bool withTab2 : {true, false}) {
        SCOPED_TRACE(withTab2 ? "opened" : "failed at R2");
        KIOSK_USE_DATABASE(GetParam(), withTab2 ? kWorkedExample : std::string(kWorkedTab1));
        if (withTab2) {
            EXPECT_NO_THROW(OpenAll());
        } else {
            EXPECT_THROW(OpenAll(), DatabaseError);
        }
        EXPECT_TRUE(Form().R1.Active());
        EXPECT_NO_THROW(Db().Exec(change));
    }
}

// Tab1 of many rows, the volumes distinct and the best total unique, so that any pairing of
// Zapros's rows with R1's other than row by row changes the answer.
std::string ManyRows(int rows) {
    return "create table Tab1 (ID integer, Obiom integer, Chisl_pravda integer, "
           "Chisl_spid integer);"
           "insert into Tab1 (ID, Obiom, Chisl_pravda, Chisl_spid) "
           "with recursive s(i) as (select 1 union all select i + 1 from s where i < " +
           std::to_string(rows) + ") select i, i, (i * 7) % 10, (i * 13) % 17 from s;" +
           std::string(kWorkedTab2);
}

struct Answer {
    std::int32_t bestTotal = 0;
    std::int32_t volume = 0;
};

// The button's answer for R2's current row.
Answer PressForAnswer(MainWindowData& f) {
    const PurchaseInputs in = ReadPurchaseInputs(f.R1, f.Zapros, f.R2, f.R2Id);
    const PurchaseChoice choice = OptimalPurchase(in.rows, in.queryVolumes, in.paper);
    if (choice.ChosenRow == 0)
        return {choice.BestTotal, 0};
    return {choice.BestTotal, in.rows[static_cast<std::size_t>(choice.ChosenRow - 1)].Obiom};
}

// Another client keeps changing Tab1 without changing its content: PostgreSQL and MariaDB
// re-save every row (new row versions, elsewhere in PostgreSQL's heap), SQLite deletes the
// first hundred rows and inserts them again (new row ids, at the end). Every opening gives the
// quiet answer or refuses with the mismatch error; none computes from mismatched rows.
TEST_P(SnapshotTest, AWriterMovingRowsNeverChangesTheAnswer) {
    constexpr int kRows = 1000;  // MariaDB recurses at most 1000 times
    KIOSK_USE_DATABASE(GetParam(), ManyRows(kRows));
    OpenAll();
    const Answer quiet = PressForAnswer(Form());
    {
        const PurchaseInputs in =
            ReadPurchaseInputs(Form().R1, Form().Zapros, Form().R2, Form().R2Id);
        const std::vector<std::int32_t> totals = WeightedTotals(in.rows, in.queryVolumes, in.paper);
        ASSERT_EQ(std::count(totals.begin(), totals.end(), quiet.bestTotal), 1)
            << "the fixture needs a unique best total";
    }

    const std::string writes =
        EngineUnderTest() == Engine::SQLite
            ? "pragma busy_timeout = 5000; begin;"
              "create temp table Moved as select * from Tab1 order by rowid limit 100;"
              "delete from Tab1 where ID in (select ID from Moved);"
              "insert into Tab1 select * from Moved; drop table Moved; commit"
            : "update Tab1 set Chisl_spid = Chisl_spid";
    // A server's writer connects once, here, before the openings start: the driver manager
    // loads and unloads drivers unguarded, so a thread connecting beside them could fail either
    // side with "Can't open lib". SQLite's writes go through the SQLite library, not ODBC.
    std::optional<testing::OdbcSession> session;
    if (EngineUnderTest() != Engine::SQLite) {
        session.emplace(Db().ConnectionString());
        ASSERT_TRUE(session->Connected()) << session->Error();
    }
    const auto write = [&] {
        if (!session) {
            Db().Exec(writes);
            return true;
        }
        return session->Exec(writes).empty();
    };
    std::atomic<bool> stop{false};
    std::atomic<int> written{0};
    std::thread writer([&] {
        while (!stop) {
            try {
                if (write())
                    ++written;
            } catch (const std::exception&) {
                // Busy: the readers hold the table; try again.
            }
        }
    });

    const int opens = EngineUnderTest() == Engine::SQLite ? 30 : 20;
    int refused = 0, rereads = 0;
    for (int i = 0; i < opens; ++i) {
        MainWindowData form;
        form.ADOConnection1.SetConnectionString(Db().ConnectionString());
        try {
            form.ADOConnection1.SetConnected(true);
            OpenDataSets(form);
        } catch (const InconsistentReadError&) {
            ++refused;
            continue;
        }
        rereads += form.ZaprosR1Rereads;
        ASSERT_EQ(form.R1.RecordCount(), kRows);
        const Answer answer = PressForAnswer(form);
        EXPECT_EQ(answer.bestTotal, quiet.bestTotal) << "opening " << i;
        EXPECT_EQ(answer.volume, quiet.volume) << "opening " << i;
    }
    stop = true;
    writer.join();
    EXPECT_GT(written.load(), 0) << "the writer never got through";
    // One snapshot for both reads: the engines here never need the second read.
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(rereads, 0);
}

// Another client writes Tab1 at the worst moment, between the reads of Zapros and R1 (from a
// handler on Zapros's opening, on a connection of its own). In the engine's snapshot R1 still
// reads what Zapros read, so the two agree at once and neither is read again.
TEST_P(SnapshotTest, AWriteBetweenTheReadsIsNotSeenAndNothingIsReadAgain) {
    // SQLite lets a writer commit beside an open read transaction only in WAL mode; otherwise
    // the reader's lock refuses it.
    KIOSK_USE_DATABASE(
        GetParam(),
        (EngineUnderTest() == Engine::SQLite ? "pragma journal_mode = wal;" : "") + kWorkedExample);
    int writes = 0;
    Form().Zapros.AddAfterOpen([&] {
        Db().Exec("insert into Tab1 values (4, 4, 1, 1); delete from Tab1 where ID = 1");
        ++writes;
    });
    OpenAll();
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(Form().ZaprosR1Rereads, 0);
    EXPECT_EQ(Form().R1.RecordCount(), 3);
    EXPECT_EQ(Form().R1ID.AsInteger(), 1);

    // The write went through: the next opening sees it.
    MainWindowData later;
    later.ADOConnection1.SetConnectionString(Db().ConnectionString());
    OpenDataSets(later);
    EXPECT_EQ(later.ZaprosR1Rereads, 0);
    EXPECT_EQ(later.R1.RecordCount(), 3);
    EXPECT_EQ(later.R1ID.AsInteger(), 2);
}

INSTANTIATE_TEST_SUITE_P(Engine, SnapshotTest, ::testing::Values(EngineUnderTest()),
                         EngineTestName);

}  // namespace
}  // namespace kiosk
