// What only PostgreSQL does.

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "data/connect_database.h"
#include "odbc/connection.h"
#include "odbc/dataset.h"
#include "data/purchase_inputs.h"
#include "data/sales_journal.h"
#include "data/sales_log.h"
#include "engine_fixture.h"
#include "odbc/errors.h"
#include "odbc/internal/cells.h"
#include "odbc/internal/odbc.h"
#include "support/odbc_session.h"
#include "support/schema_sql.h"

namespace kiosk {
namespace {

// Other clients scan a Tab1 that is large against the server's buffers. PostgreSQL lets a new
// sequential scan of such a table join one already under way, mid-table, and wrap around: read
// that way, Zapros and R1 would hold the same rows in different orders. The data sets' session
// walks the table from its start.
TEST_F(EngineFixture, PostgreSQL_ScannersOfALargeTableDoNotShiftTheReads) {
    constexpr int kRows = 200000;
    KIOSK_USE_DATABASE(
        Engine::PostgreSQL,
        "create table Tab1 (ID integer, Obiom integer, Chisl_pravda integer, Chisl_spid integer);"
        "insert into Tab1 select i, i, i % 10, i % 17 from generate_series(1, " +
            std::to_string(kRows) + ") i;" + std::string(kWorkedTab2));

    std::atomic<bool> stop{false};
    std::vector<std::thread> scanners;
    for (int i = 0; i < 2; ++i) {
        scanners.emplace_back([this, &stop] {
            Connection connection("Scanner");
            connection.SetConnectionString(Db().ConnectionString());
            DataSet scan("Scan", DataSet::Kind::Table, "Tab1", connection);
            while (!stop) {
                scan.SetActive(true);
                scan.SetActive(false);
            }
        });
    }
    for (int i = 0; i < 5; ++i) {
        MainWindowData form;
        form.ADOConnection1.SetConnectionString(Db().ConnectionString());
        EXPECT_NO_THROW(OpenDataSets(form)) << "opening " << i;
        if (!form.R1.Active() || !form.Zapros.Active())
            continue;
        ASSERT_EQ(form.R1.RecordCount(), kRows);
        // Agreeing is not enough: both reads could have joined the same scan, or been read
        // again. Each must have walked the table from its first row (volume 1), at the first
        // try.
        EXPECT_EQ(form.ZaprosR1Rereads, 0) << "opening " << i;
        const PurchaseInputs in = ReadPurchaseInputs(form.R1, form.Zapros, form.R2, form.R2Id);
        std::size_t outOfPlace = 0;
        for (std::size_t row = 0; row < in.rows.size(); ++row)
            outOfPlace += in.rows[row].Obiom != static_cast<std::int32_t>(row + 1) ? 1 : 0;
        EXPECT_EQ(outOfPlace, 0u) << "opening " << i << ", first volume " << in.rows[0].Obiom;
    }
    stop = true;
    for (std::thread& scanner : scanners)
        scanner.join();
}

// A kiosk's schema is set inside each of its transactions and never for the session, which a
// pooler may hand to another client: the reads of a snapshot resolve there, and a statement
// outside one is refused rather than resolved in whatever the server session holds.
TEST_F(EngineFixture, PostgreSQL_AKiosksSchemaHoldsInsideEachReadAndNowhereElse) {
    // The session's own schema has a tab2 of two rows and no log.
    KIOSK_USE_DATABASE(Engine::PostgreSQL, std::string(kWorkedTab2));
    const std::string own = "kiosk_own_" + std::to_string(::getpid());
    testing::OdbcSession setup(Db().ConnectionString());
    ASSERT_TRUE(setup.Connected()) << setup.Error();
    const std::string sql =
        "drop schema if exists " + own + " cascade; create schema " + own + ";" +
        testing::CreateTable(schema::kPapers, Engine::PostgreSQL, own + ".tab2") +
        testing::CreateTable(schema::kSalesLog, Engine::PostgreSQL, own + ".Prodazhi") +
        "insert into " + own + ".tab2 values (7, 'Свой', 5.0, 3.0, 1.0);" + "insert into " + own +
        ".Prodazhi values ('2026-03-02', 7, 10, 4)";
    ASSERT_EQ(setup.Exec(sql), "");
    struct Drop {
        testing::OdbcSession& session;
        const std::string& schema;
        ~Drop() { session.Exec("drop schema if exists " + schema + " cascade"); }
    } drop{setup, own};

    MainWindowData& f = Form();
    f.ADOConnection1.SetSchema(own);
    for (int read = 0; read < 2; ++read) {  // the second in a transaction of its own again
        KioskSales sales = ReadKioskSales(f, "Prodazhi");
        ASSERT_EQ(f.R2.RecordCount(), 1);
        EXPECT_EQ(f.R2Id.AsInteger(), 7);
        const std::vector<std::int64_t> ids = {7};
        EXPECT_EQ(std::move(sales.log).Finish(ids).rows, 1u);
    }
    EXPECT_THROW(kiosk::data::SalesJournal(f.ADOConnection1).Papers(), DatabaseError);

    // The session still has the search path it connected with.
    const odbc::DatabaseConnection& dbc = f.ADOConnection1.OdbcConnection();
    const odbc::Statement show = dbc.CreateStatement();
    std::string query = "show search_path";
    const SQLRETURN rc =
        SQLExecDirect(show.get(), reinterpret_cast<SQLCHAR*>(query.data()), SQL_NTS);
    ASSERT_TRUE(SQL_SUCCEEDED(rc));
    ASSERT_TRUE(odbc::NextRow(show));
    EXPECT_EQ(odbc::TextCell(show, 1).value_or("").find(own), std::string::npos);
}

}  // namespace
}  // namespace kiosk
