// The data guide's claims that need no server, and its list of recipes against the tests.

#include "data_guide_fixture.h"

namespace kiosk::guide_test {
namespace {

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

// The guide is installed alone in the documentation folder: a link to another file of the
// source tree would lead nowhere there.
TEST(GuideClaims, LinksWorkWhereTheGuideIsInstalled) {
    const std::string& guide = Guide();
    for (std::size_t at = guide.find("]("); at != std::string::npos; at = guide.find("](", at)) {
        at += 2;
        const std::string target = guide.substr(at, guide.find(')', at) - at);
        const bool elsewhere = target.starts_with("https://") || target.starts_with("http://") ||
                               target.starts_with("man:");
        EXPECT_TRUE(elsewhere || target.starts_with("#")) << "a link to a file: " << target;
    }
}

// The example of `man kiosk` makes a database from the demo SQL; its steps towards the guide's
// sales log must leave room for the guide's SQLite view.
TEST(GuideClaims, TheManPageExampleTakesTheGuidesSqliteView) {
    const std::string manPage = ReadFile(KIOSK_SOURCE_DIR "/dist/man/kiosk.1.in");
    const std::string example = manPage.substr(manPage.find(".SH EXAMPLES"));
    const std::unique_ptr<Scratch> db = MakeScratch(Engine::SQLite);
    std::istringstream lines(example);
    std::size_t steps = 0;
    for (std::string line; std::getline(lines, line);) {
        const std::string command = "sqlite3 kiosk.db ";
        if (!line.starts_with(command))
            continue;
        const std::string rest = line.substr(command.size());
        SCOPED_TRACE(line);
        if (rest == "< @KIOSK_FULL_DATADIR@/demo.sql") {
            db->Exec(ReadFile(KIOSK_SOURCE_DIR "/demo/demo.sql"));
        } else {
            ASSERT_TRUE(rest.size() > 2 && rest.front() == '\'' && rest.back() == '\'') << rest;
            db->Exec(rest.substr(1, rest.size() - 2));
        }
        ++steps;
    }
    EXPECT_GE(steps, 3u);
    db->Exec(kKioskLog);
    db->Exec(GuideBlock("sqlite-basic"));
    if (HasFailure())
        return;
    EXPECT_EQ(db->Rows("select * from Tab1"), kKioskDemand);
    const RunResult run = RunReport(db->ConnectionString(), {"--format", "csv"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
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
}  // namespace kiosk::guide_test
