// The worked example through the real kiosk-report binary, on the engine of this executable
// (KIOSK_TEST_ENGINE).

#include "report_fixture.h"

namespace kiosk::report_test {
namespace {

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
    EXPECT_EQ(records[0], (std::vector<std::string>{"id", "newspaper", "sale_price",
                                                    "purchase_price", "return_price", "best_total",
                                                    "chosen_row", "volume", "status"}));
    EXPECT_EQ(records[1],
              (std::vector<std::string>{"1", "Правда", "4", "2.5", "0.5", "20", "2", "2", "ok"}));
    EXPECT_EQ(records[2], (std::vector<std::string>{"2", "SPID-инфо", "4", "2.5", "0.5", "31", "3",
                                                    "3", "ok"}));

    const RunResult text = Report({});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(text.out,
              "Id  Newspaper  Sale  Purchase  Return  Best total  Volume\n"
              " 1  Правда        4       2.5     0.5          20  2\n"
              " 2  SPID-инфо     4       2.5     0.5          31  3\n");
    EXPECT_EQ(text.err, "");
}

INSTANTIATE_TEST_SUITE_P(Engine, WorkedExample, ::testing::Values(Engine::KIOSK_TEST_ENGINE),
                         [](const auto& info) { return kiosk::testing::EngineName(info.param); });

}  // namespace
}  // namespace kiosk::report_test
