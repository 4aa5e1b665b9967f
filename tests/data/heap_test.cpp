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
#include "support/test_database.h"

namespace {

// Set: the next allocation is refused.
std::atomic<bool> gRefuseNext{false};
// While set, every freed block is searched for gSecret.
std::atomic<bool> gWatching{false};
char gSecret[32];
std::atomic<int> gFreedWithSecret{0};

}  // namespace

// GCC cannot see that these replacements pair malloc with free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (gRefuseNext.exchange(false))
        throw std::bad_alloc();
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    if (p != nullptr && gWatching &&
        memmem(p, malloc_usable_size(p), gSecret, std::strlen(gSecret)) != nullptr) {
        ++gFreedWithSecret;
    }
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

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
        gWatching = false;
        gRefuseNext = false;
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

    gWatching = true;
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
    gWatching = false;

    EXPECT_TRUE(refused);
    EXPECT_EQ(gFreedWithSecret, 0);
}

// A refused allocation in the middle of a conversion must not leave its descriptor open.
TEST_F(HeapTest, FailedConversionFreesItsDescriptor) {
    const std::string bytes = "\xCF\xF0\xE0\xE2\xE4\xE0 \xCF\xF0\xE0\xE2\xE4\xE0";
    EXPECT_EQ(text::EightBitToUtf8(bytes, "CP1251"), "Правда Правда");  // loads the code set
    const std::size_t before = mallinfo2().uordblks;
    for (int i = 0; i < 500; ++i) {
        gRefuseNext = true;
        EXPECT_THROW(text::EightBitToUtf8(bytes, "CP1251"), std::bad_alloc);
    }
    const std::size_t after = mallinfo2().uordblks;
    EXPECT_LT(after, before + 4096) << "grew by " << after - before << " bytes";
}

}  // namespace
}  // namespace kiosk
