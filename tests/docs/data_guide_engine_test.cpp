// Runs the SQL of the data guide, as a reader would copy it, on the engine this run tests
// (KIOSK_TEST_ENGINE, set by CTest): a small sales log made here, the guide's view over it, and the
// real kiosk-report reading the view.

#include <algorithm>
#include <cctype>

#include "data_guide_fixture.h"
#include "support/odbc_session.h"

namespace kiosk::guide_test {
namespace {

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

// Every recipe of the guide for one kiosk, by engine.
std::vector<RecipeCase> RecipesOn(Engine engine) {
    const std::vector<RecipeCase> all = {
        {Engine::SQLite, "sqlite-basic", &kKioskDemand, &kKioskDecisions},
        {Engine::SQLite, "sqlite-steps", &kKioskDemandInSteps, &kKioskDecisionsInSteps},
        {Engine::PostgreSQL, "postgresql-basic", &kKioskDemand, &kKioskDecisions},
        {Engine::PostgreSQL, "postgresql-steps", &kKioskDemandInSteps, &kKioskDecisionsInSteps},
        {Engine::MariaDB, "mariadb-basic", &kKioskDemand, &kKioskDecisions},
        {Engine::MariaDB, "mariadb-steps", &kKioskDemandInSteps, &kKioskDecisionsInSteps},
    };
    std::vector<RecipeCase> on;
    for (const RecipeCase& c : all) {
        if (c.engine == engine)
            on.push_back(c);
    }
    return on;
}

INSTANTIATE_TEST_SUITE_P(Guide, KioskRecipe,
                         ::testing::ValuesIn(RecipesOn(kiosk::testing::EngineUnderTest())),
                         RecipeCaseName);

// --- The sales log ---------------------------------------------------------------------------

// The guide's log for the engine: "sqlite-log", "postgresql-log", "mariadb-log".
std::string LogRecipeName(Engine engine) {
    std::string recipe = EngineName(engine) + "-log";
    std::transform(recipe.begin(), recipe.end(), recipe.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return recipe;
}

class LogRecipe : public ::testing::TestWithParam<Engine> {
  protected:
    // A scratch database with the guide's tab2 and the newspapers; nullptr when the engine is
    // missing (the test is then skipped or has failed).
    std::unique_ptr<Scratch> WithNewspapers() {
        std::unique_ptr<Scratch> db;
        try {
            db = MakeScratch(GetParam());
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            return nullptr;
        }
        if (!db)
            return nullptr;
        db->Exec(GuideBlock("tab2"));
        db->Exec(std::string("insert into tab2 values ") + kNewspapers);
        return db;
    }
};

TEST_P(LogRecipe, TheEnginesLogGivesTheOrders) {
    auto db = WithNewspapers();
    KIOSK_NEED(db, GetParam());
    db->Exec(GuideBlock(LogRecipeName(GetParam())));
    db->Exec(std::string("insert into Prodazhi (Den, Id, Postavleno, Prodano) values ") +
             kDailyLog);
    if (HasFatalFailure())
        return;
    const RunResult run = RunReport(db->ConnectionString(), {"--sales", "--format", "csv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(LogOrders(run.out), kLogOrders);
}

TEST_P(LogRecipe, AReturnsLogThroughTheView) {
    auto db = WithNewspapers();
    KIOSK_NEED(db, GetParam());
    db->Exec(GuideBlock("log-from-returns"));
    // The same days with returns: delivered minus sold.
    db->Exec(std::string("insert into Vozvraty (Den, Id, Postavleno, Vozvrat) values ") +
             kDailyReturns);
    if (HasFatalFailure())
        return;
    const RunResult run = RunReport(db->ConnectionString(), {"--sales", "--format", "csv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(LogOrders(run.out), kLogOrders);
}

// The journal's own tables go beside the log on every engine, keep out what they must, and
// change nothing of the report's orders.
TEST_P(LogRecipe, TheJournalsOwnTablesBesideTheLog) {
    auto db = WithNewspapers();
    KIOSK_NEED(db, GetParam());
    db->Exec(GuideBlock(LogRecipeName(GetParam())));
    db->Exec(std::string("insert into Prodazhi (Den, Id, Postavleno, Prodano) values ") +
             kDailyLog);
    db->Exec(GuideBlock("publication-days"));
    db->Exec(GuideBlock("kiosk-details"));
    for (const char* block : {"schedules", "issue-dates", "days-off"})
        db->Exec(GuideBlock(block));
    db->Exec("insert into Dni_vyhoda values (1, 127); "
             "insert into Kiosk (Id, Nazvanie) values (1, 'Вокзал')");
    db->Exec("insert into Vyhodnye values ('2026-01-01')");
    kiosk::testing::OdbcSession session(db->ConnectionString());
    for (const char* refused : {"insert into Dni_vyhoda values (2, 0)",
                                "insert into Dni_vyhoda values (2, 128)",
                                "insert into Dni_vyhoda values (1, 8)",
                                "insert into Kiosk (Id, Nazvanie) values (2, 'Второй')",
                                "insert into Grafik_vyhoda values (2, 'ежемесячно', 0)",
                                "insert into Grafik_vyhoda values (2, NULL, 3)",
                                "insert into Vyhodnye values ('2026-01-01')"})
        EXPECT_NE(session.Exec(refused), "") << refused;
    if (HasFatalFailure())
        return;
    const RunResult run = RunReport(db->ConnectionString(), {"--sales", "--format", "csv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(LogOrders(run.out), kLogOrders);
}

std::string LogCaseName(const ::testing::TestParamInfo<Engine>& info) {
    return EngineName(info.param);
}

INSTANTIATE_TEST_SUITE_P(Guide, LogRecipe, ::testing::Values(kiosk::testing::EngineUnderTest()),
                         LogCaseName);

}  // namespace
}  // namespace kiosk::guide_test
