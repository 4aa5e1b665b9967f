// The statements that replace an older log's check on sales, from what each catalogue says.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/schema.h"

namespace kiosk::schema {
namespace {

namespace older = older_check;

// IsOlder is given the condition as a catalogue hands it back, so quotes, backticks, letter case,
// nested brackets and a leading CHECK must not hide the comparison, whether it is written as
// between or as <=.
TEST(OlderCheck, TheCheckThatComparesSalesWithTheDeliveryIsFoundAsEachCatalogueWritesIt) {
    for (const char* condition :
         {"Prodano between 0 and Postavleno", "CHECK (((prodano >= 0) AND (prodano <= postavleno)))",
          "\"Prodano\" between 0 and \"Postavleno\"", "`prodano` <= `postavleno`"})
        EXPECT_TRUE(older::IsOlder(condition)) << condition;
    // These conditions bound one column or look at the date alone. Taking one of them for the
    // older check would drop a rule the log still needs.
    for (const char* condition : {"Prodano >= 0", "CHECK ((postavleno >= 0))",
                                  "date(Den, '+0 days') is Den"})
        EXPECT_FALSE(older::IsOlder(condition)) << condition;
}

TEST(OlderCheck, OneStatementDropsItOnAServer) {
    // Just the second check compares the two columns, so the statement below must name
    // prodazhi_check and leave the delivery's own check in place.
    const std::vector<older::Check> postgresql = {{"prodazhi_postavleno_check", "CHECK ((postavleno >= 0))"},
                                                  {"prodazhi_check", "CHECK ((prodano <= postavleno))"}};
    // The drop and the new check travel in one alter table, so the table is at no moment without a
    // check on sales.
    EXPECT_EQ(older::Replace("Prodazhi", postgresql, odbc::Engine::PostgreSQL),
              "alter table Prodazhi drop constraint \"prodazhi_check\", add check (Prodano >= 0)");
    // MariaDB names a column's own check after the column: the column is defined anew.
    const std::vector<older::Check> mariadb = {
        {"Prodano", "\"Prodano\" between 0 and \"Postavleno\"", true},
        {"with`tick", "`Prodano` <= `Postavleno`"}};
    // The true in the first entry marks a column's own check, which goes when the column is
    // modified; the other is dropped by name, its backtick doubled. The modified column already
    // carries Prodano >= 0, so no second check is added.
    EXPECT_EQ(older::Replace("Prodazhi", mariadb, odbc::Engine::MariaDB),
              "alter table Prodazhi modify Prodano integer not null check (Prodano >= 0), "
              "drop constraint `with``tick`");
    // Given the delivery's check alone there is nothing to replace, and the answer is no statement
    // rather than an empty one.
    EXPECT_EQ(older::Replace("Prodazhi", {postgresql.data(), 1}, odbc::Engine::PostgreSQL),
              std::nullopt);
}

TEST(OlderCheck, SQLiteMakesTheTableAnewWithOnlyThatCheckChanged) {
    // A literal that looks like a check, and a check of another column with brackets in it.
    const std::string table =
        "CREATE TABLE Prodazhi (Den text not null check (date(Den, '+0 days') is Den), "
        "Id integer not null default 'check (Prodano <= Postavleno)', "
        "Postavleno integer not null CHECK(Postavleno >= 0), "
        "Prodano integer not null check ( (Prodano between 0 and (Postavleno)) ), "
        "primary key (Den, Id))";
    // SQLite drops an index together with its table, so its statement has to be handed in and run
    // again.
    const std::vector<std::string> index = {"CREATE INDEX by_id on Prodazhi(Id)"};
    const auto rebuilt = older::Rebuild("Prodazhi", table, index);
    ASSERT_TRUE(rebuilt);
    // Order matters: a leftover copy is cleared first, the rows are saved before the table goes,
    // and the index comes last. The text inside the quoted default stays as it was, and the check
    // ends at its own closing bracket, not at the first one.
    EXPECT_EQ(*rebuilt,
              (std::vector<std::string>{
                  "drop table if exists temp.kiosk_log_copy",
                  "create temp table kiosk_log_copy as select * from Prodazhi",
                  "drop table Prodazhi",
                  "CREATE TABLE Prodazhi (Den text not null check (date(Den, '+0 days') is Den), "
                  "Id integer not null default 'check (Prodano <= Postavleno)', "
                  "Postavleno integer not null CHECK(Postavleno >= 0), "
                  "Prodano integer not null check (Prodano >= 0), primary key (Den, Id))",
                  "insert into Prodazhi select * from temp.kiosk_log_copy",
                  "drop table temp.kiosk_log_copy", "CREATE INDEX by_id on Prodazhi(Id)"}));
    // A table made by the present schema has no such check, so it is not rebuilt even when an
    // index is given.
    EXPECT_FALSE(older::Rebuild("Prodazhi", CreateTable(kSalesLog, odbc::Engine::SQLite), index));
}

}  // namespace
}  // namespace kiosk::schema
