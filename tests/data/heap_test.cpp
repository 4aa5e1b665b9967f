// What the data layer leaves on the heap: no freed buffer may still hold a connection string's
// password, and a conversion that fails half-way frees what it opened. Runs with operator new
// and delete replaced, so it is an executable of its own.

#include <gtest/gtest.h>
#include <malloc.h>
#include <string.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "odbc/connection.h"
#include "odbc/connection_string.h"
#include "odbc/errors.h"
#include "odbc/first_line.h"
#include "text/secret.h"
#include "text/text.h"
#include "support/refused_allocation.h"
#include "support/test_database.h"

namespace {

char gSecret[32];
std::atomic<int> gFreedWithSecret{0};

// While watching, every freed block is searched for gSecret.
void CountSecret(void* block, std::size_t size) {
    if (memmem(block, size, gSecret, std::strlen(gSecret)) != nullptr)
        ++gFreedWithSecret;
}

void Watch(bool on) {
    kiosk::testing::SetFreedBlockHook(on ? &CountSecret : nullptr);
}

}  // namespace

namespace kiosk {
namespace {

class HeapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Long enough to live on the heap, not inside a string object.
        std::strcpy(gSecret, "S3cret-Pw-0123456789abcdef");
        gFreedWithSecret = 0;
    }
    void TearDown() override {
        Watch(false);
        kiosk::testing::EndRefusal();
    }
};

TEST_F(HeapTest, NoFreedBufferHoldsThePassword) {
    auto db = testing::TestDatabase::Create(testing::Engine::SQLite);
    const std::string line =
        "Provider=MSDASQL.1;Persist Security Info=True;User ID=admin;"
        "Password=" +
        std::string(gSecret) + ";Extended Properties=\"Driver=No Such Driver;Database=x\"";
    ASSERT_TRUE(db->WritePutTxt(line));
    const std::string path = db->Folder() + "/Put.txt";

    Watch(true);
    std::string read = ReadFirstLine(path);
    std::string converted = text::EightBitToUtf8(read, "CP1251");
    std::string translated = ToOdbcConnectionString(read);
    bool refused = false;
    {
        Connection connection("ADOConnection1");
        connection.SetConnectionString(read);
        connection.SetConnectionString(read);  // the same value again
        try {
            connection.SetConnected(true);
        } catch (const DatabaseError&) {
            refused = true;
        }
    }
    secret::Wipe(read);
    secret::Wipe(converted);
    secret::Wipe(translated);
    Watch(false);

    EXPECT_TRUE(refused);
    EXPECT_EQ(gFreedWithSecret, 0);
}

// A refused allocation in the middle of a conversion must not leave its descriptor open.
TEST_F(HeapTest, FailedConversionFreesItsDescriptor) {
    const std::string bytes = "\xCF\xF0\xE0\xE2\xE4\xE0 \xCF\xF0\xE0\xE2\xE4\xE0";
    EXPECT_EQ(text::EightBitToUtf8(bytes, "CP1251"), "Правда Правда");  // loads the code set
    const std::size_t before = mallinfo2().uordblks;
    for (int i = 0; i < 500; ++i) {
        kiosk::testing::RefuseAllocationAfter(0);
        EXPECT_THROW(text::EightBitToUtf8(bytes, "CP1251"), std::bad_alloc);
    }
    const std::size_t after = mallinfo2().uordblks;
    EXPECT_LT(after, before + 4096) << "grew by " << after - before << " bytes";
}

}  // namespace
}  // namespace kiosk
