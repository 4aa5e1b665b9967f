// Runs the real kiosk-report binary against SQLite databases and reads its output back.

#include <sqlite3.h>

#include "report_fixture.h"
#include "support/silent_server.h"

namespace kiosk::report_test {
namespace {

// --- Details against a direct call of the optimisation -----------------------------------------

TEST_F(ReportTest, DetailsAreTheOptimisationsOwnTotals) {
    // Values picked to give negative elements, ties and a winner that is not the last row.
    std::vector<kiosk::DemandRow> rows;
    std::string sql =
        "create table Tab1 (ID integer, Obiom integer, Chisl_pravda integer, Chisl_spid integer);";
    std::uint32_t seed = 12345;
    auto next = [&seed](int mod) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<std::int32_t>((seed >> 16) % static_cast<std::uint32_t>(mod));
    };
    for (int i = 1; i <= 40; ++i) {
        const kiosk::DemandRow row{i, next(60), next(9), next(9)};
        rows.push_back(row);
        sql += "insert into Tab1 values (" + std::to_string(row.ID) + "," +
               std::to_string(row.Obiom) + "," + std::to_string(row.Chisl_pravda) + "," +
               std::to_string(row.Chisl_spid) + ");";
    }
    sql +=
        "create table tab2 (Id integer, Gaz varchar(50), Chena_prod decimal(18,1),"
        " Chena_zak decimal(18,1), Chena_vozv decimal(18,1));"
        "insert into tab2 values (1, 'Правда', 5.5, 3.5, 1.5);"
        "insert into tab2 values (7, 'Вечерка', 3.0, 1.5, 0.5)";
    auto db = Database(Engine::SQLite, sql.c_str());
    ASSERT_TRUE(db);

    const RunResult run =
        Report({"--connect", db->ConnectionString(), "--details", "--format", "json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QJsonArray papers = ParseJson(run.out);
    ASSERT_EQ(papers.size(), 2);

    std::vector<std::int32_t> volumes;
    for (const auto& r : rows)
        volumes.push_back(r.Obiom);
    const kiosk::NewspaperRow prices[] = {{1, "Правда", 5.5, 3.5, 1.5},
                                          {7, "Вечерка", 3.0, 1.5, 0.5}};
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        const QJsonObject paper = papers[p].toObject();
        const kiosk::PurchaseChoice direct = kiosk::OptimalPurchase(rows, volumes, prices[p]);
        const std::vector<std::int32_t> totals = kiosk::WeightedTotals(rows, volumes, prices[p]);
        EXPECT_EQ(paper["best_total"].toInt(), direct.BestTotal);
        EXPECT_EQ(paper["chosen_row"].toInt(), direct.ChosenRow);
        const QJsonArray candidates = paper["candidates"].toArray();
        ASSERT_EQ(candidates.size(), static_cast<qsizetype>(rows.size()));
        for (qsizetype i = 0; i < candidates.size(); ++i) {
            const QJsonObject c = candidates[i].toObject();
            EXPECT_EQ(c["row"].toInt(), i + 1);
            EXPECT_EQ(c["volume"].toInt(), rows[i].Obiom);
            EXPECT_EQ(c["total"].toInt(), totals[i]);
            EXPECT_EQ(c["chosen"].toBool(), i + 1 == direct.ChosenRow);
        }
    }
}

// --- Selection, outcomes and exit codes ----------------------------------------------------

TEST_F(ReportTest, PaperSelectsByIdAndAnUnknownIdFails) {
    auto db = Database(Engine::SQLite, kWorkedExample);
    ASSERT_TRUE(db);
    WritePut(db->ConnectionString(), "other.txt");

    const RunResult one = Report({"--put", "other.txt", "--paper", "2", "--format", "csv"});
    ASSERT_EQ(one.exitCode, 0) << one.err;
    const auto records = ParseCsv(one.out);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1][0], "2");
    EXPECT_EQ(records[1][5], "31");

    // "-" takes the connection string from standard input, out of sight of ps.
    const RunResult piped = Report({"--connect", "-", "--paper", "1", "--format", "csv"},
                                   db->ConnectionString() + "\r\n");
    ASSERT_EQ(piped.exitCode, 0) << piped.err;
    EXPECT_EQ(ParseCsv(piped.out)[1][5], "20");

    const RunResult none = Report({"--put", "other.txt", "--paper", "9"});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_NE(none.err.find("no newspaper with Id 9"), std::string::npos) << none.err;
}

TEST_F(ReportTest, AFailingNewspaperIsReportedAndTheOthersStillComputed) {
    // A sale price this large makes an element leave the 32-bit range for the first paper only.
    auto db = Database(Engine::SQLite, R"sql(
        create table Tab1 (ID integer, Obiom integer, Chisl_pravda integer, Chisl_spid integer);
        insert into Tab1 values (1, 1000, 1, 1);
        insert into Tab1 values (2, 10, 1, 1);
        create table tab2 (Id integer, Gaz varchar(50), Chena_prod decimal(18,1),
                           Chena_zak decimal(18,1), Chena_vozv decimal(18,1));
        insert into tab2 values (1, 'Дорогая, "очень"', 900000000.0, 1.0, 0.5);
        insert into tab2 values (2, 'Дешёвая', 0.0, 0.0, 0.0);
        insert into tab2 values (3, 'Обычная', 4.0, 2.5, 0.5)
    )sql");
    ASSERT_TRUE(db);
    WritePut(db->ConnectionString());

    const RunResult json = Report({"--format", "json"});
    EXPECT_EQ(json.exitCode, 1);
    EXPECT_NE(json.err.find("Range check error"), std::string::npos) << json.err;
    const QJsonArray papers = ParseJson(json.out);
    ASSERT_EQ(papers.size(), 3);
    const QJsonObject failed = papers[0].toObject(), zero = papers[1].toObject(),
                      fine = papers[2].toObject();
    EXPECT_EQ(failed["newspaper"].toString().toStdString(), "Дорогая, \"очень\"");
    EXPECT_EQ(failed["error"].toString().toStdString(), "Range check error");
    EXPECT_TRUE(failed["best_total"].isNull());
    // No positive total is not an error: nothing is to be bought.
    EXPECT_TRUE(zero["error"].isNull());
    EXPECT_EQ(zero["best_total"].toInt(), 0);
    EXPECT_EQ(zero["chosen_row"].toInt(), 0);
    EXPECT_TRUE(zero["volume"].isNull());
    EXPECT_GT(fine["best_total"].toInt(), 0);

    const RunResult csv = Report({"--format", "csv"});
    const auto records = ParseCsv(csv.out);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[1][1], "Дорогая, \"очень\"");
    EXPECT_EQ(records[1][8], "failed: Range check error");
    EXPECT_EQ(records[2][8], "no purchase recommended");

    const RunResult text = Report({});
    EXPECT_NE(text.out.find("no purchase recommended"), std::string::npos) << text.out;
}

TEST_F(ReportTest, ExitCodesForUsageAndMissingDatabase) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string errPart;
    };
    const std::vector<Case> cases = {
        {{"--format", "xml"}, 2, "--format must be text, csv or json"},
        {{"--paper"}, 2, "needs a value"},
        {{"--paper", "x1"}, 2, "whole number"},
        {{"--chart", "out.gif"}, 2, ".svg or .png"},
        {{"--bogus"}, 2, "unknown argument"},
        {{"--put", "a.txt", "--connect", "x"}, 2, "not both"},
        {{"--timeout"}, 2, "needs a value"},
        {{"--timeout", "0"}, 2, "above 0, not '0'"},
        {{"--timeout", "-5"}, 2, "above 0, not '-5'"},
        {{"--timeout=1.5"}, 2, "above 0, not '1.5'"},
        {{"--timeout="}, 2, "above 0, not ''"},
        {{"--timeout", "ten"}, 2, "above 0, not 'ten'"},
        {{"--timeout", "99999999999"}, 2, "above 0"},
        {{}, 3, "База не найдена!"},  // no Put.txt here
        {{"--put", "missing.txt"}, 3, "База не найдена!"},
        {{"--connect", "Driver=SQLite3;Database=/nonexistent/dir/x.db;NoCreat=1;Pwd=hunter22"},
         3,
         "База не найдена!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? std::string("(no arguments)") : c.args.front());
        const RunResult run = Report(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_NE(run.err.find(c.errPart), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.find("hunter22"), std::string::npos) << "connection string leaked";
    }
    const RunResult help = Report({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Usage: kiosk-report"), std::string::npos);
}

// --- Bounded waits ----------------------------------------------------------------------------

// A server that takes the connection and never answers ends in the missing-database exit once
// the time-out has passed, on each driver that talks to a server.
TEST_F(ReportTest, ASilentServerEndsAsAMissingDatabase) {
    const kiosk::testing::SilentServer server;
    const std::string where =
        "Server=127.0.0.1;Port=" + std::to_string(server.Port()) + ";Database=k;Uid=u;Pwd=hunter22";
    struct Case {
        std::string connection;
        std::vector<std::string> timeout;
    };
    const std::vector<Case> cases = {
        {"Driver=PostgreSQL Unicode;" + where, {"--timeout", "2"}},
        {"Driver={MariaDB Unicode};" + where, {"--timeout=2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.connection.substr(0, c.connection.find(';')));
        std::vector<std::string> args = {"--connect", c.connection};
        args.insert(args.end(), c.timeout.begin(), c.timeout.end());
        const RunResult run = Report(args, {}, 120);
        EXPECT_EQ(run.exitCode, 3);
        EXPECT_EQ(run.err, "База не найдена!\n");
        EXPECT_EQ(run.out, "");
    }
}

// Another connection's exclusive lock on the SQLite file: the wait ends with the data set's
// error instead of lasting as long as the lock.
TEST_F(ReportTest, ALockedSqliteFileEndsWithTheDataSetsError) {
    auto db = Database(Engine::SQLite, kWorkedExample);
    ASSERT_TRUE(db);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open((db->Folder() + "/test.db").c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
    WritePut(db->ConnectionString());
    const RunResult run = Report({"--timeout", "1"}, {}, 120);
    sqlite3_close(holder);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("database is locked"), std::string::npos) << run.err;
}

TEST_F(ReportTest, AMissingTableIsAnErrorNotAMissingDatabase) {
    auto db = Database(Engine::SQLite, "create table tab2 (Id integer)");
    ASSERT_TRUE(db);
    WritePut(db->ConnectionString());
    const RunResult run = Report({});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("tab1"), std::string::npos) << run.err;
}

// --- Charts ---------------------------------------------------------------------------------

TEST_F(ReportTest, ChartsAreValidFiles) {
    auto db = Database(Engine::SQLite, kWorkedExample);
    ASSERT_TRUE(db);
    WritePut(db->ConnectionString());

    const RunResult svg = Report({"--chart", "totals.svg"});
    ASSERT_EQ(svg.exitCode, 0) << svg.err;
    const std::string svgText = ReadFile(dir_ / "totals.svg");
    EXPECT_GT(svgText.size(), 2000u);
    EXPECT_NE(svgText.find("<svg"), std::string::npos);
    QSvgRenderer renderer(QByteArray::fromStdString(svgText));
    EXPECT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.defaultSize().height(), 2 * renderer.defaultSize().width() * 380 / 900);

    const RunResult png = Report({"--chart", "totals.png", "--paper", "1"});
    ASSERT_EQ(png.exitCode, 0) << png.err;
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString((dir_ / "totals.png").string()), "PNG"));
    EXPECT_EQ(image.width(), 900);
    EXPECT_EQ(image.height(), 380);
    EXPECT_GT(fs::file_size(dir_ / "totals.png"), 5000u);

    const RunResult unwritable = Report({"--chart", "no/such/dir/x.svg"});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.err.find("cannot write"), std::string::npos) << unwritable.err;
}

}  // namespace
}  // namespace kiosk::report_test
