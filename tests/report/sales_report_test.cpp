// kiosk-report --sales on SQLite: the formats, the weekdays, the details, the bad rows that
// only the log's contents decide, and the options that combine with it.

#include "charts/chart_parts.h"
#include "report_fixture.h"

namespace kiosk::report_test {
namespace {

// Prices 6 / 3 / 1 (a copy pays while P(demand >= it) > 2/5). Newspaper 1 sells 4 and 6 of 10
// and sells out at 8 and 12, one day each from Monday to Thursday; each weekday's estimate is 0
// above its own delivery, so the mixture is 3/4 at 5 and 6, 1/2 at 7 and 8, 1/4 up to 12:
// order 8, E[min(8, D)] = 6.5, 39 + 1.5 - 24.
const std::string kTab2 = kiosk::testing::CreateTable(kiosk::schema::kPapers) +
                          "insert into tab2 values (1, 'Утро', 6.0, 3.0, 1.0);";
// Ends with a semicolon, as kTab2 does, so that further statements can be appended directly. The
// four dates run from Monday to Thursday, so each weekday has one usable day.
constexpr const char* kLog =
    "create table Prodazhi (Den text, Id integer, Postavleno integer, Prodano integer);"
    "insert into Prodazhi values ('2026-03-02', 1, 10, 4), ('2026-03-03', 1, 10, 6),"
    " ('2026-03-04', 1, 8, 8), ('2026-03-05', 1, 12, 12);";

// Puts the prices first, then the log, then `extra`, so `extra` can insert into tab2 and Prodazhi
// or build views over them. With no argument the script holds newspaper 1 and its four days alone.
std::string Sql(const std::string& extra = {}) {
    return std::string(kTab2) + kLog + extra;
}

class SalesReport : public ReportTest {
  protected:
    void Use(const std::string& sql) { ASSERT_TRUE(PutDatabase(Engine::SQLite, sql)); }
    QJsonObject First(const std::vector<std::string>& args) {
        std::vector<std::string> all{"--sales", "--format", "json"};
        all.insert(all.end(), args.begin(), args.end());
        const RunResult run = Report(all);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const QJsonArray papers = ParseJson(run.out);
        return papers.isEmpty() ? QJsonObject() : papers[0].toObject();
    }
};

// A log of the last four weeks, and one row of another title mistyped into 2062: publication
// is judged up to today, so the first title is still published and ordered.
TEST_F(SalesReport, ADayMistypedIntoTheFutureLeavesTheOthersPublished) {
    Use(std::string(kTab2) +
        "insert into tab2 values (2, 'Вечер', 6.0, 3.0, 1.0);"
        "create table Prodazhi (Den text, Id integer, Postavleno integer, Prodano integer);"
        "with recursive days(n) as (select 1 union all select n + 1 from days where n < 28)"
        " insert into Prodazhi select date('now', 'localtime', '-' || n || ' days'), 1, 10,"
        " 4 + n % 5 from days;"
        "insert into Prodazhi values ('2062-12-15', 2, 60, 50);");
    const QJsonObject first = First({});
    EXPECT_EQ(first["id"].toInt(), 1);
    EXPECT_GT(first["order"].toInt(), 0);
    for (const QJsonValue& warning : first["warnings"].toArray())
        EXPECT_NE(warning.toObject()["kind"].toString(), "not_published");
}

// Two titles with the same 120 days, one day of the second typed as a billion copies
// delivered: it sold 5 all the same, so both are ordered alike, and the report works within
// the log's size rather than the billion's.
TEST_F(SalesReport, ADeliveryMistypedAsABillionOrdersAsTheDayWouldHave) {
    Use(std::string(kTab2) +
        "insert into tab2 values (2, 'Вечер', 6.0, 3.0, 1.0);"
        "create table Prodazhi (Den text, Id integer, Postavleno integer, Prodano integer);"
        "with recursive days(n) as (select 1 union all select n + 1 from days where n < 120)"
        " insert into Prodazhi select date('2026-06-01', '-' || n || ' days'), id,"
        " case when id = 2 and n = 90 then 1000000000 else 10 end, 3 + n % 7"
        " from days, (select 1 as id union all select 2);");
    std::vector<std::string> args{"--sales", "--format", "json"};
    const RunResult run = Report(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QJsonArray papers = ParseJson(run.out);
    ASSERT_EQ(papers.size(), 2);
    EXPECT_GT(papers[0].toObject()["order"].toInt(), 0);
    EXPECT_EQ(papers[0].toObject()["order"], papers[1].toObject()["order"]);
    EXPECT_EQ(papers[0].toObject()["demand_known"], papers[1].toObject()["demand_known"]);
}

TEST_F(SalesReport, TextAndCsvCarryWhatJsonDoes) {
    Use(Sql());
    const RunResult text = Report({"--sales"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(text.out,
              "Id  Newspaper  Days  Sold out  None delivered  Order  Profit/day  Sales as demand  "
              "Its profit/day  Demand known  Probe  Critical ratio  Half-life  Level\n"
              " 1  Утро          4         2               0  8           16.50                8"
              "           16.50            no     13            0.60       none   1.00\n"
              "Demand known \"no\": the best order may lie above anything ever delivered; order "
              "the probe on some days to learn more.\n");
    EXPECT_EQ(text.err,
              "kiosk-report: warning: Утро (Id 1): the best order may be above 12, the most ever "
              "delivered, and the log cannot show where: try 13 on some days\n");

    const RunResult csv = Report({"--sales", "--format", "csv"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    const auto records = ParseCsv(csv.out);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], (std::vector<std::string>{
                              "id", "newspaper", "days", "sell_out_days", "undelivered_days",
                              "order", "profit_per_day", "naive_order", "naive_profit_per_day",
                              "demand_known", "probe", "critical_ratio", "half_life_weeks",
                              "level", "warnings"}));
    EXPECT_EQ(records[1][0], "1");
    // A log of four days is too short to choose a half-life from: every day alike.
    EXPECT_EQ((std::vector<std::string>(records[1].begin() + 2, records[1].end() - 1)),
              (std::vector<std::string>{"4", "2", "0", "8", "16.50", "8", "16.50", "0", "13",
                                        "0.60", "", "1.00"}));
    EXPECT_NE(records[1].back().find("try 13 on some days"), std::string::npos);

    // In Russian under a Russian locale; CSV and JSON names stay.
    const RunResult ru = Report({"--sales"}, {}, "ru_RU.UTF-8");
    EXPECT_EQ(ru.out.substr(0, ru.out.find('\n')),
              "Id  Газета  Дней  Распродано  Без поставки  Заказ  Прибыль/день  "
              "Продажи как спрос  Его прибыль/день  Спрос известен  Проба  "
              "Критическое отношение  Полупериод  Уровень");
    EXPECT_NE(ru.err.find("попробуйте 13 в некоторые дни"), std::string::npos) << ru.err;
    EXPECT_EQ(ParseCsv(Report({"--sales", "--format", "csv"}, {}, "ru_RU.UTF-8").out)[0][5],
              "order");

    // Nothing of it changes the decisions from Tab1: without the option there is no Tab1 here.
    EXPECT_EQ(Report({}).exitCode, 1);
}

// Three days of 6 delivered: 4 and 5 sold are exact, and 6 of 6 is a sell-out that says only that
// demand was at least 6. The resulting thirds have no finite decimal form, which shows whether a
// probability is rounded on output.
TEST_F(SalesReport, DetailsGiveEveryVolumeAtFullPrecision) {
    // A third exact day at 5 makes the levels thirds: 1, then 2/3 above 4, 1/3 above 5 ...
    Use(std::string(kTab2) +
        "create table Prodazhi (Den text, Id integer, Postavleno integer, Prodano integer);"
        "insert into Prodazhi values ('2026-03-02', 1, 6, 4), ('2026-03-03', 1, 6, 5),"
        " ('2026-03-04', 1, 6, 6);");
    const QJsonObject paper = First({"--details"});
    const QJsonArray candidates = paper["candidates"].toArray();
    // Volumes run from 0 to the most ever delivered, 6, so there are seven candidates and the
    // index equals the volume.
    ASSERT_EQ(candidates.size(), 7);
    // h(4) = 1/3, h(5) = 1/2: P(demand >= 5) = 2/3, P(demand >= 6) = 1/3.
    const double expected[] = {1, 1, 1, 1, 1, 2.0 / 3, 1.0 / 3};
    // The probabilities are compared for exact equality, so they must come through the JSON text
    // without losing a bit; any rounding to a few decimals fails here.
    for (int v = 0; v < 7; ++v) {
        const QJsonObject c = candidates[v].toObject();
        EXPECT_EQ(c["volume"].toInt(), v);
        EXPECT_EQ(c["p_demand_at_least"].toDouble(), expected[v]) << v;
    }
    // Looks in the raw output because a parsed number no longer shows how many digits were
    // written.
    EXPECT_NE(Report({"--sales", "--details", "--format", "json"})
                  .out.find("\"p_demand_at_least\": 0.6666666666666666"),
              std::string::npos);
    // Profit: 6 x E[min] + 1 x (q - E[min]) - 3q; order 5 with E = 4 + 2/3: 28 + 1/3 - 15.
    EXPECT_EQ(paper["order"].toInt(), 5);
    // Profit, unlike the probability, is rounded to two decimals: 13 1/3 becomes 13.33.
    EXPECT_EQ(candidates[5].toObject()["profit_per_day"].toDouble(), 13.33);

    const RunResult csv = Report({"--sales", "--details", "--format", "csv"});
    const auto records = ParseCsv(csv.out);
    // One header and the volumes 0 to 6, so the record of volume v is at index v + 1.
    ASSERT_EQ(records.size(), 8u);
    EXPECT_EQ(records[0], (std::vector<std::string>{
                              "id", "newspaper", "volume", "p_demand_at_least", "profit_per_day",
                              "naive_p_demand_at_least", "naive_profit_per_day", "order"}));
    // Index 6 is volume 5, the order. Its last column is 1 to mark it, and its probability has the
    // same digits as in the JSON.
    EXPECT_EQ(records[6][3], "0.6666666666666666");
    EXPECT_EQ(records[6][7], "1");
}

// Rows of Prodazhi in 2026: eight Mondays selling 3 of 10, eight Fridays selling 9 of 10, and
// two Tuesdays (MM-DD) sold out.
std::string WeekdayRows(const char* tuesday, const char* nextTuesday) {
    std::string rows;
    for (const char* monday :
         {"03-02", "03-09", "03-16", "03-23", "03-30", "04-06", "04-13", "04-20"})
        rows += std::string("('2026-") + monday + "', 1, 10, 3), ";
    for (const char* friday :
         {"03-06", "03-13", "03-20", "03-27", "04-03", "04-10", "04-17", "04-24"})
        rows += std::string("('2026-") + friday + "', 1, 10, 9), ";
    return rows + "('2026-" + tuesday + "', 1, 10, 10), ('2026-" + nextTuesday + "', 1, 10, 10)";
}

TEST_F(SalesReport, AWeekdayWithEightDaysHasItsOwnOrder) {
    // Tuesdays recent enough to count as published.
    Use(std::string(kTab2) +
        "create table Prodazhi (Den text, Id integer, Postavleno integer, Prodano integer);"
        "insert into Prodazhi values " +
        WeekdayRows("04-14", "04-21"));
    const QJsonObject paper = First({"--by-weekday"});
    const QJsonArray weekdays = paper["by_weekday"].toArray();
    ASSERT_EQ(weekdays.size(), 7);
    const QJsonObject monday = weekdays[0].toObject(), tuesday = weekdays[1].toObject(),
                      friday = weekdays[4].toObject();
    EXPECT_EQ(monday["days"].toInt(), 8);
    EXPECT_FALSE(monday["pooled"].toBool());
    EXPECT_EQ(monday["order"].toInt(), 3);
    EXPECT_EQ(friday["days"].toInt(), 8);
    EXPECT_FALSE(friday["pooled"].toBool());
    EXPECT_EQ(friday["order"].toInt(), 9);
    EXPECT_EQ(tuesday["days"].toInt(), 2);
    EXPECT_EQ(tuesday["sell_out_days"].toInt(), 2);
    EXPECT_TRUE(tuesday["pooled"].toBool());
    EXPECT_EQ(tuesday["order"].toInt(), paper["order"].toInt());

    const auto records = ParseCsv(Report({"--sales", "--by-weekday", "--format", "csv"}).out);
    ASSERT_EQ(records.size(), 8u);
    EXPECT_EQ(records[0], (std::vector<std::string>{
                              "id", "newspaper", "weekday", "days", "sell_out_days", "order",
                              "profit_per_day", "demand_known", "probe", "pooled", "published",
                              "level", "schedule"}));
    EXPECT_EQ(records[1][2], "1");
    EXPECT_EQ(records[1][12], "");  // a daily's rows are its weekdays
    EXPECT_EQ(records[1][5], "3");
    EXPECT_EQ(records[2][9], "1");
}

// The weekdays' log with its Tuesdays in March, and a second title that has no days.
std::string WeekdayLog() {
    return std::string(kTab2) +
           "insert into tab2 values (2, 'Пусто', 6.0, 3.0, 1.0);"
           "create table Prodazhi (Den text, Id integer, Postavleno integer, Prodano integer);"
           "insert into Prodazhi values " +
           WeekdayRows("03-03", "03-10");
}

TEST_F(SalesReport, ADateGivesItsWeekdaysOrderInEveryFormat) {
    Use(WeekdayLog());
    const QJsonArray weekdays = First({"--by-weekday"})["by_weekday"].toArray();
    // Tuesdays stopped two months before the log's end: not out on a Tuesday, order 0.
    struct Case {
        const char* date;
        int weekday;
        bool comesOut;
    };
    for (const Case& c : {Case{"2026-05-04", 1, true}, Case{"2026-05-05", 2, false},
                          Case{"2026-05-08", 5, true}, Case{"2028-02-29", 2, false}}) {
        SCOPED_TRACE(c.date);
        const RunResult run = Report({"--sales", "--date", c.date, "--format", "json"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const QJsonArray papers = ParseJson(run.out);
        ASSERT_EQ(papers.size(), 2);
        const QJsonObject paper = papers[0].toObject(),
                          weekday = weekdays[c.weekday - 1].toObject();
        EXPECT_EQ(paper["date"].toString(), c.date);
        EXPECT_EQ(paper["comes_out"].toBool(), c.comesOut);
        EXPECT_EQ(weekday["published"].toBool(), c.comesOut);
        EXPECT_EQ(paper["order"].toInt(), weekday["order"].toInt());
        if (c.comesOut) {
            EXPECT_EQ(paper["profit_per_day"].toDouble(), weekday["profit_per_day"].toDouble());
            EXPECT_EQ(paper["pooled"].toBool(), weekday["pooled"].toBool());
        } else {
            EXPECT_EQ(paper["order"].toInt(-1), 0);
            EXPECT_TRUE(paper["profit_per_day"].isNull());
        }
        // No usable day: no order, but the date all the same.
        EXPECT_TRUE(papers[1].toObject()["order"].isNull());
        EXPECT_EQ(papers[1].toObject()["date"].toString(), c.date);
    }

    const auto records =
        ParseCsv(Report({"--sales", "--date", "2026-05-08", "--format", "csv"}).out);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0], (std::vector<std::string>{"id", "newspaper", "date", "order", "comes_out",
                                                    "profit_per_day", "demand_known", "probe",
                                                    "pooled", "half_life_weeks", "level",
                                                    "issue_date", "issue_number", "on_sale_days",
                                                    "warnings"}));
    EXPECT_EQ((std::vector<std::string>(records[1].begin(), records[1].begin() + 5)),
              (std::vector<std::string>{"1", "Утро", "2026-05-08", "9", "1"}));
    EXPECT_EQ(records[2][3], "");

    const RunResult text = Report({"--sales", "--date", "2026-05-04"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(text.out.substr(0, text.out.find('\n')),
              "Id  Newspaper  Date        Order          Comes out  Profit/day  Demand known  "
              "Probe  Pooled  Half-life  Level");
    EXPECT_NE(text.out.find(" 1  Утро       2026-05-04  3 "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("no usable day"), std::string::npos) << text.out;

    // A chain gives each kiosk's records the date too.
    WritePut(db_->ConnectionString(), "b.txt");
    {
        std::ofstream list(dir_ / "kiosks.txt");
        list << "Первый\tPut.txt\nВторой\tb.txt\n";
    }
    const RunResult chain =
        Report({"--sales", "--date", "2026-05-08", "--kiosks", "kiosks.txt", "--format", "json"});
    ASSERT_EQ(chain.exitCode, 0) << chain.err;
    const QJsonArray all = ParseJson(chain.out);
    ASSERT_EQ(all.size(), 4);
    for (const QJsonValue& record : all)
        EXPECT_EQ(record.toObject()["date"].toString(), "2026-05-08");
    EXPECT_EQ(all[2].toObject()["kiosk"].toString(), "Второй");
    EXPECT_EQ(all[2].toObject()["order"].toInt(), 9);
}

TEST_F(SalesReport, ADateIsARealDayAndGoesWithTheSalesOrdersAlone) {
    Use(Sql());
    // The first three have a bad value: a day that February lacks, another date format and an
    // empty string. The others have a good date in a combination that is refused: without --sales,
    // or with --check, --by-weekday or --details.
    const std::vector<std::vector<std::string>> refused = {
        {"--sales", "--date", "2026-02-30"},
        {"--sales", "--date", "08.05.2026"},
        {"--sales", "--date", ""},
        {"--date", "2026-05-08"},
        {"--sales", "--check", "--date", "2026-05-08"},
        {"--sales", "--by-weekday", "--date", "2026-05-08"},
        {"--sales", "--details", "--date", "2026-05-08"},
    };
    for (const auto& args : refused) {
        // Wrong options give exit code 2, a message that names the option, and an empty stdout, so
        // a script does not take a refusal for an answer. A database that works is in place, so it
        // is the options that are refused.
        const RunResult run = Report(args);
        EXPECT_EQ(run.exitCode, 2) << args.back();
        EXPECT_NE(run.err.find("--date"), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
}

TEST_F(SalesReport, BadRowsAreLeftOutAndANewspaperWithoutDaysGetsNoOrder) {
    // None of newspaper 2's four rows is usable: one day entered twice with different sales, a
    // negative delivery, and a month 13.
    Use(
        Sql("insert into tab2 values (2, 'Вечер', 6.0, 3.0, 1.0);"
            "insert into Prodazhi values ('2026-03-02', 2, 10, 4), ('2026-03-02', 2, 10, 5),"
            " ('2026-03-09', 2, -1, 0), ('2026-13-01', 2, 10, 1);"));
    const RunResult run = Report({"--sales", "--format", "json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QJsonObject evening = ParseJson(run.out)[1].toObject();
    // isNull() is false for a missing key, so these lines also check that the keys are present and
    // hold null.
    EXPECT_TRUE(evening["order"].isNull());
    EXPECT_TRUE(evening["naive_order"].isNull());
    EXPECT_TRUE(evening["demand_known"].isNull());
    EXPECT_EQ(evening["days"].toInt(), 0);
    std::vector<std::string> kinds;
    for (const QJsonValue& w : evening["warnings"].toArray())
        kinds.push_back(w.toObject()["kind"].toString().toStdString());
    // Both rows of the doubled day are left out, each with its own warning, instead of one being
    // kept. The warnings follow the rows' order, and no_usable_days comes last, as the result of
    // the others. The run still exits with 0.
    EXPECT_EQ(kinds, (std::vector<std::string>{"log_day_twice", "log_day_twice", "log_negative",
                                               "log_not_a_day", "no_usable_days"}));
    EXPECT_NE(run.err.find("Вечер (Id 2): no usable day in the sales log: no order"),
              std::string::npos)
        << run.err;
    // Newspaper 1 keeps its answer.
    EXPECT_EQ(ParseJson(run.out)[0].toObject()["order"].toInt(), 8);

    const RunResult text = Report({"--sales"});
    EXPECT_NE(text.out.find("no usable day"), std::string::npos) << text.out;
}

TEST_F(SalesReport, PricesForThisRunAndAnotherTable) {
    // A view over a returns log: sold = delivered - returned.
    Use(
        Sql("create table Vozvraty (Den text, Id integer, Postavleno integer, Vozvrat integer);"
            "insert into Vozvraty select Den, Id, Postavleno, Postavleno - Prodano from Prodazhi;"
            "create view Iz_vozvratov as select Den, Id, Postavleno, Postavleno - Vozvrat as "
            "Prodano from Vozvraty;"));
    // At a purchase of 4.5 a copy pays only while P(demand >= it) > 0.7: order 6, known.
    const QJsonObject dear = First({"--purchase", "4.5"});
    // The limit is (4.5 - 1) / (6 - 1) = 0.7. P(demand >= 6) = 3/4 is above it and P(demand >= 7)
    // = 1/2 is below it, so the order is 6.
    EXPECT_EQ(dear["order"].toInt(), 6);
    // Known at this price because the share of demand that the log settles, 1/2, now exceeds the
    // critical ratio, 1 - 0.7 = 0.3. At the usual prices the ratio is 0.6 and the same log falls
    // short.
    EXPECT_TRUE(dear["demand_known"].toBool());
    // The view turns returns back into sales, for example 10 delivered and 6 returned into 4 sold,
    // so the order must match the one from Prodazhi.
    EXPECT_EQ(First({"--sales-table", "Iz_vozvratov"})["order"].toInt(), 8);
    EXPECT_EQ(First({"--paper", "1"})["order"].toInt(), 8);

    // An SQL parameter cannot stand for a table name, so the option accepts a plain name and
    // nothing more. A value with a second statement is a usage error, exit code 2.
    const RunResult injected = Report({"--sales-table", "Prodazhi; drop table tab2"});
    EXPECT_EQ(injected.exitCode, 2);
    EXPECT_NE(injected.err.find("--sales-table needs a table name"), std::string::npos);
    EXPECT_EQ(Report({"--by-weekday"}).exitCode, 2);
    // Weekday rows and volume rows have different CSV headers, so one CSV cannot hold both.
    EXPECT_EQ(Report({"--sales", "--by-weekday", "--details", "--format", "csv"}).exitCode, 2);
    // Exit code 1, not 2: the option is well formed, but tab2 has no newspaper 7.
    EXPECT_EQ(Report({"--sales", "--paper", "7"}).exitCode, 1);
}

TEST_F(SalesReport, AKioskOpenLaterOrdersMoreForTheSameTimedSellOut) {
    // Sold out at noon on both days that sold out. Open 06:00 to 20:00 with demand early, most
    // of the day's demand has come by noon; open from 10:00, only two hours of it have.
    const std::string timed =
        "create table Prodazhi (Den text, Id integer, Postavleno integer, Prodano integer,"
        " Rasprodano text);"
        "insert into Prodazhi values ('2026-03-02', 1, 10, 4, null), ('2026-03-03', 1, 10, 6, null),"
        " ('2026-03-04', 1, 8, 8, '12:00'), ('2026-03-05', 1, 12, 12, '12:00');";
    Use(std::string(kTab2) + timed);
    const QJsonObject usual = First({});
    Use(std::string(kTab2) + timed +
        "create table Kiosk (Id integer, Nazvanie varchar(50), Otkrytie text, Zakrytie text,"
        " Profil varchar(50));"
        "insert into Kiosk values (1, 'У вокзала', '10:00', '22:00', 'early');");
    const QJsonObject later = First({});
    EXPECT_EQ(usual["sell_out_days"].toInt(), 2);
    EXPECT_EQ(later["sell_out_days"].toInt(), 2);
    EXPECT_GT(later["order"].toInt(), usual["order"].toInt())
        << usual["order"].toInt() << " against " << later["order"].toInt();
}

TEST_F(SalesReport, DetailsCountTheSellOutsWithAnHourAWeeklysToo) {
    // A weekly in the owner's layout: three issues that did not sell out, one sold out on its
    // third day, one on its first by 11:00. Both count by the day they sold out on; the hour
    // alone is "sold out at".
    const std::string weekly =
        "create table Prodazhi (Den text, Id integer, Postavleno integer, Prodano integer,"
        " Rasprodano text);"
        "insert into Prodazhi values ('2026-03-02', 1, 30, 10, null), ('2026-03-03', 1, 0, 5, null),"
        " ('2026-03-04', 1, 0, 3, null), ('2026-03-05', 1, 0, 1, null),"
        " ('2026-03-06', 1, 0, 1, null), ('2026-03-09', 1, 30, 10, null),"
        " ('2026-03-10', 1, 0, 5, null), ('2026-03-11', 1, 0, 3, null),"
        " ('2026-03-13', 1, 0, 2, null), ('2026-03-16', 1, 30, 10, null),"
        " ('2026-03-17', 1, 0, 5, null), ('2026-03-18', 1, 0, 3, null),"
        " ('2026-03-19', 1, 0, 2, null), ('2026-03-23', 1, 28, 14, null),"
        " ('2026-03-24', 1, 0, 7, null), ('2026-03-25', 1, 0, 7, null),";
    Use(std::string(kTab2) + weekly + " ('2026-03-30', 1, 10, 10, '11:00');");
    // At 6 / 2.5 / 1 a copy pays while P(demand >= it) > 0.3.
    const QJsonObject timed = First({"--details", "--purchase", "2.5"});
    EXPECT_EQ(timed["sell_out_days"].toInt(), 2);
    EXPECT_EQ(timed["sold_out_at"].toInt(), 1);
    Use(std::string(kTab2) + weekly + " ('2026-03-30', 1, 10, 10, null);");
    const QJsonObject untimed = First({"--details", "--purchase", "2.5"});
    EXPECT_EQ(untimed["sell_out_days"].toInt(), 2);
    EXPECT_EQ(untimed["sold_out_at"].toInt(), 0);
    // Seen at 30 and at 9 / 0.5 = 18 beside three issues selling 20, and never below the
    // sell-outs at 28 and 10 without their days: a quarter above 20, order 20. With the hour,
    // at 30 and 31: two fifths up to 30, order 30.
    EXPECT_EQ(untimed["order"].toInt(), 20);
    EXPECT_EQ(timed["order"].toInt(), 30);
}

TEST_F(SalesReport, HalfLifeWeighsRecentDaysAndRefusesWeeksOutOfRange) {
    // Four Mondays selling 3 of 10, then four selling 9 of 10. At 6 / 4 / 1 a copy pays while
    // P(demand >= it) > 3/5: all days alike say 1/2 above 3, order 3; with a half-life of half
    // a week the old Mondays weigh 1/256 or less and the order is 9.
    std::string rows;
    for (const char* monday :
         {"03-02", "03-09", "03-16", "03-23", "03-30", "04-06", "04-13", "04-20"})
        rows += std::string(rows.empty() ? "" : ", ") + "('2026-" + monday + "', 1, 10, " +
                (std::string(monday) < "03-30" ? "3)" : "9)");
    Use(kiosk::testing::CreateTable(kiosk::schema::kPapers) +
        "insert into tab2 values (1, 'Утро', 6.0, 4.0, 1.0);"
        "create table Prodazhi (Den text, Id integer, Postavleno integer, Prodano integer);"
        "insert into Prodazhi values " +
        rows);
    EXPECT_EQ(First({})["order"].toInt(), 3);
    EXPECT_EQ(First({"--half-life", "0.5"})["order"].toInt(), 9);
    EXPECT_EQ(First({"--half-life=52"})["order"].toInt(), 3);
    for (const char* bad : {"0", "-1", "inf", "nan", "1e999", "two", "", "1w", "1e-300", "1e300"}) {
        const RunResult run = Report({"--sales", "--half-life", bad});
        EXPECT_EQ(run.exitCode, 2) << bad;
        EXPECT_NE(run.err.find("--half-life needs a number of weeks from 0.1 to 1000, or none"),
                  std::string::npos)
            << run.err;
        EXPECT_TRUE(run.out.empty()) << bad;
    }
    EXPECT_EQ(Report({"--half-life", "2"}).exitCode, 2);
}

TEST_F(SalesReport, AChainOfKiosksAndTheChart) {
    Use(Sql());
    // Held in a local variable of its own, because db_ still owns the first kiosk's database and
    // both must exist during the run. Its single day, 2 sold of 5, gives the order 2.
    auto other =
        Database(Engine::SQLite, std::string(kTab2) +
                                     "create table Prodazhi (Den text, Id integer, "
                                     "Postavleno integer, Prodano integer);"
                                     "insert into Prodazhi values ('2026-03-02', 1, 5, 2)");
    ASSERT_TRUE(other);
    WritePut(other->ConnectionString(), "b.txt");
    // With two jobs the kiosks may finish in either order, yet the records must follow the order
    // of the --put options. Without a list of names, a kiosk is called by its connection file.
    const RunResult chain = Report(
        {"--sales", "--put", "Put.txt", "--put", "b.txt", "--jobs", "2", "--format", "json"});
    ASSERT_EQ(chain.exitCode, 0) << chain.err;
    const QJsonArray papers = ParseJson(chain.out);
    ASSERT_EQ(papers.size(), 2);
    EXPECT_EQ(papers[0].toObject()["kiosk"].toString(), "Put.txt");
    EXPECT_EQ(papers[0].toObject()["order"].toInt(), 8);
    EXPECT_EQ(papers[1].toObject()["kiosk"].toString(), "b.txt");
    EXPECT_EQ(papers[1].toObject()["order"].toInt(), 2);

    const RunResult chart = Report({"--sales", "--chart", "log.svg"});
    ASSERT_EQ(chart.exitCode, 0) << chart.err;
    QSvgRenderer svg(QString::fromStdString((dir_ / "log.svg").string()));
    EXPECT_TRUE(svg.isValid());
    const std::string content = ReadFile(dir_ / "log.svg");
    // Finds the captions in the SVG's source, so the chart must store them as text and not as
    // outlines.
    EXPECT_NE(content.find("sales as demand: 8 copies"), std::string::npos);
    EXPECT_NE(content.find("order 8 copies, 16.50 roubles a day"), std::string::npos);
}

TEST_F(SalesReport, APanelPerWeekdayAndAFilePerNewspaper) {
    Use(WeekdayLog() + ";insert into tab2 values (3, '../a/b: c', 6.0, 3.0, 1.0)");
    const RunResult weekdays = Report({"--sales", "--by-weekday", "--chart", "w.svg"});
    ASSERT_EQ(weekdays.exitCode, 0) << weekdays.err;
    QSvgRenderer svg(QString::fromStdString((dir_ / "w.svg").string()));
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBox().height(), 7 * charts::kPanelHeight);
    const std::string content = ReadFile(dir_ / "w.svg");
    for (const char* day : {"Mon: the order", "Wed: the order", "Sun: the order"})
        EXPECT_NE(content.find(day), std::string::npos) << day;

    const RunResult each = Report({"--sales", "--chart-dir", "charts/new"});
    ASSERT_EQ(each.exitCode, 0) << each.err;
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir_ / "charts" / "new"))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"01-Утро.svg", "02-Пусто.svg", "03-___a_b__c.svg"}));
    EXPECT_NE(ReadFile(dir_ / "charts" / "new" / "01-Утро.svg").find(">Утро ("), std::string::npos);

    // A file where the folder should be: nothing drawn, and said why.
    std::ofstream(dir_ / "taken") << "x";
    const RunResult taken = Report({"--sales", "--chart-dir", "taken"});
    EXPECT_EQ(taken.exitCode, 1);
    EXPECT_NE(taken.err.find("cannot make the chart folder taken"), std::string::npos) << taken.err;
}

TEST_F(SalesReport, TheDemoAnswersOnAFirstTry) {
    // Reads the demo script from the source tree, so a change to the demo's data may need new
    // numbers here.
    const std::string demo = ReadFile(fs::path(KIOSK_SOURCE_DIR) / "demo" / "demo.sql");
    Use(demo);
    const RunResult run = Report({"--sales", "--by-weekday", "--format", "json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QJsonArray papers = ParseJson(run.out);
    ASSERT_EQ(papers.size(), 2);
    for (const QJsonValue& p : papers) {
        const QJsonObject paper = p.toObject();
        EXPECT_EQ(paper["days"].toInt(), 120);
        EXPECT_GT(paper["sell_out_days"].toInt(), 0);
        // Half the days sell out at varying volumes: sales understate demand.
        EXPECT_GT(paper["order"].toInt(), paper["naive_order"].toInt());
        // Every weekday in the demo must have enough days for an order of its own, so that
        // --by-weekday shows real differences there.
        for (const QJsonValue& w : paper["by_weekday"].toArray())
            EXPECT_FALSE(w.toObject()["pooled"].toBool());
    }
    // Tab1's decisions stay as they were.
    const RunResult tab1 = Report({"--format", "json"});
    ASSERT_EQ(tab1.exitCode, 0) << tab1.err;
    // The demo fills Tab1 as well as the sales log, and a run without --sales still answers from
    // Tab1.
    EXPECT_EQ(ParseJson(tab1.out)[0].toObject()["volume"].toInt(), 75);
}

// A weekly out on Thursdays and a monthly on the 15th, logged by issue (the delivery, then days
// of sales alone), beside a daily; an issue calendar naming the weekly's number 12 and a day off.
std::string IssuesLog() {
    std::string rows;
    const auto row = [&rows](const std::string& day, int id, int delivered, int sold) {
        rows += std::string(rows.empty() ? "" : ", ") + "(date('" + day + "'), " +
                std::to_string(id) + ", " + std::to_string(delivered) + ", " +
                std::to_string(sold) + ")";
    };
    for (int week = 0; week < 10; ++week) {
        const std::string thursday = "2026-01-01', '+" + std::to_string(7 * week) + " days";
        row(thursday, 1, 20, 9 + week % 4);
        row("2026-01-02', '+" + std::to_string(7 * week) + " days", 1, 0, 4);
    }
    for (const char* month : {"2025-10", "2025-11", "2025-12", "2026-01", "2026-02"}) {
        row(std::string(month) + "-15", 2, 12, 6);
        row(std::string(month) + "-18", 2, 0, 3);
    }
    for (int day = 0; day < 28; ++day)
        row("2026-02-15', '+" + std::to_string(day) + " days", 3, 10, 7);
    return kiosk::testing::CreateTable(kiosk::schema::kPapers) +
           "insert into tab2 values (1, 'Неделя', 60.0, 40.0, 15.0), (2, 'Месячный', 150.0, "
           "100.0, 40.0), (3, 'Утро', 6.0, 3.0, 1.0);" +
           kiosk::testing::CreateTable(kiosk::schema::kSalesLog) + "insert into Prodazhi values " +
           rows + ";" + kiosk::testing::CreateTable(kiosk::schema::kSchedules) +
           "insert into Grafik_vyhoda values (1, 'еженедельно чт', NULL), (2, 'ежемесячно 15', "
           "NULL);" +
           kiosk::testing::CreateTable(kiosk::schema::kIssueDates) +
           "insert into Vypuski values (1, '2026-03-19', '12');" +
           kiosk::testing::CreateTable(kiosk::schema::kDaysOff) +
           "insert into Vyhodnye values ('2026-03-23');";
}

TEST_F(SalesReport, AWeeklyAndAMonthlyAreOrderedForTheirIssuesAlone) {
    Use(IssuesLog());
    struct Case {
        const char* date;
        bool weekly, monthly, daily;
    };
    for (const Case& c : {Case{"2026-03-19", true, false, true},
                          Case{"2026-03-15", false, true, true},
                          Case{"2026-03-20", false, false, true},
                          Case{"2026-03-23", false, false, false}}) {
        SCOPED_TRACE(c.date);
        const RunResult run = Report({"--sales", "--date", c.date, "--format", "json"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const QJsonArray papers = ParseJson(run.out);
        ASSERT_EQ(papers.size(), 3);
        const bool out[] = {c.weekly, c.monthly, c.daily};
        for (int i = 0; i < 3; ++i) {
            const QJsonObject paper = papers[i].toObject();
            EXPECT_EQ(paper["comes_out"].toBool(), out[i]) << i;
            EXPECT_EQ(paper["order"].toInt() > 0, out[i]) << i;
            EXPECT_EQ(paper["issue_date"].toString(), out[i] ? c.date : "") << i;
        }
    }
    const QJsonArray thursday =
        ParseJson(Report({"--sales", "--date", "2026-03-19", "--format", "json"}).out);
    EXPECT_EQ(thursday[0].toObject()["issue_number"].toString(), "12");
    EXPECT_EQ(thursday[0].toObject()["on_sale_days"].toInt(), 7);
    EXPECT_EQ(thursday[2].toObject()["on_sale_days"].toInt(), 1);
    EXPECT_TRUE(thursday[2].toObject()["issue_number"].isNull());
    const QJsonArray fifteenth =
        ParseJson(Report({"--sales", "--date", "2026-03-15", "--format", "json"}).out);
    EXPECT_EQ(fifteenth[1].toObject()["on_sale_days"].toInt(), 31);
    // The weekly's days count its issues, not the days it sold on.
    EXPECT_EQ(First({})["days"].toInt(), 10);
}

// The same titles by weekday: a daily's seven weekdays as ever; a weekly's or monthly's issue
// strata alone, under its schedule, with its profit per issue never in a column per day.
TEST_F(SalesReport, AWeeklyAndAMonthlyByWeekdayStandUnderTheirSchedule) {
    Use(IssuesLog());
    const RunResult text = Report({"--sales", "--by-weekday"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    const auto tableOf = [&text](const std::string& name) {
        const std::size_t start = text.out.find("\n" + name + " (Id ");
        return start == std::string::npos
                   ? std::string()
                   : text.out.substr(start + 1, text.out.find("\n\n", start + 1) - start - 1);
    };
    const std::string weekly = tableOf("Неделя"), monthly = tableOf("Месячный"),
                      daily = tableOf("Утро");
    EXPECT_NE(weekly.find("Schedule    Issues  Sold out  Order  Profit/issue"), std::string::npos)
        << weekly;
    EXPECT_NE(weekly.find("\n  weekly thu "), std::string::npos) << weekly;
    EXPECT_EQ(std::count(weekly.begin(), weekly.end(), '\n'), 2) << weekly;
    // The 15th came on a Wednesday, Saturday, Monday, Thursday and Sunday.
    for (const char* day : {"Mon", "Wed", "Thu", "Sat", "Sun"})
        EXPECT_NE(monthly.find(std::string("\n  monthly 15 (") + day + ")"), std::string::npos)
            << monthly;
    EXPECT_EQ(std::count(monthly.begin(), monthly.end(), '\n'), 6) << monthly;
    EXPECT_NE(daily.find("Weekday  Days  Sold out  Order  Profit/day"), std::string::npos) << daily;
    EXPECT_EQ(std::count(daily.begin(), daily.end(), '\n'), 8) << daily;
    EXPECT_EQ(daily.find("per issue"), std::string::npos) << daily;
    // The table of every title: a weekly's profit says it is per issue, a daily's does not.
    const std::string all = text.out.substr(0, text.out.find("\n\n"));
    const auto lineOf = [&all](const std::string& name) {
        const std::size_t start = all.find(name);
        return all.substr(start, all.find('\n', start) - start);
    };
    EXPECT_NE(lineOf("Неделя").find(" per issue "), std::string::npos) << all;
    EXPECT_NE(lineOf("Месячный").find(" per issue "), std::string::npos) << all;
    EXPECT_EQ(lineOf("Утро").find("per issue"), std::string::npos) << all;
    const std::string dated = Report({"--sales", "--date", "2026-03-19"}).out;
    EXPECT_NE(dated.find("Неделя"), std::string::npos);
    EXPECT_NE(dated.substr(dated.find("Неделя")).find(" per issue "), std::string::npos)
        << dated;

    const auto records = ParseCsv(Report({"--sales", "--by-weekday", "--format", "csv"}).out);
    ASSERT_FALSE(records.empty());
    const auto column = std::find(records[0].begin(), records[0].end(), "schedule");
    ASSERT_NE(column, records[0].end());
    const std::size_t at = static_cast<std::size_t>(column - records[0].begin());
    std::map<std::string, std::vector<std::string>> schedules;
    for (std::size_t i = 1; i < records.size(); ++i)
        schedules[records[i][0]].push_back(records[i][at]);
    EXPECT_EQ(schedules["1"], std::vector<std::string>{"еженедельно чт"});
    EXPECT_EQ(schedules["2"], std::vector<std::string>(5, "ежемесячно 15"));
    EXPECT_EQ(schedules["3"], std::vector<std::string>(7, ""));

    const QJsonArray strata = First({"--by-weekday", "--paper", "1"})["by_weekday"].toArray();
    ASSERT_EQ(strata.size(), 1);
    EXPECT_EQ(strata[0].toObject()["weekday"].toInt(), 4);
    EXPECT_EQ(strata[0].toObject()["schedule"].toString(), "еженедельно чт");

    // The chart: the daily's seven weekday panels, then the others' issue strata in one panel.
    const RunResult chart = Report({"--sales", "--by-weekday", "--chart", "w.svg"});
    ASSERT_EQ(chart.exitCode, 0) << chart.err;
    QSvgRenderer svg(QString::fromStdString((dir_ / "w.svg").string()));
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBox().height(), 8 * charts::kPanelHeight);
    const std::string content = ReadFile(dir_ / "w.svg");
    const auto times = [&content](const std::string& text) {
        std::size_t n = 0;
        for (std::size_t at = content.find(text); at != std::string::npos;
             at = content.find(text, at + 1))
            ++n;
        return n;
    };
    // A row's text may be written in runs, its name apart from its schedule.
    EXPECT_EQ(times("weekly thu"), 1u);
    EXPECT_EQ(times("Неделя"), 1u);
    EXPECT_EQ(times("monthly 15 (Mon)"), 1u);
    EXPECT_EQ(times("Месячный"), 5u);
    EXPECT_EQ(times(">Утро<"), 7u);
    EXPECT_EQ(times("By schedule: the order for an issue"), 1u);
}

// The details' footnote speaks of what the tables above it are headed by: days for a daily,
// issues for a weekly or monthly, and both when both are shown.
TEST_F(SalesReport, TheDetailsFootnoteFitsTheTablesAboveIt) {
    Use(IssuesLog());
    struct Case {
        std::vector<std::string> paper;
        bool perDay, perIssue, both;
    };
    const Case cases[] = {{{"--paper", "1"}, false, true, false},
                          {{"--paper", "3"}, true, false, false},
                          {{}, true, false, true}};
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--sales", "--details"};
        args.insert(args.end(), c.paper.begin(), c.paper.end());
        const RunResult run = Report(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string footnotes = run.out.substr(run.out.rfind("\n\n") + 2);
        SCOPED_TRACE(footnotes);
        EXPECT_EQ(footnotes.find("Per day: roubles") != std::string::npos, c.perDay);
        EXPECT_EQ(footnotes.find("Per issue: roubles") != std::string::npos, c.perIssue);
        EXPECT_EQ(footnotes.find("roubles per issue.") != std::string::npos, c.both);
    }
}

// A weekly that sold out every Thursday: the log cannot bound its demand. The probe and the
// advice to try it go with the order for an issue, and with nothing on a day without one.
TEST_F(SalesReport, WhatToTryGoesWithTheDaysIssueAlone) {
    std::string rows;
    for (int week = 0; week < 8; ++week)
        rows += std::string(rows.empty() ? "" : ", ") + "(date('2026-01-01', '+" +
                std::to_string(7 * week) + " days'), 1, 20, 20)";
    Use(kiosk::testing::CreateTable(kiosk::schema::kPapers) +
        "insert into tab2 values (1, 'Неделя', 60.0, 40.0, 15.0);" +
        kiosk::testing::CreateTable(kiosk::schema::kSalesLog) + "insert into Prodazhi values " +
        rows + ";" + kiosk::testing::CreateTable(kiosk::schema::kSchedules) +
        "insert into Grafik_vyhoda values (1, 'еженедельно чт', NULL);");
    for (const char* date : {"2026-03-05", "2026-03-06"}) {
        SCOPED_TRACE(date);
        const RunResult run = Report({"--sales", "--date", date, "--format", "json"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const QJsonObject weekly = ParseJson(run.out)[0].toObject();
        const bool out = weekly["comes_out"].toBool();
        EXPECT_EQ(out, std::string(date) == "2026-03-05");
        EXPECT_EQ(weekly["probe"].isNull(), !out);
        const QJsonArray warnings = weekly["warnings"].toArray();
        ASSERT_EQ(warnings.size(), out ? 1 : 0) << run.out;
        EXPECT_EQ(run.err.empty(), !out) << run.err;
        if (out) {
            EXPECT_NE(warnings[0].toObject()["message"].toString().toStdString().find(
                          "try " + std::to_string(weekly["probe"].toInt()) + " "),
                      std::string::npos)
                << run.out;
        }
    }
}

}  // namespace
}  // namespace kiosk::report_test
