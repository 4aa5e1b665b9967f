// What only SQLite's driver does, and the start-up's guarded steps, which need no server.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "data/sales_journal.h"
#include "odbc/connection_string.h"
#include "odbc/errors.h"
#include "start_up_fixture.h"
#include "support/silent_server.h"

namespace kiosk {
namespace {

// Another writer's lock is waited for in slices of SQLite's own wait, set once connected, up to
// the command time-out in all: the driver spends its wait twice in a statement that meets a
// reserved lock (and once more while connecting), so a wait of its own would cost two
// time-outs. A time-out the string sets itself is the driver's, untouched.
TEST_F(EngineFixture, SQLite_TheLockWaitIsTheCommandTimeOut) {
    KIOSK_USE_DATABASE(Engine::SQLite, kWorkedExample);
    struct Case {
        std::string extra;
        int expected;
    };
    for (const Case& c : {Case{"", kLockSliceMilliseconds}, Case{";Timeout=250", 0}}) {
        SCOPED_TRACE(c.extra);
        Connection connection("c");
        connection.SetConnectionString(Db().ConnectionString() + c.extra);
        connection.SetTimeOuts({2, 7});
        DataSet wait("wait", DataSet::Kind::Query, "pragma busy_timeout", connection);
        wait.SetActive(true);
        ASSERT_EQ(wait.RecordCount(), 1);
        EXPECT_EQ(wait.Fields(0).AsInteger(), c.expected);
    }
}

// A commit is on disk when it returns, so that a day reported saved survives a power cut:
// synchronous FULL, unless the string sets the driver's own.
TEST_F(EngineFixture, SQLite_WritesAreSyncedInFull) {
    KIOSK_USE_DATABASE(Engine::SQLite, kWorkedExample);
    for (const auto& [extra, expected] :
         {std::pair{std::string(), 2}, std::pair{std::string(";SyncPragma=NORMAL"), 1}}) {
        SCOPED_TRACE(extra);
        Connection connection("c");
        connection.SetConnectionString(Db().ConnectionString() + extra);
        DataSet sync("sync", DataSet::Kind::Query, "pragma synchronous", connection);
        sync.SetActive(true);
        ASSERT_EQ(sync.RecordCount(), 1);
        EXPECT_EQ(sync.Fields(0).AsInteger(), expected);
    }
}

// A lock held for longer than one time-out but less than two: each write gives up, as the
// time-out says, rather than wait until the holder lets go; under the exclusive lock too. Once
// it has gone, the same connection writes.
TEST_F(EngineFixture, SQLite_AWriterWaitsOneTimeOutForALock) {
    KIOSK_USE_DATABASE(Engine::SQLite, kWorkedExample);
    Connection connection("c");
    connection.SetConnectionString(Db().ConnectionString());
    connection.SetTimeOuts({1, 2});
    connection.SetConnected(true);
    kiosk::data::SalesJournal journal(connection);
    for (const char* lock : {"begin immediate", "begin exclusive"}) {
        SCOPED_TRACE(lock);
        sqlite3* holder = nullptr;
        ASSERT_EQ(sqlite3_open((Db().Folder() + "/test.db").c_str(), &holder), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder, lock, nullptr, nullptr, nullptr), SQLITE_OK);
        // Let go after one and a half time-outs.
        std::thread release([holder] {
            std::this_thread::sleep_for(std::chrono::seconds(3));
            sqlite3_exec(holder, "rollback", nullptr, nullptr, nullptr);
        });
        try {
            journal.SaveKioskName("У вокзала");
            ADD_FAILURE() << "written under the lock";
        } catch (const DatabaseError& e) {
            EXPECT_NE(std::string(e.what()).find("database is locked"), std::string::npos)
                << e.what();
        }
        release.join();
        sqlite3_close(holder);
        EXPECT_EQ(journal.KioskName(), "");
    }
    journal.SaveKioskName("У вокзала");
    EXPECT_EQ(journal.KioskName(), "У вокзала");
}

// SQLite keeps a 64-bit value in a column declared INTEGER; its driver would wrap it into a
// 32-bit buffer without a word.
TEST_F(EngineFixture, SQLite_IntegerOutOfRangeIsRefusedNotWrapped) {
    KIOSK_USE_DATABASE(Engine::SQLite,
                       "create table Tab1 (ID integer, Obiom integer, Chisl_pravda integer, "
                       "Chisl_spid integer, Note text);"
                       "insert into Tab1 values (1, 5000000000, 1, 1, 'x');" +
                           std::string(kWorkedTab2));
    Form().ADOConnection1.SetConnected(true);
    const char* expected = "Value 5000000000 of field 'Obiom' is out of range";
    try {
        Form().R1.SetActive(true);  // integers only: row arrays
        FAIL() << "opened";
    } catch (const DataSetError& e) {
        EXPECT_EQ(std::string(e.what()), std::string("R1: ") + expected);
    }
    try {
        Form().Zapros.SetActive(true);  // a text column: row by row
        FAIL() << "opened";
    } catch (const DataSetError& e) {
        EXPECT_EQ(std::string(e.what()), std::string("Zapros: ") + expected);
    }
    EXPECT_FALSE(Form().R1.Active());
    EXPECT_FALSE(Form().Zapros.Active());
}

// SQLite keeps text or a fraction in a column declared INTEGER, and its driver reads '7x' as 7
// and 1.5 as 1 without a word: such a value is refused, naming the row and the field, in row
// arrays (R1) and row by row (Zapros, with a text column) alike.
TEST_F(EngineFixture, SQLite_IntegerFieldRefusesWhatIsNotAWholeNumber) {
    struct Case {
        const char* stored;  // as SQL
        const char* shown;
    };
    const Case cases[] = {
        {"'7x'", "7x"},     {"1.5", "1.5"},      {"''", ""},   {"'abc'", "abc"},
        {"'0x10'", "0x10"}, {"1e20", "1.0e+20"}, {"'-'", "-"}, {"'7 days'", "7 days"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        KIOSK_USE_DATABASE(Engine::SQLite,
                           "create table Tab1 (ID integer, Obiom integer, Chisl_pravda integer, "
                           "Chisl_spid integer, Note text);"
                           "insert into Tab1 values (1, 4, 1, 1, 'x');"
                           "insert into Tab1 values (2, 5, -3, 2147483647, 'x');"
                           "insert into Tab1 values (3, 6, " +
                               std::string(c.stored) + ", 1, 'x');" + std::string(kWorkedTab2));
        Form().ADOConnection1.SetConnected(true);
        const std::string expected = std::string("Value '") + c.shown +
                                     "' of field 'Chisl_pravda' in row 3 is not a whole number";
        for (DataSet* set : {&Form().R1, &Form().Zapros}) {
            try {
                set->SetActive(true);
                ADD_FAILURE() << set->Name() << " opened";
            } catch (const DataSetError& e) {
                EXPECT_EQ(std::string(e.what()), set->Name() + ": " + expected);
            }
            EXPECT_FALSE(set->Active());
        }
    }
}

// Whole numbers stored in any of SQLite's forms read as they are.
TEST_F(EngineFixture, SQLite_IntegerFieldReadsWholeNumbers) {
    KIOSK_USE_DATABASE(Engine::SQLite,
                       "create table Tab1 (ID integer, Obiom integer, Chisl_pravda integer, "
                       "Chisl_spid integer);"
                       "insert into Tab1 values (1, ' 8', -2147483648, '+5');"
                       "insert into Tab1 values (2, 7.0, 2147483647, NULL);" +
                           std::string(kWorkedTab2));
    Form().ADOConnection1.SetConnected(true);
    Form().R1.SetActive(true);
    EXPECT_EQ(Form().R1Obiom.AsInteger(), 8);
    EXPECT_EQ(Form().R1Chisl_pravda.AsInteger(), -2147483648);
    EXPECT_EQ(Form().R1Chisl_spid.AsInteger(), 5);
    Form().R1.Next();
    EXPECT_EQ(Form().R1Obiom.AsInteger(), 7);
    EXPECT_EQ(Form().R1Chisl_pravda.AsInteger(), 2147483647);
    EXPECT_TRUE(Form().R1Chisl_spid.IsNull());
}

TEST(SqlitePathTest, SQLite_DatabaseInACyrillicDirectoryOpens) {
    namespace fs = std::filesystem;
    std::string dir = (fs::temp_directory_path() / "kiosk-path-XXXXXX").string();
    ASSERT_NE(::mkdtemp(dir.data()), nullptr);
    const fs::path folder = fs::path(dir) / "Киоск";
    fs::create_directory(folder);
    const std::string cs = testing::MakeSqliteFile(
        (folder / "база.db").string(), std::string(kWorkedTab1) + std::string(kWorkedTab2));
    {
        auto form = std::make_unique<MainWindowData>();
        form->ADOConnection1.SetConnectionString(cs);
        form->R2.SetActive(true);
        EXPECT_EQ(form->R2Gaz.DisplayText(), "Правда");
    }
    fs::remove_all(dir);
}

// SQLite's driver hands out non-ASCII column names differently by the process's LC_CTYPE
// (other drivers, psqlODBC among them, set it from the environment when they connect).
class SqliteColumnNameLocaleTest : public EngineFixture,
                                   public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override { saved_ = std::setlocale(LC_CTYPE, nullptr); }
    void TearDown() override { std::setlocale(LC_CTYPE, saved_.c_str()); }

  private:
    std::string saved_;
};

TEST_P(SqliteColumnNameLocaleTest, SQLite_CyrillicColumnNameIsFound) {
    if (std::setlocale(LC_CTYPE, GetParam()) == nullptr)
        GTEST_SKIP() << "no locale " << GetParam();
    KIOSK_USE_DATABASE(Engine::SQLite, std::string(kWorkedTab1) +
                                           "create table Extra (\"Объём\" integer);"
                                           "insert into Extra values (7);");
    DataSet extra("Zapros", DataSet::Kind::Query, "select * from Extra", Form().ADOConnection1);
    extra.SetActive(true);
    ASSERT_EQ(extra.FieldCount(), 1u);
    EXPECT_EQ(extra.Fields(0).FieldName(), "Объём");
    EXPECT_EQ(extra.FieldByName("ОБЪЁМ").AsInteger(), 7);
}

INSTANTIATE_TEST_SUITE_P(Locales, SqliteColumnNameLocaleTest, ::testing::Values("C", "C.UTF-8"),
                         [](const auto& info) {
                             return std::string(info.param[1] == '\0' ? "C" : "CUtf8");
                         });

// The guarded steps need no server: SQLite covers them.
class ConnectDatabaseFailureTest : public ConnectDatabaseTest {};

TEST_P(ConnectDatabaseFailureTest, NoFileShowsTheMessage) {
    KIOSK_USE_DATABASE(GetParam(), std::string(kWorkedTab1) + std::string(kWorkedTab2));
    // A Put.txt elsewhere does not count: only the current directory's.
    fs::create_directory(dir_ / "sub");
    std::ofstream(dir_ / "sub" / "Put.txt") << Db().ConnectionString();
    fs::current_path(dir_ / "sub" / "..");
    fs::rename(dir_ / "sub" / "Put.txt", dir_ / "sub" / "put.txt");
    EXPECT_FALSE(Connect());
    EXPECT_EQ(messages_, kNotFound);
    EXPECT_EQ(causes_, std::vector<std::string>{PutPath() + ": no such file"});
    EXPECT_FALSE(Form().ADOConnection1.Connected());
    EXPECT_FALSE(Form().Zapros.Active());
}

TEST_P(ConnectDatabaseFailureTest, DirectoryNamedPutTxtShowsTheMessage) {
    KIOSK_USE_DATABASE(GetParam(), kWorkedTab1);
    fs::create_directory(dir_ / "Put.txt");
    EXPECT_FALSE(Connect());
    EXPECT_EQ(messages_, kNotFound);
    EXPECT_EQ(causes_,
              std::vector<std::string>{PutPath() + ": not a regular file but a directory"});
}

TEST_P(ConnectDatabaseFailureTest, EmptyLineIsTriedAndFails) {
    KIOSK_USE_DATABASE(GetParam(), kWorkedTab1);
    WritePut("\r\n" + Db().ConnectionString());
    EXPECT_FALSE(Connect());
    EXPECT_EQ(messages_, kNotFound);
    EXPECT_EQ(causes_, std::vector<std::string>{PutPath() + ": the first line is empty"});
    EXPECT_FALSE(Form().ADOConnection1.Connected());
}

TEST_P(ConnectDatabaseFailureTest, ByteOrderMarkIsNamedWithTheDriversWords) {
    KIOSK_USE_DATABASE(GetParam(), kWorkedTab1);
    WritePut("\xEF\xBB\xBF" + Db().ConnectionString());
    EXPECT_FALSE(Connect());
    EXPECT_EQ(messages_, kNotFound);
    ASSERT_EQ(causes_.size(), 1u);
    EXPECT_TRUE(
        causes_[0].starts_with(PutPath() + ": the first line starts with a byte-order mark"))
        << causes_[0];
    EXPECT_NE(causes_[0].find("[IM002]"), std::string::npos) << causes_[0];
}

TEST_P(ConnectDatabaseFailureTest, BadConnectionStringShowsTheMessage) {
    KIOSK_USE_DATABASE(GetParam(), kWorkedTab1);
    WritePut("Driver=No Such Driver;Database=x;PWD=hunter22");
    EXPECT_FALSE(Connect());
    EXPECT_EQ(messages_, kNotFound);
    ASSERT_EQ(causes_.size(), 1u);
    EXPECT_TRUE(causes_[0].starts_with("connecting with the first line of " + PutPath() +
                                       " failed: [01000] "))
        << causes_[0];
    EXPECT_EQ(causes_[0].find("hunter22"), std::string::npos);
    EXPECT_FALSE(Form().Zapros.Active());
}

// SQLite's driver says only "connect failed" for a database file that is not there: the cause
// names the file, in full, as it names a missing Put.txt.
TEST_P(ConnectDatabaseFailureTest, MissingSqliteFileIsNamed) {
    KIOSK_USE_DATABASE(GetParam(), kWorkedTab1);
    fs::create_directory(dir_ / "folder.db");
    struct Case {
        std::string database, named, what;
    };
    const std::vector<Case> cases = {
        {(dir_ / "absent.db").string(), (dir_ / "absent.db").string(), "no such file"},
        {"typo.db", (fs::current_path() / "typo.db").string(), "no such file"},
        {(dir_ / "no" / "such.db").string(), (dir_ / "no" / "such.db").string(), "no such file"},
        {(dir_ / "folder.db").string(), (dir_ / "folder.db").string(),
         "not a regular file but a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.database);
        causes_.clear();
        messages_.clear();
        WritePut("Driver=SQLite3;Database=" + c.database + ";NoCreat=1;PWD=hunter22");
        EXPECT_FALSE(Connect());
        ASSERT_EQ(causes_.size(), 1u);
        EXPECT_TRUE(causes_[0].starts_with("connecting with the first line of " + PutPath() +
                                           " failed: [HY000] "))
            << causes_[0];
        EXPECT_TRUE(causes_[0].ends_with("; " + c.named + ": " + c.what)) << causes_[0];
        EXPECT_EQ(causes_[0].find("hunter22"), std::string::npos);
    }
}

TEST_P(ConnectDatabaseFailureTest, AdoFormFromTheWindowsVersionConnects) {
    KIOSK_USE_DATABASE(GetParam(), std::string(kWorkedTab1) + std::string(kWorkedTab2));
    WritePut("Provider=MSDASQL.1;Persist Security Info=False;Extended Properties=\"" +
             Db().ConnectionString() + "\"\r\n");
    EXPECT_TRUE(Connect());
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(Form().R1.RecordCount(), 3);
}

TEST_P(ConnectDatabaseFailureTest, AdoFormWithADataSourceName) {
    KIOSK_USE_DATABASE(GetParam(), std::string(kWorkedTab1) + std::string(kWorkedTab2));
    // A user data source of our own: unixODBC reads it from $ODBCINI.
    const std::string database = Db().Folder() + "/test.db";
    std::ofstream(dir_ / "odbc.ini")
        << "[kiosk_test]\nDriver=SQLite3\nDatabase=" << database << "\n";
    const char* saved = std::getenv("ODBCINI");
    const std::string savedValue = saved ? saved : "";
    ::setenv("ODBCINI", (dir_ / "odbc.ini").c_str(), 1);
    WritePut("Provider=MSDASQL.1;Persist Security Info=False;Data Source=kiosk_test");
    const bool ok = Connect();
    if (saved) {
        ::setenv("ODBCINI", savedValue.c_str(), 1);
    } else {
        ::unsetenv("ODBCINI");
    }
    EXPECT_TRUE(ok);
    EXPECT_TRUE(messages_.empty());
}

TEST_P(ConnectDatabaseFailureTest, UnprivilegedUnreadableFileShowsTheMessage) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root can read any file; run as an unprivileged user";
    KIOSK_USE_DATABASE(GetParam(), std::string(kWorkedTab1) + std::string(kWorkedTab2));
    WritePut(Db().ConnectionString());
    ASSERT_EQ(::chmod((dir_ / "Put.txt").c_str(), 0), 0);
    EXPECT_FALSE(Connect());
    EXPECT_EQ(messages_, kNotFound);
    EXPECT_EQ(causes_, std::vector<std::string>{PutPath() + ": no permission to read it"});
}

// Drivers read a connection string up to its first NUL; the part before it must not connect
// to a database the line does not name.
TEST_P(ConnectDatabaseFailureTest, NulInTheLineShowsTheMessage) {
    KIOSK_USE_DATABASE(GetParam(), kWorkedExample);
    WritePut(Db().ConnectionString() + std::string(1, '\0') + ";Database=/elsewhere.db\r\n");
    EXPECT_FALSE(Connect());
    EXPECT_EQ(messages_, kNotFound);
    EXPECT_EQ(causes_, std::vector<std::string>{"connecting with the first line of " + PutPath() +
                                                " failed: The connection string holds a NUL "
                                                "character"});
    EXPECT_FALSE(Form().ADOConnection1.Connected());
    EXPECT_FALSE(Form().Zapros.Active());
}

// Servers that take the connection and never answer: connecting gives up after the login
// time-out, whichever driver talks to them.
TEST_P(ConnectDatabaseFailureTest, ASilentServerShowsTheMessage) {
    const testing::SilentServer server;
    const std::string where =
        "Server=127.0.0.1;Port=" + std::to_string(server.Port()) + ";Database=k;Uid=u;Pwd=p";
    for (const std::string driver : {"Driver=PostgreSQL Unicode;", "Driver={MariaDB Unicode};"}) {
        SCOPED_TRACE(driver);
        auto form = std::make_unique<MainWindowData>();
        form->ADOConnection1.SetTimeOuts({1, 1});
        std::vector<std::string> shown;
        EXPECT_FALSE(ConnectDatabaseWith(
            *form, [&shown](const std::string& text) { shown.push_back(text); }, driver + where));
        EXPECT_EQ(shown, kNotFound);
        EXPECT_FALSE(form->ADOConnection1.Connected());
    }
}

// Another connection holds the file's exclusive lock: opening waits no longer than the command
// time-out and fails with the data set's error; once the lock is gone, the same connection
// opens everything.
class LockedFileTest : public ConnectDatabaseTest {
  protected:
    void ExpectLockedThenOpened(const std::string& putLine) {
        sqlite3* holder = nullptr;
        ASSERT_EQ(sqlite3_open((Db().Folder() + "/test.db").c_str(), &holder), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
        WritePut(putLine);
        Form().ADOConnection1.SetTimeOuts({1, 1});
        try {
            Connect();
            ADD_FAILURE() << "opened under the lock";
        } catch (const DatabaseError& e) {
            EXPECT_NE(std::string(e.what()).find("database is locked"), std::string::npos)
                << e.what();
        }
        EXPECT_TRUE(messages_.empty());
        EXPECT_FALSE(Form().Zapros.Active());
        sqlite3_close(holder);

        OpenDataSets(Form());
        EXPECT_EQ(Form().R1.RecordCount(), 3);
        EXPECT_EQ(Form().R2.RecordCount(), 2);
    }
};

TEST_P(LockedFileTest, ByDriver) {
    KIOSK_USE_DATABASE(GetParam(), kWorkedExample);
    ExpectLockedThenOpened(Db().ConnectionString());
}

// The busy time-out reaches a data source's driver too.
TEST_P(LockedFileTest, ByDataSourceName) {
    KIOSK_USE_DATABASE(GetParam(), kWorkedExample);
    std::ofstream(dir_ / "odbc.ini")
        << "[kiosk_locked]\nDriver=SQLite3\nDatabase=" << Db().Folder() << "/test.db\n";
    const char* saved = std::getenv("ODBCINI");
    const std::string savedValue = saved ? saved : "";
    ::setenv("ODBCINI", (dir_ / "odbc.ini").c_str(), 1);
    ExpectLockedThenOpened("DSN=kiosk_locked");
    if (saved) {
        ::setenv("ODBCINI", savedValue.c_str(), 1);
    } else {
        ::unsetenv("ODBCINI");
    }
}

// SQLite's driver without transactions (NoTXN=1) holds no snapshot across the reads, so a
// writer between the reads of Zapros and R1 (from a handler on Zapros's opening) makes them
// differ: they are read once more, and the count of second reads says so.
struct SecondReadCase {
    const char* name;
    int writes;  // the first this many openings of Zapros are each followed by a write
    int rereads;
    bool refused;
};

class SecondReadTest : public EngineFixture,
                       public ::testing::WithParamInterface<SecondReadCase> {};

TEST_P(SecondReadTest, CountedAndRefusedWhenTheReadsStillDiffer) {
    const SecondReadCase& c = GetParam();
    KIOSK_USE_DATABASE(Engine::SQLite, kWorkedExample);
    Form().ADOConnection1.SetConnectionString(Db().ConnectionString() + ";NoTXN=1");
    int opened = 0;
    Form().Zapros.AddAfterOpen([&] {
        if (opened++ < c.writes) {
            const std::string id = std::to_string(3 + opened);
            Db().Exec("insert into Tab1 values (" + id + ", " + id + ", 1, 1)");
        }
    });
    Form().ZaprosR1Rereads = -1;
    try {
        OpenAll();
        EXPECT_FALSE(c.refused) << "opened";
    } catch (const InconsistentReadError& e) {
        EXPECT_TRUE(c.refused) << e.what();
        EXPECT_STREQ(e.what(), "Zapros и R1 прочли разные строки таблицы Tab1");
    }
    EXPECT_EQ(Form().ZaprosR1Rereads, c.rereads);
    EXPECT_EQ(opened, 1 + c.rereads);
    if (!c.refused) {
        // Both read once the writer was done.
        EXPECT_EQ(Form().Zapros.RecordCount(), 3 + c.writes);
        EXPECT_EQ(Form().R1.RecordCount(), 3 + c.writes);
    }
}

INSTANTIATE_TEST_SUITE_P(SQLite, SecondReadTest,
                         ::testing::Values(SecondReadCase{"Quiet", 0, 0, false},
                                           SecondReadCase{"OneWrite", 1, 1, false},
                                           SecondReadCase{"EveryOpening", 2, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Engine, LockedFileTest, ::testing::Values(Engine::SQLite), EngineTestName);

INSTANTIATE_TEST_SUITE_P(Engine, ConnectDatabaseFailureTest, ::testing::Values(Engine::SQLite),
                         EngineTestName);

// The provider the form names: the connection and a Provider key in the string agree.
struct ProviderCase {
    const char* provider;
    bool odbc;
};

class ProviderTest : public EngineFixture, public ::testing::WithParamInterface<ProviderCase> {};

TEST_P(ProviderTest, ConnectionAndConnectionStringAgree) {
    KIOSK_USE_DATABASE(Engine::SQLite, kWorkedExample);
    const std::string provider = GetParam().provider;
    Connection& connection = Form().ADOConnection1;
    connection.SetProvider(provider);
    const std::string refused = "Provider not supported: " + provider;
    if (GetParam().odbc) {
        EXPECT_NO_THROW(connection.SetConnected(true));
        EXPECT_EQ(ToOdbcConnectionString("Provider=" + provider + ";Data Source=k"), "DSN=k");
        return;
    }
    try {
        connection.SetConnected(true);
        FAIL() << "connected";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.what(), refused);
    }
    try {
        ToOdbcConnectionString("Provider=" + provider + ";Data Source=k");
        FAIL() << "translated";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.what(), refused);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProviderTest,
    ::testing::Values(ProviderCase{"MSDASQL.1", true}, ProviderCase{"msdasql", true},
                      ProviderCase{"MSDASQL.12", true}, ProviderCase{"MSDASQL.", false},
                      ProviderCase{"MSDASQL.x", false}, ProviderCase{"MSDASQLX", false},
                      ProviderCase{"SQLOLEDB.1", false}),
    [](const auto& info) {
        std::string name;
        for (const char c : std::string(info.param.provider))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

}  // namespace
}  // namespace kiosk
