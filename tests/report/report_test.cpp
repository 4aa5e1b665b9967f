// Runs the real kiosk-report binary against SQLite databases and reads its output back.

#include <sqlite3.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <locale.h>
#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <limits>

#include "report/kiosk_run.h"
#include "report_fixture.h"
#include "support/silent_server.h"

namespace kiosk::report_test {
namespace {

// A Tab1 of `count` rows drawn from a fixed seed (volumes below `volumes`, days below `days`):
// the rows, and the SQL that makes the table.
std::string RandomTab1(std::uint32_t seed, int count, int volumes, int days,
                       std::vector<kiosk::DemandRow>& rows) {
    // A linear congruential generator, written out so that a seed gives the same table everywhere.
    // The multiplication wraps in 32 unsigned bits by design, and the upper half is taken because
    // the low bits of such a generator repeat quickly. Seed 12345 becomes 3554416254; shifted by
    // 16 that is 54236, and modulo 60 the first volume is 56. The reference capture carries the
    // state from call to call, while the caller's seed stays as it was, being passed by value.
    auto next = [&seed](int mod) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<std::int32_t>((seed >> 16) % static_cast<std::uint32_t>(mod));
    };
    std::string sql = kiosk::testing::CreateTable(kiosk::schema::kDemand);
    for (int i = 1; i <= count; ++i) {
        // The elements of a braced list are evaluated from left to right, so the draws go to the
        // volume, the first day count and the second in that order. As arguments of a function
        // call they could be evaluated in any order, and the table would depend on the compiler.
        const kiosk::DemandRow row{i, next(volumes), next(days), next(days)};
        // The same row goes to the vector and into the SQL, which is what lets a test compare the
        // report's answer from the database with a direct call on the rows. Rows are appended, so
        // the caller passes an empty vector.
        rows.push_back(row);
        sql += "insert into Tab1 values (" + std::to_string(row.ID) + "," +
               std::to_string(row.Obiom) + "," + std::to_string(row.Chisl_pravda) + "," +
               std::to_string(row.Chisl_spid) + ");";
    }
    return sql;
}

// --- Details against a direct call of the optimisation -----------------------------------------

TEST_F(ReportTest, DetailsAreTheOptimisationsOwnTotals) {
    // Values picked to give negative elements, ties and a winner that is not the last row.
    std::vector<kiosk::DemandRow> rows;
    // Volumes run from 0 to 59 and day counts from 0 to 8. Forty draws from sixty volumes are
    // likely to repeat some, and a day count of 0 gives a row no weight for that newspaper. The
    // second price line uses Id 7, so the two newspapers read different day columns.
    std::string sql = RandomTab1(12345, 40, 60, 9, rows);
    sql += kiosk::testing::CreateTable(kiosk::schema::kPapers) +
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
        // The expected values come from the same functions called in this process, not from
        // numbers written down. The test therefore proves that the report passes rows, volumes and
        // prices on unchanged and in order; whether the totals themselves are right is for the
        // hand-worked figures elsewhere.
        const kiosk::PurchaseChoice direct = kiosk::OptimalPurchase(rows, volumes, prices[p]);
        const std::vector<std::int32_t> totals = kiosk::WeightedTotals(rows, volumes, prices[p]);
        EXPECT_EQ(paper["best_total"].toInt(), direct.BestTotal);
        EXPECT_EQ(paper["chosen_row"].toInt(), direct.ChosenRow);
        const QJsonArray candidates = paper["candidates"].toArray();
        // Each demand row is a candidate, also one that repeats a volume or has no days, so the
        // sizes must agree before the loop indexes rows and totals by the candidate's position.
        ASSERT_EQ(candidates.size(), static_cast<qsizetype>(rows.size()));
        for (qsizetype i = 0; i < candidates.size(); ++i) {
            const QJsonObject c = candidates[i].toObject();
            EXPECT_EQ(c["row"].toInt(), i + 1);
            EXPECT_EQ(c["volume"].toInt(), rows[i].Obiom);
            EXPECT_EQ(c["total"].toInt(), totals[i]);
            // Exactly one candidate can satisfy this when a row is chosen: rows count from 1 while
            // the loop counts from 0. With a ChosenRow of 0 no candidate would be marked.
            EXPECT_EQ(c["chosen"].toBool(), i + 1 == direct.ChosenRow);
        }
    }
}

// --- Selection, outcomes and exit codes ----------------------------------------------------

TEST_F(ReportTest, PaperSelectsByIdAndAnUnknownIdFails) {
    auto db = Database(Engine::SQLite, kWorkedExample);
    ASSERT_TRUE(db);
    // The file has a name of its own and no Put.txt exists, so a run that ignored --put would end
    // with the missing database instead of these figures.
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
    // The string is sent with CR LF behind it, as a line from a Windows file would be. The run
    // succeeds only if the line end is not taken as part of the last value of the connection
    // string.
    EXPECT_EQ(ParseCsv(piped.out)[1][5], "20");

    // Every value may be joined to its option with "=".
    const RunResult joined = Report({"--put=other.txt", "--paper=2", "--format=csv"});
    ASSERT_EQ(joined.exitCode, 0) << joined.err;
    // Comparing the whole output with that of the separated form is stricter than checking a
    // figure: it shows that the joined values reached the same options with the same meaning.
    EXPECT_EQ(joined.out, one.out);
    const RunResult connectJoined =
        Report({"--connect=" + db->ConnectionString(), "--format=json", "--paper=1"});
    ASSERT_EQ(connectJoined.exitCode, 0) << connectJoined.err;
    EXPECT_EQ(ParseJson(connectJoined.out)[0].toObject()["best_total"].toInt(), 20);

    const RunResult none = Report({"--put", "other.txt", "--paper", "9"});
    // The database was found and read, so an Id that matches no newspaper is a failure of the
    // report, 1, and neither a usage error, 2, nor a missing database, 3.
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_NE(none.err.find("no newspaper with Id 9"), std::string::npos) << none.err;
}

TEST_F(ReportTest, AFailingNewspaperIsReportedAndTheOthersStillComputed) {
    // A sale price this large makes an element leave the 32-bit range for the first paper only.
    auto db = Database(Engine::SQLite, kiosk::testing::CreateTable(kiosk::schema::kDemand) + R"sql(
        insert into Tab1 values (1, 1000, 1, 1);
        insert into Tab1 values (2, 10, 1, 1);
        )sql" + kiosk::testing::CreateTable(kiosk::schema::kPapers) + R"sql(
        insert into tab2 values (1, 'Дорогая, "очень"', 900000000.0, 1.0, 0.5);
        insert into tab2 values (2, 'Дешёвая', 0.0, 0.0, 0.0);
        insert into tab2 values (3, 'Обычная', 4.0, 2.5, 0.5)
    )sql");
    ASSERT_TRUE(db);
    WritePut(db->ConnectionString());

    // The first newspaper breaks at volume 1000 with demand 10: 900000000*10 - 1*1000 + 0.5*990 is
    // about 9 thousand million, over the 2147483647 of a 32-bit integer. The others keep their
    // figures, and the exit code of 1 says that the report is not complete.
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
    // With all prices 0 the totals are 0, and a total has to be above 0 to be chosen. The total is
    // then a real 0 and the row 0, while the volume is null, because a volume of 0 would read as a
    // decision to buy none at a given row.
    EXPECT_EQ(zero["best_total"].toInt(), 0);
    EXPECT_EQ(zero["chosen_row"].toInt(), 0);
    EXPECT_TRUE(zero["volume"].isNull());
    EXPECT_GT(fine["best_total"].toInt(), 0);

    const RunResult csv = Report({"--format", "csv"});
    const auto records = ParseCsv(csv.out);
    ASSERT_EQ(records.size(), 4u);
    // The name holds a comma and quotation marks, so it survives only if the field is quoted and
    // its inner quotes are doubled; ParseCsv undoes both before the comparison.
    EXPECT_EQ(records[1][1], "Дорогая, \"очень\"");
    EXPECT_EQ(records[1][8], "failed: Range check error");
    // Having nothing to buy gets a status of its own next to ok and failed, so a script can tell
    // it from an error without looking at the empty figures.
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
    // Code 2 stands for arguments that are refused before any database is tried and 3 for a
    // database that could not be reached. Where several sources are given, each error carries a
    // label: the file as typed for --put, a number counted from 1 for --connect. The slash after
    // the message in some cases is the start of the file's full path, which follows on the second
    // line.
    const std::vector<Case> cases = {
        {{"--format", "xml"}, 2, "--format must be text, csv or json"},
        {{"--paper"}, 2, "needs a value"},
        {{"--paper", "x1"}, 2, "whole number"},
        {{"--chart", "out.gif"}, 2, ".svg or .png"},
        {{"--bogus"}, 2, "unknown argument"},
        {{"--put", "a.txt", "--connect", "x"}, 3, "\nconnection 1: База не найдена!\n"},
        {{"--timeout"}, 2, "needs a value"},
        {{"--timeout", "0"}, 2, "(a day), not '0'"},
        {{"--timeout", "-5"}, 2, "(a day), not '-5'"},
        {{"--timeout=1.5"}, 2, "(a day), not '1.5'"},
        {{"--timeout="}, 2, "(a day), not ''"},
        {{"--timeout", "ten"}, 2, "(a day), not 'ten'"},
        {{"--timeout", "99999999999"}, 2, "from 1 to 86400"},
        {{}, 3, "База не найдена!\n/"},  // no Put.txt here
        {{"--put", "missing.txt"}, 3, "База не найдена!\n/"},
        {{"--connect", "Driver=SQLite3;Database=/nonexistent/dir/x.db;NoCreat=1;Pwd=hunter22"},
         3,
         "База не найдена!"},
        {{"--connect=Driver=SQLite3;Database=/nonexistent/dir/x.db;NoCreat=1;Pwd=hunter22"},
         3,
         "База не найдена!"},
        {{"--connect=Driver=SQLite3;Pwd=hunter22", "--put", "a.txt"}, 3, "a.txt: База не найдена!"},
        {{"--put", "a.txt", "--connect=Pwd=hunter22"}, 3, "connection 1: connecting failed: ["},
        {{"--jobs", "0"}, 2, "--jobs needs a whole number above 0"},
        {{"--jobs=2x"}, 2, "--jobs needs a whole number above 0, not '2x'"},
        {{"--connect", "-", "--connect", "-"}, 2, "--connect - or --kiosks - only once"},
        {{"--kiosks", "-", "--connect", "-"}, 2, "--connect - or --kiosks - only once"},
        {{"--kiosks", "absent.tsv"}, 2, "kiosk list absent.tsv: cannot be opened"},
        {{"--put", "a.txt", "--put", "b.txt", "--chart", "c.svg"}, 2, "--chart draws one kiosk"},
        {{"--conect=Pwd=hunter22"}, 2, "unknown argument '--conect'"},
        {{"--format=xml"}, 2, "--format must be text, csv or json, not 'xml'"},
        {{"--paper="}, 2, "whole number"},
        {{"--details=yes"}, 2, "--details takes no value"},
    };
    for (const Case& c : cases) {
        // The trace shows the first argument alone, and the whole command line is not printed by
        // the test itself.
        SCOPED_TRACE(c.args.empty() ? std::string("(no arguments)") : c.args.front());
        const RunResult run = Report(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_NE(run.err.find(c.errPart), std::string::npos) << run.err;
        // A chain that ran shows each kiosk that failed as a record; nothing else shows any.
        const bool chain = c.exitCode == 3 &&
                           std::count_if(c.args.begin(), c.args.end(), [](const std::string& a) {
                               // More than one source makes a chain. Joined and separate forms
                               // both begin with the option's name, so the prefix counts them
                               // alike, and a value such as a.txt is not counted. The test on exit
                               // code 3 comes first, because two sources in a run refused for its
                               // usage print no records.
                               return a.starts_with("--put") || a.starts_with("--connect");
                           }) > 1;
        if (chain)
            EXPECT_TRUE(run.out.starts_with("Kiosk ")) << run.out;
        else
            EXPECT_EQ(run.out, "");
        // Several cases carry this password, in good places and bad ones: behind --connect, joined
        // to it, and behind a misspelt option. The last is the subtle one, since an unknown
        // argument is quoted back to the user, and only its name may appear.
        EXPECT_EQ(run.err.find("hunter22"), std::string::npos) << "connection string leaked";
        EXPECT_EQ(run.out.find("hunter22"), std::string::npos) << "connection string leaked";
    }
    // A script reading JSON gets a document whatever failed.
    EXPECT_EQ(Report({"--put", "missing.txt", "--format", "json"}).out, "[]\n");
    const RunResult help = Report({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Usage: kiosk-report"), std::string::npos);
}

// --- Bounded waits ----------------------------------------------------------------------------

// A server that takes the connection and never answers ends in the missing-database exit once
// the time-out has passed, on each driver that talks to a server.
TEST_F(ReportTest, ASilentServerEndsAsAMissingDatabase) {
    // The server has to outlive the runs: it holds the connection open without a word. A closed
    // port would refuse at once and the time-out would never come into play.
    const kiosk::testing::SilentServer server;
    const std::string where =
        "Server=127.0.0.1;Port=" + std::to_string(server.Port()) + ";Database=k;Uid=u;Pwd=hunter22";
    struct Case {
        std::string connection;
        std::vector<std::string> timeout;
    };
    // Each driver has its own way of limiting a wait, so each gets its case. The two spellings of
    // --timeout are spread over them. The drivers are named in the connection string, so both must
    // be installed for the messages to come from a silent server and not from a missing library.
    const std::vector<Case> cases = {
        {"Driver=PostgreSQL Unicode;" + where, {"--timeout", "2"}},
        {"Driver={MariaDB Unicode};" + where, {"--timeout=2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.connection.substr(0, c.connection.find(';')));
        std::vector<std::string> args = {"--connect", c.connection};
        args.insert(args.end(), c.timeout.begin(), c.timeout.end());
        const RunResult run = Report(args, {}, Bounded(120));
        EXPECT_EQ(run.exitCode, 3);
        // The message begins at the first byte and has no label in front, as a single --connect is
        // not a chain. The text after the colon is the driver's own and is left open.
        EXPECT_TRUE(run.err.starts_with("База не найдена!\nconnecting failed: ")) << run.err;
        EXPECT_EQ(run.err.find("hunter22"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

// The line after the message names the file in full and what is wrong with it.
TEST_F(ReportTest, WhyTheFileGaveNoDatabase) {
    // A folder can be opened for reading on Linux and fails only when it is read, so it has a
    // cause of its own and does not pass for an empty file.
    fs::create_directory(dir_ / "folder");
    // WritePut adds CR LF, so this file is two bytes long and not empty. The cause speaks of the
    // first line for that reason: it is what remains after the line end is taken off.
    WritePut("", "empty.txt");
    WritePut("Driver=SQLite3;NoCreat=1;Pwd=hunter22;Database=" + (dir_ / "absent.db").string(),
             "absent.txt");
    struct Case {
        std::string file;
        std::string cause;
    };
    // NoCreat=1 in the last case stops SQLite from creating the absent file on connecting. Without
    // it the connection would succeed on a new, empty database and the failure would move to the
    // first query, with another message and exit code.
    std::vector<Case> cases{
        {"missing.txt", (dir_ / "missing.txt").string() + ": no such file"},
        {"folder", (dir_ / "folder").string() + ": not a regular file but a directory"},
        {"empty.txt", (dir_ / "empty.txt").string() + ": the first line is empty"},
        {"absent.txt", "connecting with the first line of " + (dir_ / "absent.txt").string() +
                           " failed: [HY000] [SQLite]connect failed; " +
                           (dir_ / "absent.db").string() + ": no such file"},
    };
    // Permission bits do not stop root, so for root this file would be readable and would give a
    // different cause. The case is added only when the test runs as another user.
    if (::geteuid() != 0) {  // root reads any file
        WritePut("DSN=x", "locked.txt");
        ASSERT_EQ(::chmod((dir_ / "locked.txt").c_str(), 0), 0);
        cases.push_back(
            {"locked.txt", (dir_ / "locked.txt").string() + ": no permission to read it"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const RunResult run = Report({"--put", c.file});
        EXPECT_EQ(run.exitCode, 3);
        // Standard error is compared whole: the message, one line with the cause and nothing more.
        // The absolute path tells the user which folder a relative name was looked up in.
        EXPECT_EQ(run.err, "База не найдена!\n" + c.cause + "\n");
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
    // In SQLite's rollback-journal mode an exclusive transaction keeps readers out as well as
    // writers, so the report can open the file but cannot read a table from it. That is why the
    // exit code below is 1 and not 3.
    ASSERT_EQ(sqlite3_exec(holder, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
    WritePut(db->ConnectionString());
    const RunResult run = Report({"--timeout", "1"}, {}, Bounded(120));
    // The lock is released only after the run has returned, so the report cannot have succeeded by
    // outwaiting it. Closing the connection ends the open transaction. It is closed before the
    // checks, so a failing one leaves no lock behind.
    sqlite3_close(holder);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("database is locked"), std::string::npos) << run.err;
}

// Each kiosk of a chain gets its own connection with the same time-outs: both end with the
// lock's error.
TEST_F(ReportTest, EveryKioskOfAChainWaitsAsLongAsTheTimeOutSays) {
    auto db = Database(Engine::SQLite, kWorkedExample);
    ASSERT_TRUE(db);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open((db->Folder() + "/test.db").c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
    WritePut(db->ConnectionString(), "a.txt");
    WritePut(db->ConnectionString(), "b.txt");
    // Both files hold the same connection string, and two jobs let both kiosks meet the same lock.
    // The time-out is given once for the whole run and has to reach the connection of either
    // kiosk.
    const RunResult run = Report(
        {"--put", "a.txt", "--put", "b.txt", "--timeout=1", "--jobs", "2", "--format", "json"}, {},
        Bounded(120));
    sqlite3_close(holder);
    EXPECT_EQ(run.exitCode, 1);
    // Each is a record that says its wait ran out.
    const QJsonArray kiosks = ParseJson(run.out);
    ASSERT_EQ(kiosks.size(), 2);
    for (const QJsonValue kiosk : kiosks) {
        // In a chain this status separates a wait that ran out from other failures, while the exit
        // code stays 1 as for any data set that could not be read.
        EXPECT_EQ(kiosk.toObject()["kiosk_status"].toString(), "timed_out");
        EXPECT_TRUE(kiosk.toObject()["kiosk_cause"].toString().contains("database is locked"));
    }
    for (const std::string label : {"a.txt: ", "b.txt: "}) {
        const auto at = run.err.find(label);
        ASSERT_NE(at, std::string::npos) << run.err;
        // The search starts at the label, so an error text that stands before it does not count.
        EXPECT_NE(run.err.find("database is locked", at), std::string::npos) << run.err;
    }
}

// A kiosk list that names one kiosk is a chain all the same: a kiosk that fails is its record
// with kiosk_status, in either format, not an empty report.
TEST_F(ReportTest, AOneKioskListThatFailsPrintsItsRecord) {
    WritePut("Driver=SQLite3;Database=" + (dir_ / "missing.db").string() + ";NoCreat=1",
             "gone.txt");
    std::ofstream(dir_ / "one.tsv") << "gone\tgone.txt\n";
    for (const bool sales : {false, true}) {
        SCOPED_TRACE(sales ? "--sales" : "decisions");
        // The format's value sits at index 3 of this list, and the second half of the loop
        // overwrites it there to run the same case as CSV. An argument put in front of it would
        // have to move that index too.
        std::vector<std::string> args{"--kiosks", "one.tsv", "--format", "json"};
        if (sales)
            args.push_back("--sales");
        const RunResult json = Report(args, {}, Bounded(60));
        EXPECT_EQ(json.exitCode, 3) << json.err;
        const QJsonArray kiosks = ParseJson(json.out);
        ASSERT_EQ(kiosks.size(), 1) << json.out;
        EXPECT_EQ(kiosks[0].toObject()["kiosk"].toString(), "gone");
        EXPECT_EQ(kiosks[0].toObject()["kiosk_status"].toString(), "not_found");

        args[3] = "csv";
        const RunResult csv = Report(args, {}, Bounded(60));
        const auto records = ParseCsv(csv.out);
        ASSERT_EQ(records.size(), 2u) << csv.out;
        const auto& header = records[0];
        // The column is looked up by name because the two reports of this loop need not have the
        // same columns. Its distance from the start of the header is then the index in the record.
        const auto status = std::find(header.begin(), header.end(), "kiosk_status");
        ASSERT_NE(status, header.end());
        EXPECT_EQ(records[1][0], "gone");
        EXPECT_EQ(records[1][static_cast<std::size_t>(status - header.begin())], "not_found");
    }
}

// A reader that stops early (`| head`) is its own choice: the report ends quietly, with the
// exit code of what it computed, one kiosk or many.
TEST_F(ReportTest, AReaderThatStopsEarlyEndsTheReportQuietly) {
    auto db = Database(Engine::SQLite, kWorkedExample);
    ASSERT_TRUE(db);
    WritePut(db->ConnectionString());
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--format", "csv"},
                                                 {"--details", "--format", "json"}, {"--help"}}) {
        SCOPED_TRACE(args.front());
        Sink sink = Bounded(60);
        // A closed pipe is told apart from a full disk: here the reader has had enough, so the
        // code stays that of the computation and nothing is printed, while output that cannot be
        // stored ends with 1 and a message in a later test.
        sink.readerGone = true;
        const RunResult run = Report(args, {}, sink);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
    }
}

// More jobs than kiosks start no more threads than kiosks; a system that refuses threads (here
// every new thread would need a terabyte of stack) only makes the chain slower.
TEST_F(ReportTest, AChainRunsOnWhateverThreadsTheSystemAllows) {
    auto db = Database(Engine::SQLite, kWorkedExample);
    ASSERT_TRUE(db);
    WritePut(db->ConnectionString(), "p.txt");
    std::ofstream(dir_ / "kiosks.tsv") << "a\tp.txt\nb\tp.txt\nc\tp.txt\n";
    // The second limit is 1 << 40 bytes, one terabyte. On Linux the C library takes the stack size
    // of new threads from this limit, so creating one is expected to fail and the work has to go
    // on without it.
    for (const rlim_t stack : {rlim_t{0}, rlim_t{1} << 40}) {
        SCOPED_TRACE(stack);
        Sink sink = Bounded(60);
        sink.stackLimit = stack;
        const RunResult run =
            Report({"--kiosks", "kiosks.tsv", "--format", "csv", "--jobs", "999999"}, {}, sink);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const auto records = ParseCsv(run.out);
        // A header and two newspapers for each of three kiosks make 7, so the labels of a, b and c
        // are read at 1, 3 and 5. Their order shows that running with fewer threads does not
        // change the output.
        ASSERT_EQ(records.size(), 7u);
        EXPECT_EQ((std::vector<std::string>{records[1][0], records[3][0], records[5][0]}),
                  (std::vector<std::string>{"a", "b", "c"}));
    }
}

// Jobs are sized to the limits: under `ulimit -n 20` a chain asked for any number of jobs
// still gives every kiosk its record, each computed, in the list's order; a list may name one
// database many times.
TEST_F(ReportTest, AChainWithinFewOpenFilesComputesEveryKiosk) {
    auto db = Database(Engine::SQLite, kWorkedExample);
    ASSERT_TRUE(db);
    WritePut(db->ConnectionString(), "p.txt");
    constexpr int kKiosks = 40;
    std::ofstream list(dir_ / "kiosks.tsv");
    for (int k = 0; k < kKiosks; ++k)
        list << 'k' << k << "\tp.txt\n";
    // The report reads this file from another process, so the buffered lines have to be on disk
    // before it starts. The lists written through a temporary stream elsewhere are closed at the
    // end of their statement and need no such call.
    list.close();
    for (const char* jobs : {"16", "999999"}) {
        SCOPED_TRACE(jobs);
        Sink sink = Bounded(120);
        // Forty kiosks cannot all be open under a limit of 20 files, as each connection takes at
        // least one and the standard streams take three. The run has to keep its connections
        // within the limit and not answer the shortage with failed records.
        sink.openFiles = 20;
        const RunResult run =
            Report({"--kiosks", "kiosks.tsv", "--format", "json", "--jobs", jobs}, {}, sink);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const QJsonArray records = ParseJson(run.out);
        ASSERT_EQ(records.size(), 2 * kKiosks);  // two newspapers a kiosk
        for (int r = 0; r < records.size(); ++r) {
            // Two newspapers a kiosk put kiosk k at records 2k and 2k + 1, so r / 2 is its number:
            // records 6 and 7 belong to k3.
            EXPECT_EQ(records[r].toObject()["kiosk"].toString().toStdString(),
                      "k" + std::to_string(r / 2));
            EXPECT_EQ(records[r].toObject()["kiosk_status"].toString(), "ok");
        }
    }
}

// --shard K/N: every N-th kiosk of the list from the K-th; the N shares are the whole list.
TEST_F(ReportTest, ShardsSplitAListAmongRuns) {
    auto db = Database(Engine::SQLite, kWorkedExample);
    ASSERT_TRUE(db);
    WritePut(db->ConnectionString(), "p.txt");
    std::ofstream(dir_ / "kiosks.tsv") << "a\tp.txt\nb\tp.txt\nc\tp.txt\nd\tp.txt\ne\tp.txt\n";
    // Position i of the list, counted from 1, falls to share K when i - K is a multiple of N and i
    // is at least K. For five kiosks 1/2 takes positions 1, 3 and 5 and 2/2 takes 2 and 4; 5/5
    // takes the last alone.
    const std::vector<std::pair<std::string, std::vector<std::string>>> shares{
        {"1/2", {"a", "c", "e"}}, {"2/2", {"b", "d"}}, {"5/5", {"e"}}};
    for (const auto& [shard, labels] : shares) {
        SCOPED_TRACE(shard);
        const RunResult run =
            Report({"--kiosks", "kiosks.tsv", "--format", "csv", "--shard", shard}, {}, Bounded(60));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const auto records = ParseCsv(run.out);
        ASSERT_EQ(records.size(), 1 + 2 * labels.size());
        for (std::size_t i = 0; i < labels.size(); ++i)
            EXPECT_EQ(records[1 + 2 * i][0], labels[i]);
    }
    // K has to lie within 1 to N. A share 3/2 would name no kiosk, and an empty report could pass
    // for a good one, so it is refused as a usage error.
    const RunResult bad = Report({"--kiosks", "kiosks.tsv", "--shard", "3/2"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("--shard needs K/N"), std::string::npos) << bad.err;
}

// Many kiosks connecting at once, chain after chain: the driver manager's look-ups and driver
// loading once let a whole chain fail with "Can't open lib". Each run is well under a second.
TEST_F(ReportTest, ChainAfterChainOfKiosksConnectingAtOnceNeverLosesTheDriver) {
    // As many jobs as kiosks let all 32 connect together, and six runs repeat that 192 times in
    // all. A race shows up only now and then, so lowering either number weakens the test without
    // making it fail.
    constexpr int kKiosks = 32, kRuns = 6;
    std::vector<std::unique_ptr<TestDatabase>> databases;
    std::ofstream list(dir_ / "kiosks.tsv");
    for (int k = 0; k < kKiosks; ++k) {
        // A few databases, each named by many kiosks: what races is connecting, not reading.
        if (k < 4) {
            databases.push_back(Database(Engine::SQLite, kWorkedExample));
            ASSERT_TRUE(databases.back());
            WritePut(databases.back()->ConnectionString(), "p" + std::to_string(k) + ".txt");
        }
        // The remainder spreads the kiosks over the four files: k0, k4 and k8 all name p0.txt. The
        // files p0 to p3 are written in the first four turns, and the list is read only after the
        // loop.
        list << 'k' << k << "\tp" << k % 4 << ".txt\n";
    }
    list.close();
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE(run);
        const RunResult chain =
            Report({"--kiosks", "kiosks.tsv", "--format", "csv", "--jobs", std::to_string(kKiosks)},
                   {}, Bounded(60));
        // These are assertions and not expectations, so the first chain that loses a kiosk ends
        // the test with its message, and the later runs do not bury it.
        ASSERT_EQ(chain.exitCode, 0) << chain.err;
        ASSERT_EQ(chain.err, "");
        ASSERT_EQ(ParseCsv(chain.out).size(), 1u + 2 * kKiosks);
    }
}

// The reader goes away after the first kiosk (as `| head -1` does): the chain stops there,
// quietly, instead of connecting to every kiosk after it, here each a server that would hold
// it for a minute.
TEST_F(ReportTest, AChainStopsAtTheFirstWriteThatFails) {
    auto db = Database(Engine::SQLite, kWorkedExample);
    ASSERT_TRUE(db);
    const kiosk::testing::SilentServer server;
    WritePut(db->ConnectionString(), "local.txt");
    WritePut("Driver=PostgreSQL Unicode;Server=127.0.0.1;Port=" + std::to_string(server.Port()) +
                 ";Database=k;Uid=u;Pwd=hunter22",
             "silent.txt");
    std::ofstream list(dir_ / "kiosks.tsv");
    // The first kiosk must be one that can be computed, as its output is the write that fails. The
    // twenty after it would each use up the time-out of 60 if the chain went on to them.
    list << "first\tlocal.txt\n";
    for (int k = 0; k < 20; ++k)
        list << "silent" << k << "\tsilent.txt\n";
    list.close();
    Sink sink = Bounded(45);
    sink.readerGone = true;
    // A single job matters here: with more, another kiosk could already be connecting while the
    // first is being written. The bound of 45 is kept under the time-out of 60, and the two should
    // stay in that order if either is changed.
    const RunResult run =
        Report({"--kiosks", "kiosks.tsv", "--timeout", "60", "--jobs", "1"}, {}, sink);
    // The first kiosk was computed; the reader wanted no more: no alarm.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
}

// A kiosk list the report refuses: written to bad.tsv (unless `file` names another list), it
// ends the run before any kiosk with the usage exit and this error alone.
struct BadList {
    // The bytes for bad.tsv, taken as they are, so a case can hold text that is not UTF-8 or lack
    // a line end.
    std::string list;
    // The message without the program's name in front and the line end behind, which ExpectRefused
    // adds. It also labels the case in a failure.
    std::string error;
    std::string file = "bad.tsv";
};

class KioskList : public ReportTest {
  protected:
    void ExpectRefused(const std::vector<BadList>& lists) {
        // bad.tsv is written again for each case, also when the case reads another file, which
        // leaves it unused. A list is refused as a whole: even where its first line is good, no
        // kiosk of it is run and standard output stays empty.
        for (const BadList& bad : lists) {
            SCOPED_TRACE(bad.error);
            std::ofstream(dir_ / "bad.tsv", std::ios::binary) << bad.list;
            const RunResult run = Report({"--kiosks", bad.file}, {}, Bounded(20));
            EXPECT_EQ(run.exitCode, 2);
            EXPECT_EQ(run.err, "kiosk-report: " + bad.error + "\n");
            EXPECT_EQ(run.out, "");
        }
    }
};

TEST_F(KioskList, LabelsCommentsAndPathsFromTheListsFolder) {
    auto db = Database(Engine::SQLite, kWorkedExample);
    ASSERT_TRUE(db);
    // WritePut does not create folders, so they have to exist before the file in them is written.
    // The run itself stays in the scratch directory, one level above the list, which is what makes
    // the list's own folder matter for relative paths.
    fs::create_directories(dir_ / "chain" / "put");
    WritePut(db->ConnectionString(), "chain/put/a.txt");
    WritePut(db->ConnectionString(), "b.txt");
    // The list mixes CR LF with LF, has a blank line and a comment behind a path, and its second
    // label is indented. The two labels in the output show that all of this is stripped; the path
    // behind the second label is absolute and is used as it stands.
    std::ofstream(dir_ / "chain" / "kiosks.tsv", std::ios::binary)
        << "# the chain\r\n\n"
        << "Main St\tput/a.txt  # relative to this list\r\n"
        << "  =Station\t" << (dir_ / "b.txt").string() << "\n";

    const RunResult csv = Report({"--kiosks", "chain/kiosks.tsv", "--format", "csv"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    const auto records = ParseCsv(csv.out);
    ASSERT_EQ(records.size(), 5u);
    // A label that a spreadsheet would run is guarded like any text.
    EXPECT_EQ(
        (std::vector<std::string>{records[1][0], records[2][0], records[3][0], records[4][0]}),
        (std::vector<std::string>{"Main St", "Main St", "'=Station", "'=Station"}));

    // A schema is for PostgreSQL, whose transactions can name it; SQLite's kiosk is refused
    // rather than read without it. An empty last column names none.
    std::ofstream(dir_ / "schemas.tsv") << "plain\tb.txt\t\nnamed\tb.txt\t" << std::string(63, 's')
                                        << "\n";
    // The schema of 63 letters has the greatest length a name may have, so the list itself is
    // accepted and the refusal comes later, from the kiosk's engine. That is why the exit code is
    // 3 and the other kiosk's records are printed.
    const RunResult schemas = Report({"--kiosks", "schemas.tsv", "--format", "csv"});
    EXPECT_EQ(schemas.exitCode, 3) << schemas.err;
    const auto schemaRecords = ParseCsv(schemas.out);
    // The header, two newspapers of the first kiosk and a single record for the refused one make
    // 4, so its label is at index 3.
    ASSERT_EQ(schemaRecords.size(), 4u) << schemas.out;
    EXPECT_EQ(schemaRecords[1][0], "plain");
    EXPECT_EQ(schemaRecords[3][0], "named");
    EXPECT_NE(schemas.err.find("a kiosk's schema is set on PostgreSQL only, not on SQLite"),
              std::string::npos)
        << schemas.err;

    // One kiosk from a list still carries its label; --put files are labelled by their path.
    std::ofstream(dir_ / "one.tsv") << "solo\tb.txt\n";
    EXPECT_EQ(ParseJson(Report({"--kiosks", "one.tsv", "--format", "json"}).out)[0]
                  .toObject()["kiosk"]
                  .toString(),
              "solo");
    const RunResult puts =
        Report({"--put", "b.txt", "--put", "chain/put/a.txt", "--format", "json"});
    const QJsonArray papers = ParseJson(puts.out);
    ASSERT_EQ(papers.size(), 4);
    // Each file gives two newspapers, so indexes 0 and 3 belong to the first and the last file.
    // The labels are the paths as typed and not their absolute form.
    EXPECT_EQ(papers[0].toObject()["kiosk"].toString(), "b.txt");
    EXPECT_EQ(papers[3].toObject()["kiosk"].toString(), "chain/put/a.txt");

    // The refused schemas each break one rule. The one with a dot is k. and 61 letters, 63
    // characters in all, so its length is allowed and only the dot can be the reason; the one of
    // 64 plain letters fails by its length alone. The others have a semicolon, quotation marks and
    // a digit in first place. Where the first line is good, the error still has to give the number
    // of the second.
    ExpectRefused({
        {"a\tb.txt\nno tab here\n", "kiosk list bad.tsv, line 2: needs a label, a tab and a file"},
        {"\tb.txt\n", "kiosk list bad.tsv, line 1: needs a label, a tab and a file"},
        {"a\tb.txt\na\tb.txt\n", "two kiosks are labelled 'a'"},
        {"# nothing\n", "the kiosk list names no kiosk"},
        // The schema reaches a statement: only a plain name gets that far.
        {"a\tb.txt\tk01\nb\tb.txt\tk01;drop table tab2\n",
         "kiosk list bad.tsv, line 2: the schema is not a plain name (letters, digits and "
         "underscores, at most 63)"},
        {"a\tb.txt\t\"K01\"\n",
         "kiosk list bad.tsv, line 1: the schema is not a plain name (letters, digits and "
         "underscores, at most 63)"},
        {"a\tb.txt\t1k\n",
         "kiosk list bad.tsv, line 1: the schema is not a plain name (letters, digits and "
         "underscores, at most 63)"},
        {"a\tb.txt\tk." + std::string(61, 'x') + "\n",
         "kiosk list bad.tsv, line 1: the schema is not a plain name (letters, digits and "
         "underscores, at most 63)"},
        {"a\tb.txt\t" + std::string(64, 'x') + "\n",
         "kiosk list bad.tsv, line 1: the schema is not a plain name (letters, digits and "
         "underscores, at most 63)"},
    });
}

// What a list may hold and where it may come from: its labels end up in CSV and JSON, which
// must stay UTF-8, and reading it must neither block nor grow without bound.
TEST_F(KioskList, AreRegularFilesOrStandardInputOfUtf8Labels) {
    auto db = Database(Engine::SQLite, kWorkedExample);
    ASSERT_TRUE(db);
    WritePut(db->ConnectionString(), "b.txt");
    // Opening a pipe for reading blocks until someone opens it for writing, and nobody does here.
    // The run can end only if the kind of file is settled before an ordinary open.
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    fs::create_directory(dir_ / "folder");
    // The byte ff never occurs in UTF-8; d0 begins a character of two bytes, and the tab behind it
    // cannot be the second. The label of 9000 letters passes the limit of 8192 bytes for a line.
    // /dev/zero has neither a line end nor an end of file, so reading it to the end would never
    // finish.
    ExpectRefused({
        {"ok\tb.txt\n\xff\tb.txt\n", "kiosk list bad.tsv, line 2: the label is not UTF-8 text"},
        {"ok\tb.txt\n\xd0\tb.txt\n", "kiosk list bad.tsv, line 2: the label is not UTF-8 text"},
        {std::string(9000, 'x') + "\tb.txt\n",
         "kiosk list bad.tsv, line 1: longer than 8192 bytes"},
        {"", "kiosk list /dev/zero: not a regular file", "/dev/zero"},
        {"", "kiosk list fifo: not a regular file", "fifo"},
        {"", "kiosk list folder: not a regular file but a directory", "folder"},
    });
    // Several kiosks labelled by --put paths: a path that is not UTF-8 cannot be a label.
    fs::copy_file(dir_ / "b.txt", dir_ / "\xff.txt");
    const RunResult puts = Report({"--put", "b.txt", "--put", "\xff.txt"});
    // The refusal comes before any kiosk is run, as a usage error. Printing the first kiosk and
    // stopping at the second would leave half a document.
    EXPECT_EQ(puts.exitCode, 2);
    EXPECT_EQ(puts.err,
              "kiosk-report: --put \\xff.txt: a label must be UTF-8 text; give the "
              "file one in a kiosk list\n");

    // A byte-order mark is not part of the first label, in any format; standard input is a
    // list whose paths are relative to the current folder.
    std::ofstream(dir_ / "bom.tsv", std::ios::binary) << "\xEF\xBB\xBFnorth\tb.txt\n";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--kiosks", "bom.tsv"}, {"--kiosks", "-"}}) {
        SCOPED_TRACE(args[1]);
        std::vector<std::string> json = args, csv = args;
        json.insert(json.end(), {"--format", "json"});
        csv.insert(csv.end(), {"--format", "csv"});
        // The same text goes to standard input in both turns, but only the list named - is read
        // from there.
        const std::string input = "\xEF\xBB\xBFnorth\tb.txt\n";
        EXPECT_EQ(ParseJson(Report(json, input).out)[0].toObject()["kiosk"].toString(), "north");
        EXPECT_EQ(ParseCsv(Report(csv, input).out)[1][0], "north");
        EXPECT_NE(Report(args, input).out.find("Kiosk north:\n"), std::string::npos);
    }
}

TEST_F(ReportTest, AMissingTableIsAnErrorNotAMissingDatabase) {
    // SQLite opens this file without complaint, as it is a database with a table. The error comes
    // from the first query on the missing one, so the run ends with 1 and keeps the message for an
    // absent database out of it.
    auto db = Database(Engine::SQLite, "create table tab2 (Id integer)");
    ASSERT_TRUE(db);
    WritePut(db->ConnectionString());
    const RunResult run = Report({});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("tab1"), std::string::npos) << run.err;

    // A script reading JSON still gets a document it can parse; the error stays on stderr.
    const RunResult json = Report({"--format", "json"});
    EXPECT_EQ(json.exitCode, 1);
    // The array is there but empty: no newspaper could be computed, and the script learns of the
    // failure from the exit code.
    EXPECT_TRUE(ParseJson(json.out).isEmpty()) << json.out;
    EXPECT_NE(json.err.find("tab1"), std::string::npos) << json.err;
    // CSV has no header without records.
    const RunResult csv = Report({"--format", "csv"});
    EXPECT_EQ(csv.exitCode, 1);
    EXPECT_EQ(csv.out, "");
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
    // Two newspapers are drawn one above the other, each in a panel of 900 by 420, so a width of
    // 900 goes with a height of 840. Comparing the ratio leaves the size of the SVG itself open.
    EXPECT_EQ(renderer.defaultSize().height(), 2 * renderer.defaultSize().width() * 420 / 900);

    const RunResult png = Report({"--chart", "totals.png", "--paper", "1"});
    ASSERT_EQ(png.exitCode, 0) << png.err;
    QImage image;
    // The format is given by name, so the file has to be a PNG by its content and not just by its
    // ending. One newspaper is a single panel, hence 420 in height.
    ASSERT_TRUE(image.load(QString::fromStdString((dir_ / "totals.png").string()), "PNG"));
    EXPECT_EQ(image.width(), 900);
    EXPECT_EQ(image.height(), 420);
    EXPECT_GT(fs::file_size(dir_ / "totals.png"), 5000u);

    const RunResult unwritable = Report({"--chart", "no/such/dir/x.svg"});
    // The figures were computed and only the file failed, which is still an error, since the chart
    // was asked for. The folder in the path does not exist and is not created.
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.err.find("cannot write"), std::string::npos) << unwritable.err;
}

// --- Output that cannot be written ------------------------------------------------------------

// A demand table large enough that its details do not fit the small file limits below.
std::string LargeTableSql(int rows) {
    // A recursive query counts from 1 to the number asked for, so one statement fills the table.
    // The volumes are all different, and the remainders give day counts of 0 to 4 and 0 to 2. The
    // SQL is written for SQLite.
    return "create table Tab1 (ID integer, Obiom integer, Chisl_pravda integer, Chisl_spid "
           "integer);"
           "with recursive n(i) as (select 1 union all select i + 1 from n where i < " +
           std::to_string(rows) +
           ") insert into Tab1 select i, i, i % 5, i % 3 from n;" +
           kiosk::testing::CreateTable(kiosk::schema::kPapers) +
           "insert into tab2 values (1, 'Правда', 4.0, 2.5, 0.5);"
           "insert into tab2 values (2, 'SPID-инфо', 4.0, 2.5, 0.5)";
}

TEST_F(ReportTest, StandardOutputThatCannotBeWrittenIsAnError) {
    auto db = Database(Engine::SQLite, kWorkedExample);
    ASSERT_TRUE(db);
    WritePut(db->ConnectionString());
    // Small outputs fail only at the final flush; --help writes without a database.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {}, {"--format", "csv"}, {"--format", "json", "--details"}, {"--help"}}) {
        SCOPED_TRACE(args.empty() ? std::string("text") : args.back());
        // On Linux each write to /dev/full fails with the error of a full disk. Small output stays
        // in a buffer until the end, so the error is seen only if the last flush is checked as
        // well; without that the run would return 0 with nothing written.
        const RunResult run = Report(args, {}, {.stdoutTo = "/dev/full"});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("cannot write standard output: No space left on device"),
                  std::string::npos)
            << run.err;
    }
}

TEST_F(ReportTest, OutputCutShortByTheDiskIsAnError) {
    auto db = Database(Engine::SQLite, LargeTableSql(3000).c_str());
    ASSERT_TRUE(db);
    WritePut(db->ConnectionString());
    const std::vector<std::string> args{"--details", "--format", "csv"};
    const fs::path csv = dir_ / "out.csv";

    // The first run has no limit and measures the whole output. Its size, over 100000 bytes,
    // proves that the limit of 16384 in the second run cuts it short.
    const RunResult whole = Report(args, {}, {.stdoutTo = csv});
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    const auto wholeSize = fs::file_size(csv);
    ASSERT_GT(wholeSize, 100'000u);

    // A write past a file-size limit raises SIGXFSZ, which ends a process that does not handle or
    // ignore it. The exit code of 1 and the text of the error show that the report lives on to say
    // what happened.
    const RunResult cut = Report(args, {}, {.stdoutTo = csv, .fileLimit = 16 * 1024});
    EXPECT_EQ(cut.exitCode, 1);
    EXPECT_NE(cut.err.find("cannot write standard output: File too large"), std::string::npos)
        << cut.err;
    // Part of the output may stand in the file; it is the exit code that tells a script not to use
    // it.
    EXPECT_LE(fs::file_size(csv), 16u * 1024);
}

// A chart that cannot be written whole leaves the file that was there, or none.
TEST_F(ReportTest, AChartIsWrittenWholeOrNotAtAll) {
    auto db = Database(Engine::SQLite, kWorkedExample);
    ASSERT_TRUE(db);
    WritePut(db->ConnectionString());
    // Lists what a run leaves behind, so that the listings before and after can be compared. A
    // folder's entries come in no fixed order, hence the sorting.
    const auto filesHere = [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            if (!name.starts_with("std"))  // the runs' own stdin, stdout and stderr
                names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    };

    for (const std::string name : {"totals.svg", "totals.png"}) {
        SCOPED_TRACE(name);
        const fs::path chart = dir_ / name;
        // Both charts are several kilobytes; 1 KB lets only the output to stdout through.
        const Sink nearlyFull{.stdoutTo = {}, .fileLimit = 1024};

        fs::remove(chart);
        const auto before = filesHere();
        // The first run meets no earlier chart. The same listing as before then means that neither
        // a part of the chart nor a temporary file under another name is left.
        const RunResult fresh = Report({"--chart", name}, {}, nearlyFull);
        EXPECT_EQ(fresh.exitCode, 1);
        EXPECT_NE(fresh.err.find("cannot write " + name + ": File too large"), std::string::npos)
            << fresh.err;
        EXPECT_EQ(filesHere(), before) << "a partial chart or temporary file was left";

        std::ofstream(chart, std::ios::binary) << "the previous chart";
        const auto withPrevious = filesHere();
        // The second run finds a file under the chart's name. Its content must be untouched, which
        // rules out opening it for writing before the new chart is known to be whole.
        const RunResult over = Report({"--chart", name}, {}, nearlyFull);
        EXPECT_EQ(over.exitCode, 1);
        EXPECT_EQ(ReadFile(chart), "the previous chart");
        EXPECT_EQ(filesHere(), withPrevious);

        // The run without a limit shows that the chart is larger than the 1024 bytes allowed
        // before, so both failures above did come from the limit, and that an existing file is
        // replaced when all goes well.
        const RunResult ok = Report({"--chart", name});
        ASSERT_EQ(ok.exitCode, 0) << ok.err;
        EXPECT_GT(fs::file_size(chart), 1024u);
    }
}

// A chart's file that is a link or a pipe is refused and left as it was: a planted link never
// leads the write to another file, and a pipe with no reader never holds the run.
TEST_F(ReportTest, AChartTargetThatIsALinkOrAPipeIsRefused) {
    auto db = Database(Engine::SQLite, kWorkedExample);
    ASSERT_TRUE(db);
    WritePut(db->ConnectionString());
    std::ofstream(dir_ / "victim.txt", std::ios::binary) << "someone else's file";
    fs::create_directory(dir_ / "charts");
    struct Case {
        const char* planted;
        std::vector<std::string> arguments;
        fs::path target;
        const char* reason;
    };
    // The last case plants its link in the folder of --chart-dir, under the name that the run
    // itself makes up from a number and the newspaper. It depends on that naming: if the scheme
    // changes, the link has to follow, or the run will write its charts beside it.
    const Case cases[] = {
        {"link", {"--chart", "totals.svg"}, dir_ / "totals.svg", "the target is a symbolic link"},
        {"dangling", {"--chart", "totals.png"}, dir_ / "totals.png",
         "the target is a symbolic link"},
        {"pipe", {"--chart", "pipe.svg"}, dir_ / "pipe.svg",
         "the target is not a regular file or a device"},
        {"link", {"--chart-dir", "charts"}, dir_ / "charts" / "01-Правда.svg",
         "the target is a symbolic link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.string());
        // A link to victim.txt would lead a plain write into an existing file; a dangling one
        // would create nowhere.txt. The pipe has no reader, so opening it for writing would wait.
        if (std::string_view(c.planted) == "link")
            fs::create_symlink(dir_ / "victim.txt", c.target);
        else if (std::string_view(c.planted) == "dangling")
            fs::create_symlink(dir_ / "nowhere.txt", c.target);
        else
            ASSERT_EQ(::mkfifo(c.target.c_str(), 0600), 0);
        const RunResult run = Report(c.arguments, {}, Bounded(20));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("cannot write "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_EQ(ReadFile(dir_ / "victim.txt"), "someone else's file");
        EXPECT_FALSE(fs::exists(dir_ / "nowhere.txt"));
        // symlink_status looks at the link itself where status would follow it. The target must
        // still be the planted link or pipe and must not have been replaced by a regular file.
        const fs::file_status status = fs::symlink_status(c.target);
        EXPECT_TRUE(fs::is_symlink(status) || fs::is_fifo(status));
        fs::remove(c.target);
    }
}

// --- Secrets and untrusted text --------------------------------------------------------------

// The password of a --connect=... argument disappears from the process's command line (what
// ps shows) while the report is still running, here held up by a server that never answers.
TEST_F(ReportTest, AJoinedConnectionStringIsBlankedFromTheCommandLine) {
    // The socket listens but never accepts. The kernel completes the connection from its queue, so
    // the client gets through, sends its greeting and waits for an answer. That holds the report
    // at a known point while its command line is read.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in the zeroed address is 0, which asks the kernel for a free one; getsockname below
    // reads back which it was. A fixed number could be taken by another process. The loopback
    // address keeps the socket off the network.
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);

    const std::string connect = "--connect=Driver=PostgreSQL Unicode;Server=127.0.0.1;Port=" +
                                std::to_string(ntohs(address.sin_port)) +
                                ";Database=kiosk;Uid=kiosk;Pwd=hunter22";
    std::ofstream(dir_ / "stdin");
    // Report would return only after the program has ended, too late to see its command line.
    // Start gives the process id instead, and from here on the test has to end the process and
    // collect it. The empty stdin file is made first because Start is given it as the input.
    const pid_t pid = Start({connect}, dir_ / "stdout", dir_ / "stderr", dir_ / "stdin");
    const fs::path cmdline = "/proc/" + std::to_string(pid) + "/cmdline";
    std::string seen;
    bool exited = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The blanking happens some time after the start, so the command line is read again every 20
    // milliseconds for up to 20 seconds. It is read before waitpid, because the entry under /proc
    // disappears once the process has been collected.
    do {
        seen = ReadFile(cmdline);
        // WNOHANG returns at once, with the process id only if the process has ended. In that case
        // it is already collected, and the clean-up below must not signal an id that the system
        // may have given away.
        exited = ::waitpid(pid, nullptr, WNOHANG) == pid;
        if (exited || seen.find("--connect=xxxx") != std::string::npos)
            break;
        ::usleep(20'000);
    } while (std::chrono::steady_clock::now() < deadline);
    if (!exited) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    ::close(listener);
    // This assertion returns from the test when it fails, so it stands after the process is ended
    // and the socket closed.
    ASSERT_FALSE(exited) << "the report ended instead of waiting for the server: "
                         << ReadFile(dir_ / "stderr");
    EXPECT_NE(seen.find("--connect=xxxx"), std::string::npos) << "never blanked while running";
    // The last reading is the one judged here. The option's name remains while its value is
    // overwritten, so neither the password nor the server may be left in it.
    EXPECT_EQ(seen.find("hunter22"), std::string::npos);
    EXPECT_EQ(seen.find("Server="), std::string::npos);
}

// Newspaper names with terminal controls and spreadsheet formulas: text shows the controls as
// escapes, CSV keeps the text but disarms formulas, JSON keeps the exact text.
TEST_F(ReportTest, NamesFromTheDatabaseCannotRewriteTheTerminalOrRunAsFormulas) {
    // The controls are built with char() because they cannot be typed into the SQL: 27 is the
    // escape, 155 a one-character form of the escape and bracket, 10 and 13 the line ends.
    // Newspaper 7 combines such a name with a price that overflows, so its name has to pass
    // through the error message too.
    auto db = Database(Engine::SQLite, kiosk::testing::CreateTable(kiosk::schema::kDemand) + R"sql(
        insert into Tab1 values (1, 1000, 1, 1);
        insert into Tab1 values (2, 10, 1, 1);
        )sql" + kiosk::testing::CreateTable(kiosk::schema::kPapers) + R"sql(
        insert into tab2 values (1, 'Вечерка' || char(27) || '[2J' || char(10) || 'x' || char(13)
                                    || char(155) || 'y', 4.0, 2.5, -0.5);
        insert into tab2 values (2, '=HYPERLINK("http://x")', 4.0, 2.5, 0.5);
        insert into tab2 values (3, '+1', 4.0, 2.5, 0.5);
        insert into tab2 values (4, '-2', 4.0, 2.5, 0.5);
        insert into tab2 values (5, '@SUM(A1)', 4.0, 2.5, 0.5);
        insert into tab2 values (6, 'Правда', 4.0, 2.5, 0.5);
        insert into tab2 values (7, char(27) || ']0;pwned' || char(7), 900000000.0, 1.0, 0.5)
    )sql");
    ASSERT_TRUE(db);
    WritePut(db->ConnectionString());
    const std::string evilRaw =
        "Вечерка\x1b[2J\nx\r\xc2\x9b"
        "y";

    const RunResult text = Report({"--details"});
    EXPECT_EQ(text.exitCode, 1);  // Id 7 fails
    for (const std::string* output : {&text.out, &text.err}) {
        // The cast is needed for Cyrillic: its bytes are above 127 and would be negative as a
        // signed char. It also lets the two bytes of U+009B through, c2 and 9b, so that control is
        // searched for separately.
        const bool onlyPrintable = std::all_of(output->begin(), output->end(), [](char c) {
            return c == '\n' || static_cast<unsigned char>(c) >= 0x20;
        });
        EXPECT_TRUE(onlyPrintable) << *output;
        EXPECT_EQ(output->find("\xc2\x9b"), std::string::npos) << "a raw C1 control";
    }
    EXPECT_NE(text.out.find(" 1  Вечерка\\x1b[2J\\nx\\r\\u009by  "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("\nВечерка\\x1b[2J\\nx\\r\\u009by (Id 1):\n"), std::string::npos);
    EXPECT_NE(text.err.find("\\x1b]0;pwned\\x07 (Id 7): Range check error"), std::string::npos)
        << text.err;
    // The warning that lists the newspapers sharing a days column quotes their names escaped.
    EXPECT_NE(text.err.find("\\x1b]0;pwned\\x07 (Id 7) all take their days"), std::string::npos)
        << text.err;
    // A title, seven newspapers and the note on the most profitable volumes: no name broke a line.
    const std::string table = text.out.substr(0, text.out.find("\n\n"));
    // The title, seven newspapers and the note are nine lines. The text was cut before the blank
    // line, without the last line's own end, which leaves 8. A name that broke its line would
    // raise the count.
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 8) << table;

    const RunResult json = Report({"--format", "json"});
    const QJsonArray papers = ParseJson(json.out);
    ASSERT_EQ(papers.size(), 7);
    EXPECT_EQ(papers[0].toObject()["newspaper"].toString().toStdString(), evilRaw);
    // Newspaper 1 reads the other days column, so the second newspaper is the first to carry this
    // warning. Its text lists the names of Ids 2 to 7, and in JSON they appear unescaped, as the
    // names do.
    const std::string sharedDays = papers[1]
                                       .toObject()["warnings"]
                                       .toArray()[0]
                                       .toObject()["message"]
                                       .toString()
                                       .toStdString();
    // A search that may match only at position 0 asks whether the text begins this way. The
    // beginning matters for CSV below, where the first character decides whether the field needs a
    // guard.
    EXPECT_EQ(sharedDays.rfind("=HYPERLINK(\"http://x\") (Id 2), +1 (Id 3)", 0), 0u) << sharedDays;
    EXPECT_NE(sharedDays.find("\x1b]0;pwned\x07 (Id 7)"), std::string::npos) << sharedDays;

    const RunResult csv = Report({"--format", "csv"});
    const auto records = ParseCsv(csv.out);
    ASSERT_EQ(records.size(), 8u);
    struct Record {
        std::string name, returnPrice, profitPerDay;
    };
    // The return price alone changes the decision. At 0.5 volume 1000 totals 2500 - 1965 = 535
    // against 50 for volume 10, so 1000 is chosen and earns (1500 - 1965) / 2 = -232.50 a day. At
    // -0.5 it totals -455, volume 10 wins and earns 15.00. The last newspaper failed and has no
    // profit.
    const std::vector<Record> expected = {
        {evilRaw, "-0.5", "15.00"},  // the text kept, the negative number untouched
        {"'=HYPERLINK(\"http://x\")", "0.5", "-232.50"},
        {"'+1", "0.5", "-232.50"},
        {"'-2", "0.5", "-232.50"},
        {"'@SUM(A1)", "0.5", "-232.50"},
        {"Правда", "0.5", "-232.50"},
        {"\x1b]0;pwned\x07", "0.5", ""},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(records[i + 1].size(), 16u);
        EXPECT_EQ(records[i + 1][1], expected[i].name);
        EXPECT_EQ(records[i + 1][4], expected[i].returnPrice);
        EXPECT_EQ(records[i + 1][9], expected[i].profitPerDay);
        // The warnings field begins with a name that is a formula; it keeps the text otherwise.
        EXPECT_EQ(records[i + 1][15], i == 0 ? "" : "'" + sharedDays);
    }
    const auto details = ParseCsv(Report({"--format=csv", "--details", "--paper=2"}).out);
    ASSERT_EQ(details.size(), 3u);
    EXPECT_EQ(details[1][1], "'=HYPERLINK(\"http://x\")");
    // With --details the figures are per volume: the first record is volume 1000, and its loss is
    // a number, so its minus sign gets no guard although the name -2 above does.
    EXPECT_EQ(details[1][10], "-232.50");

    // The chart shows the escapes too: raw controls would make the SVG invalid XML.
    const RunResult chart = Report({"--chart", "names.svg", "--paper", "1"});
    ASSERT_EQ(chart.exitCode, 0) << chart.err;
    EXPECT_TRUE(QSvgRenderer(QByteArray::fromStdString(ReadFile(dir_ / "names.svg"))).isValid());
}

// A right-to-left override in a name would show the figures after it reversed ("9\u202e01"
// reads as "109"): shown as an escape in the table, the warnings and the chart.
TEST_F(ReportTest, BidirectionalControlsInNamesShowAsEscapes) {
    // The code points are 8238, the override, and 8295 and 8297, which open and close a
    // right-to-left stretch. There is no newspaper 1, so both read the same days column and the
    // warning puts their names on standard error as well.
    auto db = Database(Engine::SQLite, kiosk::testing::CreateTable(kiosk::schema::kDemand) + R"sql(
        insert into Tab1 values (1, 10, 1, 1);
        )sql" + kiosk::testing::CreateTable(kiosk::schema::kPapers) + R"sql(
        insert into tab2 values (2, 'A' || char(8238) || 'B', 4.0, 2.5, 0.5);
        insert into tab2 values (3, 'C' || char(8295) || 'D' || char(8297), 4.0, 2.5, 0.5)
    )sql");
    ASSERT_TRUE(db);
    WritePut(db->ConnectionString());
    // Searches for the raw UTF-8 bytes of the three controls, e2 80 ae, e2 81 a7 and e2 81 a9. The
    // escapes in the output are plain letters and digits and do not match.
    const auto hasBidi = [](const std::string& text) {
        for (const char* control : {"\xe2\x80\xae", "\xe2\x81\xa7", "\xe2\x81\xa9"})
            if (text.find(control) != std::string::npos)
                return true;
        return false;
    };

    const RunResult text = Report({"--details"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_FALSE(hasBidi(text.out)) << text.out;
    EXPECT_FALSE(hasBidi(text.err)) << text.err;
    EXPECT_NE(text.out.find(" 2  A\\u202eB "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("\nC\\u2067D\\u2069 (Id 3):\n"), std::string::npos) << text.out;
    EXPECT_NE(text.err.find("A\\u202eB (Id 2), C\\u2067D\\u2069 (Id 3) all take"),
              std::string::npos)
        << text.err;

    const RunResult chart = Report({"--chart", "bidi.svg", "--paper", "2"});
    ASSERT_EQ(chart.exitCode, 0) << chart.err;
    const std::string svg = ReadFile(dir_ / "bidi.svg");
    EXPECT_FALSE(hasBidi(svg));
    // The name is looked for in the SVG's own source, so the chart has to keep its labels as text.
    EXPECT_NE(svg.find("A\\u202eB"), std::string::npos);

    // Machine formats keep the name as it is.
    const QJsonArray papers = ParseJson(Report({"--format", "json"}).out);
    ASSERT_EQ(papers.size(), 2);
    EXPECT_EQ(papers[0].toObject()["newspaper"].toString(), QString::fromUtf8("A\u202eB"));
}

// Texts that are not as wide as their bytes or their code points: Cyrillic (two bytes a
// column), CJK (two columns a character) and combining marks (none). The name column is as
// wide as its heading, "Newspaper", and the prices after it line up.
TEST_F(ReportTest, TablesAlignByWhatTheTerminalShows) {
    auto db = Database(Engine::SQLite, kiosk::testing::CreateTable(kiosk::schema::kDemand) + R"sql(
        insert into Tab1 values (1, 10, 1, 1);
        )sql" + kiosk::testing::CreateTable(kiosk::schema::kPapers) + R"sql(
        insert into tab2 values (1, 'Правда', 4.0, 2.5, 0.5);
        insert into tab2 values (2, '日本語', 4.0, 2.5, 0.5);
        insert into tab2 values (3, 'Cafe' || char(769), 4.0, 2.5, 0.5)
    )sql");
    ASSERT_TRUE(db);
    WritePut(db->ConnectionString());
    const RunResult text = Report({});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // The heading is 9 columns wide. Правда and 日本語 both take 6, so 3 of padding, 2 between the
    // columns and 3 before the right-aligned 4 make 8 spaces. Café takes 4 columns, as code point
    // 769 is drawn over the e, and gets 10.
    for (const char* line : {"Id  Newspaper  Sale  ", "\n 1  Правда        4  ",
                             "\n 2  日本語        4  ", "\n 3  Cafe\xcc\x81          4  "})
        EXPECT_NE(text.out.find(line), std::string::npos) << line << '\n' << text.out;
}

// Prices print as decimals in every format: "1e-04" is no price to a reader, and a
// spreadsheet takes it for text.
TEST_F(ReportTest, PricesPrintWithoutAnExponent) {
    auto db = Database(Engine::SQLite, kiosk::testing::CreateTable(kiosk::schema::kDemand) + R"sql(
        insert into Tab1 values (1, 10, 1, 1);
        create table tab2 (Id integer, Gaz varchar(50), Chena_prod decimal(18,4),
                           Chena_zak decimal(18,4), Chena_vozv decimal(18,4));
        insert into tab2 values (1, 'Правда', 900000000, 0.0001, 0)
    )sql");
    ASSERT_TRUE(db);
    WritePut(db->ConnectionString());

    const RunResult text = Report({});
    // The column widens to the nine digits of the price. Zeros behind the point are dropped, so a
    // decimal(18,4) shows 900000000 and not 900000000.0000.
    EXPECT_NE(text.out.find(" 900000000    0.0001       0 "), std::string::npos) << text.out;
    const auto csv = ParseCsv(Report({"--format", "csv"}).out);
    ASSERT_EQ(csv.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(csv[1].begin() + 2, csv[1].begin() + 5),
              (std::vector<std::string>{"900000000", "0.0001", "0"}));
    // The raw text is searched and not the parsed document: to a parser 1e-04 and 0.0001 are the
    // same number, and the difference under test would be lost.
    const std::string json = Report({"--format", "json"}).out;
    EXPECT_NE(json.find("\"sale_price\": 900000000, \"purchase_price\": 0.0001, "
                        "\"return_price\": 0,"),
              std::string::npos)
        << json;
    EXPECT_EQ(json.find("e-0"), std::string::npos) << json;
    EXPECT_EQ(json.find("e+0"), std::string::npos) << json;
    // What-if prices go the same way.
    EXPECT_NE(Report({"--purchase", "0.0001", "--sale", "0.5"}).out.find("  0.5    0.0001  "),
              std::string::npos);
}

// --check lines up the field classes under each other whatever the column names' alphabet.
TEST_F(ReportTest, CheckAlignsCyrillicColumnNames) {
    auto db = Database(Engine::SQLite, R"sql(
        create table Tab1 (ID integer, Obiom integer, Chisl_pravda integer, Chisl_spid integer,
                           "Заметка" varchar(20));
        insert into Tab1 values (1, 10, 1, 1, 'x');
        )sql" + kiosk::testing::CreateTable(kiosk::schema::kPapers) + R"sql(
        insert into tab2 values (1, 'Правда', 4.0, 2.5, 0.5)
    )sql");
    ASSERT_TRUE(db);
    WritePut(db->ConnectionString());
    const RunResult check = Report({"--check"});
    ASSERT_EQ(check.exitCode, 0) << check.err;
    // Where the field class starts, in characters (one column each here), on a field's line.
    const auto classColumn = [&](const std::string& field) -> std::size_t {
        // Finds the field at the start of its line by the line end and the two spaces of the
        // indent. The space behind the name keeps a longer name with the same beginning from
        // matching. A field that is not there returns 0, which fails the comparison with 16.
        const std::size_t start = check.out.find("\n  " + field + " ");
        if (start == std::string::npos)
            return 0;
        const std::size_t at = check.out.find_first_not_of(' ', start + 3 + field.size());
        const std::string before = check.out.substr(start + 1, at - start - 1);
        // Counts the bytes that are not continuation bytes of UTF-8, which have 10 as their top
        // bits. Заметка is 14 bytes but counts as 7 characters, so its line can be compared with
        // those in Latin letters.
        return static_cast<std::size_t>(std::count_if(before.begin(), before.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }));
    };
    // The indent of 2, the 12 letters of Chisl_pravda, the longest name, and 2 spaces behind it
    // make 16. The shorter names are padded up to the same place.
    EXPECT_EQ(classColumn("Chisl_pravda"), 16u) << check.out;
    EXPECT_EQ(classColumn("Заметка"), 16u) << check.out;
    EXPECT_EQ(classColumn("Obiom"), 16u) << check.out;
}

// --- What-if prices -----------------------------------------------------------------------------

// Per-day profit of each volume straight from its definition, scenario by scenario, in
// ten-thousandths; rounded half away from zero to kopecks.
std::int64_t DirectProfitKopecks(const std::vector<kiosk::DemandRow>& rows, bool pravda,
                                 std::int64_t sale, std::int64_t purchase, std::int64_t ret,
                                 std::int32_t a) {
    // Prices are whole ten-thousandths, so the sum is exact and no rounding of doubles enters the
    // expected value. Each row stands for b copies wanted on d days.
    std::int64_t sum = 0, days = 0;
    for (const auto& row : rows) {
        const std::int64_t d = pravda ? row.Chisl_pravda : row.Chisl_spid, b = row.Obiom;
        // A day sells the smaller of volume and demand, pays for the whole volume and gets the
        // return price for what is left over. This is the true profit, without the special weight
        // that the decision's totals give to demand at or above the volume.
        sum += d * (sale * std::min<std::int64_t>(a, b) - purchase * a +
                    ret * std::max<std::int64_t>(a - b, 0));
        days += d;
    }
    // Turns ten-thousandths over all days into kopecks a day. Volume 3 of Утро earns 66 roubles in
    // 10 days: 660000 * 100 / (10 * 10000) = 660 kopecks. The days must add up to more than zero,
    // as they are the divisor.
    const std::int64_t scaled = std::abs(sum) * 100, divisor = days * 10000;
    std::int64_t kopecks = scaled / divisor;
    // The remainder is compared by doubling it, so an exact half rounds up. The work is done on
    // the absolute value and the sign put back at the end, which makes a half go away from zero on
    // both sides: -0.125 becomes -0.13.
    if (2 * (scaled % divisor) >= divisor)
        ++kopecks;
    return sum < 0 ? -kopecks : kopecks;
}

TEST_F(ReportTest, WhatIfPricesChangeTheDecisionAndTheMoneyAndWriteNothing) {
    auto db = Database(Engine::SQLite, kHandWorked);
    ASSERT_TRUE(db);
    WritePut(db->ConnectionString());

    // Утро at Вечер's prices gives Вечер's hand-worked figures.
    const RunResult what = Report(
        {"--paper", "1", "--sale", "10", "--purchase", "9.00", "--return", "0", "--format", "csv"});
    ASSERT_EQ(what.exitCode, 0) << what.err;
    auto records = ParseCsv(what.out);
    ASSERT_EQ(records.size(), 2u);
    // Both newspapers of the hand-worked table see the same days, so Утро at 10, 9 and 0 must give
    // Вечер's total of 162 and loss of 3.00. The price typed as 9.00 prints as 9, like a price
    // from the database.
    EXPECT_EQ(records[1],
              (std::vector<std::string>{"1", "Утро", "10", "9", "0", "162", "4", "3", "ok", "-3.00",
                                        "0.60", "0.80", "0", "0.00", "0.10", ""}));
    // The same with each value joined to its option.
    const RunResult joined =
        Report({"--paper=1", "--sale=10", "--purchase=9.00", "--return=0", "--format=csv"});
    ASSERT_EQ(joined.exitCode, 0) << joined.err;
    EXPECT_EQ(joined.out, what.out);
    // Nothing was written: the next run reads tab2's prices again.
    records = ParseCsv(Report({"--paper", "1", "--format", "csv"}).out);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1][5], "114");

    // On a table of its own, against a direct call of the optimisation and the definition.
    std::vector<kiosk::DemandRow> rows;
    std::string sql = RandomTab1(777, 30, 50, 7, rows);
    // All stored prices are 1.0, which leaves no margin. A report that ignored one of the three
    // options would therefore give other totals and profits than the direct call below.
    sql += kiosk::testing::CreateTable(kiosk::schema::kPapers) +
        "insert into tab2 values (1, 'Правда', 1.0, 1.0, 1.0);"
        "insert into tab2 values (5, 'Вечерка', 1.0, 1.0, 1.0)";
    auto random = Database(Engine::SQLite, sql.c_str());
    ASSERT_TRUE(random);
    const RunResult run =
        Report({"--connect", random->ConnectionString(), "--details", "--format", "json", "--sale",
                "7.35", "--purchase", "4.1", "--return", "0.65"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QJsonArray papers = ParseJson(run.out);
    ASSERT_EQ(papers.size(), 2);
    std::vector<std::int32_t> volumes;
    for (const auto& r : rows)
        volumes.push_back(r.Obiom);
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        const QJsonObject paper = papers[p].toObject();
        // The first newspaper has Id 1 and reads Chisl_pravda, the second has Id 5 and reads
        // Chisl_spid; the flag given to DirectProfitKopecks below follows the same rule.
        const kiosk::NewspaperRow prices{p == 0 ? 1 : 5, "", 7.35, 4.1, 0.65};
        const kiosk::PurchaseChoice direct = kiosk::OptimalPurchase(rows, volumes, prices);
        EXPECT_EQ(paper["sale_price"].toDouble(), 7.35);
        EXPECT_EQ(paper["best_total"].toInt(), direct.BestTotal);
        EXPECT_EQ(paper["chosen_row"].toInt(), direct.ChosenRow);
        const QJsonArray candidates = paper["candidates"].toArray();
        ASSERT_EQ(candidates.size(), 30);
        std::int64_t best = std::numeric_limits<std::int64_t>::min();
        for (qsizetype i = 0; i < candidates.size(); ++i) {
            const std::int64_t kopecks =
                DirectProfitKopecks(rows, p == 0, 73500, 41000, 6500, rows[i].Obiom);
            // Dividing whole kopecks by 100.0 gives the double nearest to the two-decimal figure,
            // which is also what parsing the printed figure gives, so an exact comparison works.
            EXPECT_EQ(candidates[i].toObject()["profit_per_day"].toDouble(), kopecks / 100.0)
                << "row " << i + 1;
            best = std::max(best, kopecks);
        }
        // The maximum starts from the smallest 64-bit value, so it is right even if each volume
        // loses money. It is taken over the rounded kopecks.
        EXPECT_EQ(paper["best_profit_per_day"].toDouble(), best / 100.0);
    }
}

TEST_F(ReportTest, APriceThatIsNotADecimalNumberIsAUsageError) {
    const std::vector<std::vector<std::string>> cases = {
        {"--sale", "abc"},  {"--purchase", ""},     {"--return", "1,5,0"},
        {"--sale", "1e30"}, {"--purchase", "4.1x"}, {"--return"},
        {"--sale=abc"},     {"--purchase="},        {"--return=1,5.0"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.size() > 1 ? args[0] + " " + args[1] : args[0]);
        const RunResult run = Report(args);
        EXPECT_EQ(run.exitCode, 2);
        // The joined form carries the value in the same argument, so the name is cut at the equals
        // sign; without one, substr takes the whole argument. The check asks only for the words
        // shared by the complaint about a missing value and the one about a bad number.
        const std::string option = args[0].substr(0, args[0].find('='));
        EXPECT_NE(run.err.find(option + " needs a"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

// --- Warnings ---------------------------------------------------------------------------------

std::vector<std::string> WarningKinds(const QJsonObject& paper) {
    std::vector<std::string> kinds;
    // The kinds keep the order of the warnings in the document, so a comparison with a list checks
    // order and number too. A newspaper without warnings gives an empty list.
    for (const auto& w : paper["warnings"].toArray())
        kinds.push_back(w.toObject()["kind"].toString().toStdString());
    return kinds;
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    // The search goes on one character behind the last match, so overlapping matches count too.
    // The part must not be empty.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST_F(ReportTest, EachWarningOnTheDataThatCausesIt) {
    const std::string tab2 =
        kiosk::testing::CreateTable(kiosk::schema::kPapers);
    const std::string tab1 = kiosk::testing::CreateTable(kiosk::schema::kDemand);
    struct Case {
        const char* what;
        // A complete script for a new database. Only the last statement may do without its
        // semicolon.
        std::string sql;
        std::vector<std::vector<std::string>> kinds;  // per newspaper, in tab2's order
        std::string stderrPart;
        // Whether the second newspaper gets money figures in spite of the warning. The first one
        // never needs the flag, as its figures are not checked here.
        bool moneyForSecond;
    };
    // In ten-thousandths the price of the last case is 9e18; times about 2e9 copies and 2e9 days
    // that is 3.6e37 for one row. Eight rows reach 2.9e38, past the 1.7e38 of a signed 128-bit
    // integer, where four would still fit. The volumes differ by one each, so the case does not
    // also warn of repeated volumes.
    const std::vector<Case> cases = {
        {"shared days column",
         tab1 + "insert into Tab1 values (1, 1, 1, 1);" + tab2 +
             "insert into tab2 values (1, 'Правда', 4.0, 2.5, 0.5);"
             "insert into tab2 values (2, 'Труд', 4.0, 2.5, 0.5);"
             "insert into tab2 values (7, 'Гудок', 4.0, 2.5, 0.5)",
         {{}, {"shared_days_column"}, {"shared_days_column"}},
         "Труд (Id 2), Гудок (Id 7) all take their days from the same column Chisl_spid",
         true},
        {"days all zero",
         tab1 + "insert into Tab1 values (1, 1, 3, 0); insert into Tab1 values (2, 2, 1, 0);" +
             tab2 +
             "insert into tab2 values (1, 'Правда', 4.0, 2.5, 0.5);"
             "insert into tab2 values (2, 'Труд', 4.0, 2.5, 0.5)",
         {{}, {"days_all_zero"}},
         "Труд (Id 2): all its day counts are zero",
         false},
        {"negative day count",
         tab1 + "insert into Tab1 values (1, 1, 3, 2); insert into Tab1 values (2, 2, 1, -1);" +
             tab2 +
             "insert into tab2 values (1, 'Правда', 4.0, 2.5, 0.5);"
             "insert into tab2 values (2, 'Труд', 4.0, 2.5, 0.5)",
         {{}, {"negative_days"}},
         "Труд (Id 2): a day count below zero (row 2: -1)",
         false},
        {"repeated demand volume",
         tab1 +
             "insert into Tab1 values (1, 3, 1, 1); insert into Tab1 values (2, 5, 1, 1);"
             "insert into Tab1 values (3, 3, 1, 1);" +
             tab2 +
             "insert into tab2 values (1, 'Правда', 4.0, 2.5, 0.5);"
             "insert into tab2 values (2, 'Труд', 4.0, 2.5, 0.5)",
         {{"duplicate_volumes"}, {"duplicate_volumes"}},
         "the same demand volume on more than one row: 3 (rows 1, 3)",
         true},
        {"money past 128 bits",
         tab1 +
             "insert into Tab1 values (1, 2000000000, 2000000000, 2000000000);"
             "insert into Tab1 values (2, 2000000001, 2000000000, 2000000000);"
             "insert into Tab1 values (3, 2000000002, 2000000000, 2000000000);"
             "insert into Tab1 values (4, 2000000003, 2000000000, 2000000000);"
             "insert into Tab1 values (5, 2000000004, 2000000000, 2000000000);"
             "insert into Tab1 values (6, 2000000005, 2000000000, 2000000000);"
             "insert into Tab1 values (7, 2000000006, 2000000000, 2000000000);"
             "insert into Tab1 values (8, 2000000007, 2000000000, 2000000000);" +
             tab2 +
             "insert into tab2 values (1, 'Правда', 0.0, 0.0, 0.0);"
             "insert into tab2 values (2, 'Труд', 900000000000000.0, 0.0, 0.0)",
         {{}, {"money_out_of_range"}},
         "Труд (Id 2): its money figures are out of range",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto db = Database(Engine::SQLite, c.sql.c_str());
        ASSERT_TRUE(db);
        WritePut(db->ConnectionString());
        const RunResult json = Report({"--format", "json"});
        const QJsonArray papers = ParseJson(json.out);
        ASSERT_EQ(papers.size(), static_cast<qsizetype>(c.kinds.size()));
        for (qsizetype p = 0; p < papers.size(); ++p)
            EXPECT_EQ(WarningKinds(papers[p].toObject()), c.kinds[p]) << "newspaper " << p + 1;
        // A cause is told once on standard error even when it concerns several newspapers, as the
        // shared column and the repeated volume do, while JSON attaches it to each of them. The
        // second count makes sure that no other warning comes along.
        EXPECT_EQ(Count(json.err, c.stderrPart), 1u) << json.err;
        EXPECT_EQ(Count(json.err, "kiosk-report: warning: "), 1u) << json.err;
        const QJsonObject second = papers[1].toObject();
        EXPECT_EQ(second["best_profit_volume"].isNull(), !c.moneyForSecond);
        // The profit per day belongs to the chosen volume, so it is also null when nothing was
        // chosen. The most profitable volume above needs no choice and depends on the money
        // figures alone.
        EXPECT_EQ(second["profit_per_day"].isNull(),
                  !c.moneyForSecond || second["volume"].isNull());

        // CSV carries the same texts in its last column.
        const auto records = ParseCsv(Report({"--format", "csv"}).out);
        ASSERT_EQ(records.size(), c.kinds.size() + 1);
        EXPECT_EQ(records[0].back(), "warnings");
        for (std::size_t p = 0; p < c.kinds.size(); ++p)
            EXPECT_EQ(records[p + 1].back().empty(), c.kinds[p].empty()) << "newspaper " << p + 1;
    }

    // The hand-worked table is clean.
    auto clean = Database(Engine::SQLite, kHandWorked);
    ASSERT_TRUE(clean);
    WritePut(clean->ConnectionString());
    const RunResult json = Report({"--format", "json", "--details"});
    EXPECT_EQ(json.err, "");
    for (const auto& paper : ParseJson(json.out))
        EXPECT_TRUE(WarningKinds(paper.toObject()).empty());
}

// --- Languages --------------------------------------------------------------------------------

bool RussianLocaleInstalled() {
    // Asks for the locale as an object of its own, so the test process keeps the locale it runs
    // in. A null result means that the system does not have it.
    const locale_t ru = ::newlocale(LC_ALL_MASK, "ru_RU.UTF-8", static_cast<locale_t>(0));
    if (ru == static_cast<locale_t>(0))
        return false;
    ::freelocale(ru);
    return true;
}

TEST_F(ReportTest, TextsFollowTheLocaleAndMachineFormatsDoNot) {
    if (!RussianLocaleInstalled()) {
        const char* ci = std::getenv("CI");
        // Under CI a missing locale fails the test, since a skip there could go unnoticed for
        // good. On a developer's machine it is only skipped, with the command that helps.
        if (ci && std::string(ci) == "true")
            FAIL() << "ru_RU.UTF-8 is not installed (scripts/deps.sh --test generates it)";
        GTEST_SKIP() << "ru_RU.UTF-8 is not installed; run scripts/deps.sh --test";
    }
    // The hand-worked table with a repeated volume, for a warning.
    std::string sql = kHandWorked;
    // kHandWorked ends without a semicolon, so the addition starts with one. The new row repeats
    // volume 3 with no days at all: it sets off the warning for rows 4 and 5 but has no weight, so
    // the figures stay the hand-worked ones.
    sql += "; insert into Tab1 values (5, 3, 0, 0)";
    auto db = Database(Engine::SQLite, sql.c_str());
    ASSERT_TRUE(db);
    WritePut(db->ConnectionString());

    const RunResult ru = Report({}, {}, "ru_RU.UTF-8");
    ASSERT_EQ(ru.exitCode, 0) << ru.err;
    // The Russian headings have other lengths than the English ones, so the columns have other
    // widths, and the name column shrinks to the six letters of Газета. The decimal point stays a
    // point although the Russian locale writes a comma.
    EXPECT_EQ(ru.out,
              "Id  Газета  Продажа  Закупка  Возврат  Лучший итог  Объём  Прибыль/день  "
              "Возврат/день  Доля распродаж  Самый прибыльный  Его прибыль/день  "
              "Критическое отношение\n"
              " 1  Утро         10        6        1          114  3              6.60          "
              "0.60            0.80  3                             6.60                   0.44\n"
              " 2  Вечер        10        9        0          162  3             -3.00          "
              "0.60            0.80  0 !                           0.00                   0.10\n"
              "! объём с наибольшей ожидаемой прибылью в день не совпадает с выбранным\n");
    EXPECT_EQ(ru.err,
              "kiosk-report: предупреждение: один и тот же объём спроса в нескольких строках: "
              "3 (строки 4, 5)\n");

    const RunResult en = Report({});
    EXPECT_EQ(en.out.substr(0, en.out.find('\n')),
              "Id  Newspaper  Sale  Purchase  Return  Best total  Volume  Profit/day  "
              "Returned/day  Sell-out share  Most profitable  Its profit/day  Critical ratio");
    EXPECT_EQ(en.err,
              "kiosk-report: warning: the same demand volume on more than one row: "
              "3 (rows 4, 5)\n");

    // The help too, whole: the CSV formula guard and the joined values are in both languages.
    const std::string ruHelp = Report({"--help"}, {}, "ru_RU.UTF-8").out;
    // The two help texts are kept separately, so a new option can be added to one and forgotten in
    // the other. The parts searched for in either language are counterparts of each other; a new
    // option belongs in both lists.
    EXPECT_EQ(ruHelp.rfind("Использование: kiosk-report", 0), 0u);
    for (const char* part :
         {"ведущий '", "--format=csv или --sale=6.5", "--sale P", "--kiosks ФАЙЛ", "--jobs N",
          "--check", "худший из их кодов", "kiosk_status: ok либо not_found"})
        EXPECT_NE(ruHelp.find(part), std::string::npos) << part << "\n" << ruHelp;
    const std::string enHelp = Report({"--help"}).out;
    EXPECT_EQ(enHelp.rfind("Usage: kiosk-report", 0), 0u);
    for (const char* part :
         {"a leading '", "--format=csv or\n--sale=6.5", "--sale P", "--kiosks FILE", "--jobs N",
          "--check", "the worst of theirs", "kiosk_status: ok, or not_found"})
        EXPECT_NE(enHelp.find(part), std::string::npos) << part << "\n" << enHelp;

    // CSV and JSON names, status words, errors and exit codes stay as they are.
    for (const char* lang : {"C.UTF-8", "ru_RU.UTF-8"}) {
        SCOPED_TRACE(lang);
        const RunResult csv = Report({"--format", "csv"}, {}, lang);
        // Records end in CR LF, so the text before the first CR is the header alone.
        EXPECT_EQ(csv.out.substr(0, csv.out.find('\r')),
                  "id,newspaper,sale_price,purchase_price,return_price,best_total,chosen_row,"
                  "volume,status,profit_per_day,returned_per_day,sell_out_share,"
                  "best_profit_volume,best_profit_per_day,critical_ratio,warnings");
        EXPECT_NE(
            Report({"--format", "json"}, {}, lang).out.find("\"kind\": \"duplicate_volumes\""),
            std::string::npos);
    }

    // Usage errors speak to the person typing: in their language, with the value as typed.
    const RunResult bad = Report({"--format", "xml"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.err,
              "kiosk-report: --format must be text, csv or json, not 'xml'\n"
              "Try 'kiosk-report --help'.\n");
    const RunResult badRu = Report({"--format", "xml"}, {}, "ru_RU.UTF-8");
    EXPECT_EQ(badRu.exitCode, 2);
    EXPECT_EQ(badRu.err,
              "kiosk-report: --format может быть text, csv или json, но не «xml»\n"
              "Справка: kiosk-report --help\n");
    EXPECT_NE(Report({"--sale", "x"}, {}, "ru_RU.UTF-8").err.find("для --sale нужно десятичное"),
              std::string::npos);
}

TEST_F(ReportTest, ChartsDrawTheProfitOnItsOwnAxisInTheUsersLanguage) {
    auto db = Database(Engine::SQLite, kHandWorked);
    ASSERT_TRUE(db);
    WritePut(db->ConnectionString());

    struct Case {
        const char* lang;
        std::vector<std::string> texts;
    };
    std::vector<Case> cases = {
        {"C.UTF-8",
         {"Expected profit per day, roubles", "Highest expected profit", "Weighted total",
          "purchase 3 copies, total 162", "highest profit: 0 copies, 0.00 roubles a day"}}};
    // Without the Russian locale only the English case runs and the test still passes; the test
    // before this one is where its absence is reported.
    if (RussianLocaleInstalled()) {
        cases.push_back(
            {"ru_RU.UTF-8",
             {"Ожидаемая прибыль в день, руб.", "Наибольшая ожидаемая прибыль", "Взвешенный итог",
              "закупка 3 шт., итог 162", "наибольшая прибыль: 0 шт., 0.00 руб. в день"}});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        const RunResult run = Report({"--chart", "money.svg"}, {}, c.lang);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // The texts are Вечер's, where the two volumes differ: the purchase is 3 copies with a
        // total of 162, while the highest profit is at 0 copies. Both therefore have to be drawn
        // and named in the chart.
        const std::string svg = ReadFile(dir_ / "money.svg");
        EXPECT_TRUE(QSvgRenderer(QByteArray::fromStdString(svg)).isValid());
        for (const std::string& text : c.texts)
            EXPECT_NE(svg.find(text), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace kiosk::report_test
