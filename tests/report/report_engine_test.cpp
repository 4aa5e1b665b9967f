// The report's figures through the real kiosk-report binary, on the engine of this executable
// (KIOSK_TEST_ENGINE): what depends on how an engine stores and returns the tables.

#include "report_fixture.h"

namespace kiosk::report_test {
namespace {

// --- The worked example --------------------------------------------------------------------

class WorkedExample : public ReportTest, public ::testing::WithParamInterface<Engine> {};

TEST_P(WorkedExample, AllThreeFormatsGiveTheWindowsNumbers) {
    auto db = Database(GetParam(), kWorkedExample);
    if (!db)
        GTEST_SKIP() << "database engine not available";
    WritePut(db->ConnectionString());

    const RunResult json = Report({"--format", "json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const QJsonArray papers = ParseJson(json.out);
    ASSERT_EQ(papers.size(), 2);
    const QJsonObject pravda = papers[0].toObject(), spid = papers[1].toObject();
    EXPECT_EQ(pravda["id"].toInt(), 1);
    EXPECT_EQ(pravda["newspaper"].toString().toStdString(), "Правда");
    EXPECT_EQ(pravda["sale_price"].toDouble(), 4.0);
    EXPECT_EQ(pravda["purchase_price"].toDouble(), 2.5);
    EXPECT_EQ(pravda["return_price"].toDouble(), 0.5);
    EXPECT_EQ(pravda["best_total"].toInt(), 20);
    EXPECT_EQ(pravda["chosen_row"].toInt(), 2);
    EXPECT_EQ(pravda["volume"].toInt(), 2);
    EXPECT_TRUE(pravda["error"].isNull());
    EXPECT_EQ(spid["newspaper"].toString().toStdString(), "SPID-инфо");
    EXPECT_EQ(spid["best_total"].toInt(), 31);
    EXPECT_EQ(spid["chosen_row"].toInt(), 3);
    EXPECT_EQ(spid["volume"].toInt(), 3);

    const RunResult csv = Report({"--format", "csv"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    const auto records = ParseCsv(csv.out);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0], (std::vector<std::string>{
                              "id", "newspaper", "sale_price", "purchase_price", "return_price",
                              "best_total", "chosen_row", "volume", "status", "profit_per_day",
                              "returned_per_day", "sell_out_share", "best_profit_volume",
                              "best_profit_per_day", "critical_ratio", "warnings"}));
    // Money by hand: Правда buys 2 on days 2, 3, 1 of demand 1, 2, 3: (4*10 - 2.5*12 + 0.5*2) / 6.
    EXPECT_EQ(records[1],
              (std::vector<std::string>{"1", "Правда", "4", "2.5", "0.5", "20", "2", "2", "ok",
                                        "1.83", "0.33", "0.67", "2", "1.83", "0.43", ""}));
    EXPECT_EQ(records[2],
              (std::vector<std::string>{"2", "SPID-инфо", "4", "2.5", "0.5", "31", "3", "3", "ok",
                                        "2.75", "0.50", "0.67", "3", "2.75", "0.43", ""}));

    const RunResult text = Report({});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(text.out,
              "Id  Newspaper  Sale  Purchase  Return  Best total  Volume  Profit/day  "
              "Returned/day  Sell-out share  Most profitable  Its profit/day  Critical ratio\n"
              " 1  Правда        4       2.5     0.5          20  2             1.83          0.33"
              "            0.67  2                          1.83            0.43\n"
              " 2  SPID-инфо     4       2.5     0.5          31  3             2.75          0.50"
              "            0.67  3                          2.75            0.43\n");
    EXPECT_EQ(text.err, "");
}

INSTANTIATE_TEST_SUITE_P(Engine, WorkedExample, ::testing::Values(Engine::KIOSK_TEST_ENGINE),
                         [](const auto& info) { return kiosk::testing::EngineName(info.param); });

// --- The money view ---------------------------------------------------------------------------

// Per day, worked by hand (copy-days / 10 days):
//   volume  sold  returned  unmet  sell-out  profit Утро          profit Вечер
//   5       30    20        3      3         (300-300+20) = 2.00  (300-450) = -15.00
//   0       0     0         33     10        0.00                 0.00
//   8       33    47        0      1         (330-480+47) = -10.30 (330-720) = -39.00
//   3       24    6         9      8         (240-180+6) = 6.60   (240-270) = -3.00
// The decision's weighted totals (demand at or above the volume weighs zak * a):
//   Утро  5: 50, 0: 0, 8: -87, 3: 114    Вечер 5: -30, 0: 0, 8: -326, 3: 162
// so both choose row 4 (volume 3); Вечер's most profitable volume is 0, not 3.
const std::vector<std::vector<std::string>> kHandWorkedDetails = {
    {"1", "Утро", "1", "5", "50", "0", "3.00", "2.00", "0.30", "0.30", "2.00", "0"},
    {"1", "Утро", "2", "0", "0", "0", "0.00", "0.00", "3.30", "1.00", "0.00", "0"},
    {"1", "Утро", "3", "8", "-87", "0", "3.30", "4.70", "0.00", "0.10", "-10.30", "0"},
    {"1", "Утро", "4", "3", "114", "1", "2.40", "0.60", "0.90", "0.80", "6.60", "1"},
    {"2", "Вечер", "1", "5", "-30", "0", "3.00", "2.00", "0.30", "0.30", "-15.00", "0"},
    {"2", "Вечер", "2", "0", "0", "0", "0.00", "0.00", "3.30", "1.00", "0.00", "1"},
    {"2", "Вечер", "3", "8", "-326", "0", "3.30", "4.70", "0.00", "0.10", "-39.00", "0"},
    {"2", "Вечер", "4", "3", "162", "1", "2.40", "0.60", "0.90", "0.80", "-3.00", "0"},
};

class MoneyView : public ReportTest, public ::testing::WithParamInterface<Engine> {};

TEST_P(MoneyView, HandWorkedFiguresInEveryFormat) {
    auto db = Database(GetParam(), kHandWorked);
    if (!db)
        GTEST_SKIP() << "database engine not available";
    WritePut(db->ConnectionString());

    const RunResult details = Report({"--details", "--format", "csv"});
    ASSERT_EQ(details.exitCode, 0) << details.err;
    const auto records = ParseCsv(details.out);
    ASSERT_EQ(records.size(), kHandWorkedDetails.size() + 1);
    EXPECT_EQ(records[0],
              (std::vector<std::string>{"id", "newspaper", "row", "volume", "total", "chosen",
                                        "sold_per_day", "returned_per_day", "unmet_per_day",
                                        "sell_out_share", "profit_per_day", "best_profit"}));
    for (std::size_t i = 0; i < kHandWorkedDetails.size(); ++i)
        EXPECT_EQ(records[i + 1], kHandWorkedDetails[i]) << "record " << i + 1;

    const RunResult json = Report({"--format", "json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    EXPECT_EQ(json.err, "");
    const QJsonArray papers = ParseJson(json.out);
    ASSERT_EQ(papers.size(), 2);
    struct Expected {
        int volume;
        double profit, returned, sellOut;
        int bestVolume;
        double bestProfit, criticalRatio;
    };
    const Expected expected[] = {{3, 6.60, 0.60, 0.80, 3, 6.60, 0.44},  // (10-6)/(10-1)
                                 {3, -3.00, 0.60, 0.80, 0, 0.00, 0.10}};
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        const QJsonObject paper = papers[p].toObject();
        EXPECT_EQ(paper["volume"].toInt(), expected[p].volume);
        EXPECT_EQ(paper["profit_per_day"].toDouble(), expected[p].profit);
        EXPECT_EQ(paper["returned_per_day"].toDouble(), expected[p].returned);
        EXPECT_EQ(paper["sell_out_share"].toDouble(), expected[p].sellOut);
        EXPECT_EQ(paper["best_profit_volume"].toInt(-1), expected[p].bestVolume);
        EXPECT_EQ(paper["best_profit_per_day"].toDouble(-1), expected[p].bestProfit);
        EXPECT_EQ(paper["critical_ratio"].toDouble(), expected[p].criticalRatio);
        EXPECT_EQ(paper["warnings"].toArray().size(), 0);
    }

    // Only Вечер is marked: its most profitable volume is not the one chosen.
    const RunResult text = Report({});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(text.out,
              "Id  Newspaper  Sale  Purchase  Return  Best total  Volume  Profit/day  "
              "Returned/day  Sell-out share  Most profitable  Its profit/day  Critical ratio\n"
              " 1  Утро         10         6       1         114  3             6.60          0.60"
              "            0.80  3                          6.60            0.44\n"
              " 2  Вечер        10         9       0         162  3            -3.00          0.60"
              "            0.80  0 !                        0.00            0.10\n"
              "! the volume with the highest expected profit per day is not the chosen one\n");
}

INSTANTIATE_TEST_SUITE_P(Engine, MoneyView, ::testing::Values(Engine::KIOSK_TEST_ENGINE),
                         [](const auto& info) { return kiosk::testing::EngineName(info.param); });

// --- NULLs ------------------------------------------------------------------------------------

class Nulls : public ReportTest, public ::testing::WithParamInterface<Engine> {};

TEST_P(Nulls, StayNullInEveryFormatAndReadAsZeroInTheComputation) {
    auto db = Database(GetParam(), R"sql(
        create table Tab1 (ID integer, Obiom integer, Chisl_pravda integer, Chisl_spid integer);
        insert into Tab1 values (1, 1, 2, 1);
        insert into Tab1 values (2, 2, 3, 1);
        insert into Tab1 values (3, 3, 1, 4);
        create table tab2 (Id integer, Gaz varchar(50), Chena_prod decimal(18,1),
                           Chena_zak decimal(18,1), Chena_vozv decimal(18,1));
        insert into tab2 values (NULL, NULL, NULL, NULL, NULL);
        insert into tab2 values (3, 'Без возврата', 4.0, 2.5, NULL)
    )sql");
    if (!db)
        GTEST_SKIP() << "database engine not available";
    WritePut(db->ConnectionString());

    const RunResult json = Report({"--format", "json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const QJsonArray papers = ParseJson(json.out);
    ASSERT_EQ(papers.size(), 2);
    const QJsonObject empty = papers[0].toObject(), noReturn = papers[1].toObject();
    for (const char* key : {"id", "newspaper", "sale_price", "purchase_price", "return_price"})
        EXPECT_TRUE(empty[key].isNull()) << key;
    EXPECT_EQ(empty["best_total"].toInt(-1), 0);  // every price read as 0
    EXPECT_TRUE(empty["critical_ratio"].isNull());
    EXPECT_TRUE(noReturn["return_price"].isNull());
    EXPECT_EQ(noReturn["sale_price"].toDouble(), 4.0);
    // Id 3 weighs with Chisl_spid and reads the NULL return price as 0.
    std::vector<kiosk::DemandRow> rows = {{1, 1, 2, 1}, {2, 2, 3, 1}, {3, 3, 1, 4}};
    const std::vector<std::int32_t> volumes = {1, 2, 3};
    const kiosk::PurchaseChoice direct =
        kiosk::OptimalPurchase(rows, volumes, kiosk::NewspaperRow{3, "", 4.0, 2.5, 0.0});
    EXPECT_EQ(noReturn["best_total"].toInt(), direct.BestTotal);
    EXPECT_EQ(noReturn["chosen_row"].toInt(), direct.ChosenRow);
    EXPECT_EQ(noReturn["critical_ratio"].toDouble(), 0.38);  // 1.5 / 4

    const auto records = ParseCsv(Report({"--format", "csv"}).out);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(records[1].begin(), records[1].begin() + 5),
              (std::vector<std::string>{"", "", "", "", ""}));
    EXPECT_EQ(records[2][4], "");

    const RunResult text = Report({});
    std::istringstream lines(text.out);
    std::string header, first;
    std::getline(lines, header);
    std::getline(lines, first);
    // Id, name and prices are blank; the first thing shown is the best total of 0.
    EXPECT_EQ(first.find_first_not_of(' '), first.find("0  no purchase recommended")) << first;
}

INSTANTIATE_TEST_SUITE_P(Engine, Nulls, ::testing::Values(Engine::KIOSK_TEST_ENGINE),
                         [](const auto& info) { return kiosk::testing::EngineName(info.param); });

}  // namespace
}  // namespace kiosk::report_test
