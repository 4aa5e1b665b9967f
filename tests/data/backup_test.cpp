// A backup of the database in use: on SQLite a whole copy, written beside the target and put in
// its place once complete; on a server, a refusal that names the server's own tool.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "data/backup.h"
#include "data/sales_journal.h"
#include "engine_fixture.h"
#include "odbc/connection_string.h"

namespace kiosk {
namespace {

using kiosk::data::SalesJournal;
using values::JournalDay;

class BackupTest : public EngineFixture {
  protected:
    void SetUp() override {
        if (!MakeDatabase(EngineUnderTest(), kWorkedTab2))
            GTEST_SKIP() << testing::EngineName(EngineUnderTest()) << " is not available";
        SalesJournal journal(Form().ADOConnection1);
        journal.CreateLog();
        const JournalDay empty = journal.ReadDay("2026-03-02");
        JournalDay day = empty;
        day.lines[0].delivered = 10;
        day.lines[0].sold = 4;
        journal.SaveDay(empty, day);
        folder_ =
            std::filesystem::temp_directory_path() /
            ("kiosk-backup-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::filesystem::path folder_;
};

TEST_F(BackupTest, SqliteIsCopiedWholeOverAnOldCopyAndServersAreRefused) {
    const std::filesystem::path copy = folder_ / "копия.db";
    {
        std::ofstream old(copy);
        old << "an old copy";
    }
    if (EngineUnderTest() != Engine::SQLite) {
        EXPECT_THROW(BackUpDatabase(Form().ADOConnection1, copy.string()), BackupNotSupported);
        std::ifstream old(copy);
        std::string kept;
        std::getline(old, kept);
        EXPECT_EQ(kept, "an old copy");
        return;
    }
    BackUpDatabase(Form().ADOConnection1, copy.string());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_),
                            std::filesystem::directory_iterator()),
              1);  // no part left behind
    Connection restored("restored");
    restored.SetConnectionString(SQLiteConnectionString(copy.string(), false));
    SalesJournal journal(restored);
    EXPECT_EQ(journal.Papers().size(), SalesJournal(Form().ADOConnection1).Papers().size());
    EXPECT_EQ(journal.ReadDay("2026-03-02"),
              SalesJournal(Form().ADOConnection1).ReadDay("2026-03-02"));
    // The database in use goes on as it was.
    EXPECT_TRUE(SalesJournal(Form().ADOConnection1).LogExists());
}

}  // namespace
}  // namespace kiosk
