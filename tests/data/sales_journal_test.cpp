// The sales journal's writes on each engine: the log made, a day saved and reopened, a day
// another client changed, tab2's rows, and the CSV import in one transaction.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "odbc/connection.h"
#include "odbc/errors.h"
#include "data/sales_journal.h"
#include "data/sales_log.h"
#include "demand/day_profile.h"
#include "import/csv_import.h"
#include "engine_fixture.h"

namespace kiosk::journal {
namespace {

class SalesJournalTest : public EngineFixture {
  protected:
    // tab2 of the worked example and a log the journal made.
    void SetUp() override {
        if (!MakeDatabase(EngineUnderTest(), kWorkedTab2))
            GTEST_SKIP() << testing::EngineName(EngineUnderTest()) << " is not available";
        journal_ = std::make_unique<kiosk::data::SalesJournal>(Form().ADOConnection1);
        journal_->CreateLog();
    }

    // Another client of the same database.
    std::unique_ptr<Connection> OtherClient() {
        auto connection = std::make_unique<Connection>("other");
        connection->SetConnectionString(Db().ConnectionString());
        return connection;
    }

    // The log as the report reads it, "day id delivered sold" per row in order.
    std::vector<std::string> Log() {
        std::vector<std::string> rows;
        for (const demand::LogRow& row : OpenSalesLog(Form(), "Prodazhi"))
            rows.push_back(row.day.value_or("NULL") + " " + std::to_string(row.id.value_or(-1)) +
                           " " + std::to_string(row.delivered.value_or(-1)) + " " +
                           std::to_string(row.sold.value_or(-1)));
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    kiosk::data::SalesJournal& Journal() { return *journal_; }

    std::unique_ptr<kiosk::data::SalesJournal> journal_;
};

TEST_F(SalesJournalTest, MakesTheLogOnlyWhereThereIsNone) {
    EXPECT_TRUE(Journal().LogExists());
    kiosk::data::SalesJournal otherLog(Form().ADOConnection1, "Prodazhi_2");
    EXPECT_FALSE(otherLog.LogExists());
    EXPECT_THROW(Journal().CreateLog(), DatabaseError);
    EXPECT_THROW(kiosk::data::SalesJournal(Form().ADOConnection1, "Prodazhi; drop table tab2"),
                 std::invalid_argument);
}

TEST_F(SalesJournalTest, SavedDayReopensAsSaved) {
    const values::JournalDay empty = Journal().ReadDay("2026-03-02");
    ASSERT_EQ(empty.lines.size(), 2u);
    EXPECT_EQ(empty.lines[0], (values::JournalLine{1, std::nullopt, std::nullopt}));
    EXPECT_EQ(empty.lines[1], (values::JournalLine{2, std::nullopt, std::nullopt}));

    values::JournalDay edited = empty;
    edited.lines[0] = {1, 85, 67};
    edited.lines[1] = {2, 55, 55};
    Journal().SaveDay(empty, edited);
    EXPECT_EQ(Log(), (std::vector<std::string>{"2026-03-02 1 85 67", "2026-03-02 2 55 55"}));

    // Reopened by another client: what is stored. Then one line changed and one cleared.
    auto other = OtherClient();
    kiosk::data::SalesJournal otherJournal(*other);
    const values::JournalDay reopened = otherJournal.ReadDay("02.03.2026");
    EXPECT_EQ(reopened, edited);
    values::JournalDay second = reopened;
    second.lines[0] = {1, 85, 80};
    second.lines[1] = {2, std::nullopt, std::nullopt};
    otherJournal.SaveDay(reopened, second);
    EXPECT_EQ(Journal().ReadDay("2026-03-02"), second);
    EXPECT_EQ(Log(), (std::vector<std::string>{"2026-03-02 1 85 80"}));
    EXPECT_EQ(Journal().ReadDay("2026-03-03").lines[0],
              (values::JournalLine{1, std::nullopt, std::nullopt}));
}

// The hour a title sold out: a log made without its column reads as before; the first import
// with times adds the column, and the times read back as written, NULL where none was noted.
TEST_F(SalesJournalTest, SellOutTimesAddTheirColumnAndReadBack) {
    using namespace import;
    const auto times = [&] {
        std::vector<std::string> rows;
        for (const demand::LogRow& row : OpenSalesLog(Form(), "Prodazhi"))
            rows.push_back(row.day.value_or("NULL") + " " + std::to_string(row.id.value_or(-1)) +
                           " " +
                           (row.soldOutAt ? demand::ClockText(*row.soldOutAt) : std::string("-")));
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    const ParsedImport before = ParseSalesCsv(
        "Дата;Газета;Привоз;Продажа\r\n02.03.2026;Правда;10;10\r\n", Journal().Papers());
    ASSERT_TRUE(before.problems.empty());
    Journal().Import(before, false);
    EXPECT_EQ(times(), (std::vector<std::string>{"2026-03-02 1 -"}));

    const ParsedImport timed = ParseSalesCsv(
        "Дата;Газета;Привоз;Продажа;Распродано\r\n03.03.2026;Правда;10;10;11:05\r\n"
        "03.03.2026;SPID-инфо;10;4;\r\n04.03.2026;Правда;12;12;19:59\r\n",
        Journal().Papers());
    ASSERT_TRUE(timed.problems.empty());
    Journal().Import(timed, false);
    EXPECT_EQ(times(), (std::vector<std::string>{"2026-03-02 1 -", "2026-03-03 1 11:05",
                                                 "2026-03-03 2 -", "2026-03-04 1 19:59"}));
    // The column there, a file without times writes NULL.
    Journal().Import(ParseSalesCsv("Дата;Газета;Привоз;Продажа\r\n05.03.2026;Правда;10;9\r\n",
                                   Journal().Papers()),
                     false);
    EXPECT_EQ(times().back(), "2026-03-05 1 -");
}

// The day entry's "Распродано в": saved, reopened, changed and cleared; refused, with nothing
// written, off the opening hours or on a day that did not sell out.
TEST_F(SalesJournalTest, ADaysSellOutTimeIsSavedWithItsCounts) {
    using values::JournalDay;
    using values::JournalLine;
    const JournalDay empty = Journal().ReadDay("2026-03-02");
    const std::vector<JournalLine> bad[] = {
        {{1, 10, 9, 11 * 60}},     // not sold out
        {{1, 10, 10, 5 * 60}},     // before opening
        {{1, 10, 10, 21 * 60}},    // after closing
    };
    for (const auto& lines : bad) {
        JournalDay edited = empty;
        edited.lines = lines;
        EXPECT_THROW(Journal().SaveDay(empty, edited), kiosk::data::InvalidValue);
    }
    EXPECT_TRUE(Log().empty());

    // The first time written adds the column to a log made without it.
    JournalDay edited = empty;
    edited.lines = {{1, 10, 10, 11 * 60 + 5}, {2, 8, 3}};
    Journal().SaveDay(empty, edited);
    const JournalDay reopened = Journal().ReadDay("2026-03-02");
    EXPECT_EQ(reopened.lines[0], (JournalLine{1, 10, 10, 11 * 60 + 5}));
    EXPECT_EQ(reopened.lines[1], (JournalLine{2, 8, 3}));
    JournalDay changed = reopened;
    changed.lines[0].soldOutAt = 9 * 60 + 30;
    changed.lines[1] = {2, 8, 8, 19 * 60};
    Journal().SaveDay(reopened, changed);
    EXPECT_EQ(Journal().ReadDay("2026-03-02"), changed);
    JournalDay cleared = changed;
    cleared.lines[0].soldOutAt.reset();
    Journal().SaveDay(changed, cleared);
    EXPECT_EQ(Journal().ReadDay("2026-03-02"), cleared);
}

TEST_F(SalesJournalTest, BadCountsWriteNothing) {
    const values::JournalDay day = Journal().ReadDay("2026-03-02");
    const std::vector<values::JournalLine> bad[] = {
        {{1, 5, 4}, {2, 5, 6}},             // more sold than delivered
        {{1, 5, 4}, {2, 5, std::nullopt}},  // one count alone
        {{1, 5, 4}, {2, -1, 0}},            // below zero
    };
    for (const auto& lines : bad) {
        values::JournalDay edited = day;
        edited.lines = lines;
        EXPECT_THROW(Journal().SaveDay(day, edited), kiosk::data::InvalidValue);
    }
    EXPECT_THROW(Journal().ReadDay("2026-02-30"), kiosk::data::InvalidValue);
    // A day later than tomorrow can be looked at, never saved.
    const values::JournalDay future = Journal().ReadDay("15.12.2062");
    values::JournalDay typed = future;
    typed.lines = {{1, 60, 50}};
    EXPECT_THROW(Journal().SaveDay(future, typed), kiosk::data::InvalidValue);
    EXPECT_TRUE(Log().empty());
}

// A refusal keeps what it is about beside its text, which stays the data layer's own: the
// window says it in the owner's words from that.
TEST_F(SalesJournalTest, ARefusalKeepsWhatItIsAboutBesideItsText) {
    using kiosk::data::Refusal;
    using Reason = Refusal::Reason;
    using Subject = Refusal::Subject;
    using values::ValueProblem;
    const auto save = [&](std::string date, std::vector<values::JournalLine> lines) {
        values::JournalDay edited = Journal().ReadDay(date);
        const values::JournalDay read = edited;
        edited.lines = std::move(lines);
        Journal().SaveDay(read, edited);
    };
    struct Case {
        std::function<void()> write;
        Refusal why;
        const char* what;
    };
    const Case cases[] = {
        {[&] { save("2026-03-02", {{1, 5, 6}}); },
         {Reason::Problem, Subject::Line, ValueProblem::SoldAboveDelivered, "2026-03-02", 1},
         "2026-03-02, Id 1: more sold than delivered"},
        {[&] { save("2026-03-02", {{2, 5, 4}, {2, 5, 4}}); },
         {Reason::Twice, Subject::None, ValueProblem::None, "2026-03-02", 2},
         "2026-03-02, Id 2: twice"},
        {[&] { save("15.12.2062", {{1, 60, 50}}); },
         {Reason::Problem, Subject::Day, ValueProblem::DayAfterTomorrow, "2062-12-15"},
         "2062-12-15: a sales day later than tomorrow"},
        {[&] { Journal().SaveDaysOff({"2026-01-01", "31.02.2026"}); },
         {Reason::Problem, Subject::Day, ValueProblem::NotADay, "31.02.2026"},
         "31.02.2026: not a day (dd.mm.yyyy or YYYY-MM-DD, 1900 to 9999)"},
        {[&] { Journal().SaveIssueDate(9, "2026-03-05", "10"); },
         {Reason::NoNewspaper, Subject::None, ValueProblem::None, "", 9},
         "Id: no newspaper 9"},
        {[&] { Journal().SaveIssueDate(2, "2026-03-05", std::string(51, '1')); },
         {Reason::Problem, Subject::IssueNumber, ValueProblem::NameTooLong},
         "Nomer: the name is longer than 50 characters"},
        {[&] { Journal().ImportIssueDates({{{2, "2026-03-05", 2, "SPID-инфо", "10"},
                                            {3, "2026-03-05", 9, "Девятая", "1"}},
                                           {}}); },
         {Reason::NoNewspaper, Subject::None, ValueProblem::None, "", 9},
         "Id: no newspaper 9"},
        {[&] { Journal().UpdatePaper({9, "Девятая", "1", "1", "1"}); },
         {Reason::NoNewspaper, Subject::None, ValueProblem::None, "", 9},
         "Id: no newspaper 9"},
        {[&] { Journal().AddPaper({2, "Вторая", "1", "1", "1"}); },
         {Reason::IdTaken, Subject::None, ValueProblem::None, "", 2},
         "Id: 2 is taken"},
        {[&] { Journal().SaveKioskCode("04\x1b" "57"); },
         {Reason::Problem, Subject::KioskCode, ValueProblem::NameHasControl},
         "Kod: the name has a control or text direction character"},
    };
    for (const Case& c : cases) {
        try {
            c.write();
            ADD_FAILURE() << c.what << ": written";
        } catch (const kiosk::data::InvalidValue& e) {
            EXPECT_STREQ(e.what(), c.what);
            const Refusal& why = e.Why();
            EXPECT_EQ(why.reason, c.why.reason) << c.what;
            EXPECT_EQ(why.subject, c.why.subject) << c.what;
            EXPECT_EQ(why.problem, c.why.problem) << c.what;
            EXPECT_EQ(why.day, c.why.day) << c.what;
            EXPECT_EQ(why.id, c.why.id) << c.what;
        }
    }
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(Journal().Papers().size(), 2u);
    EXPECT_TRUE(Journal().Calendars().titles.empty());
}

// The second client's save finds the day changed since it read it: nothing of it is written
// unless it chooses to overwrite.
TEST_F(SalesJournalTest, DayChangedByAnotherClientIsNotOverwrittenSilently) {
    const values::JournalDay mine = Journal().ReadDay("2026-03-02");
    auto other = OtherClient();
    kiosk::data::SalesJournal theirs(*other);
    values::JournalDay theirEdit = theirs.ReadDay("2026-03-02");
    theirEdit.lines[1] = {2, 10, 9};
    theirs.SaveDay(theirs.ReadDay("2026-03-02"), theirEdit);

    values::JournalDay myEdit = mine;
    myEdit.lines[0] = {1, 20, 5};
    myEdit.lines[1] = {2, 10, 1};
    EXPECT_THROW(Journal().SaveDay(mine, myEdit), kiosk::data::ChangedElsewhere);
    EXPECT_EQ(Log(), (std::vector<std::string>{"2026-03-02 2 10 9"}));

    Journal().SaveDay(mine, myEdit, true);
    EXPECT_EQ(Log(), (std::vector<std::string>{"2026-03-02 1 20 5", "2026-03-02 2 10 1"}));
    // The connection is back in autocommit: what another client reads is committed.
    EXPECT_EQ(kiosk::data::SalesJournal(*other).ReadDay("2026-03-02"), myEdit);
}

TEST_F(SalesJournalTest, NewspapersAreAddedAndEditedWithCheckedValues) {
    values::JournalPaper added{0, "  Аргументы и факты ", "30,5", "20", "5.0"};
    EXPECT_EQ(Journal().AddPaper(added), 3);
    auto papers = Journal().Papers();
    ASSERT_EQ(papers.size(), 3u);
    EXPECT_EQ(papers[0].name, "Правда");
    EXPECT_EQ(papers[0].sale, "4");
    EXPECT_EQ(papers[0].purchase, "2.5");
    EXPECT_EQ(papers[2].id, 3);
    EXPECT_EQ(papers[2].name, "Аргументы и факты");
    EXPECT_EQ(papers[2].sale, "30.5");
    EXPECT_EQ(papers[2].ret, "5");

    values::JournalPaper edited = papers[2];
    edited.name = "АиФ";
    edited.purchase = "21.4";
    Journal().UpdatePaper(edited);
    papers = Journal().Papers();
    EXPECT_EQ(papers[2].name, "АиФ");
    EXPECT_EQ(papers[2].purchase, "21.4");

    const values::JournalPaper refused[] = {
        {0, " ", "1", "1", "1"},         // no name
        {0, "Труд", "1.255", "1", "1"},  // more decimal places than the column keeps
        {0, "Труд", "1", "-1", "1"},     // below zero
        {0, "Труд", "1", "1", "x"},      // not a number
        {0, "АиФ", "1", "1", "1"},       // a name taken
        {2, "Труд", "1", "1", "1"},      // an Id taken
    };
    for (const values::JournalPaper& paper : refused)
        EXPECT_THROW(Journal().AddPaper(paper), kiosk::data::InvalidValue) << paper.name;
    EXPECT_THROW(Journal().UpdatePaper({9, "Труд", "1", "1", "1"}), kiosk::data::InvalidValue);
    EXPECT_THROW(Journal().UpdatePaper({3, "Правда", "1", "1", "1"}), kiosk::data::InvalidValue);
    EXPECT_EQ(Journal().Papers().size(), 3u);
    EXPECT_EQ(Journal().Papers()[2].name, "АиФ");
}

// Names on every engine: a NUL (which one engine keeps and others cut) or a direction mark is
// refused, a decomposed Ё is the Ё stored, and a Latin look-alike is kept only once confirmed.
TEST_F(SalesJournalTest, NamesAreKeptInOneFormAndLookAlikesAreConfirmed) {
    const std::size_t before = Journal().Papers().size();
    const std::string stored = Journal().Papers().front().name;  // Правда
    for (const std::string& name : {std::string("Правда\0x", 14), std::string("\u202Eadvarp"),
                                    std::string("Правда\u0085")}) {
        try {
            Journal().AddPaper({0, name, "1", "1", "1"});
            ADD_FAILURE() << "added";
        } catch (const kiosk::data::InvalidPaper& refused) {
            EXPECT_EQ(refused.Problem().problem, values::ValueProblem::NameHasControl);
        }
    }
    Journal().AddPaper({0, "\u0415\u0308ж", "1", "1", "1"});
    EXPECT_EQ(Journal().Papers().back().name, "\u0401ж");
    EXPECT_THROW(Journal().AddPaper({0, "\u0401ж", "1", "1", "1"}), kiosk::data::InvalidPaper);

    const std::string lookAlike = "Пpaвдa";  // Latin p and a
    try {
        Journal().AddPaper({0, lookAlike, "1", "1", "1"});
        ADD_FAILURE() << "added";
    } catch (const kiosk::data::InvalidPaper& refused) {
        EXPECT_EQ(refused.Problem().problem, values::ValueProblem::NameLooksLike);
        EXPECT_EQ(refused.Similar(), stored);
    }
    EXPECT_EQ(Journal().Papers().size(), before + 1);
    kiosk::data::PaperWrite confirmed{{0, lookAlike, "1", "1", "1"}, true};
    confirmed.lookAlikeConfirmed = true;
    Journal().SavePapers({confirmed});
    EXPECT_EQ(Journal().Papers().back().name, lookAlike);
    // Its price changed later: the owner is not asked again.
    values::JournalPaper kept = Journal().Papers().back();
    kept.sale = "2";
    Journal().UpdatePaper(kept);
    EXPECT_EQ(Journal().Papers().size(), before + 2);
}

// Prices carry kopecks where the journal made tab2; an older tab2's one place is kept, and a
// price with more is refused rather than rounded.
TEST_F(SalesJournalTest, PricesTakeThePlacesTheirColumnsKeep) {
    EXPECT_EQ(Journal().PricePlaces(), 2);
    const std::int32_t id = Journal().AddPaper({0, "Труд", "19,35", "12.3", "0.05"});
    const values::JournalPaper stored = Journal().Papers().back();
    EXPECT_EQ(stored.id, id);
    EXPECT_EQ(stored.sale, "19.35");
    EXPECT_EQ(stored.ret, "0.05");
    EXPECT_THROW(Journal().AddPaper({0, "Гудок", "19.355", "1", "1"}), kiosk::data::InvalidPaper);

    Db().Exec("drop table tab2");
    Db().Exec("create table tab2 (Id integer not null, Gaz varchar(50), Chena_prod decimal(18, 1),"
              " Chena_zak decimal(18, 1), Chena_vozv decimal(18, 1))");
    EXPECT_EQ(Journal().PricePlaces(), 1);
    try {
        Journal().AddPaper({0, "Труд", "19,35", "12", "1"});
        ADD_FAILURE() << "added";
    } catch (const kiosk::data::InvalidPaper& refused) {
        EXPECT_EQ(refused.Problem(), (values::PaperProblem{values::PaperField::Sale,
                                                           values::ValueProblem::PriceTooPrecise}));
    }
    Journal().AddPaper({0, "Труд", "19,4", "12", "1"});
    EXPECT_EQ(Journal().Papers().back().sale, "19.4");
}

// The newspapers' tab saves its edits together: a refusal anywhere writes none of them, and
// says which paper and field.
TEST_F(SalesJournalTest, NewspapersSaveAllOrNothing) {
    const std::vector<values::JournalPaper> before = Journal().Papers();
    const values::JournalPaper renamed{1, "Известия", "4", "2.5", "0.5"};
    const struct {
        const char* what;
        values::JournalPaper other;
        bool add;
        std::size_t index;
        values::PaperProblem problem;
    } cases[] = {
        {"a fifteen-digit price",
         {2, "SPID-инфо", "123456789012345", "2.5", "0.5"},
         false,
         1,
         {values::PaperField::Sale, values::ValueProblem::PriceTooLarge}},
        {"a name another paper keeps",
         {2, "Известия", "4", "2.5", "0.5"},
         false,
         1,
         {values::PaperField::Name, values::ValueProblem::NameTaken}},
        {"a new paper under a taken name",
         {0, " Известия", "4", "2.5", "0.5"},
         true,
         1,
         {values::PaperField::Name, values::ValueProblem::NameTaken}},
    };
    for (const auto& c : cases) {
        try {
            Journal().SavePapers({{renamed, false}, {c.other, c.add}});
            ADD_FAILURE() << c.what << ": saved";
        } catch (const kiosk::data::InvalidPaper& refused) {
            EXPECT_EQ(refused.Index(), c.index) << c.what;
            EXPECT_EQ(refused.Problem(), c.problem) << c.what;
        }
        EXPECT_EQ(Journal().Papers().size(), before.size()) << c.what;
        EXPECT_EQ(Journal().Papers()[0].name, "Правда") << c.what;
    }
    // Names swapped in one save are no clash; the largest price the rule takes is stored whole.
    const std::vector<std::int32_t> ids = Journal().SavePapers(
        {{{1, "SPID-инфо", "99999999999999.9", "2.5", "0.5"}, false},
         {{2, "Правда", "4", "2.5", "0.5"}, false},
         {{0, "Труд", "1", "1", "1"}, true}});
    EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 2, 3}));
    const std::vector<values::JournalPaper> after = Journal().Papers();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0].name, "SPID-инфо");
    EXPECT_EQ(after[0].sale, "99999999999999.9");
    EXPECT_EQ(after[1].name, "Правда");
}

const char* const kCsv =
    "\xEF\xBB\xBF"
    "Дата;Газета;Поставлено;Продано\r\n"
    "02.03.2026;Правда;85;67\r\n"
    "02.03.2026;SPID-инфо;55;55\r\n"
    "03.03.2026;Правда;85;70\r\n";

TEST_F(SalesJournalTest, ImportWritesEveryRowAndRefusesRowsInTheLogUnlessReplacing) {
    values::JournalDay day = Journal().ReadDay("2026-03-03");
    const values::JournalDay read = day;
    day.lines[0] = {1, 90, 90};
    day.lines[1] = {2, 40, 30};
    Journal().SaveDay(read, day);

    const import::ParsedImport parsed = import::ParseSalesCsv(kCsv, Journal().Papers());
    ASSERT_TRUE(parsed.problems.empty());
    const std::vector<import::ImportProblem> stored = Journal().CheckExisting(parsed, false);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0], (import::ImportProblem{
                             4, import::ImportProblemKind::InTheLog, {"Правда", "2026-03-03"}}));
    EXPECT_THROW(Journal().Import(parsed, false), kiosk::data::InvalidValue);
    EXPECT_EQ(Log(), (std::vector<std::string>{"2026-03-03 1 90 90", "2026-03-03 2 40 30"}));

    EXPECT_TRUE(Journal().CheckExisting(parsed, true).empty());
    EXPECT_EQ(Journal().Import(parsed, true), 3u);
    EXPECT_EQ(Log(), (std::vector<std::string>{"2026-03-02 1 85 67", "2026-03-02 2 55 55",
                                               "2026-03-03 1 85 70", "2026-03-03 2 40 30"}));
}

TEST_F(SalesJournalTest, AFileWithProblemsWritesNothing) {
    const import::ParsedImport parsed = import::ParseSalesCsv(
        std::string(kCsv) + "04.03.2026;Известия;1;1\r\n", Journal().Papers());
    ASSERT_EQ(parsed.problems.size(), 1u);
    EXPECT_EQ(parsed.problems[0].line, 5);
    EXPECT_THROW(Journal().Import(parsed, true), kiosk::data::InvalidValue);
    EXPECT_TRUE(Log().empty());
}

// Rows the engine refuses after a whole batch was sent: the transaction takes back the batch.
TEST_F(SalesJournalTest, AnImportTheDatabaseStopsHalfWayWritesNothing) {
    import::ParsedImport parsed;
    for (int i = 0; i < 700; ++i) {
        const int day = 1 + i % 28, month = 1 + i / 28 % 12, year = 2000 + i / (28 * 12);
        char date[16];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
        parsed.rows.push_back({i + 2, date, 1, "Правда", 10, 5});
    }
    parsed.rows.back().date = "2026-02-30";  // not a day: past the parser, refused by the engine
    EXPECT_ANY_THROW(Journal().Import(parsed, false));
    EXPECT_TRUE(Log().empty());
    // Nothing is left locked or open: a day can be saved at once.
    const values::JournalDay day = Journal().ReadDay("2026-03-02");
    values::JournalDay edited = day;
    edited.lines[0] = {1, 3, 2};
    Journal().SaveDay(day, edited);
    EXPECT_EQ(Log().size(), 1u);
}

// A process killed inside the import's transaction leaves the log as it was, and unlocked.
TEST_F(SalesJournalTest, ImportKilledHalfWayLeavesTheLogAsBefore) {
    values::JournalDay day = Journal().ReadDay("1999-12-31");
    const values::JournalDay asRead = day;
    day.lines[0] = {1, 7, 7};
    Journal().SaveDay(asRead, day);

    const std::string csv = Db().Folder() + "/big.csv";
    {
        std::ofstream out(csv, std::ios::binary);
        out << "Date,Newspaper,Delivered,Sold\n";
        for (int i = 0; i < 5000; ++i)
            for (const char* paper : {"Правда", "SPID-инфо"}) {
                char date[16];
                std::snprintf(date, sizeof date, "%04d-%02d-%02d", 2000 + i / 336, 1 + i / 28 % 12,
                              1 + i % 28);
                out << date << ',' << paper << ",10,4\n";
            }
    }
    ASSERT_TRUE(Db().WritePutTxt(Db().ConnectionString()));
    const std::string put = Db().Folder() + "/Put.txt";

    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const char* argv[] = {KIOSK_IMPORT_HELPER, put.c_str(), csv.c_str(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, KIOSK_IMPORT_HELPER, &actions, nullptr,
                          const_cast<char* const*>(argv), environ),
              0);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string said;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n')
        said += c;
    close(out[0]);
    EXPECT_EQ(said.rfind("sent ", 0), 0u) << said;
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status));

    // A new connection sees the log as before (SQLite rolls the killed writer's journal back).
    Form().ADOConnection1.SetConnected(false);
    EXPECT_EQ(Log(), (std::vector<std::string>{"1999-12-31 1 7 7"}));
    const import::ParsedImport parsed = import::ParseSalesCsv(kCsv, Journal().Papers());
    EXPECT_EQ(Journal().Import(parsed, false), 3u);
}

}  // namespace
}  // namespace kiosk::journal

namespace kiosk::journal {
namespace {

// What the owner keeps beside the log: the tables a database lacks, made on demand with the
// schema's statements, the publication days and the kiosk's name.
TEST_F(SalesJournalTest, OwnersTablesAreMadeWhenFirstNeeded) {
    EXPECT_EQ(Journal().MissingTables(), (std::vector<std::string>{"Dni_vyhoda", "Kiosk"}));
    // Read without the tables: nothing set.
    EXPECT_TRUE(Journal().Schedules().empty());
    EXPECT_EQ(Journal().KioskName(), "");
    const std::string before = Journal().State();
    EXPECT_EQ(Journal().State(), before);

    Journal().SaveKioskName("  Киоск у вокзала ");
    EXPECT_EQ(Journal().MissingTables(), std::vector<std::string>{"Dni_vyhoda"});
    EXPECT_EQ(Journal().KioskName(), "Киоск у вокзала");
    Journal().SaveKioskName("Второй");
    const std::unique_ptr<Connection> otherClient = OtherClient();
    kiosk::data::SalesJournal other(*otherClient);
    EXPECT_EQ(other.KioskName(), "Второй");
    EXPECT_THROW(Journal().SaveKioskName(std::string(51, 'x')), kiosk::data::InvalidValue);
    EXPECT_EQ(other.KioskName(), "Второй");
    EXPECT_NE(Journal().State(), before);
    Journal().SaveKioskName("");
    EXPECT_EQ(other.KioskName(), "");

    EXPECT_EQ(Journal().CreateMissingTables(), std::vector<std::string>{"Dni_vyhoda"});
    EXPECT_TRUE(Journal().CreateMissingTables().empty());
    EXPECT_EQ(Journal().CreateMissingTables(true), std::vector<std::string>{"Tab1"});
}

// A write another client commits once the summary's snapshot is taken is left out of it, so
// that what is read after that point is never newer than a summary that still matches.
TEST_F(SalesJournalTest, TheStateLeavesOutWhatIsWrittenAfterItsSnapshot) {
    const auto day = [&](const char* csv) {
        const import::ParsedImport parsed = import::ParseSalesCsv(csv, Journal().Papers());
        EXPECT_TRUE(parsed.problems.empty());
        return parsed;
    };
    Journal().Import(day("Дата;Газета;Привоз;Продажа\r\n02.03.2026;Правда;10;10\r\n"), false);
    const std::string before = Journal().State();
    const std::unique_ptr<Connection> otherClient = OtherClient();
    kiosk::data::SalesJournal other(*otherClient);
    const import::ParsedImport next =
        day("Дата;Газета;Привоз;Продажа\r\n03.03.2026;Правда;10;8\r\n");
    // SQLite's read lock holds the other client's write back until the summary ends.
    const bool writeMeanwhile = EngineUnderTest() != Engine::SQLite;
    int opened = 0;
    const std::string during = Journal().State([&] {
        ++opened;
        if (writeMeanwhile)
            other.Import(next, false);
    });
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(during, before);
    if (!writeMeanwhile)
        other.Import(next, false);
    EXPECT_NE(Journal().State(), before);
}

// The tables the journal makes keep each newspaper's Id once: a second row with it is the
// engine's error, so no newspaper can be ordered twice.
TEST_F(SalesJournalTest, TheJournalsTablesTakeAnIdOnce) {
    Db().Exec("drop table tab2");
    EXPECT_EQ(Journal().CreateMissingTables(),
              (std::vector<std::string>{"tab2", "Dni_vyhoda", "Kiosk"}));
    Db().Exec("insert into tab2 values (1, 'Утро', 6.0, 3.0, 1.0)");
    EXPECT_ANY_THROW(Db().Exec("insert into tab2 values (1, 'Двойник', 6.0, 3.0, 1.0)"));
    EXPECT_EQ(Journal().Papers().size(), 1u);
}

TEST_F(SalesJournalTest, ATitleListIsAddedAllOrNothing) {
    const import::ParsedPapers first = import::ParsePapersCsv(
        "Газета;Цена продажи;Цена закупки;Цена возврата;Дни выхода\n"
        "Правда;5;3;1;пн-сб\n"
        "Неделя;20;14;5;чт\n");
    ASSERT_TRUE(first.problems.empty());
    // Правда is in tab2: without replace, a problem on its line and nothing written.
    const kiosk::data::PapersImport refused = Journal().ImportPapers(first, false);
    ASSERT_EQ(refused.problems.size(), 1u);
    EXPECT_EQ(refused.problems[0],
              (import::ImportProblem{2, import::ImportProblemKind::NewspaperExists, {"Правда"}}));
    EXPECT_EQ(Journal().Papers().size(), 2u);
    EXPECT_TRUE(Journal().Schedules().empty());

    const kiosk::data::PapersImport done = Journal().ImportPapers(first, true);
    EXPECT_TRUE(done.problems.empty());
    EXPECT_EQ(done.added, 1u);
    EXPECT_EQ(done.updated, 1u);
    const std::vector<values::JournalPaper> papers =
        kiosk::data::SalesJournal(*OtherClient()).Papers();
    ASSERT_EQ(papers.size(), 3u);
    EXPECT_EQ(papers[0].sale, "5");
    EXPECT_EQ(papers[2].id, 3);
    EXPECT_EQ(papers[2].name, "Неделя");
    const auto schedules = Journal().Schedules();
    ASSERT_EQ(schedules.size(), 2u);
    EXPECT_EQ(schedules.at(1).mask, 0x3f);
    EXPECT_EQ(schedules.at(3).mask, 0x08);

    // An empty days cell takes the set days away; a file without the column leaves them.
    Journal().ImportPapers(
        import::ParsePapersCsv("Title;Sale price;Purchase price;Return price;Days\n"
                               "Неделя;21;14;5;\n"),
        true);
    EXPECT_EQ(Journal().Schedules().count(3), 0u);
    Journal().ImportPapers(import::ParsePapersCsv("Title;Sale price;Purchase price;Return price\n"
                                                  "Правда;6;3;1\n"),
                           true);
    EXPECT_EQ(Journal().Schedules().at(1).mask, 0x3f);
    EXPECT_THROW(Journal().ImportPapers(import::ParsePapersCsv("Title\n"), true),
                 kiosk::data::InvalidValue);
}

}  // namespace
}  // namespace kiosk::journal
