// The money view's arithmetic and the demand-table checks, in process.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "data/connect_database.h"
#include "data/main_window_data.h"
#include "report/decisions.h"
#include "report/money.h"
#include "report/warnings.h"
#include "support/schema_sql.h"
#include "support/test_database.h"
#include "text/decimal.h"

namespace {

using kiosk::report::ExactPrices;
using kiosk::decimal::FormatHundredths;
using kiosk::report::Hundredths;
using kiosk::report::Money;
using kiosk::report::MoneyView;
using kiosk::report::Scenario;

TEST(Hundredths, RoundsHalfAwayFromZeroExactly) {
    struct Case {
        __int128 numerator, denominator;
        std::string text;
    };
    const std::vector<Case> cases = {
        {125, 1000, "0.13"},    // a banker's rounding would give 0.12
        {-125, 1000, "-0.13"},  // and -0.12
        {135, 1000, "0.14"},
        {1, 3, "0.33"},
        {2, 3, "0.67"},
        {-2, 3, "-0.67"},
        {-1, 300, "0.00"},  // never "-0.00"
        {5, -1000, "-0.01"},
        {0, 7, "0.00"},
        {6600, 1000, "6.60"},
        // Past 64 bits in the numerator, back inside once divided.
        {static_cast<__int128>(std::numeric_limits<std::int64_t>::max()) * 1000, 100000,
         "92233720368547758.07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatHundredths(Hundredths(c.numerator, c.denominator)), c.text);
    }
    EXPECT_EQ(FormatHundredths(std::numeric_limits<std::int64_t>::min()), "-92233720368547758.08");
    EXPECT_THROW(Hundredths(static_cast<__int128>(std::numeric_limits<std::int64_t>::max()), 1),
                 kiosk::report::MoneyRangeError);
}

// Demand 0 on 2 days, 3 on 5, 5 on 2, 8 on 1 (10 days); prices 10 / 6 / 1 roubles.
// By hand, for volume 3: sold 0*2 + 3*5 + 3*2 + 3*1 = 24 copy-days, returned 3*2 = 6, unmet
// 2*2 + 5*1 = 9, sold out on 8 days; profit (10*24 - 6*3*10 + 1*6) / 10 = 6.60 a day.
const std::vector<Scenario> kScenarios = {{5, 2}, {0, 2}, {8, 1}, {3, 5}};
constexpr ExactPrices kPrices{100000, 60000, 10000};

TEST(MoneyView, HandWorkedFiguresForEveryCandidate) {
    const MoneyView view(kScenarios, kPrices);
    struct Case {
        std::int32_t volume;
        std::int64_t sold, returned, unmet, sellOut, profit;
    };
    const std::vector<Case> cases = {
        {0, 0, 0, 330, 100, 0},         // buying nothing: every day sold out, all demand unmet
        {3, 240, 60, 90, 80, 660},      //
        {5, 300, 200, 30, 30, 200},     // (10*30 - 6*5*10 + 1*20) / 10
        {8, 330, 470, 0, 10, -1030},    // the largest: (330 - 480 + 47) / 10
        {20, 330, 1670, 0, 0, -7030},   // above every demand: nothing ever sells out
        {-2, -200, 0, 530, 100, -800},  // a negative volume follows the same formulas
        {4, 270, 130, 60, 30, 430},     // between the demands seen: (270 - 240 + 13) / 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        const Money m = view.At(c.volume);
        EXPECT_EQ(m.volume, c.volume);
        EXPECT_EQ(m.sold, c.sold);
        EXPECT_EQ(m.returned, c.returned);
        EXPECT_EQ(m.unmet, c.unmet);
        EXPECT_EQ(m.sellOut, c.sellOut);
        EXPECT_EQ(m.profit, c.profit);
    }
    const std::vector<std::int32_t> candidates = {5, 0, 8, 3};
    EXPECT_EQ(view.MostProfitable(candidates), 3);
}

TEST(MoneyView, TiesGoToTheSmallerVolumeWhateverTheOrder) {
    // Demand 1 and 2 on a day each, prices 2 / 1 / 0: volume 1 earns 2 - 1, volume 2 earns
    // 2 * 1.5 - 2, both 1 rouble a day.
    const std::vector<Scenario> scenarios = {{2, 1}, {1, 1}};
    const MoneyView view(scenarios, {20000, 10000, 0});
    EXPECT_EQ(view.At(1).profit, 100);
    EXPECT_EQ(view.At(2).profit, 100);
    for (const std::vector<std::int32_t>& candidates :
         {std::vector<std::int32_t>{2, 1}, std::vector<std::int32_t>{1, 2}}) {
        EXPECT_EQ(view.MostProfitable(candidates), 1);
    }
    // Compared before rounding: volume 1 earns (3 * 2 - 1.9999 * 3) / 3 = 0.0001 a day, which
    // rounds to the same 0.00 as buying nothing, and still wins.
    const std::vector<Scenario> thirds = {{0, 1}, {1, 1}, {1, 1}};
    const MoneyView close(thirds, {30000, 19999, 0});
    EXPECT_EQ(close.At(1).profit, 0);
    EXPECT_EQ(close.At(0).profit, 0);
    const std::vector<std::int32_t> both = {0, 1};
    EXPECT_EQ(close.MostProfitable(both), 1);
}

TEST(MoneyView, RefusesDaysThatGiveNoAverageAndFiguresPast128Bits) {
    const std::vector<Scenario> negative = {{1, 3}, {2, -1}};
    EXPECT_THROW(MoneyView(negative, kPrices), std::invalid_argument);
    const std::vector<Scenario> zero = {{1, 0}, {2, 0}};
    EXPECT_THROW(MoneyView(zero, kPrices), std::invalid_argument);
    EXPECT_THROW(MoneyView({}, kPrices), std::invalid_argument);

    // 2^31-scale days and demand with a price near 2^63 ten-thousandths: the sums still fit,
    // the profit does not, and says so instead of wrapping.
    const std::int32_t big = std::numeric_limits<std::int32_t>::max();
    const std::vector<Scenario> huge(8, Scenario{big, big});
    const MoneyView view(huge, {std::numeric_limits<std::int64_t>::max(), 0, 0});
    EXPECT_THROW(view.At(big), kiosk::report::MoneyRangeError);
    const MoneyView modest(huge, {10000, 0, 0});
    EXPECT_EQ(view.At(0).profit, 0);
    EXPECT_EQ(modest.At(big).sold, static_cast<std::int64_t>(big) * 100);
}

TEST(CriticalRatio, ExactAndAbsentWhenSaleEqualsReturn) {
    EXPECT_EQ(kiosk::report::CriticalRatio(kPrices), 44);               // 4 / 9
    EXPECT_EQ(kiosk::report::CriticalRatio({40000, 25000, 5000}), 43);  // 1.5 / 3.5
    EXPECT_EQ(kiosk::report::CriticalRatio({10000, 15000, 0}), -50);
    EXPECT_EQ(kiosk::report::CriticalRatio({10000, 5000, 10000}), std::nullopt);
}

// --- Checks of the demand table ---------------------------------------------------------------

std::vector<kiosk::DemandRow> Rows(std::vector<std::int32_t> volumes) {
    std::vector<kiosk::DemandRow> rows;
    for (std::size_t i = 0; i < volumes.size(); ++i)
        rows.push_back({static_cast<std::int32_t>(i + 1), volumes[i], 1, 1});
    return rows;
}

TEST(CheckDemandTable, NamesWhatThePairingWouldGetWrong) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> table, query;
        std::int32_t queryRows;
        std::vector<std::string> kinds;
        std::string messagePart;  // of the messages; none at all when empty
    };
    const std::vector<Case> cases = {
        {"clean", {1, 2, 3}, {1, 2, 3}, 3, {}, ""},
        {"reordered", {1, 2, 3}, {1, 3, 2}, 3, {"query_table_mismatch"}, "another order (row 2: 3"},
        {"different",
         {1, 2, 3},
         {1, 2, 4},
         3,
         {"query_table_mismatch"},
         "different volumes (row 3: 4 in the query, 3 in the table)"},
        {"fewer query rows",
         {1, 2, 3},
         {1, 2, 2},
         2,
         {"query_table_mismatch"},
         "the query delivers 2 rows and the table 3"},
        {"repeated", {4, 7, 4, 4}, {4, 7, 4, 4}, 4, {"duplicate_volumes"}, "4 (rows 1, 3, 4)"},
        {"both",
         {4, 7, 4},
         {4, 4, 7},
         3,
         {"query_table_mismatch", "duplicate_volumes"},
         "4 (rows 1, 2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto warnings = kiosk::report::CheckDemandTable(Rows(c.table), c.query, c.queryRows);
        std::vector<std::string> kinds;
        std::string messages;
        for (const auto& w : warnings) {
            kinds.push_back(w.kind);
            messages += w.message + "\n";
            EXPECT_EQ(w.scope, kiosk::report::Warning::Scope::Run);
        }
        EXPECT_EQ(kinds, c.kinds);
        if (c.messagePart.empty()) {
            EXPECT_EQ(messages, "");
        } else {
            EXPECT_NE(messages.find(c.messagePart), std::string::npos) << messages;
        }
    }

    // Hundreds of repeats: a few named, the rest counted.
    std::vector<std::int32_t> many;
    for (int i = 0; i < 40; ++i)
        many.push_back(i % 10);
    const auto warnings = kiosk::report::CheckDemandTable(Rows(many), many, 40);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].message.find("0 (rows 1, 11, 21, 31)"), std::string::npos);
    EXPECT_NE(warnings[0].message.find("and 5 more volumes"), std::string::npos)
        << warnings[0].message;
}

// The query and the table are snapshots taken one after the other: a change in between is what
// the pairing cannot notice. Here R1 is reopened after the table changed.
TEST(CheckDemandTable, ARealSnapshotTakenAfterAChangeIsCaught) {
    auto db = kiosk::testing::TestDatabase::Create(kiosk::testing::Engine::SQLite, kiosk::testing::CreateTable(kiosk::schema::kDemand) + R"sql(
        insert into Tab1 values (1, 1, 2, 1);
        insert into Tab1 values (2, 2, 3, 1);
        insert into Tab1 values (3, 3, 1, 4);
        )sql" + kiosk::testing::CreateTable(kiosk::schema::kPapers) + R"sql(
        insert into tab2 values (1, 'Правда', 4.0, 2.5, 0.5)
    )sql");
    ASSERT_TRUE(db);
    const auto data = std::make_unique<kiosk::MainWindowData>();
    ASSERT_TRUE(kiosk::ConnectDatabaseWith(
        *data, [](const std::string& text) { ADD_FAILURE() << text; }, db->ConnectionString()));

    const kiosk::report::Decisions before = kiosk::report::ComputeDecisions(*data, {});
    EXPECT_TRUE(before.runWarnings.empty());

    db->Exec("update Tab1 set Obiom = 9 where ID = 2");
    data->R1.SetActive(false);
    data->R1.SetActive(true);
    const kiosk::report::Decisions after = kiosk::report::ComputeDecisions(*data, {});
    ASSERT_EQ(after.runWarnings.size(), 1u);
    EXPECT_EQ(after.runWarnings[0].kind, "query_table_mismatch");
    EXPECT_NE(after.runWarnings[0].message.find("row 2: 2 in the query, 9 in the table"),
              std::string::npos)
        << after.runWarnings[0].message;
    ASSERT_EQ(after.papers.size(), 1u);
    ASSERT_EQ(after.papers[0].warnings.size(), 1u);
    EXPECT_EQ(after.papers[0].warnings[0].kind, "query_table_mismatch");
}

}  // namespace
