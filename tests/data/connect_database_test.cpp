// Start-up: Put.txt in the current directory, connecting, and opening Zapros, R1, R2.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "data/connect_database.h"
#include "data/errors.h"
#include "engine_fixture.h"

namespace kiosk {
namespace {

namespace fs = std::filesystem;

// Runs each test in a directory of its own as the current directory.
class ConnectDatabaseTest : public EngineTest {
  protected:
    void SetUp() override {
        saved_ = fs::current_path();
        std::string dir = (fs::temp_directory_path() / "kiosk-start-XXXXXX").string();
        ASSERT_NE(::mkdtemp(dir.data()), nullptr);
        dir_ = dir;
        fs::current_path(dir_);
    }
    void TearDown() override {
        fs::current_path(saved_);
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    void WritePut(std::string_view bytes) {
        std::ofstream(dir_ / "Put.txt", std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    bool Connect() {
        return ConnectDatabase(
            Form(), [this](const std::string& text) { messages_.push_back(text); },
            [this](const std::string& cause) {
                // The cause comes first, so that a window can show it as its message appears.
                EXPECT_TRUE(messages_.empty());
                causes_.push_back(cause);
            });
    }
    std::string PutPath() const { return (dir_ / "Put.txt").string(); }
    std::vector<std::string> messages_;
    std::vector<std::string> causes_;
    fs::path dir_;

  private:
    fs::path saved_;
};

const std::vector<std::string> kNotFound{std::string(kDatabaseNotFound)};

TEST_P(ConnectDatabaseTest, OpensEverythingFromTheFirstLine) {
    KIOSK_USE_DATABASE(GetParam(), std::string(kWorkedTab1) + std::string(kWorkedTab2));
    WritePut(Db().ConnectionString() + "\r\nsecond line is never read\r\n");
    ASSERT_TRUE(Connect());
    EXPECT_TRUE(messages_.empty());
    EXPECT_TRUE(causes_.empty());
    EXPECT_TRUE(Form().ADOConnection1.Connected());
    EXPECT_TRUE(Form().Zapros.Active());
    EXPECT_TRUE(Form().R1.Active());
    EXPECT_TRUE(Form().R2.Active());
    EXPECT_EQ(Form().R1.RecNo(), 1);
    EXPECT_EQ(Form().R2.RecNo(), 1);
}

TEST_P(ConnectDatabaseTest, MissingTab2LeavesTheEarlierDataSetsOpen) {
    KIOSK_USE_DATABASE(GetParam(), kWorkedTab1);
    WritePut(Db().ConnectionString());
    EXPECT_THROW(Connect(), DatabaseError);
    EXPECT_TRUE(messages_.empty());
    EXPECT_TRUE(Form().Zapros.Active());
    EXPECT_TRUE(Form().R1.Active());
    EXPECT_FALSE(Form().R2.Active());
}

TEST_P(ConnectDatabaseTest, MissingTab1StopsAtZapros) {
    KIOSK_USE_DATABASE(GetParam(), kWorkedTab2);
    WritePut(Db().ConnectionString());
    EXPECT_THROW(Connect(), DatabaseError);
    EXPECT_TRUE(messages_.empty());
    EXPECT_FALSE(Form().Zapros.Active());
    EXPECT_FALSE(Form().R1.Active());
    EXPECT_FALSE(Form().R2.Active());
}

TEST_P(ConnectDatabaseTest, DeclaredFieldMismatchIsNotCaught) {
    KIOSK_USE_DATABASE(GetParam(),
                       std::string(kWorkedTab1) +
                           "create table tab2 (Id integer, Gaz varchar(50), Chena_prod integer, "
                           "Chena_zak decimal(18,1), Chena_vozv decimal(18,1));");
    WritePut(Db().ConnectionString());
    EXPECT_THROW(Connect(), DataSetError);
    EXPECT_TRUE(messages_.empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, ConnectDatabaseTest,
                         ::testing::Values(Engine::SQLite, Engine::PostgreSQL), EngineTestName);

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
    const std::string database =
        Db().ConnectionString().substr(Db().ConnectionString().find("Database=") + 9);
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

INSTANTIATE_TEST_SUITE_P(Engines, ConnectDatabaseFailureTest, ::testing::Values(Engine::SQLite),
                         EngineTestName);

}  // namespace
}  // namespace kiosk
