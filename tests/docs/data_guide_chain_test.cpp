// The guide's chain of kiosks on one PostgreSQL server: a schema per kiosk, and a login per kiosk
// or one for all with the kiosk list's schema column. The recipe rests on schemas, search_path
// and roles, so it is PostgreSQL's alone.

#include "data_guide_fixture.h"

namespace kiosk::guide_test {
namespace {

// --- The chain on PostgreSQL -----------------------------------------------------------------

// Kiosk k01 has the log above, a day's rows added up, 16 copies delivered every day; k02 sold,
// newspaper 1: 14 14 16 16 16 12, newspaper 2: 10 10 10 12 10 10, of 16 and 12 delivered.
constexpr const char* kChainLog = R"sql(
insert into chain.sales (kiosk, date, newspaper_id, delivered, sold)
select 'k01', date, newspaper_id, 16, sum(sold) from sales group by date, newspaper_id;
insert into chain.sales (kiosk, date, newspaper_id, delivered, sold) values
    ('k02', '2024-03-01', 1, 16, 14), ('k02', '2024-03-02', 1, 16, 14),
    ('k02', '2024-03-03', 1, 16, 16), ('k02', '2024-03-04', 1, 16, 16),
    ('k02', '2024-03-05', 1, 16, 16), ('k02', '2024-03-06', 1, 16, 12),
    ('k02', '2024-03-01', 2, 12, 10), ('k02', '2024-03-02', 2, 12, 10),
    ('k02', '2024-03-03', 2, 12, 10), ('k02', '2024-03-04', 2, 12, 12),
    ('k02', '2024-03-05', 2, 12, 10), ('k02', '2024-03-06', 2, 12, 10);
)sql";

// k02 with the payoffs above. Newspaper 1, days 0 1 2 3: totals 180, 216, 20 + 84 + 126 = 230,
// 16 + 48 + 144 = 208. Newspaper 2, days 5 1 0 0: 180, 80 + 36 = 116, 60 + 20 = 80, 40 + 16 = 56.
const Table kSecondKioskDemand = {
    {"1", "10", "0", "5"}, {"2", "12", "1", "1"}, {"3", "14", "2", "0"}, {"4", "16", "3", "0"}};
const std::vector<Decision> kSecondKioskDecisions = {{"1", "Правда", "230", "3", "14"},
                                                     {"2", "Спид-инфо", "180", "1", "10"}};

const std::vector<std::string> kChainLogins = {"kiosk_k01", "kiosk_k02", "kiosk_reader"};

class Chain : public ::testing::Test {
  protected:
    void TearDown() override {
        if (!db_)
            return;
        const std::string server = db_->Server();
        db_.reset();
        // Logins belong to the whole server; their grants went with the database.
        OdbcSession session(server);
        for (const std::string& login : kChainLogins)
            session.Exec("drop role if exists " + login);
    }

    // The guide's Put.txt for k01, reaching the test's server and database, for kiosk code.
    std::string KioskPut(const std::string& code) const {
        return Reaching(Replaced(GuideBlock("postgresql-chain", "put"), "k01", code));
    }

    // A Put.txt of the guide pointed at the test's server and database.
    std::string Reaching(std::string put) const {
        while (!put.empty() && (put.back() == '\n' || put.back() == '\r'))
            put.pop_back();
        for (const char* key : {"Server", "Port"})
            put = WithKey(put, key, ValueOf(db_->Server(), key));
        return WithKey(put, "Database", db_->Name());
    }

    std::unique_ptr<ServerDatabase> db_;
};

TEST_F(Chain, EachKioskReadsItsOwnSchemaWithItsOwnLoginOrTheSharedOne) {
    std::optional<std::string> server;
    try {
        server = ServerConnectionString(Engine::PostgreSQL);  // throws under CI=true without one
        if (server)
            db_ = std::make_unique<ServerDatabase>(Engine::PostgreSQL, *server);
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    if (!server)
        GTEST_SKIP() << "PostgreSQL server not available";
    {
        // Left over by an earlier run that was killed.
        OdbcSession session(*server);
        for (const std::string& login : kChainLogins)
            session.Exec("drop role if exists " + login);
    }
    db_->Exec(GuideBlock("postgresql-chain-tables"));
    db_->Exec(std::string("insert into chain.newspapers values ") + kNewspapers);
    db_->Exec(std::string(kSalesTable) + ";" + kKioskLog + kChainLog + "drop table sales");
    db_->Exec(GuideBlock("postgresql-chain"));
    // One login per kiosk, each made as the guide says for k01.
    const std::string logins = GuideBlock("postgresql-chain-logins");
    db_->Exec(logins);
    db_->Exec(Replaced(logins, "k01", "k02"));
    db_->Exec(GuideBlock("postgresql-chain-reader"));
    if (HasFatalFailure())
        return;

    const struct {
        std::string code;
        const Table& demand;
        const std::vector<Decision>& decisions;
    } kiosks[] = {{"k01", kKioskDemand, kKioskDecisions},
                  {"k02", kSecondKioskDemand, kSecondKioskDecisions}};
    for (const auto& kiosk : kiosks) {
        SCOPED_TRACE(kiosk.code);
        const std::string put = KioskPut(kiosk.code);
        OdbcSession session(put);
        ASSERT_TRUE(session.Connected()) << session.Error();
        EXPECT_EQ(session.Rows("select * from Tab1"), kiosk.demand);

        const RunResult run = RunReport(put, {"--format", "csv"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(Decisions(run.out), kiosk.decisions);
    }

    // k01's login pointed at k02's schema reads nothing there.
    const std::string wrongSchema =
        WithKey(KioskPut("k01"), "ConnSettings", "SET search_path TO k02");
    const RunResult refused = RunReport(wrongSchema, {"--format", "csv"});
    EXPECT_EQ(refused.exitCode, 1) << refused.err;
    EXPECT_EQ(refused.out, "");

    // --sales on each kiosk's log view: k01's orders are the ones worked by hand for its days.
    const RunResult k01 = RunReport(KioskPut("k01"), {"--sales", "--format", "csv"});
    ASSERT_EQ(k01.exitCode, 0) << k01.err;
    EXPECT_EQ(LogOrders(k01.out), kLogOrders);
    const RunResult k02 = RunReport(KioskPut("k02"), {"--sales", "--format", "csv"});
    ASSERT_EQ(k02.exitCode, 0) << k02.err;
    EXPECT_NE(LogOrders(k02.out), kLogOrders);

    // The one login and the list's schema column give each kiosk the same orders.
    const fs::path dir = fs::temp_directory_path() / ("kiosk-guide-chain-" + db_->Name());
    fs::create_directories(dir);
    std::ofstream(dir / "chain.txt")
        << Reaching(GuideBlock("postgresql-chain-reader", "put")) << "\n";
    std::ofstream(dir / "kiosks.tsv") << GuideBlock("postgresql-chain", "list");
    const RunResult both =
        RunReport("", {"--kiosks", (dir / "kiosks.tsv").string(), "--sales", "--format", "csv"});
    fs::remove_all(dir);
    ASSERT_EQ(both.exitCode, 0) << both.err;
    std::vector<LogOrder> expected = LogOrders(k01.out);
    const std::vector<LogOrder> second = LogOrders(k02.out);
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(LogOrders(both.out), expected);

    // The key covers a kiosk's read: it comes from the index alone.
    OdbcSession session(db_->ConnectionString());
    ASSERT_TRUE(session.Connected()) << session.Error();
    ASSERT_EQ(session.Exec("vacuum analyze chain.sales"), "");
    ASSERT_EQ(session.Exec("set enable_seqscan = off"), "");
    std::string plan;
    for (const auto& row : session.Rows("explain select Den, Id, Postavleno, Prodano from "
                                        "k01.prodazhi"))
        plan += row.at(0) + "\n";
    EXPECT_NE(plan.find("Index Only Scan"), std::string::npos) << plan;
}

}  // namespace
}  // namespace kiosk::guide_test
