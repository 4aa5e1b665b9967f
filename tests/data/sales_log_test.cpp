// The daily sales log as the data layer reads it: each engine's day as ISO text, NULLs kept,
// wide numbers whole, a count no whole number unless its whole text is one, tab2 opened beside
// it, and a name that is not plain refused before any statement runs.

#include "data/sales_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "odbc/errors.h"
#include "engine_fixture.h"
#include "support/schema_sql.h"

namespace kiosk {
namespace {

using SalesLogTest = EngineTest;

// Builds tab2 and a three-row log. SQLite has no date type, so its day column is text, and its
// integer already holds 64 bits. The other engines need bigint, since 5000000000 is past the
// 32-bit maximum of 2147483647.
std::string LogSql(Engine engine) {
    const std::string day = engine == Engine::SQLite ? "text" : "date";
    const std::string wide = engine == Engine::SQLite ? "integer" : "bigint";
    return std::string(kWorkedTab2) + "create table Prodazhi (Den " + day +
           ", Id integer, Postavleno " + wide +
           ", Prodano integer, Note varchar(20));"
           "insert into Prodazhi values ('2026-03-02', 1, 5000000000, 4, 'x'),"
           " ('2026-02-28', 2, 10, null, null), (null, null, 0, 0, 'y')";
}

TEST_P(SalesLogTest, ReadsEveryRowAsItStands) {
    KIOSK_USE_DATABASE(GetParam(), LogSql(GetParam()));
    MainWindowData& f = Form();
    std::vector<demand::LogRow> rows = OpenSalesLog(f, "Prodazhi");
    EXPECT_TRUE(f.R2.Active());
    EXPECT_EQ(f.R2.RecordCount(), 2);
    EXPECT_FALSE(f.R1.Active());
    ASSERT_EQ(rows.size(), 3u);
    // The rows are sorted here so that the checks don't depend on the order the engine returns.
    // ISO days compare as text in date order, and a NULL day counts as "", which puts it last.
    std::sort(rows.begin(), rows.end(), [](const demand::LogRow& a, const demand::LogRow& b) {
        return a.day.value_or("") > b.day.value_or("");
    });
    EXPECT_EQ(rows[0].day, "2026-03-02");
    EXPECT_EQ(rows[0].id, 1);
    EXPECT_EQ(rows[0].delivered, 5000000000);
    EXPECT_EQ(rows[0].sold, 4);
    EXPECT_EQ(rows[1].day, "2026-02-28");
    EXPECT_FALSE(rows[1].sold);
    EXPECT_FALSE(rows[2].day);
    EXPECT_FALSE(rows[2].id);
    // An empty optional does not equal 0, so this tells a stored zero from a NULL.
    EXPECT_EQ(rows[2].delivered, 0);
}

TEST_P(SalesLogTest, AMissingLogNamesItselfAndANameThatIsNotPlainRunsNothing) {
    KIOSK_USE_DATABASE(GetParam(), std::string(kWorkedTab2));
    MainWindowData& f = Form();
    try {
        OpenSalesLog(f, "Prodazhi");
        ADD_FAILURE() << "no error";
    } catch (const DataSetError& e) {
        // With a start position of 0, rfind matches only at the beginning, so the table's name
        // must lead the message.
        EXPECT_EQ(std::string(e.what()).rfind("Prodazhi: ", 0), 0u) << e.what();
    }
    EXPECT_THROW(OpenSalesLog(f, "tab2; drop table tab2"), std::invalid_argument);
    // Closing R2 first makes the reopening read tab2 again; had the drop run, there would be no
    // table to open.
    f.R2.SetActive(false);
    f.R2.SetActive(true);
    EXPECT_EQ(f.R2.RecordCount(), 2);
}

// The owner's tables are optional: looked up in the catalogue, so that a missing one neither
// fails a statement (which would end the snapshot on PostgreSQL, and the reads after it) nor
// hides one that is there in another letter case.
TEST_P(SalesLogTest, TheOwnersTablesAreReadWhereTheyAreAndMissingOnesEndNothing) {
    const Engine engine = GetParam();
    KIOSK_USE_DATABASE(engine, LogSql(engine));
    MainWindowData& f = Form();
    KioskSales bare = ReadKioskSales(f, "Prodazhi");
    EXPECT_TRUE(bare.schedules.empty());
    EXPECT_EQ(bare.kioskName, "");
    EXPECT_EQ(f.R2.RecordCount(), 2);
    const std::vector<std::int64_t> ids = {1, 2};
    const demand::ScreenedLog screened = std::move(bare.log).Finish(ids);
    EXPECT_EQ(screened.rows, 3u);

    Db().Exec(testing::CreateTable(schema::kPublicationDays, engine, "DNI_VYHODA") +
              "insert into DNI_VYHODA values (2, 8);" +
              testing::CreateTable(schema::kKioskDetails, engine) +
              "insert into Kiosk (Id, Nazvanie) values (1, 'У вокзала')");
    const KioskSales owned = ReadKioskSales(f, "Prodazhi");
    EXPECT_EQ(owned.schedules.size(), 1u);
    EXPECT_EQ(owned.schedules.count(2), 1u);
    EXPECT_EQ(owned.kioskName, "У вокзала");
}

// A count is read from the text the engine gives for it, alike on every engine: a whole number
// counts however it is written (a padded column's spaces aside); a fraction, or a text that is
// no number, leaves its row out as not a whole count, never as the number its first characters
// make.
TEST_P(SalesLogTest, ACountIsWholeOnlyWhenItsWholeTextIsAWholeNumber) {
    const Engine engine = GetParam();
    struct Case {
        const char* copies;                   // delivered and sold, a sell-out
        std::optional<std::int64_t> counted;  // nothing: the row is not a whole count
    };
    const Case cases[] = {{"10", 10},          {"+9", 9},           {"10.0", 10},
                          {"1e2", 100},        {"-0", 0},           {" 12  ", 12},
                          {"10.5", std::nullopt}, {"7x", std::nullopt}, {"abc", std::nullopt},
                          {"", std::nullopt},  {"0x10", std::nullopt}, {"1e300", std::nullopt}};
    const auto dayOf = [](std::size_t i) {
        return "2026-03-" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1);
    };
    std::string sql = std::string(kWorkedTab2) + "create table Prodazhi (Den " +
                      (engine == Engine::SQLite ? "text" : "date") +
                      ", Id integer, Postavleno varchar(16), Prodano varchar(16));";
    for (std::size_t i = 0; i < std::size(cases); ++i)
        sql += "insert into Prodazhi values ('" + dayOf(i) + "', 1, '" + cases[i].copies +
               "', '" + cases[i].copies + "');";
    KIOSK_USE_DATABASE(engine, sql);
    const std::vector<std::int64_t> ids = {1, 2};
    const demand::ScreenedLog screened = ScreenSalesLog(Form(), "Prodazhi").Finish(ids);
    ASSERT_EQ(screened.rows, std::size(cases));
    std::map<std::string, demand::Problem> bad;
    for (const demand::BadRow& row : screened.bad)
        bad[row.day.value_or("")] = row.problem;
    std::map<std::int64_t, std::int32_t> expected;  // sell-outs by volume
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        if (!cases[i].counted) {
            ASSERT_TRUE(bad.contains(dayOf(i))) << cases[i].copies;
            EXPECT_EQ(bad[dayOf(i)], demand::Problem::Fraction) << cases[i].copies;
            continue;
        }
        EXPECT_FALSE(bad.contains(dayOf(i))) << cases[i].copies;
        if (*cases[i].counted > 0)
            ++expected[*cases[i].counted];
    }
    std::map<std::int64_t, std::int32_t> counted;
    const demand::NewspaperCounts& counts = screened.newspapers.at(1);
    for (const demand::WeekdayCounts& weekday : counts.weekdays)
        for (const auto& [volume, tally] : weekday.soldOut)
            counted[volume] += tally.days;
    EXPECT_EQ(counted, expected);
    EXPECT_EQ(counts.undelivered, 1);
}

TEST(SalesLogName, PlainNamesOnly) {
    for (const char* name : {"Prodazhi", "prodazhi_2026", "_log", "k01.Prodazhi", "a"})
        EXPECT_TRUE(IsPlainTableName(name)) << name;
    // Digits can't lead, one dot may join two non-empty parts, and quotes, spaces, hyphens and
    // Cyrillic letters are refused.
    for (const char* name : {"", "2026", "Prodazhi;", "Prodazhi x", "a.b.c", ".a", "a.",
                             "\"Prodazhi\"", "Продажи", "a-b", "log--", "x/*"})
        EXPECT_FALSE(IsPlainTableName(name)) << name;
    // The two sides of the length limit: 64 characters pass, 65 do not.
    EXPECT_FALSE(IsPlainTableName(std::string(65, 'a')));
    EXPECT_TRUE(IsPlainTableName(std::string(64, 'a')));
}

INSTANTIATE_TEST_SUITE_P(Engine, SalesLogTest, ::testing::Values(EngineUnderTest()),
                         EngineTestName);

}  // namespace
}  // namespace kiosk
