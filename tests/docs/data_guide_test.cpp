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
