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

// --- The tables the guide and the demo print are the ones the system makes -------------------

// Lower case, one space for any run of blanks, none inside brackets, no closing ';'.
std::string Normalised(std::string_view sql) {
    std::string out;
    for (const char c : sql) {
        const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\r';
        if (blank) {
            if (!out.empty() && out.back() != ' ' && out.back() != '(')
                out += ' ';
            continue;
        }
        if (c == ')' && !out.empty() && out.back() == ' ')
            out.pop_back();
        out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == ';'))
        out.pop_back();
    return out;
}

TEST(GuideClaims, TheGuidesTablesAreTheOnesTheSystemMakes) {
    const struct {
        const char* block;
        const schema::Table& table;
        odbc::Engine engine;
    } cases[] = {{"tab2", schema::kPapers, odbc::Engine::SQLite},
                 {"sqlite-log", schema::kSalesLog, odbc::Engine::SQLite},
                 {"postgresql-log", schema::kSalesLog, odbc::Engine::PostgreSQL},
                 {"mariadb-log", schema::kSalesLog, odbc::Engine::MariaDB},
                 {"publication-days", schema::kPublicationDays, odbc::Engine::PostgreSQL},
                 {"kiosk-details", schema::kKioskDetails, odbc::Engine::MariaDB}};
    for (const auto& c : cases)
        EXPECT_EQ(Normalised(GuideBlock(c.block)), Normalised(schema::CreateTable(c.table, c.engine)))
            << c.block;
}

TEST(GuideClaims, TheDemoMakesTheSystemsTables) {
    std::map<std::string, std::string> created;  // by the table's name, lower case
    for (const std::string& statement : SplitStatements(ReadFile(KIOSK_SOURCE_DIR "/demo/demo.sql"))) {
        const std::string normal = Normalised(statement);
        const std::size_t at = normal.find("create table ");
        if (at == std::string::npos)
            continue;
        const std::string rest = normal.substr(at);
        created[rest.substr(13, rest.find(' ', 13) - 13)] = rest;
    }
    for (const schema::Table* table : {&schema::kDemand, &schema::kPapers, &schema::kSalesLog}) {
        const std::string name = Normalised(table->name);
        ASSERT_TRUE(created.count(name)) << name;
        EXPECT_EQ(created[name], Normalised(schema::CreateTable(*table, odbc::Engine::SQLite)));
    }
}

// SQLite has no date type: the log's own check is all that keeps a day a day.
TEST(GuideClaims, TheSqliteLogTakesOnlyCalendarDays) {
    const auto db = kiosk::testing::TestDatabase::Create(
        Engine::SQLite, schema::CreateTable(schema::kSalesLog, odbc::Engine::SQLite));
    ASSERT_TRUE(db);
    const struct {
        const char* day;
        bool taken;
    } cases[] = {{"2026-02-28", true},  {"2024-02-29", true},  {"2026-12-31", true},
                 {"2026-02-29", false}, {"2026-02-30", false}, {"2026-04-31", false},
                 {"2026-3-2", false},   {"02.03.2026", false}, {"2026-03-02 10:00", false},
                 {"", false}};
    int id = 0;
    for (const auto& c : cases) {
        const std::string insert = "insert into Prodazhi values ('" + std::string(c.day) + "', " +
                                   std::to_string(++id) + ", 1, 1)";
        if (c.taken)
            EXPECT_NO_THROW(db->Exec(insert)) << c.day;
        else
            EXPECT_ANY_THROW(db->Exec(insert)) << c.day;
    }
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
                                       "publication-days",
                                       "kiosk-details",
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
                                       "postgresql-chain-logins",
                                       "postgresql-chain-reader"};
    EXPECT_EQ(named, run);
}

}  // namespace
}  // namespace kiosk::guide_test
