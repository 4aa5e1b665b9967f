// The publication calendar and a weekly's natural layout on each engine: schedules from the
// titles file, issue dates, days off, and sales over an issue's days written and read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "data/newspapers.h"
#include "data/sales_journal.h"
#include "data/schema.h"
#include "data/sales_log.h"
#include "demand/day_profile.h"
#include "demand/sales_day.h"
#include "demand/screen_log.h"
#include "engine_fixture.h"
#include "odbc/connection.h"
#include "support/odbc_session.h"
#include "support/schema_sql.h"
#include "values/schedule_text.h"

namespace kiosk::journal {
namespace {

using namespace kiosk::data;
using namespace kiosk::import;
using namespace kiosk::values;

std::int64_t D(const char* iso) {
    return *demand::DayNumber(iso);
}

class IssueJournalTest : public EngineFixture {
  protected:
    void SetUp() override {
        if (!MakeDatabase(EngineUnderTest(), kWorkedTab2))
            GTEST_SKIP() << testing::EngineName(EngineUnderTest()) << " is not available";
        journal_ = std::make_unique<SalesJournal>(Form().ADOConnection1);
        journal_->CreateLog();
    }

    SalesJournal& Journal() { return *journal_; }

    std::unique_ptr<SalesJournal> journal_;
};

TEST_F(IssueJournalTest, TheCalendarIsKeptAndReadBack) {
    // Nothing kept yet: no tables, no calendar.
    EXPECT_TRUE(Journal().Calendars().titles.empty());
    EXPECT_TRUE(Journal().DaysOff().empty());

    const ParsedPapers titles = ParsePapersCsv(
        "Издание;Цена продажи;Цена закупки;Цена возврата;Дни выхода;Дней в продаже\n"
        "Правда;5;3;1;пн-сб;\n"
        "SPID-инфо;40;28;10;еженедельно чт;\n"
        "Вокруг света;150;100;30;ежемесячно первый чт;20\n");
    ASSERT_TRUE(titles.problems.empty());
    ASSERT_TRUE(Journal().ImportPapers(titles, true).problems.empty());
    Journal().SaveDaysOff({"2026-01-01", "07.01.2026"});
    const ParsedIssueDates dates = ParseIssueDatesCsv(
        "Дата;Издание;Номер\n"
        "05.03.2026;SPID-инфо;10\n"
        "11.03.2026;SPID-инфо;\n",
        Journal().Papers());
    ASSERT_TRUE(dates.problems.empty());
    EXPECT_EQ(Journal().ImportIssueDates(dates), 2u);
    // A date given again takes the file's number.
    EXPECT_EQ(Journal().ImportIssueDates(ParseIssueDatesCsv(
                  "Date;Title;Number\n2026-03-11;SPID-инфо;11\n", Journal().Papers())),
              1u);

    const demand::Calendars calendars = Journal().Calendars(D("2026-03-20"));
    EXPECT_EQ(calendars.today, D("2026-03-20"));
    ASSERT_EQ(calendars.titles.size(), 3u);
    EXPECT_EQ(calendars.titles.at(1).schedule,
              demand::Schedule::Weekdays(demand::PublicationDays{0x3f}));
    EXPECT_EQ(calendars.titles.at(2).schedule, demand::Schedule::Every(1, 4));
    EXPECT_EQ(calendars.titles.at(2).dates,
              (std::map<std::int64_t, std::optional<std::string>>{{D("2026-03-05"), "10"},
                                                                  {D("2026-03-11"), "11"}}));
    EXPECT_EQ(calendars.titles.at(3).schedule, demand::Schedule::OnNthWeekday(1, 4));
    EXPECT_EQ(calendars.titles.at(3).onSaleDays, 20);
    EXPECT_EQ(calendars.daysOff, (demand::DaysOff{D("2026-01-01"), D("2026-01-07")}));

    // Days off are replaced whole; a day that is not one writes nothing.
    EXPECT_THROW(Journal().SaveDaysOff({"2026-05-01", "31.02.2026"}), InvalidValue);
    EXPECT_EQ(Journal().DaysOff(), (std::vector<std::string>{"2026-01-01", "2026-01-07"}));
    Journal().SaveDaysOff({"2026-05-09"});
    EXPECT_EQ(Journal().DaysOff(), std::vector<std::string>{"2026-05-09"});

    // A monthly whose days are emptied leaves no schedule behind: the log tells again. The
    // file has no days on sale: the owner's stay.
    Journal().ImportPapers(ParsePapersCsv("Издание;Цена продажи;Цена закупки;Цена возврата;"
                                          "Дни выхода\nВокруг света;150;100;30;\n"),
                           true);
    ASSERT_EQ(Journal().Calendars().titles.count(3), 1u);
    EXPECT_EQ(Journal().Calendars().titles.at(3).schedule, std::nullopt);
    EXPECT_EQ(Journal().Calendars().titles.at(3).onSaleDays, 20);
    // Days on sale without days keep the owner's count; the schedule is still the log's.
    Journal().ImportPapers(ParsePapersCsv("Издание;Цена продажи;Цена закупки;Цена возврата;"
                                          "Дни выхода;Дней в продаже\nВокруг света;150;100;30;;20\n"),
                           true);
    ASSERT_EQ(Journal().Calendars().titles.count(3), 1u);
    EXPECT_EQ(Journal().Calendars().titles.at(3).schedule, std::nullopt);
    EXPECT_EQ(Journal().Calendars().titles.at(3).onSaleDays, 20);

    // The window's writes hold to the titles file's rule: nothing is written.
    for (const std::vector<values::JournalPaper> papers = Journal().Papers();
         const values::JournalPaper& paper : papers)
        if (paper.id == 3) {
            PaperWrite write{paper, false, true};
            write.onSaleDays = kMostOnSaleDays + 1;
            EXPECT_THROW(Journal().SavePapers({write}), InvalidValue);
        }
    EXPECT_EQ(Journal().Calendars().titles.at(3).onSaleDays, 20);
}

// A titles file sets the publication days and the days on sale each by its own column: a column
// the file lacks leaves what is stored, an empty cell of one it has clears. Each shape of file
// over the same stored calendar: a daily, a weekly and a monthly, each with days on sale.
TEST_F(IssueJournalTest, ATitlesFileWritesOnlyTheCalendarColumnsItHas) {
    const char* const heading = "Издание;Цена продажи;Цена закупки;Цена возврата";
    const std::string stored = std::string(heading) +
                               ";Дни выхода;Дней в продаже\n"
                               "Правда;5;3;1;пн-сб;2\n"
                               "SPID-инфо;40;28;10;еженедельно пн;5\n"
                               "Вокруг света;150;100;30;ежемесячно первый чт;20\n";
    // The daily's cells emptied, the weekly's changed, the monthly's days on sale emptied.
    struct Cells {
        const char* name;
        const char* prices;
        const char* days;
        const char* onSale;
    };
    const Cells file[] = {{"Правда", "5;3;1", "", ""},
                          {"SPID-инфо", "40;28;10", "еженедельно чт", "7"},
                          {"Вокруг света", "150;100;30", "ежемесячно первый чт", ""}};
    const auto daily = demand::Schedule::Weekdays(demand::PublicationDays{0x3f});
    const auto monday = ParseSchedule("еженедельно пн");
    const auto thursday = ParseSchedule("еженедельно чт");
    const auto monthly = ParseSchedule("ежемесячно первый чт");
    using Kept = std::pair<std::optional<demand::Schedule>, std::optional<int>>;
    struct Shape {
        const char* what;
        bool days, onSale;
        std::map<std::int32_t, Kept> kept;  // by Id: the schedule and the days on sale
    };
    const Shape shapes[] = {
        {"both columns", true, true,
         {{1, {std::nullopt, std::nullopt}}, {2, {thursday, 7}}, {3, {monthly, std::nullopt}}}},
        {"days only", true, false,
         {{1, {std::nullopt, 2}}, {2, {thursday, 5}}, {3, {monthly, 20}}}},
        {"days on sale only", false, true,
         {{1, {daily, std::nullopt}}, {2, {monday, 7}}, {3, {monthly, std::nullopt}}}},
        {"neither", false, false, {{1, {daily, 2}}, {2, {monday, 5}}, {3, {monthly, 20}}}},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.what);
        ASSERT_TRUE(Journal().ImportPapers(ParsePapersCsv(stored), true).problems.empty());
        std::string csv = std::string(heading) + (shape.days ? ";Дни выхода" : "") +
                          (shape.onSale ? ";Дней в продаже" : "") + "\n";
        for (const Cells& cells : file)
            csv += std::string(cells.name) + ";" + cells.prices +
                   (shape.days ? ";" + std::string(cells.days) : "") +
                   (shape.onSale ? ";" + std::string(cells.onSale) : "") + "\n";
        const ParsedPapers parsed = ParsePapersCsv(csv);
        ASSERT_TRUE(parsed.problems.empty());
        const PapersImport imported = Journal().ImportPapers(parsed, true);
        EXPECT_TRUE(imported.problems.empty());
        EXPECT_EQ(imported.updated, 3u);

        const demand::Calendars calendars = Journal().Calendars();
        for (const auto& [id, kept] : shape.kept) {
            SCOPED_TRACE(id);
            const auto calendar = calendars.titles.find(id);
            const Kept read = calendar == calendars.titles.end()
                                  ? Kept{}
                                  : Kept{calendar->second.schedule, calendar->second.onSaleDays};
            EXPECT_EQ(read.first, kept.first);
            EXPECT_EQ(read.second, kept.second);
        }
    }
}

// Logs made before weeklies could be logged, whose check on sales refuses an issue's later
// days: the check as the journal made it, on the column, and as a named check of the table's;
// each log with rows, the sell-out's column and an index of the owner's.
TEST_F(IssueJournalTest, ALogWithTheOlderCheckTakesAWeeklysLaterDaysOnceTheCheckIsReplaced) {
    const testing::Engine engine = EngineUnderTest();
    ASSERT_TRUE(Journal()
                    .ImportPapers(ParsePapersCsv("Издание;Цена продажи;Цена закупки;Цена "
                                                 "возврата;Дни выхода\n"
                                                 "SPID-инфо;40;28;10;еженедельно пн\n"),
                                  true)
                    .problems.empty());
    const std::string made = testing::CreateTable(schema::kSalesLog, engine);
    const std::string own = "Prodano >= 0";
    std::string onColumn = made;
    onColumn.replace(onColumn.find(own), own.size(), "Prodano between 0 and Postavleno");
    std::string onTable = made;
    onTable.insert(onTable.find("primary key"),
                   "constraint sold_within check (Prodano <= Postavleno),\n    ");
    const std::string indexQuery =
        engine == testing::Engine::SQLite
            ? "select count(*) from sqlite_master where type = 'index' and name = 'prodazhi_by_id'"
        : engine == testing::Engine::PostgreSQL
            ? "select count(*) from pg_indexes where schemaname = current_schema() and "
              "indexname = 'prodazhi_by_id'"
            : "select count(*) from information_schema.statistics where table_schema = "
              "database() and index_name = 'prodazhi_by_id'";
    const char* laterDay =
        "insert into Prodazhi (Den, Id, Postavleno, Prodano) values ('2026-03-03', 2, 0, 5)";
    const JournalLine timed{1, 10, 10, 11 * 60 + 5};

    for (const std::string& older : {onColumn, onTable}) {
        SCOPED_TRACE(older);
        Db().Exec("drop table Prodazhi");
        Db().Exec(older);
        Db().Exec(schema::AddColumn("Prodazhi", schema::sales::kSoldOutAtColumn,
                                    testing::OdbcEngine(engine)));
        Db().Exec("create index prodazhi_by_id on Prodazhi (Id)");
        ASSERT_EQ(Journal().Import(ParseSalesCsv("Дата;Издание;Привоз;Продажа;Распродано в\n"
                                                 "02.03.2026;Правда;10;10;11:05\n"
                                                 "03.03.2026;Правда;10;7;\n",
                                                 Journal().Papers()),
                                   false),
                  2u);

        // A failure midway leaves the old table whole: its rows, the time and the old check.
        EXPECT_THROW(Journal().EnsureIssueDays([] { throw std::runtime_error("midway"); }),
                     std::runtime_error);
        EXPECT_EQ(OpenSalesLog(Form(), "Prodazhi").size(), 2u);
        EXPECT_EQ(Journal().ReadDay("2026-03-02").lines[0], timed);
        EXPECT_THROW(Db().Exec(laterDay), std::runtime_error);

        // A weekly's later day, from a file or the day's entry, replaces the check; every row,
        // the time, the index and the check that sales are not below 0 stay.
        if (older == onColumn) {
            const ParsedImport weekly = ParseSalesCsv(
                "Дата;Издание;Привоз;Продажа\n02.03.2026;SPID-инфо;20;8\n"
                "03.03.2026;SPID-инфо;;5\n",
                Journal().Papers(), std::nullopt, demand::Today(), Journal().ImportCalendars());
            ASSERT_TRUE(weekly.problems.empty());
            EXPECT_EQ(Journal().Import(weekly, false), 2u);
        } else {
            Journal().Import(ParseSalesCsv("Дата;Издание;Привоз;Продажа\n02.03.2026;SPID-инфо;20;8\n",
                                           Journal().Papers()),
                             false);
            const JournalDay read = Journal().ReadDay("2026-03-03");
            JournalDay edited = read;
            edited.lines[1] = {2, 0, 5};
            Journal().SaveDay(read, edited);
        }
        EXPECT_EQ(OpenSalesLog(Form(), "Prodazhi").size(), 4u);
        EXPECT_EQ(Journal().ReadDay("2026-03-02").lines[0], timed);
        EXPECT_EQ(Journal().ReadDay("2026-03-03").lines[1], (JournalLine{2, 0, 5}));
        testing::OdbcSession session(Db().ConnectionString());
        EXPECT_EQ(session.Rows(indexQuery), (std::vector<std::vector<std::string>>{{"1"}}));
        EXPECT_THROW(Db().Exec("insert into Prodazhi (Den, Id, Postavleno, Prodano) "
                               "values ('2026-03-04', 2, 0, -1)"),
                     std::runtime_error);
        // Nothing is left to replace.
        Journal().EnsureIssueDays([] { throw std::runtime_error("again"); });
    }
}

// The window's editor writes one date at a time, as a calendar file's row is written.
TEST_F(IssueJournalTest, AnIssueDateIsSavedAndRemovedOneAtATime) {
    using Dates = std::map<std::int64_t, std::optional<std::string>>;
    const auto dates = [&] {
        const demand::Calendars calendars = Journal().Calendars();
        const auto title = calendars.titles.find(2);
        return title == calendars.titles.end() ? Dates{} : title->second.dates;
    };
    Journal().RemoveIssueDate(2, "2026-03-05");  // before any is kept: nothing to do
    Journal().SaveIssueDate(2, "2026-03-05", " 10 ");
    Journal().SaveIssueDate(2, "12.03.2026", "  ");
    Journal().SaveIssueDate(2, "2026-03-05", "10a");
    EXPECT_EQ(dates(), (Dates{{D("2026-03-05"), "10a"}, {D("2026-03-12"), std::nullopt}}));

    for (const auto& [id, day, number] :
         std::vector<std::tuple<std::int32_t, std::string, std::string>>{
             {2, "2026-02-30", "1"},
             {2, "2026-03-19", std::string(51, '1')},
             {2, "2026-03-19", "1\x1b"},
             {99, "2026-03-19", "1"}})
        EXPECT_THROW(Journal().SaveIssueDate(id, day, number), InvalidValue) << day << " " << id;
    EXPECT_EQ(dates().size(), 2u);

    Journal().RemoveIssueDate(2, "2026-03-05");
    Journal().RemoveIssueDate(1, "2026-03-12");  // another title's day
    EXPECT_EQ(dates(), (Dates{{D("2026-03-12"), std::nullopt}}));
    EXPECT_THROW(Journal().RemoveIssueDate(2, "12.13.2026"), InvalidValue);
}

// What another client changes in the calendar or the kiosk's details alone changes the state
// the window compares on coming back: each step, a change the owner makes elsewhere, against
// the state before it.
TEST_F(IssueJournalTest, TheStateFollowsTheCalendarAndTheKiosk) {
    Connection other("other");
    other.SetConnectionString(Db().ConnectionString());
    SalesJournal elsewhere(other);
    const auto weekly = [](std::optional<demand::Schedule> schedule,
                           std::optional<int> onSale) {
        return PaperWrite{.paper = {2, "SPID-инфо", "4", "2.5", "0.5"},
                          .setDays = true,
                          .schedule = schedule,
                          .setOnSaleDays = true,
                          .onSaleDays = onSale};
    };
    // A sold-out day of the first title, with its sell-out time or none.
    const auto soldOut = [&](const char* day, std::optional<demand::Clock> at) {
        const JournalDay read = elsewhere.ReadDay(day);
        JournalDay edited = read;
        edited.lines = {{1, 10, 10, at}};
        elsewhere.SaveDay(read, edited);
    };
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        // The first steps run on a log without the column for sell-out times.
        {"sold-out days",
         [&] {
             soldOut("2026-03-02", std::nullopt);
             soldOut("2026-03-03", std::nullopt);
         }},
        {"a sell-out time alone", [&] { soldOut("2026-03-02", 12 * 60); }},
        {"the time changed", [&] { soldOut("2026-03-02", 13 * 60 + 30); }},
        {"the time moved to the next day",
         [&] {
             soldOut("2026-03-02", std::nullopt);
             soldOut("2026-03-03", 13 * 60 + 30);
         }},
        {"days off", [&] { elsewhere.SaveDaysOff({"2026-01-01", "2026-01-07"}); }},
        {"a day off moved", [&] { elsewhere.SaveDaysOff({"2026-01-01", "2026-01-08"}); }},
        {"issue dates",
         [&] {
             elsewhere.SaveIssueDate(2, "2026-03-05", "10");
             elsewhere.SaveIssueDate(2, "2026-03-12", "11");
             elsewhere.SaveIssueDate(2, "2026-03-19", "13");
         }},
        {"a number within the others", [&] { elsewhere.SaveIssueDate(2, "2026-03-12", "12"); }},
        {"a number's letter", [&] { elsewhere.SaveIssueDate(2, "2026-03-12", "12а"); }},
        {"a date moved",
         [&] {
             elsewhere.RemoveIssueDate(2, "2026-03-12");
             elsewhere.SaveIssueDate(2, "2026-03-11", "12а");
         }},
        {"the date another title's",
         [&] {
             elsewhere.RemoveIssueDate(2, "2026-03-11");
             elsewhere.SaveIssueDate(1, "2026-03-11", "12а");
         }},
        {"a schedule", [&] { elsewhere.SavePapers({weekly(demand::Schedule::Every(1, 4), {})}); }},
        {"its weekday", [&] { elsewhere.SavePapers({weekly(demand::Schedule::Every(1, 5), {})}); }},
        {"its days on sale",
         [&] { elsewhere.SavePapers({weekly(demand::Schedule::Every(1, 5), 6)}); }},
        {"the kiosk's name", [&] { elsewhere.SaveKioskName("У вокзала"); }},
        {"its code", [&] { elsewhere.SaveKioskCode("0457"); }},
        {"its hours",
         [&] {
             elsewhere.SaveKioskHours(demand::DayProfile(7 * 60, 21 * 60, demand::DayShape::Early));
         }},
        {"its profile",
         [&] {
             elsewhere.SaveKioskHours(demand::DayProfile(7 * 60, 21 * 60, demand::DayShape::Late));
         }},
    };
    std::string before = Journal().State();
    EXPECT_EQ(Journal().State(), before);
    for (const auto& [what, change] : steps) {
        change();
        const std::string after = Journal().State();
        EXPECT_NE(after, before) << what;
        EXPECT_EQ(Journal().State(), after) << what;
        before = after;
    }
}

TEST_F(IssueJournalTest, TheKiosksCodeIsKeptBesideItsNameInATableMadeBeforeIt) {
    // The details as a database made before the code holds them.
    Db().Exec("create table Kiosk (Id integer not null check (Id = 1), "
              "Nazvanie varchar(50) not null, primary key (Id))");
    Journal().SaveKioskName("У вокзала");
    EXPECT_EQ(Journal().KioskCode(), "");
    Journal().SaveKioskCode(" 0457 ");
    EXPECT_EQ(Journal().KioskCode(), "0457");
    EXPECT_EQ(Journal().KioskName(), "У вокзала");
    // Each is saved without losing the other; a bad code writes nothing.
    Journal().SaveKioskName("Вокзал, вход 2");
    EXPECT_EQ(Journal().KioskCode(), "0457");
    EXPECT_THROW(Journal().SaveKioskCode(std::string(51, '7')), InvalidValue);
    EXPECT_EQ(Journal().KioskCode(), "0457");
    Journal().SaveKioskCode("");
    EXPECT_EQ(Journal().KioskCode(), "");
    EXPECT_EQ(Journal().KioskName(), "Вокзал, вход 2");
}

TEST_F(IssueJournalTest, TheOpeningHoursAreKeptBesideTheNameAndJudgeTheLogsTimes) {
    // A Kiosk table with neither the code nor the hours: the default day until hours are saved.
    Db().Exec("create table Kiosk (Id integer not null check (Id = 1), "
              "Nazvanie varchar(50) not null, primary key (Id))");
    Journal().SaveKioskName("У вокзала");
    Journal().SaveKioskCode("0457");
    EXPECT_EQ(Journal().KioskHours().Opens(), demand::kDefaultOpens);
    EXPECT_EQ(Journal().KioskHours().Closes(), demand::kDefaultCloses);
    EXPECT_EQ(Journal().KioskHours().Shape(), demand::DayShape::Early);

    Journal().SaveKioskHours(demand::DayProfile(7 * 60, 21 * 60 + 30, demand::DayShape::Even));
    const auto expectHours = [&](const char* when) {
        const demand::DayProfile hours = Journal().KioskHours();
        EXPECT_EQ(hours.Opens(), 7 * 60) << when;
        EXPECT_EQ(hours.Closes(), 21 * 60 + 30) << when;
        EXPECT_EQ(hours.Shape(), demand::DayShape::Even) << when;
    };
    expectHours("saved");
    EXPECT_EQ(Journal().KioskName(), "У вокзала");
    EXPECT_EQ(Journal().KioskCode(), "0457");
    // Saving the name or the code keeps the hours; the owner's read for an order has them.
    Journal().SaveKioskName("Вокзал, вход 2");
    Journal().SaveKioskCode("");
    expectHours("after the name and the code");
    const KioskSales read = ReadKioskSales(Form(), "Prodazhi");
    EXPECT_EQ(read.hours.Closes(), 21 * 60 + 30);
    EXPECT_EQ(read.hours.Shape(), demand::DayShape::Even);
    EXPECT_EQ(read.kioskName, "Вокзал, вход 2");

    // A sell-out's time is judged by these hours: 21:15 is in them, 06:45 is not.
    const JournalDay empty = Journal().ReadDay("2026-03-02");
    JournalDay early = empty;
    early.lines = {{1, 10, 10, 6 * 60 + 45}};
    try {
        Journal().SaveDay(empty, early);
        ADD_FAILURE() << "a time outside the hours saved";
    } catch (const InvalidValue& refused) {
        // The refusal carries the hours applied, for the owner to see those and not the default.
        ASSERT_TRUE(refused.Why().hours);
        EXPECT_EQ(refused.Why().hours->opens, 7 * 60);
        EXPECT_EQ(refused.Why().hours->closes, 21 * 60 + 30);
    }
    EXPECT_TRUE(OpenSalesLog(Form(), "Prodazhi").empty());
    JournalDay late = empty;
    late.lines = {{1, 10, 10, 21 * 60 + 15}};
    Journal().SaveDay(empty, late);
    EXPECT_EQ(Journal().ReadDay("2026-03-02").lines[0], (JournalLine{1, 10, 10, 21 * 60 + 15}));

    // Hours stored by hand that are no day are an error, not a default.
    Db().Exec("update Kiosk set Profil = 'morning' where Id = 1");
    EXPECT_THROW(Journal().KioskHours(), std::runtime_error);
}

// What the window saves of the kiosk at once, in a table made before the code and the hours.
TEST_F(IssueJournalTest, TheKiosksDetailsAreSavedTogether) {
    Db().Exec("create table Kiosk (Id integer not null check (Id = 1), "
              "Nazvanie varchar(50) not null, primary key (Id))");
    Journal().SaveKioskDetails(" У вокзала ", "0457",
                               demand::DayProfile(8 * 60, 22 * 60, demand::DayShape::Late));
    const auto expect = [&](const char* name, const char* code, const char* when) {
        EXPECT_EQ(Journal().KioskName(), name) << when;
        EXPECT_EQ(Journal().KioskCode(), code) << when;
        const demand::DayProfile hours = Journal().KioskHours();
        EXPECT_EQ(hours.Opens(), 8 * 60) << when;
        EXPECT_EQ(hours.Closes(), 22 * 60) << when;
        EXPECT_EQ(hours.Shape(), demand::DayShape::Late) << when;
    };
    expect("У вокзала", "0457", "saved");
    // A bad code refuses the name with it.
    EXPECT_THROW(Journal().SaveKioskDetails("Вокзал", std::string(51, '7'), std::nullopt),
                 InvalidValue);
    expect("У вокзала", "0457", "refused");
    // Without hours the hours stored stay; an empty code clears it.
    Journal().SaveKioskDetails("Вокзал, вход 2", "", std::nullopt);
    expect("Вокзал, вход 2", "", "without hours");
}

// A weekly's later day in the day's entry: a sell-out's time only on the day the issue sold
// out, and returns on the day that ends it.
TEST_F(IssueJournalTest, ASellOutTimeOnAWeeklysLaterDayIsJudgedByTheIssue) {
    ASSERT_TRUE(Journal()
                    .ImportPapers(ParsePapersCsv("Издание;Цена продажи;Цена закупки;Цена "
                                                 "возврата;Дни выхода\n"
                                                 "SPID-инфо;40;28;10;еженедельно пн\n"),
                                  true)
                    .problems.empty());
    ASSERT_EQ(Journal().Import(ParseSalesCsv("Дата;Издание;Привоз;Продажа\n"
                                             "02.03.2026;SPID-инфо;20;8\n"
                                             "03.03.2026;SPID-инфо;;5\n",
                                             Journal().Papers(), std::nullopt, demand::Today(),
                                             Journal().ImportCalendars()),
                               false),
              2u);
    const auto save = [&](const JournalLine& line) {
        const JournalDay read = Journal().ReadDay("2026-03-04");
        JournalDay edited = read;
        edited.lines[1] = line;
        Journal().SaveDay(read, edited);
    };
    // 7 copies are left: a time on a day that sold 6 of them is refused, and nothing written.
    try {
        save({2, 0, 6, 11 * 60 + 5});
        ADD_FAILURE() << "saved";
    } catch (const InvalidSale& e) {
        EXPECT_EQ(e.Problem(), values::ValueProblem::ClockNotSoldOut);
    }
    EXPECT_EQ(Journal().ReadDay("2026-03-04").lines[1], (JournalLine{2, std::nullopt, std::nullopt}));
    save({2, 0, 7, 11 * 60 + 5});
    EXPECT_EQ(Journal().ReadDay("2026-03-04").lines[1], (JournalLine{2, 0, 7, 11 * 60 + 5}));

    EXPECT_FALSE(Journal().IssuesOnSale("2026-03-05").at(2).endsOn);
    EXPECT_TRUE(Journal().IssuesOnSale("2026-03-08").at(2).endsOn);
}

TEST_F(IssueJournalTest, AWeeklysDaysAreWrittenAndCountAsIssues) {
    // SPID-инфо as a weekly delivered on Mondays, in the owner's layout: the delivery, then
    // days with sales alone and the delivery left empty; returns on the next delivery's day.
    constexpr const char* kWeekly =
        "Дата;Издание;Привоз;Продажа;Возврат\n"
        "02.03.2026;SPID-инфо;20;8;\n"
        "03.03.2026;SPID-инфо;;5;\n"
        "05.03.2026;SPID-инфо;0;7;\n"
        "09.03.2026;SPID-инфо;20;6;0\n"
        "10.03.2026;SPID-инфо;;3;\n"
        "16.03.2026;SPID-инфо;20;4;11\n"
        "02.03.2026;Правда;10;9;\n";
    const ParsedImport parsed =
        ParseSalesCsv(kWeekly, Journal().Papers(), std::nullopt, demand::Today(),
                      Journal().Calendars());
    ASSERT_TRUE(parsed.problems.empty()) << parsed.problems.size();
    EXPECT_EQ(Journal().Import(parsed, false), 7u);

    const demand::ScreenedLog screened =
        ScreenLogFor(ReadNewspapers(Form()), ScreenSalesLog(Form(), "Prodazhi"));
    EXPECT_TRUE(screened.bad.empty());
    const demand::WeekdayCounts& mondays = screened.newspapers.at(2).weekdays[0];
    EXPECT_EQ(mondays.soldOut.at(20).days, 1);  // 8 + 5 + 7
    EXPECT_EQ(mondays.exact.at(9).days, 1);     // 6 + 3, the 11 left returned on the 16th
    EXPECT_FALSE(mondays.exact.contains(4));    // the 16th's issue is on sale past the log's end
    EXPECT_EQ(mondays.Days(), 2);
    EXPECT_EQ(screened.plans.at(2).schedule, demand::Schedule::Every(1, 1));

    // The day's entry: a later day of the issue on sale takes sales up to what is left of it
    // (20 - 6 - 3 = 11 after the 10th); a daily's sales need a delivery, as ever.
    const auto saveSales = [&](const char* day, std::int32_t id, std::int32_t sold) {
        const JournalDay read = Journal().ReadDay(day);
        JournalDay edited = read;
        for (JournalLine& line : edited.lines)
            if (line.id == id)
                line = {id, 0, sold};
        Journal().SaveDay(read, edited);
    };
    saveSales("2026-03-11", 2, 5);
    EXPECT_THROW(saveSales("2026-03-12", 2, 7), InvalidValue);
    saveSales("2026-03-12", 2, 6);
    EXPECT_THROW(saveSales("2026-03-03", 1, 3), InvalidValue);
    const JournalDay twelfth = Journal().ReadDay("2026-03-12");
    EXPECT_EQ(twelfth.lines[1], (JournalLine{2, 0, 6}));
    EXPECT_EQ(Journal().ReadDay("2026-03-03").lines[0], (JournalLine{1, std::nullopt, std::nullopt}));

    // An issue oversold, or a sale with no issue on sale: a problem on its line, and nothing
    // written.
    const ParsedImport bad = ParseSalesCsv(
        "Дата;Издание;Привоз;Продажа\n"
        "23.03.2026;SPID-инфо;20;15\n"
        "24.03.2026;SPID-инфо;;6\n"
        "22.03.2026;Правда;;3\n",
        Journal().Papers(), std::nullopt, demand::Today(), Journal().ImportCalendars());
    // The stored deliveries tell the weekly, though the file has one of them only.
    ASSERT_EQ(bad.problems.size(), 2u);
    EXPECT_EQ(bad.problems[0],
              (ImportProblem{3, ImportProblemKind::IssueOversold, {"21", "20", "2026-03-23"}}));
    EXPECT_EQ(bad.problems[1], (ImportProblem{4, ImportProblemKind::SoldAbove, {"3", "0"}}));
    EXPECT_THROW(Journal().Import(bad, false), InvalidValue);
}

// A file of an issue's later days, its delivery already in the log: checked beside the log's
// rows, in the preview as in the write, which reads them again under its lock.
TEST_F(IssueJournalTest, AnImportGoesOnWithTheIssueTheLogHolds) {
    ASSERT_TRUE(Journal()
                    .ImportPapers(ParsePapersCsv("Издание;Цена продажи;Цена закупки;Цена "
                                                 "возврата;Дни выхода\n"
                                                 "SPID-инфо;40;28;10;еженедельно пн\n"),
                                  true)
                    .problems.empty());
    const auto read = [&](const std::string& rows) {
        return ParseSalesCsv("Дата;Издание;Привоз;Продажа;Возврат\n" + rows, Journal().Papers(),
                             std::nullopt, demand::Today(), Journal().ImportCalendars());
    };
    ASSERT_EQ(Journal().Import(read("02.03.2026;SPID-инфо;30;23;\n"), false), 1u);
    const auto logged = [&] {
        std::vector<std::tuple<std::string, std::int64_t, std::int64_t>> rows;
        for (const demand::LogRow& row : OpenSalesLog(Form(), "Prodazhi"))
            rows.emplace_back(row.day.value_or("").substr(0, 10), *row.delivered, *row.sold);
        std::sort(rows.begin(), rows.end());
        return rows;
    };

    // Refused, on the preview and under the write's lock alike, and nothing written.
    for (const auto& [rows, problem] : std::vector<std::pair<std::string, ImportProblem>>{
             {"04.03.2026;SPID-инфо;;8;\n",
              {2, ImportProblemKind::IssueOversold, {"31", "30", "2026-03-02"}}},
             {"08.03.2026;SPID-инфо;;2;6\n",
              {2, ImportProblemKind::CountsDisagree, {"25", "6", "30"}}},
             {"09.03.2026;SPID-инфо;30;5;6\n",
              {2, ImportProblemKind::CountsDisagree, {"23", "6", "30"}}}}) {
        const ParsedImport file = read(rows);
        EXPECT_EQ(Journal().CheckBesideLog(file).problems, std::vector<ImportProblem>{problem})
            << rows;
        try {
            Journal().Import(file, false);
            ADD_FAILURE() << "written: " << rows;
        } catch (const ImportRefused& e) {
            EXPECT_EQ(e.Problems(), std::vector<ImportProblem>{problem}) << rows;
        }
        EXPECT_EQ(logged().size(), 1u) << rows;
    }

    // Sales on a later day, then the returns on its last day: 23 + 2 + 3, 2 copies sold.
    const ParsedImport later = Journal().CheckBesideLog(read("04.03.2026;SPID-инфо;;2;\n"));
    ASSERT_TRUE(later.problems.empty());
    EXPECT_EQ(Journal().Import(later, false), 1u);
    const ParsedImport returns = Journal().CheckBesideLog(read("08.03.2026;SPID-инфо;;;3\n"));
    ASSERT_TRUE(returns.problems.empty());

    // A day saved between the preview and the write: the write finds the issue sold out.
    const JournalDay day = Journal().ReadDay("2026-03-05");
    JournalDay edited = day;
    edited.lines[1] = {2, 0, 5};
    Journal().SaveDay(day, edited);
    try {
        Journal().Import(returns, false);
        ADD_FAILURE() << "written over the day saved";
    } catch (const ImportRefused& e) {
        EXPECT_EQ(e.Problems(), (std::vector<ImportProblem>{
                                    {2, ImportProblemKind::ReturnedAbove, {"3", "0"}}}));
    }
    using Row = std::tuple<std::string, std::int64_t, std::int64_t>;
    EXPECT_EQ(logged(), (std::vector<Row>{{"2026-03-02", 30, 23},
                                          {"2026-03-04", 0, 2},
                                          {"2026-03-05", 0, 5}}));
    EXPECT_EQ(Journal().Import(read("08.03.2026;SPID-инфо;;;0\n"), false), 1u);
    EXPECT_EQ(logged().back(), Row("2026-03-08", 0, 0));
}

}  // namespace
}  // namespace kiosk::journal
