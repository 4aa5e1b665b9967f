#pragma once

// Tests that run the same on every engine: a fresh database per test, and the main window's
// data components connected to it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "data/main_window_data.h"
#include "support/test_database.h"

namespace kiosk {

using testing::Engine;
using testing::TestDatabase;

// The worked example: prices 4.0 / 2.5 / 0.5, three demand rows.
inline constexpr std::string_view kWorkedTab1 =
    "create table Tab1 (ID integer, Obiom integer, Chisl_pravda integer, Chisl_spid integer);"
    "insert into Tab1 values (1, 1, 2, 1), (2, 2, 3, 1), (3, 3, 1, 4);";
inline constexpr std::string_view kWorkedTab2 =
    "create table tab2 (Id integer, Gaz varchar(50), Chena_prod decimal(18,1), "
    "Chena_zak decimal(18,1), Chena_vozv decimal(18,1));"
    "insert into tab2 values (1, 'Правда', 4.0, 2.5, 0.5), (2, 'SPID-инфо', 4.0, 2.5, 0.5);";

class EngineFixture : public ::testing::Test {
  protected:
    // False when the engine is unavailable; see KIOSK_USE_DATABASE.
    bool MakeDatabase(Engine engine, std::string_view sql) {
        db_ = TestDatabase::Create(engine, sql);
        if (!db_)
            return false;
        form_ = CreateMainWindowData();
        form_->ADOConnection1.SetConnectionString(db_->ConnectionString());
        return true;
    }
    // Connects and opens Zapros, R1, R2 as the start-up does.
    void OpenAll() {
        form_->ADOConnection1.SetConnected(true);
        form_->Zapros.SetActive(true);
        form_->R1.SetActive(true);
        form_->R2.SetActive(true);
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

// Skips (outside CI) or ends (the failure is already recorded under CI) a test without its
// database.
#define KIOSK_USE_DATABASE(engine, sql)                                         \
    do {                                                                        \
        if (!MakeDatabase((engine), (sql))) {                                   \
            if (HasFailure())                                                   \
                return;                                                         \
            GTEST_SKIP() << testing::EngineName(engine) << " is not available"; \
        }                                                                       \
    } while (false)

inline std::string EngineTestName(const ::testing::TestParamInfo<Engine>& info) {
    return testing::EngineName(info.param);
}

}  // namespace kiosk
