#pragma once

// Tests that run the same on every engine: a fresh database per test, and the main window's
// data components connected to it. One executable for every engine: CTest runs it once per
// engine, beside that engine's server, with KIOSK_TEST_ENGINE naming it (EngineUnderTest).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "data/connect_database.h"
#include "data/main_window_data.h"
#include "support/test_database.h"
#include "support/worked_example.h"

namespace kiosk {

using testing::Engine;
using testing::kWorkedExample;
using testing::kWorkedTab1;
using testing::kWorkedTab2;
using testing::TestDatabase;

using testing::EngineUnderTest;

class EngineFixture : public ::testing::Test {
  protected:
    // False when the engine is unavailable; see KIOSK_USE_DATABASE.
    bool MakeDatabase(Engine engine, std::string_view sql) {
        db_ = TestDatabase::Create(engine, sql);
        if (!db_)
            return false;
        form_ = std::make_unique<MainWindowData>();
        form_->ADOConnection1.SetConnectionString(db_->ConnectionString());
        return true;
    }
    // Connects and opens Zapros, R1, R2 as the start-up does.
    void OpenAll() {
        form_->ADOConnection1.SetConnected(true);
        OpenDataSets(*form_);
    }
    TestDatabase& Db() { return *db_; }
    MainWindowData& Form() { return *form_; }

  private:
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<MainWindowData> form_;
};

class EngineTest : public EngineFixture, public ::testing::WithParamInterface<Engine> {};

// An engine and a case from a table.
template <typename Case>
class EngineCaseTest : public EngineFixture,
                       public ::testing::WithParamInterface<std::tuple<Engine, Case>> {};

// Skips a test without its database outside CI (under CI=true, Create has thrown instead).
#define KIOSK_USE_DATABASE(engine, sql)                                         \
    do {                                                                        \
        if (!MakeDatabase((engine), (sql)))                                     \
            GTEST_SKIP() << testing::EngineName(engine) << " is not available"; \
    } while (false)

inline std::string EngineTestName(const ::testing::TestParamInfo<Engine>& info) {
    return testing::EngineName(info.param);
}

}  // namespace kiosk
