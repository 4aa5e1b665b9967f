// Orders from the sales log through the real kiosk-report binary on the engine this run
// tests (KIOSK_TEST_ENGINE, set by CTest): the log's day as each engine stores it (a DATE column,
// or ISO text on SQLite), read in one snapshot with tab2, and the bad rows.

#include "report_fixture.h"

namespace kiosk::report_test {
namespace {

// Утро: 4 of 10, 6 of 10, sold out at 8 and at 12 (Monday to Thursday), and a NULL row.
// Вечер: 2, 4, 4, 6 of 10 and a Friday with more sold than delivered. Id 9 is not in tab2.
// Prices 6 / 3 / 1: a copy pays while P(demand >= it) > 2/5.
std::string LogSql(Engine engine) {
    const std::string day = engine == Engine::SQLite ? "text" : "date";
    return kiosk::testing::CreateTable(kiosk::schema::kPapers) +
           "insert into tab2 values (1, 'Утро', 6.0, 3.0, 1.0), (2, 'Вечер', 6.0, 3.0, 1.0);"
           "create table Prodazhi (Den " +
           day +
           ", Id integer, Postavleno integer, Prodano integer);"
           "insert into Prodazhi values ('2026-03-02', 1, 10, 4), ('2026-03-03', 1, 10, 6),"
           " ('2026-03-04', 1, 8, 8), ('2026-03-05', 1, 12, 12), ('2026-03-07', 1, null, 3),"
           " ('2026-03-02', 2, 10, 2), ('2026-03-03', 2, 10, 4), ('2026-03-04', 2, 10, 4),"
           " ('2026-03-05', 2, 10, 6), ('2026-03-06', 2, 10, 11), ('2026-03-02', 9, 5, 5)";
}

std::vector<std::string> Kinds(const QJsonValue& warnings) {
    std::vector<std::string> kinds;
    for (const QJsonValue& w : warnings.toArray())
        kinds.push_back(w.toObject()["kind"].toString().toStdString());
    return kinds;
}

class SalesLog : public ReportTest, public ::testing::WithParamInterface<Engine> {};

TEST_P(SalesLog, HandWorkedOrdersAndBadRows) {
    if (!PutDatabase(GetParam(), LogSql(GetParam())))
        GTEST_SKIP() << "database engine not available";

    const RunResult json = Report({"--sales", "--by-weekday", "--format", "json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const QJsonArray papers = ParseJson(json.out);
    ASSERT_EQ(papers.size(), 2);
    const QJsonObject morning = papers[0].toObject(), evening = papers[1].toObject();
    // One day on each weekday, each weekday's estimate 0 above its own delivery: the mixture is
    // 1 to 4, 3/4 to 6, 1/2 to 8, 1/4 to 12: order 8, E[min(8, D)] = 6.5, 39 + 1.5 - 24.
    // Sales as demand: the same here.
    EXPECT_EQ(morning["id"].toInt(), 1);
    EXPECT_EQ(morning["newspaper"].toString().toStdString(), "Утро");
    EXPECT_EQ(morning["days"].toInt(), 4);
    EXPECT_EQ(morning["sell_out_days"].toInt(), 2);
    EXPECT_EQ(morning["order"].toInt(), 8);
    EXPECT_EQ(morning["profit_per_day"].toDouble(), 16.5);
    EXPECT_EQ(morning["naive_order"].toInt(), 8);
    EXPECT_EQ(morning["naive_profit_per_day"].toDouble(), 16.5);
    // P(demand < each weekday's highest) = 1/2 is below 3/5; the exact days 4 and 6 spread
    // by 1.
    EXPECT_FALSE(morning["demand_known"].toBool());
    EXPECT_EQ(morning["probe"].toInt(), 13);
    EXPECT_EQ(
        Kinds(morning["warnings"]),
        (std::vector<std::string>{"log_unknown_newspaper", "log_null", "demand_above_history"}));
    // 2, 4, 4, 6: the frequencies; order 4, E = 3.5, 21 + .5 - 12.
    EXPECT_EQ(evening["days"].toInt(), 4);
    EXPECT_EQ(evening["sell_out_days"].toInt(), 0);
    EXPECT_EQ(evening["order"].toInt(), 4);
    EXPECT_EQ(evening["profit_per_day"].toDouble(), 9.5);
    EXPECT_EQ(evening["naive_order"].toInt(), 4);
    EXPECT_TRUE(evening["demand_known"].toBool());
    EXPECT_TRUE(evening["probe"].isNull());
    EXPECT_EQ(Kinds(evening["warnings"]),
              (std::vector<std::string>{"log_unknown_newspaper", "log_sold_above_delivered"}));

    // The weekdays come from the engine's dates: one usable day each from Monday to Thursday;
    // no delivery on the other weekdays: not published, order 0.
    const QJsonArray weekdays = morning["by_weekday"].toArray();
    ASSERT_EQ(weekdays.size(), 7);
    for (int i = 0; i < 7; ++i) {
        const QJsonObject w = weekdays[i].toObject();
        EXPECT_EQ(w["weekday"].toInt(), i + 1);
        EXPECT_EQ(w["days"].toInt(), i < 4 ? 1 : 0) << "weekday " << i + 1;
        EXPECT_EQ(w["published"].toBool(), i < 4) << "weekday " << i + 1;
        EXPECT_EQ(w["pooled"].toBool(), i < 4);
        EXPECT_EQ(w["order"].toInt(), i < 4 ? 8 : 0);
    }
    EXPECT_EQ(weekdays[2].toObject()["sell_out_days"].toInt(), 1);

    // Each bad row on stderr with its day and newspaper.
    EXPECT_NE(json.err.find("row 11 (day 2026-03-02, newspaper Id 9) is left out: no newspaper "
                            "with this Id in tab2"),
              std::string::npos)
        << json.err;
    EXPECT_NE(json.err.find("Утро (Id 1): the log's row 5 (day 2026-03-07, newspaper Id 1) is "
                            "left out: a column is NULL"),
              std::string::npos)
        << json.err;
    EXPECT_NE(json.err.find("Вечер (Id 2): the log's row 10 (day 2026-03-06, newspaper Id 2) is "
                            "left out: more copies sold than delivered"),
              std::string::npos)
        << json.err;
}

TEST_P(SalesLog, CheckDescribesTheLog) {
    if (!PutDatabase(GetParam(), LogSql(GetParam())))
        GTEST_SKIP() << "database engine not available";
    const RunResult check = Report({"--sales", "--check"});
    ASSERT_EQ(check.exitCode, 0) << check.err;
    EXPECT_NE(check.out.find("R2: 2 rows\n"), std::string::npos) << check.out;
    EXPECT_NE(check.out.find("Prodazhi: 11 rows, 3 left out (see the warnings of --sales)\n"
                             "  days from 2026-03-02 to 2026-03-05\n"
                             "  Утро (Id 1): 4 usable days, 2 sold out\n"
                             "  Вечер (Id 2): 4 usable days, 0 sold out\n"),
              std::string::npos)
        << check.out;
}

// A weekly on Thursdays, with rows of nothing sold on two Mondays and nothing delivered on the
// Thursday the log ends, and returns credited at the purchase price.
std::string WeeklySql(Engine engine) {
    const std::string day = engine == Engine::SQLite ? "text" : "date";
    return kiosk::testing::CreateTable(kiosk::schema::kPapers) +
           "insert into tab2 values (3, 'Неделя', 6.0, 3.0, 3.0);"
           "create table Prodazhi (Den " +
           day +
           ", Id integer, Postavleno integer, Prodano integer);"
           "insert into Prodazhi values ('2026-02-05', 3, 10, 6), ('2026-02-12', 3, 12, 7),"
           " ('2026-02-19', 3, 10, 10), ('2026-02-23', 3, 0, 0), ('2026-02-26', 3, 10, 5),"
           " ('2026-03-02', 3, 0, 0), ('2026-03-05', 3, 10, 8), ('2026-03-12', 3, 0, 0)";
}

TEST_P(SalesLog, AWeeklyWithFullCreditReturns) {
    if (!PutDatabase(GetParam(), WeeklySql(GetParam())))
        GTEST_SKIP() << "database engine not available";
    const RunResult json = Report({"--sales", "--by-weekday", "--format", "json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const QJsonObject weekly = ParseJson(json.out)[0].toObject();
    // The Mondays are days of an issue on sale that sold nothing; the 12th, an issue's day, had
    // no delivery.
    EXPECT_EQ(weekly["days"].toInt(), 5);
    EXPECT_EQ(weekly["sell_out_days"].toInt(), 1);
    EXPECT_EQ(weekly["undelivered_days"].toInt(), 1);
    // No copy loses: the probe above the most ever delivered, and why, instead of "cannot
    // tell".
    EXPECT_EQ(weekly["order"].toInt(), 14);
    EXPECT_EQ(weekly["critical_ratio"].toDouble(), 1.0);
    EXPECT_EQ(Kinds(weekly["warnings"]), (std::vector<std::string>{"returns_full_credit"}));
    EXPECT_NE(json.err.find("an unsold copy costs nothing"), std::string::npos) << json.err;
    // A weekly's entries are its issue strata alone, under the schedule its deliveries show.
    const QJsonArray weekdays = weekly["by_weekday"].toArray();
    ASSERT_EQ(weekdays.size(), 1);
    const QJsonObject thursday = weekdays[0].toObject();
    EXPECT_EQ(thursday["weekday"].toInt(), 4);
    EXPECT_EQ(thursday["schedule"].toString(), "еженедельно чт");
    EXPECT_TRUE(thursday["published"].toBool());
    EXPECT_EQ(thursday["order"].toInt(), 14);
    // The log still cannot bound demand on Thursdays: the probe stays, 12 and the spread of the
    // exact 5, 6, 7 and 8 rounded up.
    EXPECT_FALSE(thursday["demand_known"].toBool());
    EXPECT_EQ(thursday["probe"].toInt(), 14);
    EXPECT_EQ(thursday["days"].toInt(), 5);
}

TEST_P(SalesLog, AMissingLogFailsWithTheEnginesMessage) {
    if (!PutDatabase(GetParam(), kiosk::testing::kWorkedExample))
        GTEST_SKIP() << "database engine not available";
    const RunResult json = Report({"--sales", "--format", "json"});
    EXPECT_EQ(json.exitCode, 1);
    EXPECT_EQ(json.out, "[]\n");
    EXPECT_NE(json.err.find("kiosk-report: Prodazhi: "), std::string::npos) << json.err;
}

// A log that is a view computing its counts: a fraction is a bad row the report names, never
// cut to a whole number without a word.
TEST_P(SalesLog, AFractionalCountIsABadRow) {
    const std::string day = GetParam() == Engine::SQLite ? "text" : "date";
    const std::string sql =
        kiosk::testing::CreateTable(kiosk::schema::kPapers) +
        "insert into tab2 values (1, 'Утро', 6.0, 3.0, 1.0), (2, 'Вечер', 6.0, 3.0, 1.0);"
        "create table base (Den " +
        day +
        ", Id integer, Postavleno integer, Prodano integer);"
        "insert into base values ('2026-03-02', 1, 10, 4), ('2026-03-02', 2, 10, 4);"
        "create view Prodazhi as select Den, Id, Postavleno + 0.5 as Postavleno, Prodano"
        " from base where Id = 1 union all select Den, Id, Postavleno, Prodano from base"
        " where Id = 2";
    if (!PutDatabase(GetParam(), sql))
        GTEST_SKIP() << "database engine not available";
    const RunResult json = Report({"--sales", "--format", "json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const QJsonArray papers = ParseJson(json.out);
    ASSERT_EQ(papers.size(), 2);
    const std::vector<std::string> kinds = Kinds(papers[0].toObject()["warnings"]);
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), "log_fraction"), kinds.end());
    EXPECT_EQ(papers[0].toObject()["days"].toInt(), 0);
    EXPECT_EQ(papers[1].toObject()["days"].toInt(), 1);
    EXPECT_EQ(Kinds(papers[1].toObject()["warnings"]), std::vector<std::string>{});
}

// A database made before tab2 had a key: rows out of Id order, an Id on two rows, and a price
// edited after (which moves the row on PostgreSQL).
std::string UnkeyedSql(Engine engine) {
    return "create table tab2 (Id integer, Gaz varchar(50), Chena_prod decimal(18, 1),"
           " Chena_zak decimal(18, 1), Chena_vozv decimal(18, 1));"
           "insert into tab2 values (3, 'Неделя', 6.0, 3.0, 1.0), (1, 'Утро', 5.0, 3.0, 1.0),"
           " (2, 'Вечер', 6.0, 3.0, 1.0), (2, 'Вечер-2', 6.0, 3.0, 1.0);"
           "update tab2 set Chena_prod = 6.0 where Id = 1;" +
           kiosk::testing::kWorkedTab1 + LogSql(engine).substr(LogSql(engine).find("create table Prodazhi"));
}

// The newspapers in Id order whatever order the engine returns its rows in; an Id on two rows
// is an error of that newspaper, never ordered twice.
TEST_P(SalesLog, NewspapersInIdOrderAndADuplicateIdOrderedNever) {
    if (!PutDatabase(GetParam(), UnkeyedSql(GetParam())))
        GTEST_SKIP() << "database engine not available";
    const auto ids = [](const QJsonArray& records) {
        std::vector<int> list;
        for (const QJsonValue& record : records)
            list.push_back(record.toObject()["id"].toInt());
        return list;
    };

    const RunResult sales = Report({"--sales", "--format", "json"});
    EXPECT_EQ(sales.exitCode, 1) << sales.err;
    const QJsonArray papers = ParseJson(sales.out);
    EXPECT_EQ(ids(papers), (std::vector<int>{1, 2, 2, 3}));
    EXPECT_EQ(papers[0].toObject()["order"].toInt(), 8);
    for (const int i : {1, 2}) {
        const QJsonObject twice = papers[i].toObject();
        EXPECT_TRUE(twice["order"].isNull()) << i;
        const std::vector<std::string> kinds = Kinds(twice["warnings"]);
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), "duplicate_id"), kinds.end()) << i;
    }
    EXPECT_NE(sales.err.find("tab2 has Id 2 on more than one row"), std::string::npos)
        << sales.err;

    // The order for a date, as the order sheet takes it, and the demand table's decisions.
    const RunResult dated = Report({"--sales", "--date", "2026-03-09", "--format", "csv"});
    EXPECT_EQ(dated.exitCode, 1) << dated.err;
    const RunResult decisions = Report({"--format", "json"});
    EXPECT_EQ(decisions.exitCode, 1) << decisions.err;
    const QJsonArray decided = ParseJson(decisions.out);
    EXPECT_EQ(ids(decided), (std::vector<int>{1, 2, 2, 3}));
    EXPECT_TRUE(decided[1].toObject()["error"].toString().startsWith("duplicate_id"))
        << decisions.out;
    EXPECT_TRUE(decided[0].toObject()["error"].isNull()) << decisions.out;
}

INSTANTIATE_TEST_SUITE_P(Engine, SalesLog, ::testing::Values(kiosk::testing::EngineUnderTest()),
                         [](const auto& info) { return kiosk::testing::EngineName(info.param); });

}  // namespace
}  // namespace kiosk::report_test
