// Start-up: Put.txt in the current directory, connecting, and opening Zapros, R1, R2.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "data/connect_database.h"
#include "odbc/errors.h"
#include "start_up_fixture.h"

namespace kiosk {
namespace {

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
    // R2 opens last, so its failure leaves the first two as they were; nothing closes them again.
    EXPECT_TRUE(Form().Zapros.Active());
    EXPECT_TRUE(Form().R1.Active());
    EXPECT_FALSE(Form().R2.Active());
}

TEST_P(ConnectDatabaseTest, MissingTab1StopsAtZapros) {
    KIOSK_USE_DATABASE(GetParam(), kWorkedTab2);
    WritePut(Db().ConnectionString());
    EXPECT_THROW(Connect(), DatabaseError);
    EXPECT_TRUE(messages_.empty());
    // tab2 exists here, yet R2 stays closed too: the first failure ends the sequence.
    EXPECT_FALSE(Form().Zapros.Active());
    EXPECT_FALSE(Form().R1.Active());
    EXPECT_FALSE(Form().R2.Active());
}

TEST_P(ConnectDatabaseTest, DeclaredFieldMismatchIsNotCaught) {
    // tab2 is present, but Chena_prod is integer beside two decimal(18,1) prices, so the error is
    // DataSetError and not the DatabaseError of a missing table.
    KIOSK_USE_DATABASE(GetParam(),
                       std::string(kWorkedTab1) +
                           "create table tab2 (Id integer, Gaz varchar(50), Chena_prod integer, "
                           "Chena_zak decimal(18,1), Chena_vozv decimal(18,1));");
    WritePut(Db().ConnectionString());
    EXPECT_THROW(Connect(), DataSetError);
    EXPECT_TRUE(messages_.empty());
}

INSTANTIATE_TEST_SUITE_P(Engine, ConnectDatabaseTest, ::testing::Values(EngineUnderTest()),
                         EngineTestName);

}  // namespace
}  // namespace kiosk
