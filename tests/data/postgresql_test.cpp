// What only PostgreSQL does.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "data/connect_database.h"
#include "odbc/connection.h"
#include "odbc/dataset.h"
#include "data/purchase_inputs.h"
#include "engine_fixture.h"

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

}  // namespace
}  // namespace kiosk
