// Runs the SQL of the data guide, as a reader would copy it, on real engines: a small sales log
// made here, the guide's view over it, and the real kiosk-report reading the view.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "markdown_blocks.h"
#include "scratch_database.h"

namespace {

namespace fs = std::filesystem;
using kiosk::testing::Engine;
using kiosk::testing::EngineName;
using kiosk::testing::FencedBlocksByAttribute;
using kiosk::testing::MakeScratch;
using kiosk::testing::OdbcSession;
using kiosk::testing::Scratch;
using kiosk::testing::ServerConnectionString;
using kiosk::testing::ServerDatabase;
using kiosk::testing::SplitStatements;
using kiosk::testing::ValueOf;
using kiosk::testing::WithKey;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::string& Guide() {
    static const std::string text = ReadFile(KIOSK_DATA_GUIDE);
    return text;
}

// The guide's block named recipe=NAME (or put=NAME); fails the test when there is none.
std::string GuideBlock(const std::string& name, const char* key = "recipe") {
    const auto blocks = FencedBlocksByAttribute(Guide(), key);
    const auto found = blocks.find(name);
    if (found == blocks.end()) {
        ADD_FAILURE() << "the guide has no block " << key << "=" << name;
        return {};
    }
    return found->second;
}

// text with every "from" replaced by "to"
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// --- kiosk-report ----------------------------------------------------------------------------

struct RunResult {
    int exitCode = -1;
    std::string out, err;
};

// Runs kiosk-report in a scratch directory, the connection string on its standard input.
RunResult RunReport(const std::string& connection, std::vector<std::string> args) {
    char pattern[] = "/tmp/kiosk-guide-run.XXXXXX";
    if (::mkdtemp(pattern) == nullptr)
        return {};
    const fs::path dir = pattern;
    const fs::path inFile = dir / "in", outFile = dir / "out", errFile = dir / "err";
    std::ofstream(inFile, std::ios::binary) << connection << "\n";
    args.insert(args.begin(), {KIOSK_REPORT_BINARY, "--connect", "-"});
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int in = ::open(inFile.c_str(), O_RDONLY);
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (::chdir(dir.c_str()) != 0 || in < 0 || out < 0 || err < 0)
            ::_exit(127);
        ::dup2(in, STDIN_FILENO);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(KIOSK_REPORT_BINARY, argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    RunResult run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = ReadFile(outFile);
    run.err = ReadFile(errFile);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return run;
}

struct Decision {
    std::string id, newspaper, bestTotal, chosenRow, volume;
    bool operator==(const Decision&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Decision& d) {
    return out << "{id " << d.id << ", " << d.newspaper << ", best " << d.bestTotal << ", row "
               << d.chosenRow << ", volume " << d.volume << "}";
}

// The report's CSV (names in the fixtures hold no comma or quote), one Decision a newspaper.
std::vector<Decision> Decisions(const std::string& csv) {
    std::vector<std::vector<std::string>> records;
    std::istringstream lines(csv);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        auto& fields = records.emplace_back();
        std::istringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, ','))
            fields.push_back(cell);
    }
    std::vector<Decision> decisions;
    if (records.empty()) {
        ADD_FAILURE() << "no CSV header";
        return decisions;
    }
    const auto& header = records.front();
    auto column = [&](const std::vector<std::string>& record, const std::string& name) {
        for (std::size_t i = 0; i < header.size() && i < record.size(); ++i) {
            if (header[i] == name)
                return record[i];
        }
        ADD_FAILURE() << "no CSV column " << name;
        return std::string();
    };
    for (std::size_t r = 1; r < records.size(); ++r) {
        const auto& record = records[r];
        decisions.push_back({column(record, "id"), column(record, "newspaper"),
                             column(record, "best_total"), column(record, "chosen_row"),
                             column(record, "volume")});
    }
    return decisions;
}

// --- The fixtures ----------------------------------------------------------------------------

// Six days of two newspapers, prices 5 / 3 / 1. On 2024-03-04 newspaper 1 has two rows (8 + 6),
// which the views add up to one day of 14. Rows are not in volume order.
//   newspaper 1 by day: 10 12 10 14 12 10    newspaper 2: 12 16 16 14 16 12
constexpr const char* kKioskLog = R"sql(
insert into sales (date, newspaper_id, sold) values
    ('2024-03-04', 2, 14), ('2024-03-02', 2, 16), ('2024-03-01', 1, 10),
    ('2024-03-04', 1, 8), ('2024-03-01', 2, 12), ('2024-03-02', 1, 12),
    ('2024-03-03', 2, 16), ('2024-03-03', 1, 10), ('2024-03-04', 1, 6),
    ('2024-03-05', 1, 12), ('2024-03-05', 2, 16), ('2024-03-06', 2, 12),
    ('2024-03-06', 1, 10);
)sql";

constexpr const char* kSalesTable =
    "create table sales (date date not null, newspaper_id integer not null, "
    "sold integer not null)";

constexpr const char* kNewspapers = "(1, 'Правда', 5.0, 3.0, 1.0), (2, 'Спид-инфо', 5.0, 3.0, 1.0)";

using Table = std::vector<std::vector<std::string>>;

// Payoff of buying a when b are asked for: b < a gives 5b + (a - b) - 3a = 4b - 2a, else 3a.
//   a\b  10  12  14  16
//   10   30  30  30  30
//   12   16  36  36  36
//   14   12  20  42  42
//   16    8  16  24  48
// Newspaper 1, days 3 2 1 0: totals 180 156 118 80. Newspaper 2, days 0 2 1 3: 180 216 208 200.
const Table kKioskDemand = {
    {"1", "10", "3", "0"}, {"2", "12", "2", "2"}, {"3", "14", "1", "1"}, {"4", "16", "0", "3"}};
const std::vector<Decision> kKioskDecisions = {{"1", "Правда", "180", "1", "10"},
                                               {"2", "Спид-инфо", "216", "2", "12"}};

// In steps of 5: newspaper 1 sold 10 on five days and 15 on one (14 rounds up), newspaper 2 10
// on two days and 15 on four. Payoffs: a = 10 gives 30, 30; a = 15 gives 10 (b = 10) and 45.
// Newspaper 1: totals 180 and 10 * 5 + 45 = 95. Newspaper 2: 180 and 10 * 2 + 45 * 4 = 200.
const Table kKioskDemandInSteps = {{"1", "10", "5", "2"}, {"2", "15", "1", "4"}};
const std::vector<Decision> kKioskDecisionsInSteps = {{"1", "Правда", "180", "1", "10"},
                                                      {"2", "Спид-инфо", "200", "2", "15"}};

// Ends a test whose engine is missing: skipped, or failed already under CI.
#define KIOSK_NEED(scratch, engine)                                        \
    do {                                                                   \
        if (!(scratch)) {                                                  \
            if (HasFailure())                                              \
                return;                                                    \
            GTEST_SKIP() << EngineName(engine) << " server not available"; \
        }                                                                  \
    } while (false)

// --- The recipes for one kiosk ---------------------------------------------------------------

struct RecipeCase {
    Engine engine;
    std::string recipe;
    const Table* demand;
    const std::vector<Decision>* decisions;
};

void PrintTo(const RecipeCase& c, std::ostream* out) {
    *out << EngineName(c.engine) << " " << c.recipe;
}

std::string RecipeCaseName(const ::testing::TestParamInfo<RecipeCase>& info) {
    std::string name = EngineName(info.param.engine) + "_" + info.param.recipe;
    for (char& c : name) {
        if (c == '-')
            c = '_';
    }
    return name;
}

class KioskRecipe : public ::testing::TestWithParam<RecipeCase> {};

TEST_P(KioskRecipe, ViewOverTheLogGivesTheDemandTableAndTheDecision) {
    const RecipeCase& c = GetParam();
    std::unique_ptr<Scratch> db;
    try {
        db = MakeScratch(c.engine);
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    KIOSK_NEED(db, c.engine);
    db->Exec(kSalesTable);
    db->Exec(kKioskLog);
    db->Exec(GuideBlock("tab2"));
    db->Exec(std::string("insert into tab2 values ") + kNewspapers);
    db->Exec(GuideBlock(c.recipe));
    if (HasFatalFailure())
        return;

    // In the order an unordered read returns it, which is the order kiosk pairs rows in.
    EXPECT_EQ(db->Rows("select ID, Obiom, Chisl_pravda, Chisl_spid from tab1"), *c.demand);
    EXPECT_EQ(db->Rows("select * from Tab1"), *c.demand);

    const RunResult run = RunReport(db->ConnectionString(), {"--format", "csv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Decisions(run.out), *c.decisions);
}

INSTANTIATE_TEST_SUITE_P(
    Guide, KioskRecipe,
    ::testing::Values(
        RecipeCase{Engine::SQLite, "sqlite-basic", &kKioskDemand, &kKioskDecisions},
        RecipeCase{Engine::SQLite, "sqlite-steps", &kKioskDemandInSteps, &kKioskDecisionsInSteps},
        RecipeCase{Engine::PostgreSQL, "postgresql-basic", &kKioskDemand, &kKioskDecisions},
        RecipeCase{Engine::PostgreSQL, "postgresql-steps", &kKioskDemandInSteps,
                   &kKioskDecisionsInSteps},
        RecipeCase{Engine::MariaDB, "mariadb-basic", &kKioskDemand, &kKioskDecisions},
        RecipeCase{Engine::MariaDB, "mariadb-steps", &kKioskDemandInSteps,
                   &kKioskDecisionsInSteps}),
    RecipeCaseName);

// --- The chain on PostgreSQL -----------------------------------------------------------------

// Kiosk k01 has the log above; k02 sold, newspaper 1: 14 14 16 16 16 12, newspaper 2:
// 10 10 10 12 10 10.
constexpr const char* kChainLog = R"sql(
insert into chain.sales (kiosk, date, newspaper_id, sold)
select 'k01', date, newspaper_id, sold from sales;
insert into chain.sales (kiosk, date, newspaper_id, sold) values
    ('k02', '2024-03-01', 1, 14), ('k02', '2024-03-02', 1, 14), ('k02', '2024-03-03', 1, 16),
    ('k02', '2024-03-04', 1, 16), ('k02', '2024-03-05', 1, 16), ('k02', '2024-03-06', 1, 12),
    ('k02', '2024-03-01', 2, 10), ('k02', '2024-03-02', 2, 10), ('k02', '2024-03-03', 2, 10),
    ('k02', '2024-03-04', 2, 12), ('k02', '2024-03-05', 2, 10), ('k02', '2024-03-06', 2, 10);
)sql";

// k02 with the payoffs above. Newspaper 1, days 0 1 2 3: totals 180, 216, 20 + 84 + 126 = 230,
// 16 + 48 + 144 = 208. Newspaper 2, days 5 1 0 0: 180, 80 + 36 = 116, 60 + 20 = 80, 40 + 16 = 56.
const Table kSecondKioskDemand = {
    {"1", "10", "0", "5"}, {"2", "12", "1", "1"}, {"3", "14", "2", "0"}, {"4", "16", "3", "0"}};
const std::vector<Decision> kSecondKioskDecisions = {{"1", "Правда", "230", "3", "14"},
                                                     {"2", "Спид-инфо", "180", "1", "10"}};

const std::vector<std::string> kChainLogins = {"kiosk_k01", "kiosk_k02"};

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
        std::string put = GuideBlock("postgresql-chain", "put");
        while (!put.empty() && (put.back() == '\n' || put.back() == '\r'))
            put.pop_back();
        put = Replaced(put, "k01", code);
        for (const char* key : {"Server", "Port"})
            put = WithKey(put, key, ValueOf(db_->Server(), key));
        return WithKey(put, "Database", db_->Name());
    }

    std::unique_ptr<ServerDatabase> db_;
};

TEST_F(Chain, PostgreSQLEachKioskReadsItsOwnSchemaWithItsOwnLogin) {
    const std::optional<std::string> server = ServerConnectionString(Engine::PostgreSQL);
    if (!server) {
        if (HasFailure())
            return;
        GTEST_SKIP() << "PostgreSQL server not available";
    }
    try {
        db_ = std::make_unique<ServerDatabase>(Engine::PostgreSQL, *server);
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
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
}

// --- What the guide says about SQLite and about itself ---------------------------------------

TEST(GuideClaims, SQLiteNoCreatTurnsAMistypedPathIntoAMissingDatabase) {
    char pattern[] = "/tmp/kiosk-guide-nocreat.XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    const std::string typo = (dir / "kiosk.bd").string();

    const RunResult refused = RunReport("Driver=SQLite3;Database=" + typo + ";NoCreat=1", {});
    EXPECT_EQ(refused.exitCode, 3) << refused.err;
    EXPECT_FALSE(fs::exists(typo));

    const RunResult created = RunReport("Driver=SQLite3;Database=" + typo, {});
    EXPECT_EQ(created.exitCode, 1) << created.err;
    EXPECT_NE(created.err.find("no such table: tab1"), std::string::npos) << created.err;
    EXPECT_TRUE(fs::exists(typo));
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

TEST(GuideClaims, EveryRecipeInTheGuideIsRunByATest) {
    std::set<std::string> named;
    for (const auto& [name, body] : FencedBlocksByAttribute(Guide(), "recipe")) {
        EXPECT_FALSE(SplitStatements(body).empty()) << name << " is empty";
        named.insert(name);
    }
    const std::set<std::string> run = {"tab2",
                                       "sqlite-basic",
                                       "sqlite-steps",
                                       "postgresql-basic",
                                       "postgresql-steps",
                                       "mariadb-basic",
                                       "mariadb-steps",
                                       "postgresql-chain-tables",
                                       "postgresql-chain",
                                       "postgresql-chain-logins"};
    EXPECT_EQ(named, run);
}

}  // namespace
