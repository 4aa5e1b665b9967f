// A chain of kiosks read through a pooler in transaction mode (started by the test command in
// front of the PostgreSQL server), one read-only login for all and each kiosk's schema in the
// list: whichever server session a transaction lands on, each kiosk gets its own orders, and
// the sessions keep nothing of the report's.

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "report_fixture.h"
#include "support/odbc_session.h"
#include "support/schema_sql.h"

namespace kiosk::report_test {
namespace {

using kiosk::testing::OdbcSession;

constexpr int kKiosks = 6;
constexpr const char* kDate = "2026-03-05";

// The pooler's connection string for the shared login; nothing without the pooler (a failure
// under CI=true).
std::optional<std::string> PoolerConnectionString() {
    const char* file = std::getenv("KIOSK_POOLER_CONNFILE");
    std::string line;
    if (file != nullptr)
        std::getline(std::ifstream(file), line);
    return line.empty() ? std::nullopt : std::optional<std::string>(line);
}

class Pooler : public ReportTest {
  protected:
    void SetUp() override {
        ReportTest::SetUp();
        const bool ci = std::getenv("CI") != nullptr && std::string(std::getenv("CI")) == "true";
        server_ = kiosk::testing::ServerConnectionString(Engine::PostgreSQL);
        pooler_ = PoolerConnectionString();
        if (!server_ || !pooler_) {
            if (ci)
                FAIL() << "CI=true but the PostgreSQL server or its pooler is not available";
            GTEST_SKIP() << "PostgreSQL server or pooler not available";
        }
        prefix_ = "pooled" + std::to_string(::getpid()) + "_";
        admin_ = std::make_unique<OdbcSession>(*server_);
        ASSERT_TRUE(admin_->Connected()) << admin_->Error();
        for (int k = 1; k <= kKiosks; ++k)
            ASSERT_EQ(admin_->Exec(KioskSql(k)), "") << "kiosk " << k;
        // What a kiosk whose schema was not set would read instead.
        ASSERT_EQ(admin_->Exec(KioskSql(0, "public")), "");
    }

    void TearDown() override {
        if (admin_) {
            for (int k = 1; k <= kKiosks; ++k)
                admin_->Exec("drop schema if exists " + Schema(k) + " cascade");
            admin_->Exec("drop table if exists public.tab2, public.prodazhi");
        }
        ReportTest::TearDown();
    }

    std::string Schema(int k) const { return prefix_ + std::to_string(k); }

    // Kiosk k's schema: three titles, 60 days; deliveries and sales grow with k, so that any
    // two kiosks differ in every order.
    std::string KioskSql(int k, std::string schemaName = {}) const {
        if (schemaName.empty())
            schemaName = Schema(k);
        const std::string n = std::to_string(k);
        std::string sql = schemaName == "public" ? "" : "create schema " + schemaName + ";\n";
        sql +=
            kiosk::testing::CreateTable(schema::kPapers, Engine::PostgreSQL, schemaName + ".tab2") +
            kiosk::testing::CreateTable(schema::kSalesLog, Engine::PostgreSQL,
                                        schemaName + ".Prodazhi");
        sql += "insert into " + schemaName +
               ".tab2 values (1, 'Утро', 10.0, 6.0, 1.0), (2, 'Вечер', 8.0, 5.0, 2.0), "
               "(3, 'Неделя', 12.0, 7.0, 0.0);\n";
        sql += "insert into " + schemaName +
               ".Prodazhi select date '2026-01-04' + d, p, 20 + 9 * " + n +
               " + p, "
               "least(20 + 9 * " +
               n + " + p, 10 + 7 * " + n +
               " + (d * 7 + p * 5) % 13) "
               "from generate_series(0, 59) d, generate_series(1, 3) p;\n";
        if (schemaName == "public")
            sql += "grant select on public.tab2, public.prodazhi to kiosk_pooled;\n";
        else
            sql += "grant usage on schema " + schemaName +
                   " to kiosk_pooled;\n"
                   "grant select on all tables in schema " +
                   schemaName + " to kiosk_pooled;\n";
        return sql;
    }

    // The kiosks' records of a --sales CSV run by label, and the run's exit code.
    std::map<std::string, std::vector<std::vector<std::string>>> Orders(const RunResult& run) {
        std::map<std::string, std::vector<std::vector<std::string>>> byKiosk;
        const auto records = ParseCsv(run.out);
        for (std::size_t r = 1; r < records.size(); ++r)
            byKiosk[records[r].at(0)].push_back(records[r]);
        return byKiosk;
    }

    // Each kiosk alone, straight to the server, its schema set the per-connection way.
    std::map<std::string, std::vector<std::vector<std::string>>> DirectRuns() {
        std::map<std::string, std::vector<std::vector<std::string>>> all;
        for (int k = 1; k <= kKiosks; ++k) {
            const std::string label = "k" + std::to_string(k);
            WritePut(*server_ + ";ConnSettings=SET search_path TO " + Schema(k), label + ".txt");
            std::ofstream(dir_ / "one.tsv") << label << "\t" << label << ".txt\n";
            const RunResult run =
                Report({"--kiosks", "one.tsv", "--sales", "--date", kDate, "--format", "csv"});
            EXPECT_EQ(run.exitCode, 0) << run.err;
            for (auto& [name, records] : Orders(run))
                all[name] = records;
        }
        return all;
    }

    // Every kiosk through the pooler with the shared login, several at once.
    RunResult PooledRun(std::vector<std::string> mode = {"--sales", "--date", kDate}) {
        WritePut(*pooler_, "pooled.txt");
        std::ofstream list(dir_ / "pooled.tsv");
        for (int k = 1; k <= kKiosks; ++k)
            list << "k" << k << "\tpooled.txt\t" << Schema(k) << "\n";
        list.close();
        mode.insert(mode.end(), {"--kiosks", "pooled.tsv", "--format", "csv", "--jobs", "4"});
        return Report(mode);
    }

    std::optional<std::string> server_, pooler_;
    std::string prefix_;
    std::unique_ptr<OdbcSession> admin_;
};

TEST_F(Pooler, EachKioskGetsItsOwnOrdersOnAColdPoolAndAWarmOne) {
    const auto direct = DirectRuns();
    ASSERT_EQ(direct.size(), static_cast<std::size_t>(kKiosks));
    // Kiosks with the same orders could be swapped unseen.
    std::set<std::vector<std::vector<std::string>>> distinct;
    for (const auto& [label, records] : direct) {
        ASSERT_EQ(records.size(), 3u) << label;
        auto orders = records;
        for (auto& record : orders)
            record.erase(record.begin());
        distinct.insert(orders);
    }
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kKiosks));

    // Cold: the pooler has opened no server session yet.
    const RunResult cold = PooledRun();
    EXPECT_EQ(cold.exitCode, 0) << cold.err;
    EXPECT_EQ(Orders(cold), direct);

    // Warm, and both server sessions left pointing at the wrong schemas by another client of
    // the same login: one holds its transaction open so that the other gets the second one.
    {
        OdbcSession first(*pooler_), second(*pooler_);
        ASSERT_TRUE(first.Connected()) << first.Error();
        ASSERT_TRUE(second.Connected()) << second.Error();
        ASSERT_EQ(first.Exec("begin"), "");
        ASSERT_EQ(first.Exec("set search_path to " + Schema(2)), "");
        ASSERT_EQ(second.Exec("set search_path to public"), "");
        ASSERT_EQ(first.Exec("commit"), "");
    }
    const RunResult warm = PooledRun();
    EXPECT_EQ(warm.exitCode, 0) << warm.err;
    EXPECT_EQ(Orders(warm), direct);

    // Neither server session keeps a setting of the report's.
    OdbcSession first(*pooler_), second(*pooler_);
    ASSERT_TRUE(first.Connected()) << first.Error();
    ASSERT_TRUE(second.Connected()) << second.Error();
    ASSERT_EQ(first.Exec("begin"), "");
    std::set<std::string> paths;
    for (OdbcSession* session : {&first, &second}) {
        EXPECT_EQ(session->Rows("show statement_timeout"),
                  (std::vector<std::vector<std::string>>{{"0"}}));
        EXPECT_EQ(session->Rows("show synchronize_seqscans"),
                  (std::vector<std::vector<std::string>>{{"on"}}));
        paths.insert(session->Rows("show search_path").at(0).at(0));
    }
    EXPECT_EQ(paths, (std::set<std::string>{Schema(2), "public"}));
    EXPECT_EQ(first.Exec("commit"), "");
}

// The other reads of the log keep every statement inside the kiosk's transaction too: one
// outside it would be refused rather than read whatever schema the server session holds.
TEST_F(Pooler, TheLogsCheckAndItsWeekdaysReadInTheKiosksSchema) {
    for (const std::vector<std::string>& mode :
         {std::vector<std::string>{"--sales", "--check"},
          std::vector<std::string>{"--sales", "--by-weekday", "--half-life", "4"}}) {
        SCOPED_TRACE(mode.back());
        const RunResult run = PooledRun(mode);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        for (int k = 1; k <= kKiosks; ++k)
            EXPECT_NE(run.out.find("k" + std::to_string(k)), std::string::npos) << run.out;
    }
}

}  // namespace
}  // namespace kiosk::report_test
