// A spreadsheet's CSV of daily sales: the dialects and encodings it comes in, and each problem
// with its line.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/cp1251.h"
#include "demand/sales_day.h"
#include "demand/schedule.h"
#include "demand/screen_log.h"
#include "text/decimal.h"
#include "import/csv_import.h"
#include "import/issue_dates_import.h"
#include "import/papers_import.h"
#include "values/journal_values.h"
#include "values/paper_names.h"

namespace kiosk::journal {
namespace {

// Runs the CSV imports of sales, titles and issue dates on small files held as strings, together
// with the value rules they share with the window. A parser gets the bytes, and where names must
// be matched the known newspapers too, and returns rows and problems. Problems are compared by
// line, kind and arguments, so their order and wording are fixed here as well. Nothing touches a
// database or a file on disk. In kPapers the third name holds a comma, which a comma-separated
// file must quote, and Id 3 is left free to serve as an unknown one.
const std::vector<values::JournalPaper> kPapers = {
    {1, "Правда", "5", "3.5", "1"},
    {2, "SPID-инфо", "12", "8.5", "3"},
    {7, "Аргументы и факты, Москва", "30", "20", "5"},
};

using kiosk::testing::ToCp1251;

// Expects text with bare LF; a line that already ended in CR LF would come out with two CRs.
std::string WithCrLf(std::string text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

struct Dialect {
    const char* name;
    std::string bytes;
};

// The same three rows, however the file is written.
const std::string kRussian =
    "Дата;Газета;Поставлено;Продано\n"
    "02.03.2026;Правда;85;67\n"
    "02.03.2026;SPID-инфо;55;55\n"
    "3.3.2026;\"Аргументы и факты, Москва\";10;4\n";

std::vector<Dialect> Dialects() {
    return {
        {"Utf8SemicolonLf", kRussian},
        {"Utf8BomCrLf", "\xEF\xBB\xBF" + WithCrLf(kRussian)},
        {"Cp1251CrLf", ToCp1251(WithCrLf(kRussian))},
        {"CommaQuotedIso",
         "\"Date\",\"Newspaper\",\"Delivered\",\"Sold\"\n"
         "2026-03-02,\"Правда\",85,67\n"
         "2026-03-02,SPID-инфо,\"55\",55\n"
         "2026-03-03,\"Аргументы и факты, Москва\",10,4\n"},
        {"HeadingsWithCaseAndSpacesIdsAndReturns",
         " ДАТА ; газета ;При везли;ВОЗВРАТ;Примечание\n"
         "02.03.2026;1;85;18;утро\n"
         "02.03.2026;spid-ИНФО;55;0;\n"
         "03.03.2026;7;10;6;\n"
         "\n"},
        {"OwnersHeadingsInCp1251",
         ToCp1251("Дата;Издание;Привоз;Реализовано;Возвраты\r\n"
                  "02.03.2026;Правда;85;67;18\r\n"
                  "02.03.2026;SPID-инфо;55;55;0\r\n"
                  "03.03.2026;Аргументы и факты, Москва;10;4;6\r\n")},
        {"OwnersHeadingsOtherWords",
         "Дата;Наименование;Завезли;Ушло\n"
         "02.03.2026;Правда;85;67\n"
         "02.03.2026;SPID-инфо;55;55\n"
         "03.03.2026;\"Аргументы и факты, Москва\";10;4\n"},
        {"SoldAndReturnedThatAgree",
         "Date;Newspaper;Delivered;Sold;Returned\r\n"
         "02.03.2026;Правда;85;67;18\r\n"
         "02.03.2026;SPID-инфо;55;55;0\r\n"
         "03.03.2026;Аргументы и факты, Москва;10;4;6"},
    };
}

class CsvDialectTest : public ::testing::TestWithParam<Dialect> {};

TEST_P(CsvDialectTest, ReadsTheSameRows) {
    const import::ParsedImport parsed = import::ParseSalesCsv(GetParam().bytes, kPapers);
    // The message is built only when the assertion fails, so problems[0] is never read from an
    // empty list.
    ASSERT_TRUE(parsed.problems.empty()) << "problem on line " << parsed.problems[0].line;
    ASSERT_EQ(parsed.rows.size(), 3u);
    // The name is the one in the newspaper table, not the text of the file: a row that says "1" or
    // "spid-ИНФО" still gives "Правда" or "SPID-инфо". Dates are in ISO form whichever way they
    // were written.
    const import::ImportRow expected[] = {
        {2, "2026-03-02", 1, "Правда", 85, 67},
        {3, "2026-03-02", 2, "SPID-инфо", 55, 55},
        {4, "2026-03-03", 7, "Аргументы и факты, Москва", 10, 4},
    };
    // The fields are compared one by one so that a failure shows which of them a dialect got
    // wrong. The size was asserted above, which keeps the indexing in range.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(parsed.rows[i].line, expected[i].line) << i;
        EXPECT_EQ(parsed.rows[i].date, expected[i].date) << i;
        EXPECT_EQ(parsed.rows[i].id, expected[i].id) << i;
        EXPECT_EQ(parsed.rows[i].name, expected[i].name) << i;
        EXPECT_EQ(parsed.rows[i].delivered, expected[i].delivered) << i;
        EXPECT_EQ(parsed.rows[i].sold, expected[i].sold) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Dialects, CsvDialectTest, ::testing::ValuesIn(Dialects()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CsvImport, QuotedFieldOverTwoLinesKeepsLaterLineNumbers) {
    const import::ParsedImport parsed = import::ParseSalesCsv(
        "Дата;Газета;Поставлено;Продано\n"
        "02.03.2026;\"Аргументы и факты,\nМосква\";10;4\n"
        "02.03.2026;Нет такой;1;1\n",
        kPapers);
    ASSERT_EQ(parsed.problems.size(), 2u);
    EXPECT_EQ(parsed.problems[0].line, 2);
    EXPECT_EQ(parsed.problems[1].line, 4);
    EXPECT_EQ(parsed.problems[1].kind, import::ImportProblemKind::UnknownNewspaper);
    EXPECT_EQ(parsed.problems[1].args, std::vector<std::string>{"Нет такой"});
}

struct ProblemCase {
    const char* name;
    std::string rows;  // after the header, from line 2
    int line;
    import::ImportProblemKind kind;
    // The values for the message, in a fixed order: for SoldAbove the sold count comes first and
    // then the delivered one, so 6 sold of 5 gives {"6", "5"}.
    std::vector<std::string> args;
};

class CsvProblemTest : public ::testing::TestWithParam<ProblemCase> {};

// Every problem names its line, and a file with any problem gives no rows to write.
TEST_P(CsvProblemTest, IsReportedWithItsLine) {
    const ProblemCase& c = GetParam();
    const import::ParsedImport parsed = import::ParseSalesCsv(
        "Дата;Газета;Поставлено;Продано;Возврат\n"
        "01.03.2026;Правда;80;70;\n" +
            c.rows,
        kPapers);
    // One fault must give one problem. A bad row may not bring a second message with it, nor may
    // the good row before it be blamed.
    ASSERT_EQ(parsed.problems.size(), 1u);
    EXPECT_EQ(parsed.problems[0], (import::ImportProblem{c.line, c.kind, c.args}));
}

INSTANTIATE_TEST_SUITE_P(
    Problems, CsvProblemTest,
    ::testing::Values(
        ProblemCase{"UnknownTitle",
                    "02.03.2026;Известия;5;5;\n",
                    3,
                    import::ImportProblemKind::UnknownNewspaper,
                    {"Известия"}},
        ProblemCase{"UnknownId",
                    "02.03.2026;3;5;5;\n",
                    3,
                    import::ImportProblemKind::UnknownNewspaper,
                    {"3"}},
        ProblemCase{"BadDate",
                    "\n31.02.2026;Правда;5;5;\n",
                    4,
                    import::ImportProblemKind::BadDate,
                    {"31.02.2026"}},
        ProblemCase{"YearZero",
                    "01.03.0000;Правда;5;5;\n",
                    3,
                    import::ImportProblemKind::BadDate,
                    {"01.03.0000"}},
        ProblemCase{"BeforeTheRange",
                    "2026-01-01;Правда;5;5;\n1899-12-31;Правда;5;5;\n",
                    4,
                    import::ImportProblemKind::BadDate,
                    {"1899-12-31"}},
        ProblemCase{"DateInAnotherForm",
                    "03/02/2026;Правда;5;5;\n",
                    3,
                    import::ImportProblemKind::BadDate,
                    {"03/02/2026"}},
        ProblemCase{"SoldAboveDelivered",
                    "02.03.2026;Правда;5;6;\n",
                    3,
                    import::ImportProblemKind::SoldAbove,
                    {"6", "5"}},
        ProblemCase{"ReturnedAboveDelivered",
                    "02.03.2026;Правда;5;;6\n",
                    3,
                    import::ImportProblemKind::ReturnedAbove,
                    {"6", "5"}},
        ProblemCase{"SoldAndReturnedDisagree",
                    "02.03.2026;Правда;10;5;4\n",
                    3,
                    import::ImportProblemKind::CountsDisagree,
                    {"5", "4", "10"}},
        ProblemCase{"DayAndTitleTwice",
                    "02.03.2026;Правда;5;5;\n2026-03-02;1;6;6;\n",
                    4,
                    import::ImportProblemKind::TwiceInFile,
                    {"Правда", "2026-03-02", "3"}},
        ProblemCase{"NotAWholeNumber",
                    "02.03.2026;Правда;5.5;5;\n",
                    3,
                    import::ImportProblemKind::BadDelivered,
                    {"5.5"}},
        ProblemCase{
            "Negative", "02.03.2026;Правда;5;-1;\n", 3, import::ImportProblemKind::BadSold, {"-1"}},
        ProblemCase{"NeitherSoldNorReturned",
                    "02.03.2026;Правда;5;;\n",
                    3,
                    import::ImportProblemKind::NoSoldNorReturned,
                    {}},
        ProblemCase{"MoreFieldsThanHeadings",
                    "02.03.2026;Правда;5;5;;x\n",
                    3,
                    import::ImportProblemKind::MoreFields,
                    {"5"}},
        ProblemCase{"QuoteNotClosed",
                    "02.03.2026;\"Правда;5;5;\n",
                    3,
                    import::ImportProblemKind::QuoteNotClosed,
                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The hour a title sold out: read where the file has it, refused off the opening hours or on a
// day that did not sell out; the row without one is as any other.
TEST(CsvImport, SellOutTimes) {
    using namespace import;
    const ParsedImport good = ParseSalesCsv(
        "Дата;Газета;Привоз;Продажа;Распродано в\n02.03.2026;Правда;10;10;11:05\n"
        "02.03.2026;SPID-инфо;10;4; \n",
        kPapers);
    ASSERT_TRUE(good.problems.empty());
    // A Clock counts minutes from midnight, so 11:05 is 665.
    EXPECT_EQ(good.rows[0].soldOutAt, std::optional<demand::Clock>(11 * 60 + 5));
    // A cell holding only a space counts as no time given, not as a bad time.
    EXPECT_EQ(good.rows[1].soldOutAt, std::nullopt);
    SalesColumns columns = ParseSalesColumns("date=1,newspaper=2,delivered=3,sold=4,sold_out_at=5");
    // The text numbers columns from 1, while the parsed value is an index from 0, so sold_out_at=5
    // is stored as 4. Writing the columns back adds the 1 again.
    EXPECT_EQ(columns[kSoldOutAtColumn], std::optional<std::size_t>(4));
    EXPECT_EQ(SalesColumnsText(columns), "date=1,newspaper=2,delivered=3,sold=4,sold_out_at=5");

    // The opening minute itself is refused, since nothing can have sold out by 06:00, and so is
    // 20:01, a minute past closing. Those problems carry the time and both ends of the day. A time
    // on a day with 9 sold of 10 carries the time, sold and delivered instead.
    const struct {
        const char* row;
        ImportProblemKind kind;
        std::vector<std::string> args;
    } bad[] = {
        {"10;10;11.05", ImportProblemKind::BadSoldOutAt, {"11.05"}},
        {"10;10;25:00", ImportProblemKind::BadSoldOutAt, {"25:00"}},
        {"10;10;05:30", ImportProblemKind::SoldOutAtOutsideHours, {"05:30", "06:00", "20:00"}},
        {"10;10;06:00", ImportProblemKind::SoldOutAtOutsideHours, {"06:00", "06:00", "20:00"}},
        {"10;10;20:01", ImportProblemKind::SoldOutAtOutsideHours, {"20:01", "06:00", "20:00"}},
        {"10;9;11:05", ImportProblemKind::SoldOutAtNotSoldOut, {"11:05", "9", "10"}},
    };
    for (const auto& c : bad) {
        const ParsedImport parsed = ParseSalesCsv(
            std::string("Date;Newspaper;Delivered;Sold;sold_out_at\n02.03.2026;Правда;") + c.row +
                "\n",
            kPapers);
        ASSERT_EQ(parsed.problems.size(), 1u) << c.row;
        EXPECT_EQ(parsed.problems[0], (ImportProblem{2, c.kind, c.args})) << c.row;
    }
}

// A weekly's returns on a day no issue of it is on sale are named as returns, not as sales.
TEST(CsvImport, ReturnsWithNoIssueOnSaleAreNamedAsReturns) {
    using namespace import;
    demand::Calendars calendars;
    calendars.titles[2].schedule = demand::Schedule::Every(1, 1);  // Mondays
    const ParsedImport parsed = ParseSalesCsv(
        "Дата;Издание;Привоз;Продажа;Возврат\n"
        "02.03.2026;SPID-инфо;20;8;\n"
        "01.03.2026;SPID-инфо;;;3\n"
        "28.02.2026;SPID-инфо;;2;4\n",
        kPapers, std::nullopt, demand::Today(), calendars);
    ASSERT_EQ(parsed.problems.size(), 3u);
    EXPECT_EQ(parsed.problems[0], (ImportProblem{3, ImportProblemKind::ReturnedNoIssueOnSale, {"3"}}));
    EXPECT_EQ(parsed.problems[1], (ImportProblem{4, ImportProblemKind::NoIssueOnSale, {"2"}}));
    EXPECT_EQ(parsed.problems[2], (ImportProblem{4, ImportProblemKind::ReturnedNoIssueOnSale, {"4"}}));
}

TEST(CsvImport, HeaderProblemsAreOnTheHeadersLine) {
    const import::ParsedImport parsed =
        import::ParseSalesCsv("\n\nДата;Газета;Поставлено;Дата\n02.03.2026;Правда;5\n", kPapers);
    ASSERT_EQ(parsed.problems.size(), 2u);
    EXPECT_EQ(parsed.problems[0].line, 3);
    EXPECT_EQ(parsed.problems[0].kind, import::ImportProblemKind::ColumnTwice);
    EXPECT_EQ(parsed.problems[0].args, std::vector<std::string>{"Дата"});
    EXPECT_EQ(parsed.problems[1].line, 3);
    EXPECT_EQ(parsed.problems[1].kind, import::ImportProblemKind::NoSoldColumn);

    // A BOM and a line end are not content, so such a file counts as empty and is not reported as
    // one that lacks its columns.
    const import::ParsedImport empty = import::ParseSalesCsv("\xEF\xBB\xBF\r\n", kPapers);
    ASSERT_EQ(empty.problems.size(), 1u);
    EXPECT_EQ(empty.problems[0].kind, import::ImportProblemKind::EmptyFile);
}

TEST(CsvImport, EveryProblemOfTheFileIsListedInOrder) {
    const import::ParsedImport parsed = import::ParseSalesCsv(
        "Date,Newspaper,Delivered,Sold\n"
        "2026-03-02,Правда,5,6\n"
        "2026-03-02,Известия,5,1\n"
        "2026-03-02,SPID-инфо,4,4\n",
        kPapers);
    ASSERT_EQ(parsed.problems.size(), 2u);
    EXPECT_EQ(parsed.problems[0].line, 2);
    EXPECT_EQ(parsed.problems[1].line, 3);
}

// tab2 as owners keep it: a name with a stray space beside the same name, two newspapers of
// one name, a name that is a number.
const std::vector<values::JournalPaper> kAwkwardNames = {
    {1, "Утро", "5", "3", "1"},     {2, "Правда", "5", "3", "1"},   {3, "Правда", "5", "3", "1"},
    {8, "Вечерка ", "5", "3", "1"}, {11, "Вечерка", "5", "3", "1"}, {12, "2", "5", "3", "1"},
};

TEST(PaperNames, TheClosestMatchDecidesAndASharedNameIsNoMatch) {
    using Kind = values::NameMatch::Kind;
    struct Case {
        const char* name;
        Kind kind;
        std::vector<std::int32_t> ids;
    };
    // An exact match ends the search, so a looser one is tried only if there is none. " Вечерка"
    // equals no name byte for byte, and without spaces it fits both 8 and 11. An exact match can
    // be shared too, as with the two newspapers called "Правда". Case is folded for Cyrillic
    // letters as well.
    const Case cases[] = {
        {"Вечерка", Kind::One, {11}},  // byte for byte wins over the one with a space
        {"Вечерка ", Kind::One, {8}},
        {" Вечерка", Kind::Shared, {8, 11}},  // without spaces, both
        {"Правда", Kind::Shared, {2, 3}},
        {"ПРАВДА", Kind::Shared, {2, 3}},
        {"утро", Kind::One, {1}},
        {"2", Kind::One, {12}},  // a name, never Id 2
        {"1", Kind::None, {}},
        {"Известия", Kind::None, {}},
    };
    const values::PaperNames names(kAwkwardNames);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const values::NameMatch match = names.Find(c.name);
        EXPECT_EQ(match.kind, c.kind);
        std::vector<std::int32_t> ids;
        // The match holds positions in the list the names were built from, not Ids, so they have
        // to be looked up there. Position 4, for example, is Id 11.
        for (const std::size_t i : match.papers)
            ids.push_back(kAwkwardNames[i].id);
        EXPECT_EQ(ids, c.ids);
    }
}

// Each row goes to the newspaper its name means; a number is an Id only when no newspaper has
// it as its name; a shared name is a problem on its line, and then nothing is written.
TEST(CsvImport, RowsGoToTheNewspaperTheNameMeans) {
    const import::ParsedImport parsed = import::ParseSalesCsv(
        "Дата;Газета;Привезли;Продано\n"
        "02.03.2026;Вечерка;5;5\n"
        "02.03.2026;2;6;6\n"
        "02.03.2026;1;7;7\n",
        kAwkwardNames);
    EXPECT_TRUE(parsed.problems.empty());
    std::vector<std::pair<int, std::int32_t>> lineIds;
    for (const import::ImportRow& row : parsed.rows)
        lineIds.emplace_back(row.line, row.id);
    // "2" goes to Id 12, whose name it is, and not to Id 2. "1" is no one's name, so it is read as
    // an Id.
    EXPECT_EQ(lineIds, (std::vector<std::pair<int, std::int32_t>>{{2, 11}, {3, 12}, {4, 1}}));

    const import::ParsedImport shared = import::ParseSalesCsv(
        "Дата;Газета;Привезли;Продано\n02.03.2026;Утро;5;5\n02.03.2026;правда;5;5\n",
        kAwkwardNames);
    ASSERT_EQ(shared.problems.size(), 1u);
    // The arguments are the name as the file has it and the Ids that share it. "правда" differs
    // from both names in case and still finds the two.
    EXPECT_EQ(
        shared.problems[0],
        (import::ImportProblem{3, import::ImportProblemKind::SharedName, {"правда", "2, 3"}}));
}

// A header with no rows under it is a problem, not a success that writes nothing.
TEST(CsvImport, AHeaderWithoutRowsIsAProblem) {
    // In the second file a blank line and a row of bare commas follow the header. Neither counts
    // as a row, so it is as empty as the first.
    for (const std::string file :
         {"Дата;Газета;Привезли;Продано\n", "Date,Newspaper,Delivered,Sold\r\n\r\n,,,\r\n"}) {
        SCOPED_TRACE(file);
        const import::ParsedImport parsed = import::ParseSalesCsv(file, kPapers);
        ASSERT_EQ(parsed.problems.size(), 1u);
        EXPECT_EQ(parsed.problems[0],
                  (import::ImportProblem{0, import::ImportProblemKind::NoRows, {}}));
    }
}

// A UTF-8 file with a stray byte from another code set: the lines with it are named, and the
// rest of the file is still read as UTF-8 (not every line as CP1251, with its columns lost).
TEST(CsvImport, StrayBytesInAUtf8FileNameTheirLines) {
    const import::ParsedImport parsed = import::ParseSalesCsv(
        "Дата;Газета;Привезли;Продано\n"
        "02.03.2026;Правда;5;5\n"
        "03.03.2026;Правда;5;5 \xE0\xE0\n"
        "04.03.2026;Правда;5;5\n"
        "05.03.2026;SPID-\xE8нфо;5;5\n",
        kPapers);
    ASSERT_EQ(parsed.problems.size(), 4u);
    EXPECT_EQ(parsed.problems[0],
              (import::ImportProblem{3, import::ImportProblemKind::NotUtf8, {}}));
    EXPECT_EQ(parsed.problems[1].line, 3);  // the bytes are not a count either
    EXPECT_EQ(parsed.problems[2],
              (import::ImportProblem{5, import::ImportProblemKind::NotUtf8, {}}));
    EXPECT_EQ(parsed.problems[3].kind, import::ImportProblemKind::UnknownNewspaper);
    EXPECT_EQ(parsed.problems[3].line, 5);
}

// Any headings, once the owner says which column is which.
TEST(CsvImport, ColumnsChosenByNumberWhateverTheHeadings) {
    const std::string file =
        "Примечание;День;Что;Сколько привезли;Сколько продали\n"
        ";02.03.2026;Правда;85;67\n";
    // Shows that the headings alone don't do for this file, so the clean result below comes from
    // the chosen columns.
    EXPECT_FALSE(import::ParseSalesCsv(file, kPapers).problems.empty());
    // Column numbers count from 1, so date=2 passes over the note column, which is empty in the
    // row.
    const import::SalesColumns columns =
        import::ParseSalesColumns("date=2,newspaper=3,delivered=4,sold=5");
    const import::ParsedImport parsed = import::ParseSalesCsv(file, kPapers, columns);
    ASSERT_TRUE(parsed.problems.empty());
    ASSERT_EQ(parsed.rows.size(), 1u);
    EXPECT_EQ(parsed.rows[0].date, "2026-03-02");
    EXPECT_EQ(parsed.rows[0].id, 1);
    EXPECT_EQ(parsed.rows[0].delivered, 85);
    EXPECT_EQ(parsed.rows[0].sold, 67);
    EXPECT_EQ(import::SalesColumnsText(columns), "date=2,newspaper=3,delivered=4,sold=5");

    // Returned in place of sold; the text keeps the columns' own order.
    const import::SalesColumns returned =
        import::ParseSalesColumns(" returned=5 , date=2,newspaper=3,delivered=4");
    EXPECT_EQ(import::SalesColumnsText(returned), "date=2,newspaper=3,delivered=4,returned=5");
    const import::ParsedImport fromReturns = import::ParseSalesCsv(file, kPapers, returned);
    ASSERT_TRUE(fromReturns.problems.empty());
    // The same cell, 67, is now read as returns, so sold comes to 85 - 67 = 18.
    EXPECT_EQ(fromReturns.rows[0].sold, 85 - 67);

    // Columns the header has not, or one column for two.
    const import::ParsedImport beyond = import::ParseSalesCsv(
        file, kPapers, import::ParseSalesColumns("date=2,newspaper=3,delivered=4,sold=9"));
    ASSERT_EQ(beyond.problems.size(), 1u);
    // The arguments are the number asked for and the number of headings there are: column 9 of 5.
    // The problem is put on the header's line, not on a row.
    EXPECT_EQ(
        beyond.problems[0],
        (import::ImportProblem{1, import::ImportProblemKind::ColumnBeyondHeader, {"9", "5"}}));
    const import::ParsedImport twice = import::ParseSalesCsv(
        file, kPapers, import::ParseSalesColumns("date=2,newspaper=3,delivered=4,sold=4"));
    ASSERT_EQ(twice.problems.size(), 1u);
    EXPECT_EQ(twice.problems[0],
              (import::ImportProblem{1, import::ImportProblemKind::ColumnChosenTwice, {"4"}}));
}

// The text must name each column once, count from 1, use the known keys and commas, and include
// sold or returned. Unlike faults in the file, which are listed as problems, a bad text throws.
TEST(CsvImport, ColumnsTextThatIsRefused) {
    for (const char* text : {"", "date=1,newspaper=2,delivered=3",
                             "date=1,newspaper=2,delivered=3,sold=4,date=5",
                             "date=0,newspaper=2,delivered=3,sold=4",
                             "date=x,newspaper=2,delivered=3,sold=4",
                             "date=1,paper=2,delivered=3,sold=4", "date=1;newspaper=2"})
        EXPECT_THROW(import::ParseSalesColumns(text), std::invalid_argument) << text;
}

TEST(CsvImport, MissingColumnNamesTheHeadingsThatWouldDo) {
    const import::ParsedImport parsed = import::ParseSalesCsv("Дата;Издание;Продано\n", kPapers);
    // The missing column is the only problem, although there are no rows either: NoRows isn't
    // added while the header itself is at fault.
    ASSERT_EQ(parsed.problems.size(), 1u);
    EXPECT_EQ(parsed.problems[0].kind, import::ImportProblemKind::NoDeliveredColumn);
    ASSERT_EQ(parsed.problems[0].args.size(), 1u);
    // The accepted headings come as one argument, a single text that must contain each of these.
    for (const char* heading : {"Привезли", "Привоз", "Завоз", "Получено", "Завезли", "Delivered"})
        EXPECT_NE(parsed.problems[0].args[0].find(heading), std::string::npos) << heading;

    const std::optional<import::SalesHeader> header =
        import::ReadSalesHeader("\n\nЧисло;Издание;Привоз;Ушло\n");
    ASSERT_TRUE(header);
    EXPECT_EQ(header->line, 3);
    EXPECT_EQ(header->fields.size(), 4u);
    // "Число" is not taken for a date heading, so that entry stays empty and the owner has to
    // choose. The other entries are indexes from 0 in the header.
    EXPECT_FALSE(header->recognised[import::kDateColumn]);
    EXPECT_EQ(header->recognised[import::kPaperColumn], 1u);
    EXPECT_EQ(header->recognised[import::kDeliveredColumn], 2u);
    EXPECT_EQ(header->recognised[import::kSoldColumn], 3u);
    // A line of nothing but blank fields is no header, so there is nothing to return.
    EXPECT_FALSE(import::ReadSalesHeader(" ; \n"));
}

// A file no import reads as text is named as what it is, not as the columns it seems to lack.
TEST(CsvImport, AUtf16FileOrCrLineEndsAreNamedAsSuch) {
    const std::string rows = "Дата;Газета;Поставлено;Продано\r\n01.03.2026;Правда;80;70\r\n";
    std::string utf16le;
    // Each UTF-16 unit is written low byte first, which is little-endian order. One of the cases
    // puts the matching byte order mark in front, and another has to be recognised without it.
    for (const char16_t c : std::u16string(u"Дата;Газета;Поставлено;Продано\r\n")) {
        utf16le += static_cast<char>(c & 0xFF);
        utf16le += static_cast<char>(c >> 8);
    }
    std::string crOnly;
    for (const char c : rows)
        if (c != '\n')
            crOnly += c;
    const struct {
        const char* name;
        std::string bytes;
        import::ImportProblemKind kind;
    } cases[] = {{"UTF-16 with its mark", "\xFF\xFE" + utf16le, import::ImportProblemKind::Utf16},
                 {"UTF-16 without", utf16le, import::ImportProblemKind::Utf16},
                 {"CR alone", crOnly, import::ImportProblemKind::CrLineEnds}};
    for (const auto& c : cases) {
        EXPECT_EQ(import::ParseSalesCsv(c.bytes, kPapers).problems,
                  (std::vector<import::ImportProblem>{{1, c.kind, {}}}))
            << c.name;
        // The titles import must name the same cause. at(0) throws if there is no problem at all,
        // where plain indexing would be undefined.
        EXPECT_EQ(import::ParsePapersCsv(c.bytes).problems.at(0).kind, c.kind) << c.name;
    }
    // One line ended by CR alone is only a line.
    EXPECT_TRUE(import::ParseSalesCsv(
                    crOnly.substr(0, crOnly.find('\r') + 1) + "\n01.03.2026;Правда;80;70", kPapers)
                    .problems.empty());
}

// A sales day is at most tomorrow: a mistyped year is a problem on its line, not a log that
// ends in 2062.
TEST(CsvImport, ASalesDayAfterTomorrowIsAProblemOnItsLine) {
    // The day is passed in, so the outcome doesn't depend on the clock of the machine that runs
    // the test.
    const std::int64_t today = *demand::DayNumber("2026-03-10");
    const import::ParsedImport parsed = import::ParseSalesCsv(
        "Дата;Газета;Поставлено;Продано\n"
        "10.03.2026;Правда;80;70\n"
        "11.03.2026;Правда;80;70\n"
        "12.03.2026;Правда;80;70\n"
        "15.12.2062;Правда;60;50\n",
        kPapers, std::nullopt, today);
    // With today the 10th, the 11th is the last day allowed and the 12th the first refused. The
    // arguments are the date as typed and that last day in ISO form.
    EXPECT_EQ(parsed.problems,
              (std::vector<import::ImportProblem>{
                  {4, import::ImportProblemKind::DayAfterTomorrow, {"12.03.2026", "2026-03-11"}},
                  {5, import::ImportProblemKind::DayAfterTomorrow, {"15.12.2062", "2026-03-11"}}}));

    EXPECT_EQ(values::CheckSalesDay("11.03.2026", today), values::ValueProblem::None);
    // The rule doesn't depend on the form of the date: the ISO form is held to the same limit as
    // the dotted one.
    EXPECT_EQ(values::CheckSalesDay("2026-03-12", today), values::ValueProblem::DayAfterTomorrow);
    EXPECT_EQ(values::CheckSalesDay("31.02.2026", today), values::ValueProblem::NotADay);
    // Publication is judged up to the log's last day, never past today.
    EXPECT_EQ(demand::PublicationJudgedAt(*demand::DayNumber("2062-12-15"), today), today);
    // The earlier of the two days is used, so a log that ended three days ago is judged at its own
    // end.
    EXPECT_EQ(demand::PublicationJudgedAt(today - 3, today), today - 3);
}

// The rules the window's cells and the writes share.
TEST(JournalValues, Prices) {
    struct Case {
        const char* typed;
        int places;  // those the price column keeps
        values::ValueProblem problem;
        const char* stored;
    };
    // A comma does for a point, and zeros at the end are cut before the places are counted. So
    // "12.350" fits two places as 12.35, while "12.355" needs three and is refused.
    const Case cases[] = {
        {"12.5", 1, values::ValueProblem::None, "12.5"},
        {" 12,5 ", 1, values::ValueProblem::None, "12.5"},
        {"3.50", 1, values::ValueProblem::None, "3.5"},
        {"0", 1, values::ValueProblem::None, "0"},
        {"4.0", 1, values::ValueProblem::None, "4"},
        {"12.55", 1, values::ValueProblem::PriceTooPrecise, ""},
        // Kopecks where the column keeps them, never rounded away where it does not.
        {"19,35", 2, values::ValueProblem::None, "19.35"},
        {"12.350", 2, values::ValueProblem::None, "12.35"},
        {"12.355", 2, values::ValueProblem::PriceTooPrecise, ""},
        {"-1", 2, values::ValueProblem::NegativePrice, ""},
        // The one written form: no sign but '-', no exponent, no spaces inside.
        {"1e2", 2, values::ValueProblem::NotAPrice, ""},
        {"+6.5", 2, values::ValueProblem::NotAPrice, ""},
        {"1 000", 2, values::ValueProblem::NotAPrice, ""},
        {"", 2, values::ValueProblem::NotAPrice, ""},
        {"1.2.3", 2, values::ValueProblem::NotAPrice, ""},
        {"abc", 2, values::ValueProblem::NotAPrice, ""},
        {"1000000000000000000", 2, values::ValueProblem::PriceTooLarge, ""},
    };
    for (const Case& c : cases) {
        const values::PriceCheck check = values::CheckPrice(c.typed, c.places);
        EXPECT_EQ(check.problem, c.problem) << c.typed;
        // A refused price must leave the stored text empty, so that no half-read value can be
        // taken for a good one.
        EXPECT_EQ(check.text, c.stored) << c.typed;
    }
}

// Money has one rounding, halves away from zero, as the double holds the value.
TEST(JournalValues, MoneyIsRoundedHalvesAwayFromZero) {
    // The double nearest to 2.675 lies slightly below it, yet 268 is expected; rounding its exact
    // binary value would give 267. The negative case must mirror this.
    EXPECT_EQ(decimal::RoundedHundredths(2.675), 268);
    EXPECT_EQ(decimal::RoundedHundredths(-2.675), -268);
    // 0.125 is exact in binary, so this is a true half: 12.5 goes up to 13, where rounding halves
    // to even would give 12.
    EXPECT_EQ(decimal::RoundedHundredths(0.125), 13);
    EXPECT_EQ(decimal::RoundedHundredths(169.5), 16950);
    // A value too large for a whole number of hundredths gives no result, since converting it to
    // an integer would be undefined.
    EXPECT_EQ(decimal::RoundedHundredths(1e300), std::nullopt);
}

TEST(JournalValues, NamesCountsAndDays) {
    EXPECT_EQ(values::CheckName("  "), values::ValueProblem::EmptyName);
    EXPECT_EQ(values::CheckName(std::string(50, 'x')), values::ValueProblem::None);
    // 50 Cyrillic letters are 100 bytes and still fit.
    std::string cyrillic;
    for (int i = 0; i < 50; ++i)
        cyrillic += "ж";
    EXPECT_EQ(values::CheckName(cyrillic), values::ValueProblem::None);
    // The limit is 50 characters, not bytes, so the 51st letter is the first too many.
    EXPECT_EQ(values::CheckName(cyrillic + "ж"), values::ValueProblem::NameTooLong);

    EXPECT_EQ(values::ParseCount(" 12 "), 12);
    // One more than the largest 32-bit signed integer. It must be refused, not wrapped round to a
    // negative count.
    EXPECT_EQ(values::ParseCount("2147483648"), std::nullopt);
    EXPECT_EQ(values::ParseCount("+1"), std::nullopt);
    EXPECT_EQ(values::CheckCounts(5, 6), values::ValueProblem::SoldAboveDelivered);
    // The two counts go together: one without the other is a problem, while neither is simply a
    // day with no entry.
    EXPECT_EQ(values::CheckCounts(5, std::nullopt), values::ValueProblem::CountMissing);
    EXPECT_EQ(values::CheckCounts(std::nullopt, std::nullopt), values::ValueProblem::None);
    EXPECT_EQ(values::CheckCounts(5, 5), values::ValueProblem::None);

    // 2028 is a leap year and 2026 is not, so the same day and month are accepted here and refused
    // below.
    EXPECT_EQ(values::ParseDay("29.02.2028"), "2028-02-29");
    EXPECT_EQ(values::ParseDay("1.3.2026"), "2026-03-01");
    EXPECT_EQ(values::ParseDay("29.02.2026"), std::nullopt);
    // The ISO form needs two digits for month and day, while the dotted one may have one, as in
    // 1.3.2026. Neither accepts a year of two digits.
    EXPECT_EQ(values::ParseDay("2026-3-1"), std::nullopt);
    EXPECT_EQ(values::ParseDay("01.03.26"), std::nullopt);
    // One range of days, whichever form: 1900 to 9999.
    for (const char* outside : {"01.03.0000", "0000-03-01", "31.12.1899", "1899-12-31"})
        EXPECT_EQ(values::ParseDay(outside), std::nullopt) << outside;
    EXPECT_EQ(values::ParseDay("1.1.1900"), "1900-01-01");
    EXPECT_EQ(values::ParseDay("9999-12-31"), "9999-12-31");
}

// Days on sale: the titles file and the newspapers tab read them by one rule, 1 to 366, and
// nothing given is none.
TEST(JournalValues, DaysOnSaleAlikeInTheTitlesFileAndTheCell) {
    const struct {
        const char* typed;
        std::optional<int> days;  // none: refused, or nothing given
    } cases[] = {{"1", 1},          {" 366 ", 366},     {"014", 14},          {"0", std::nullopt},
                 {"367", std::nullopt}, {"-1", std::nullopt}, {"2,5", std::nullopt},
                 {"семь", std::nullopt}, {"99999999999", std::nullopt}};
    for (const auto& c : cases) {
        const values::OnSaleDaysCheck check = values::CheckOnSaleDays(c.typed);
        EXPECT_EQ(check.value, c.days) << c.typed;
        // No entry of this table is blank, so a value and the absence of a problem go together
        // here. Blank input is the one case with neither, and the last two checks cover it.
        EXPECT_EQ(check.problem == values::ValueProblem::None, c.days.has_value()) << c.typed;
        const import::ParsedPapers parsed = import::ParsePapersCsv(
            std::string("Газета;Цена продажи;Цена закупки;Цена возврата;Дни выхода;"
                        "Дней в продаже\nТруд;1;1;1;;") +
            c.typed + "\n");
        if (c.days) {
            ASSERT_EQ(parsed.rows.size(), 1u) << c.typed;
            EXPECT_EQ(parsed.rows[0].onSaleDays, c.days) << c.typed;
        } else {
            // The problem carries the cell as typed, so the owner can find it in the spreadsheet.
            EXPECT_EQ(parsed.problems,
                      (std::vector<import::ImportProblem>{
                          {2, import::ImportProblemKind::BadOnSaleDays, {c.typed}}}))
                << c.typed;
        }
    }
    EXPECT_EQ(values::CheckOnSaleDays("  ").problem, values::ValueProblem::None);
    EXPECT_EQ(values::CheckOnSaleDays("  ").value, std::nullopt);
}

// A distributor's issue dates: a number blank or of spaces is none, and every row's problem is
// on its line, whatever the rows beside it.
TEST(IssueDatesImport, RowsAndTheProblemsOfTheirLines) {
    using Kind = import::ImportProblemKind;
    const import::ParsedIssueDates good = import::ParseIssueDatesCsv(
        "Дата;Издание;Номер\n05.03.2026;SPID-инфо; 10 \n12.03.2026;spid-инфо;  \n"
        "2026-03-05;Правда;\n",
        kPapers);
    ASSERT_TRUE(good.problems.empty());
    ASSERT_EQ(good.rows.size(), 3u);
    // Spaces round a number are cut, and a cell of spaces alone gives no number at all, not an
    // empty text.
    EXPECT_EQ(good.rows[0].number, "10");
    EXPECT_EQ(good.rows[1].id, 2);
    EXPECT_EQ(good.rows[1].date, "2026-03-12");
    EXPECT_EQ(good.rows[1].number, std::nullopt);
    EXPECT_EQ(good.rows[2].line, 4);

    // One character over the limit of 50 that the problem gives as its second argument.
    const std::string longNumber(51, '7');
    const import::ParsedIssueDates bad = import::ParseIssueDatesCsv(
        "Date;Title;Number\n"
        "31.02.2026;Правда;1\n"
        "05.03.2026;Известия;2\n"
        "05.03.2026;Правда;" + longNumber + "\n"
        "06.03.2026;Правда;3\x07\n"
        "07.03.2026;Правда;4\n"
        "2026-03-07;Правда;5\n",
        kPapers);
    const std::vector<import::ImportProblem> expected = {
        {2, Kind::BadDate, {"31.02.2026"}},
        {3, Kind::UnknownNewspaper, {"Известия"}},
        {4, Kind::NameTooLong, {longNumber, "50"}},
        {5, Kind::NameHasControl, {"3\x07"}},
        {7, Kind::TwiceInFile, {"Правда", "2026-03-07", "6"}},
    };
    EXPECT_EQ(bad.problems, expected);
}

}  // namespace
}  // namespace kiosk::journal
