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

// --- The sales log on SQLite: the sqlite3 tool and the window's Tab1 ------------------------

// A scratch SQLite database with the guide's tab2 and log.
std::unique_ptr<Scratch> SqliteLog() {
    auto db = MakeScratch(Engine::SQLite);
    db->Exec(GuideBlock("tab2"));
    db->Exec(std::string("insert into tab2 values ") + kNewspapers);
    db->Exec(GuideBlock("sqlite-log"));
    return db;
}

// Runs the sqlite3 tool on the database with the guide's load script, in a folder holding csv
// as prodazhi.csv; its exit status.
int LoadCsv(const Scratch& db, const std::string& csv) {
    char pattern[] = "/tmp/kiosk-guide-csv.XXXXXX";
    if (::mkdtemp(pattern) == nullptr)
        return -1;
    const fs::path dir = pattern;
    std::ofstream(dir / "prodazhi.csv", std::ios::binary) << csv;
    std::ofstream(dir / "load.sql", std::ios::binary) << GuideBlock("sqlite-csv-import");
    const std::string command = "cd '" + dir.string() + "' && sqlite3 '" +
                                ValueOf(db.ConnectionString(), "Database") +
                                "' < load.sql 2>/dev/null";
    const int status = std::system(command.c_str());
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return status;
}

TEST(GuideClaims, ASpreadsheetsCsvLoadsIntoTheLogWithTheSqliteTool) {
    const auto db = SqliteLog();
    EXPECT_EQ(LoadCsv(*db,
                      "Дата;Газета;Поставлено;Продано\r\n"
                      "02.03.2026;Правда;85;67\r\n"
                      "02.03.2026;Спид-инфо;55;55\r\n"
                      "03.03.2026;Правда;85;80\r\n"),
              0);
    EXPECT_EQ(db->Rows("select Den, Id, Postavleno, Prodano from Prodazhi order by Den, Id"),
              (Table{{"2026-03-02", "1", "85", "67"},
                     {"2026-03-02", "2", "55", "55"},
                     {"2026-03-03", "1", "85", "80"}}));
    // A name tab2 does not hold, or a day in another form: nothing of the file goes in.
    for (const char* bad : {"04.03.2026;Известия;10;5\n", "5.3.2026;Правда;10;5\n"}) {
        EXPECT_NE(LoadCsv(*db, std::string("Дата;Газета;Поставлено;Продано\n04.03.2026;Правда;"
                                           "85;70\n") +
                                   bad),
                  0)
            << bad;
        EXPECT_EQ(db->Rows("select count(*) from Prodazhi"), (Table{{"3"}})) << bad;
    }
}

TEST(GuideClaims, TheWindowsTab1FromTheLog) {
    const auto db = SqliteLog();
    // As in the demo: a Tab1 table of its own.
    db->Exec(
        "create table Tab1 (ID integer, Obiom integer, Chisl_pravda integer, "
        "Chisl_spid integer); insert into Tab1 values (1, 5, 1, 1)");
    db->Exec(std::string("insert into Prodazhi (Den, Id, Postavleno, Prodano) values ") +
             kDailyLog);
    db->Exec(GuideBlock("sqlite-tab1-from-log"));
    EXPECT_EQ(db->Rows("select ID, Obiom, Chisl_pravda, Chisl_spid from tab1"), kKioskDemand);
    const RunResult run = RunReport(db->ConnectionString(), {"--format", "csv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Decisions(run.out), kKioskDecisions);
}

TEST(GuideClaims, EveryRecipeInTheGuideIsRunByATest) {
    std::set<std::string> named;
    for (const auto& [name, body] : FencedBlocksByAttribute(Guide(), "recipe")) {
        EXPECT_FALSE(SplitStatements(body).empty()) << name << " is empty";
        named.insert(name);
    }
    const std::set<std::string> run = {"tab2",
                                       "sqlite-log",
                                       "postgresql-log",
                                       "mariadb-log",
                                       "sqlite-csv-import",
                                       "log-from-returns",
                                       "sqlite-tab1-from-log",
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
