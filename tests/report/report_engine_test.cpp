// The report's figures through the real kiosk-report binary, on the engine this run tests
// (KIOSK_TEST_ENGINE, set by CTest): what depends on how an engine stores and returns the tables.

#include <regex>

#include "support/connection_keys.h"

#include "report_fixture.h"

namespace kiosk::report_test {
namespace {

// --- The worked example --------------------------------------------------------------------

class WorkedExample : public ReportTest, public ::testing::WithParamInterface<Engine> {};

// All three formats are read from one database that Put.txt names, so a figure that differs
// between them comes from the printing and not from the data. The exit code is asserted first,
// with standard error as the message, because parsing the output of a failed run would only bury
// the cause.
TEST_P(WorkedExample, AllThreeFormatsGiveTheWindowsNumbers) {
    if (!PutDatabase(GetParam(), kWorkedExample))
        GTEST_SKIP() << "database engine not available";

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
    // Rows count from 1 in Tab1's order, which leaves 0 free to mean that nothing was chosen. Row
    // 2 holds volume 2 here, so the row and the volume happen to agree; the hand-worked table
    // further down separates them, with row 4 holding volume 3.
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
    // The whole header is compared because other tests reach these columns by position: 5 is the
    // best total, 8 the status, 9 the profit per day and 15 the warnings. A column added in the
    // middle would shift those indexes, and a list of kiosks already moves them all by one with
    // its label in front.
    EXPECT_EQ(records[0], (std::vector<std::string>{
                              "id", "newspaper", "sale_price", "purchase_price", "return_price",
                              "best_total", "chosen_row", "volume", "status", "profit_per_day",
                              "returned_per_day", "sell_out_share", "best_profit_volume",
                              "best_profit_per_day", "critical_ratio", "warnings"}));
    // Money by hand: Правда buys 2 on days 2, 3, 1 of demand 1, 2, 3: (4*10 - 2.5*12 + 0.5*2) / 6.
    EXPECT_EQ(records[1],
              (std::vector<std::string>{"1", "Правда", "4", "2.5", "0.5", "20", "2", "2", "ok",
                                        "1.83", "0.33", "0.67", "2", "1.83", "0.43", ""}));
    // With days 1, 1 and 4 for demand 1, 2 and 3, as the NULL test below writes them out, buying 3
    // sells 15 copies of 18 over 6 days: (4*15 - 2.5*18 + 0.5*3) / 6 = 2.75. Three copies go back,
    // 3 / 6 = 0.50 a day, and the volume sells out on 4 days of 6, 0.67. Both ratios are (4 - 2.5)
    // / (4 - 0.5) = 0.43.
    EXPECT_EQ(records[2],
              (std::vector<std::string>{"2", "SPID-инфо", "4", "2.5", "0.5", "31", "3", "3", "ok",
                                        "2.75", "0.50", "0.67", "3", "2.75", "0.43", ""}));

    const RunResult text = Report({});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // The exact text pins the column widths as well as the figures. Правда is 12 bytes but 6
    // columns wide, so it gets three spaces of padding to reach the 9 columns of the heading;
    // padding counted in bytes would push its prices out of line with those of SPID-инфо.
    EXPECT_EQ(text.out,
              "Id  Newspaper  Sale  Purchase  Return  Best total  Volume  Profit/day  "
              "Returned/day  Sell-out share  Most profitable  Its profit/day  Critical ratio\n"
              " 1  Правда        4       2.5     0.5          20  2             1.83          0.33"
              "            0.67  2                          1.83            0.43\n"
              " 2  SPID-инфо     4       2.5     0.5          31  3             2.75          0.50"
              "            0.67  3                          2.75            0.43\n");
    EXPECT_EQ(text.err, "");
}

// One parameter means one instance per run of this binary: the engine is picked from outside, and
// the name generator puts it into the test's name, so results of runs on different engines can be
// told apart.
INSTANTIATE_TEST_SUITE_P(Engine, WorkedExample,
                         ::testing::Values(kiosk::testing::EngineUnderTest()),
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
    // PutDatabase keeps the database in the fixture's db_, so it lives until the test ends, and
    // writes its connection string to Put.txt, which the report reads when no option names another
    // source. An engine that is not available skips the test instead of failing it.
    if (!PutDatabase(GetParam(), kHandWorked))
        GTEST_SKIP() << "database engine not available";

    const RunResult details = Report({"--details", "--format", "csv"});
    ASSERT_EQ(details.exitCode, 0) << details.err;
    const auto records = ParseCsv(details.out);
    // The size is asserted before the loop because the loop indexes records[i + 1]; a short report
    // would otherwise be read past its end. The extra record is the header.
    ASSERT_EQ(records.size(), kHandWorkedDetails.size() + 1);
    EXPECT_EQ(records[0],
              (std::vector<std::string>{"id", "newspaper", "row", "volume", "total", "chosen",
                                        "sold_per_day", "returned_per_day", "unmet_per_day",
                                        "sell_out_share", "profit_per_day", "best_profit"}));
    // Record 4 shows the path of a total: volume 3 of Утро costs 6 * 3 = 18, which counts for the
    // 8 days with demand 3, 5 or 8, giving 144. The 2 days without demand weigh 10*0 - 18 + 1*3 =
    // -15 each, so the total is 144 - 30 = 114. The real profit of the same row is 6.60 a day,
    // which is why the two figures have columns of their own.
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
    // Вечер's ratio is (10-9)/(10-0) = 0.10. Its chosen volume loses 3.00 a day while buying
    // nothing loses nothing, so the chosen volume and the most profitable one have to be read from
    // separate fields.
    const Expected expected[] = {{3, 6.60, 0.60, 0.80, 3, 6.60, 0.44},  // (10-6)/(10-1)
                                 {3, -3.00, 0.60, 0.80, 0, 0.00, 0.10}};
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        const QJsonObject paper = papers[p].toObject();
        EXPECT_EQ(paper["volume"].toInt(), expected[p].volume);
        EXPECT_EQ(paper["profit_per_day"].toDouble(), expected[p].profit);
        EXPECT_EQ(paper["returned_per_day"].toDouble(), expected[p].returned);
        EXPECT_EQ(paper["sell_out_share"].toDouble(), expected[p].sellOut);
        // The default of -1 matters for Вечер, whose expected volume and profit are both 0: a
        // field that is missing or null would be read as 0 without it and the check would pass on
        // an absent figure.
        EXPECT_EQ(paper["best_profit_volume"].toInt(-1), expected[p].bestVolume);
        EXPECT_EQ(paper["best_profit_per_day"].toDouble(-1), expected[p].bestProfit);
        EXPECT_EQ(paper["critical_ratio"].toDouble(), expected[p].criticalRatio);
        // Volumes 5, 0, 8 and 3 are all different, the day counts are positive and the two
        // newspapers take their days from different columns, so this table gives no cause for a
        // warning. The empty standard error above rests on the same facts.
        EXPECT_EQ(paper["warnings"].toArray().size(), 0);
    }

    // Only Вечер is marked: its most profitable volume is not the one chosen.
    const RunResult text = Report({});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // The mark stands behind the 0 of the most profitable volume, inside its column, so the
    // columns after it stay in line. The note that explains it follows the table once, however
    // many newspapers are marked, and belongs to the text format alone: JSON and CSV give the two
    // volumes as separate fields.
    EXPECT_EQ(text.out,
              "Id  Newspaper  Sale  Purchase  Return  Best total  Volume  Profit/day  "
              "Returned/day  Sell-out share  Most profitable  Its profit/day  Critical ratio\n"
              " 1  Утро         10         6       1         114  3             6.60          0.60"
              "            0.80  3                          6.60            0.44\n"
              " 2  Вечер        10         9       0         162  3            -3.00          0.60"
              "            0.80  0 !                        0.00            0.10\n"
              "! the volume with the highest expected profit per day is not the chosen one\n");
}

INSTANTIATE_TEST_SUITE_P(Engine, MoneyView, ::testing::Values(kiosk::testing::EngineUnderTest()),
                         [](const auto& info) { return kiosk::testing::EngineName(info.param); });

// --- NULLs ------------------------------------------------------------------------------------

class Nulls : public ReportTest, public ::testing::WithParamInterface<Engine> {};

TEST_P(Nulls, StayNullInEveryFormatAndReadAsZeroInTheComputation) {
    // tab2 is written out here instead of coming from CreateTable so that each of its columns, Id
    // included, plainly accepts NULL. The first newspaper has nothing but NULLs; the second lacks
    // only its return price, which separates a missing price from a missing newspaper.
    if (!PutDatabase(GetParam(), kiosk::testing::CreateTable(kiosk::schema::kDemand) + R"sql(
        insert into Tab1 values (1, 1, 2, 1);
        insert into Tab1 values (2, 2, 3, 1);
        insert into Tab1 values (3, 3, 1, 4);
        create table tab2 (Id integer, Gaz varchar(50), Chena_prod decimal(18,1),
                           Chena_zak decimal(18,1), Chena_vozv decimal(18,1));
        insert into tab2 values (NULL, NULL, NULL, NULL, NULL);
        insert into tab2 values (3, 'Без возврата', 4.0, 2.5, NULL)
    )sql"))
        GTEST_SKIP() << "database engine not available";

    const RunResult json = Report({"--format", "json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const QJsonArray papers = ParseJson(json.out);
    ASSERT_EQ(papers.size(), 2);
    const QJsonObject empty = papers[0].toObject(), noReturn = papers[1].toObject();
    // isNull is asked for each field because a number read from a null would come back as 0, and
    // the report has to keep a missing price apart from a price of zero even though both count the
    // same in the computation.
    for (const char* key : {"id", "newspaper", "sale_price", "purchase_price", "return_price"})
        EXPECT_TRUE(empty[key].isNull()) << key;
    EXPECT_EQ(empty["best_total"].toInt(-1), 0);  // every price read as 0
    // With all prices read as 0 the ratio is 0 / 0, which has no value, so the field is null and
    // not 0. The total beside it does have a value: 0 is the sum of zeros.
    EXPECT_TRUE(empty["critical_ratio"].isNull());
    EXPECT_TRUE(noReturn["return_price"].isNull());
    EXPECT_EQ(noReturn["sale_price"].toDouble(), 4.0);
    // Id 3 weighs with Chisl_spid and reads the NULL return price as 0.
    std::vector<kiosk::DemandRow> rows = {{1, 1, 2, 1}, {2, 2, 3, 1}, {3, 3, 1, 4}};
    // The candidates are the demand volumes themselves in row order, so the row chosen by the
    // direct call can be compared with the report's. The name in the NewspaperRow is left empty,
    // as only Id and prices are under comparison here.
    const std::vector<std::int32_t> volumes = {1, 2, 3};
    const kiosk::PurchaseChoice direct =
        kiosk::OptimalPurchase(rows, volumes, kiosk::NewspaperRow{3, "", 4.0, 2.5, 0.0});
    EXPECT_EQ(noReturn["best_total"].toInt(), direct.BestTotal);
    EXPECT_EQ(noReturn["chosen_row"].toInt(), direct.ChosenRow);
    // The missing return price makes the divisor 4 - 0 and not 3.5: 1.5 / 4 = 0.375, which rounds
    // up to 0.38. The same newspaper with a return price of 0.5 would show 0.43.
    EXPECT_EQ(noReturn["critical_ratio"].toDouble(), 0.38);  // 1.5 / 4

    const auto records = ParseCsv(Report({"--format", "csv"}).out);
    ASSERT_EQ(records.size(), 3u);
    // The first five columns are Id, name and the three prices. In CSV a NULL is an empty field,
    // never the word NULL or a 0; the record after it has a name and two prices, and only its
    // fifth field is empty.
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

INSTANTIATE_TEST_SUITE_P(Engine, Nulls, ::testing::Values(kiosk::testing::EngineUnderTest()),
                         [](const auto& info) { return kiosk::testing::EngineName(info.param); });

}  // namespace
}  // namespace kiosk::report_test

namespace kiosk::report_test {
namespace {

// --- Many kiosks ------------------------------------------------------------------------------

using kiosk::testing::ValueOf;
using kiosk::testing::WithKey;

// The engine's worked example under a different name for newspaper 1, so that each kiosk's
// lines can be told apart.
std::string KioskSql(const std::string& name) {
    // The pieces are joined into one script, so each has to end its last statement before the next
    // begins. The name goes between the quotes as it is and must therefore hold no single quote;
    // the callers pass plain words such as Local and P7.
    return std::string(kiosk::testing::kWorkedTab1) + kiosk::testing::CreateTable(kiosk::schema::kPapers) +
           "insert into tab2 values (1, '" +
           name + "', 4.0, 2.5, 0.5), (2, 'SPID-инфо', 4.0, 2.5, 0.5);";
}

// Builds a list of kiosks step by step. The list names its files without a folder, and both the
// list and the files go to the scratch directory, so the report finds them there.
class Chain : public ReportTest {
  protected:
    // Writes "<label>.txt" holding the connection string and adds the label to the list.
    void AddKiosk(const std::string& label, const std::string& connection) {
        WritePut(connection, label + ".txt");
        list_ += label + "\t" + label + ".txt\n";
        // The whole list is written again at each call and closed at the end of the statement, so
        // a test may run the report, add a kiosk and run it again on the longer list. The order of
        // the calls is the order of the kiosks in the output.
        std::ofstream(dir_ / "kiosks.tsv", std::ios::binary) << list_;
    }
    std::string list_ = "# label\tfile\n";
};

TEST_F(Chain, GoodKiosksInListOrderBadOnesOnStandardErrorAndTheWorstExitCode) {
    auto local = Database(Engine::SQLite, KioskSql("Local"));
    auto server = Database(kiosk::testing::EngineUnderTest(), KioskSql("Server"));
    // This tab2 has no price columns. Its connection succeeds and the failure comes from reading
    // the data set, which is what separates the exit code 1 and the status failed from the kiosk
    // that cannot be reached further down.
    auto badTab2 = Database(Engine::SQLite, std::string(kiosk::testing::kWorkedTab1) +
                                                "create table tab2 (Id integer, Gaz varchar(50))");
    ASSERT_TRUE(local && server && badTab2);
    // The server kiosk comes first, so it tends to finish after the local one behind it.
    AddKiosk("north", server->ConnectionString());
    AddKiosk("south", local->ConnectionString());
    AddKiosk("broken", badTab2->ConnectionString());

    // One job takes the kiosks in turn; three let them overlap. The same expectations for both say
    // that the output follows the list and not the order in which the kiosks finish.
    for (const char* jobs : {"1", "3"}) {
        SCOPED_TRACE(jobs);
        const RunResult json =
            Report({"--kiosks", "kiosks.tsv", "--format", "json", "--jobs", jobs});
        EXPECT_EQ(json.exitCode, 1) << json.err;
        const QJsonArray papers = ParseJson(json.out);
        // Two newspapers each from north and south and one record for the broken kiosk make 5.
        // Even positions hold newspaper 1 with volume 2, odd ones newspaper 2 with volume 3.
        ASSERT_EQ(papers.size(), 5);
        const std::vector<std::pair<std::string, std::string>> expected{{"north", "Server"},
                                                                        {"north", "SPID-инфо"},
                                                                        {"south", "Local"},
                                                                        {"south", "SPID-инфо"}};
        for (qsizetype i = 0; i < 4; ++i) {
            const QJsonObject paper = papers[i].toObject();
            EXPECT_EQ(paper["kiosk"].toString().toStdString(), expected[i].first);
            EXPECT_EQ(paper["kiosk_status"].toString(), "ok");
            EXPECT_EQ(paper["newspaper"].toString().toStdString(), expected[i].second);
            EXPECT_EQ(paper["volume"].toInt(), i % 2 == 0 ? 2 : 3);
        }
        // The kiosk that failed is a record of its own, last as in the list.
        const QJsonObject broken = papers[4].toObject();
        EXPECT_EQ(broken["kiosk"].toString(), "broken");
        EXPECT_EQ(broken["kiosk_status"].toString(), "failed");
        EXPECT_EQ(broken["kiosk_cause"].toString(), "R2: Field 'Chena_prod' not found");
        EXPECT_FALSE(broken.contains("newspaper"));
        EXPECT_NE(json.err.find("kiosk-report: broken: R2: Field 'Chena_prod' not found"),
                  std::string::npos)
            << json.err;
        // Standard error is for the kiosks that failed. A good kiosk's label there would make an
        // operator look for trouble where there is none.
        EXPECT_EQ(json.err.find("north"), std::string::npos) << json.err;
    }

    // Unreachable is worse than a failed data set.
    AddKiosk("closed", kiosk::testing::EngineUnderTest() == Engine::SQLite
                           ? "Driver=SQLite3;NoCreat=1;Database=" + (dir_ / "absent.db").string()
                           : WithKey(server->ConnectionString(), "Port", "1"));
    // The run is repeated without --jobs on the list that now has four kiosks. Codes 1 and 3 both
    // occur among them and the higher one is returned, while the good kiosks still print their
    // records.
    const RunResult csv = Report({"--kiosks", "kiosks.tsv", "--format", "csv"});
    EXPECT_EQ(csv.exitCode, 3) << csv.err;
    const auto records = ParseCsv(csv.out);
    ASSERT_EQ(records.size(), 7u);
    EXPECT_EQ(records[0][0], "kiosk");
    EXPECT_EQ(records[0][1], "id");
    EXPECT_EQ(
        (std::vector<std::string>{records[1][0], records[1][2], records[3][0], records[3][2]}),
        (std::vector<std::string>{"north", "Server", "south", "Local"}));
    // Every record has the header's fields; each kiosk's status is its last but one.
    const std::size_t fields = records[0].size();
    EXPECT_EQ(records[0][fields - 2], "kiosk_status");
    // One status for each record, not for each kiosk: the two good kiosks take two places each,
    // the two bad ones a single place. With the header that makes the 7 records asserted above.
    const std::vector<std::string> statuses{"ok", "ok", "ok", "ok", "failed", "not_found"};
    for (std::size_t r = 1; r < records.size(); ++r) {
        ASSERT_EQ(records[r].size(), fields);
        EXPECT_EQ(records[r][fields - 2], statuses[r - 1]);
    }
    EXPECT_EQ(records[5][0], "broken");
    EXPECT_EQ(records[5][fields - 1], "R2: Field 'Chena_prod' not found");
    EXPECT_EQ(records[6][0], "closed");
    EXPECT_TRUE(records[6][fields - 1].starts_with("connecting with the first line of "))
        << records[6][fields - 1];
    // A kiosk's messages carry its label on both lines, since lines of several kiosks may stand
    // next to each other. The match stops at the bracket, because the SQLSTATE and the driver's
    // text after it depend on the engine.
    EXPECT_NE(csv.err.find("closed: База не найдена!\nclosed: connecting with the first line of " +
                           (dir_ / "closed.txt").string() + " failed: ["),
              std::string::npos)
        << csv.err;

    const RunResult text = Report({"--kiosks", "kiosks.tsv"});
    EXPECT_EQ(text.exitCode, 3);
    const std::size_t north = text.out.find("Kiosk north:\n"),
                      south = text.out.find("Kiosk south:\n");
    ASSERT_NE(north, std::string::npos) << text.out;
    ASSERT_NE(south, std::string::npos) << text.out;
    // Comparing positions shows the nesting: each newspaper's name stands after the heading of its
    // own kiosk, and Server before the heading of the next. Both headings are asserted to exist
    // first, as npos would satisfy some of these comparisons.
    EXPECT_LT(north, text.out.find("Server"));
    EXPECT_LT(text.out.find("Server"), south);
    EXPECT_LT(south, text.out.find("Local"));
    EXPECT_NE(text.out.find("Kiosk broken:\nfailed: R2: Field 'Chena_prod' not found\n"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("Kiosk closed:\nnot found: connecting with the first line of "),
              std::string::npos)
        << text.out;
}

// A few dozen kiosks on as many connections at once: each gets its own figures, in order.
TEST_F(Chain, ManyKiosksAtOnceEachOnItsOwnConnection) {
    constexpr int kKiosks = 24;
    std::vector<std::unique_ptr<TestDatabase>> databases;
    for (int k = 0; k < kKiosks; ++k) {
        // Each kiosk's newspaper 1 is named after its number, P0 to P23, so figures delivered to
        // the wrong kiosk show up as a wrong name. The vector owns the databases; they have to
        // outlive the run that connects to them.
        databases.push_back(
            Database(kiosk::testing::EngineUnderTest(), KioskSql("P" + std::to_string(k))));
        ASSERT_TRUE(databases.back());
        AddKiosk("k" + std::to_string(k), databases.back()->ConnectionString());
    }
    const RunResult run = Report({"--kiosks", "kiosks.tsv", "--format", "csv", "--jobs", "8"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const auto records = ParseCsv(run.out);
    // Kiosk k fills records 1 + 2k and 2 + 2k, so k5 is found at 11 and 12. The volume is in
    // column 8 and not 7, because the label takes the first column.
    ASSERT_EQ(records.size(), 1u + 2 * kKiosks);
    for (int k = 0; k < kKiosks; ++k) {
        EXPECT_EQ(records[1 + 2 * k][0], "k" + std::to_string(k));
        EXPECT_EQ(records[1 + 2 * k][2], "P" + std::to_string(k));
        EXPECT_EQ(records[1 + 2 * k][8], "2");
        EXPECT_EQ(records[2 + 2 * k][8], "3");
    }
}

// --- Why the database was not found -----------------------------------------------------------

TEST_F(ReportTest, AWrongPortOrPasswordIsNamedAndNoOutputHoldsThePassword) {
    if (kiosk::testing::EngineUnderTest() == Engine::SQLite)
        GTEST_SKIP() << "SQLite has neither port nor password";
    auto db = Database(kiosk::testing::EngineUnderTest(), kWorkedExample);
    ASSERT_TRUE(db);
    const std::string password = ValueOf(db->ConnectionString(), "Pwd");
    // The searches for the password further down mean something only if the connection string
    // holds one.
    ASSERT_FALSE(password.empty());
    struct Case {
        const char* name;
        std::string connection;
        std::string secret;
    };
    // The port case leaves the real password in the string, so that is the text to look for. The
    // password case sends a made-up one and searches for its distinctive part, which would also be
    // found inside a longer quotation of the string.
    const std::vector<Case> cases{
        {"port", WithKey(db->ConnectionString(), "Port", "1"), password},
        {"password", WithKey(db->ConnectionString(), "Pwd", "wrong-hunter22"), "hunter22"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WritePut(c.connection);
        for (const auto& args : std::vector<std::vector<std::string>>{
                 {}, {"--format", "json"}, {"--check"}, {"--connect", c.connection}}) {
            const RunResult run = Report(args);
            EXPECT_EQ(run.exitCode, 3);
            const std::size_t message = run.err.find("База не найдена!\n");
            ASSERT_NE(message, std::string::npos) << run.err;
            // The second line: the driver's SQLSTATE and its text.
            EXPECT_TRUE(
                std::regex_search(run.err.substr(message),
                                  std::regex("\nconnecting (with the first line of "
                                             "/[^ ]+/Put.txt )?failed: \\[[0-9A-Z]{5}\\] .+")))
                << run.err;
            // Both streams are searched in each of the four ways to run the report. A driver's
            // error text may quote parts of the connection string, and the report repeats that
            // text on standard error.
            EXPECT_EQ(run.out.find(c.secret), std::string::npos);
            EXPECT_EQ(run.err.find(c.secret), std::string::npos) << run.err;
        }
    }
}

// --- --check ------------------------------------------------------------------------------------

TEST_F(ReportTest, CheckShowsEachDataSetAndTheColumnTypesItsFieldsMatched) {
    auto good = Database(kiosk::testing::EngineUnderTest(), kWorkedExample);
    ASSERT_TRUE(good);
    WritePut(good->ConnectionString());
    const RunResult run = Report({"--check"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    for (const char* part : {"Zapros: 3 rows\n", "R1: 3 rows\n", "R2: 2 rows\n"})
        EXPECT_NE(run.out.find(part), std::string::npos) << part << "\n" << run.out;
    // Read in one snapshot, the two agreed at the first try.
    EXPECT_TRUE(run.out.ends_with("\nZapros and R1 read again: 0\n")) << run.out;
    // R2's fields with their class and the engine's own name for the column's type.
    const std::string r2 = run.out.substr(run.out.find("R2: "));
    EXPECT_TRUE(std::regex_search(r2, std::regex("\n  Id +Integer +[a-zA-Z0-9]+\n")));
    EXPECT_TRUE(std::regex_search(
        r2, std::regex("\n  Gaz +WideString +[a-z ]*(char|text)", std::regex::icase)))
        << r2;
    // Engines name the same column type differently, so the pattern takes decimal or numeric in
    // any case. The class BCD in front of it is the report's own word and has to be the same on
    // each of them.
    EXPECT_TRUE(std::regex_search(
        r2, std::regex("\n  Chena_prod +BCD +(decimal|numeric)", std::regex::icase)))
        << r2;
}

TEST_F(ReportTest, CheckNamesTheDataSetThatFailsWithTheWindowsText) {
    struct Case {
        const char* name;
        std::string tab2;
        std::string error;
    };
    const std::vector<Case> cases{
        {"missing column", "create table tab2 (Id integer, Gaz varchar(50))",
         "R2: Field 'Chena_prod' not found"},
        {"wrong type",
         "create table tab2 (Id integer, Gaz varchar(50), Chena_prod integer, "
         "Chena_zak decimal(18,1), Chena_vozv decimal(18,1))",
         "R2: Type mismatch for field 'Chena_prod', expecting: BCD actual: Integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Tab1 is the good one in both cases, so the two data sets read from it succeed and the
        // check still lists them with their row counts. Only the line for R2 differs, and the same
        // text is the whole of standard error.
        auto db = Database(kiosk::testing::EngineUnderTest(),
                           std::string(kiosk::testing::kWorkedTab1) + c.tab2);
        ASSERT_TRUE(db);
        WritePut(db->ConnectionString());
        const RunResult run = Report({"--check"});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.out.find("Zapros: 3 rows\n"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("R1: 3 rows\n"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("R2: failed: " + c.error + "\n"), std::string::npos) << run.out;
        EXPECT_EQ(run.err, "kiosk-report: " + c.error + "\n");
    }
}

}  // namespace
}  // namespace kiosk::report_test
