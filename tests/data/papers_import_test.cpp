// A spreadsheet's list of newspapers: the headings owners use, prices with a decimal comma,
// publication days, and each problem with its line.

#include <gtest/gtest.h>

#include "import/papers_import.h"

namespace kiosk::journal {
namespace {

using demand::PublicationDays;

TEST(PapersImport, ReadsNamesPricesAndDays) {
    const import::ParsedPapers parsed = import::ParsePapersCsv(
        "Издание;Цена продажи;Цена закупки;Цена возврата;Дни выхода\r\n"
        "  Правда ;45,5;30;10\r\n"
        "\"Аргументы и факты; Москва\";60;40,0;0;чт\r\n"
        "\r\n"
        "Вечерка;20;12.5;1;пн-сб\r\n");
    // The message is evaluated only when the assertion fails, so problems[0] is not touched while
    // the list is empty.
    ASSERT_TRUE(parsed.problems.empty()) << parsed.problems[0].line;
    EXPECT_TRUE(parsed.hasDays);
    ASSERT_EQ(parsed.rows.size(), 3u);
    EXPECT_EQ(parsed.rows[0].line, 2);
    EXPECT_EQ(parsed.rows[0].paper.name, "Правда");
    EXPECT_EQ(parsed.rows[0].paper.sale, "45.5");
    EXPECT_EQ(parsed.rows[0].paper.purchase, "30");
    EXPECT_EQ(parsed.rows[0].paper.ret, "10");
    // The row ends after four fields though the header has five: absent days are no problem, just
    // no value.
    EXPECT_FALSE(parsed.rows[0].days);  // the log will tell
    EXPECT_EQ(parsed.rows[1].paper.name, "Аргументы и факты; Москва");
    EXPECT_EQ(parsed.rows[1].paper.purchase, "40");
    // Monday is the lowest bit, so Thursday, the fourth day, is 1 << 3 = 0x08; Monday to Saturday
    // below fills six bits, 0x3f.
    EXPECT_EQ(parsed.rows[1].days, (PublicationDays{0x08}));
    EXPECT_EQ(parsed.rows[2].line, 5);
    EXPECT_EQ(parsed.rows[2].days, (PublicationDays{0x3f}));

    // Here the comma separates fields, so a price with a decimal comma has to be quoted. hasDays
    // is false because the header has no such column, unlike a row that leaves its days empty.
    const import::ParsedPapers english = import::ParsePapersCsv(
        "Title,Sale price,Purchase price,Return price\nPravda,\"45,5\",30,10\n");
    ASSERT_TRUE(english.problems.empty());
    EXPECT_FALSE(english.hasDays);
    EXPECT_EQ(english.rows.at(0).paper.sale, "45.5");
}

TEST(PapersImport, ProblemsByLine) {
    struct Case {
        const char* name;
        const char* row;  // line 3, after a sound line 2
        import::ImportProblem problem;
    };
    // Fifty-one letters, one over the limit of 50 that the problem reports.
    const std::string fifty(51, 'x');
    // A bad price carries the heading as the file has it, the text as typed and the decimal places
    // allowed: 1,255 has three against 2. A repeated name carries the line that had it first, and
    // a row too long carries the header's five columns.
    const Case cases[] = {
        {"EmptyName", " ;1;1;1;", {3, import::ImportProblemKind::EmptyName, {}}},
        {"NegativePrice",
         "Труд;-1;1;1;",
         {3, import::ImportProblemKind::BadPrice, {"Sale price", "-1", "2"}}},
        {"ThreeDecimals",
         "Труд;1;1,255;1;",
         {3, import::ImportProblemKind::BadPrice, {"Purchase price", "1,255", "2"}}},
        {"NoPrice",
         "Труд;1;1;;",
         {3, import::ImportProblemKind::BadPrice, {"Return price", "", "2"}}},
        {"BadDays", "Труд;1;1;1;по средам", {3, import::ImportProblemKind::BadDays, {"по средам"}}},
        {"Twice",
         "Правда;1;1;1;",
         {3, import::ImportProblemKind::NameTwiceInFile, {"Правда", "2"}}},
        {"MoreFields", "Труд;1;1;1;;x", {3, import::ImportProblemKind::MoreFields, {"5"}}},
    };
    for (const Case& c : cases) {
        const import::ParsedPapers parsed = import::ParsePapersCsv(
            std::string("Newspaper;Sale price;Purchase price;Return price;Days\n"
                        "Правда;45;30;10;daily\n") +
            c.row + "\n");
        ASSERT_EQ(parsed.problems.size(), 1u) << c.name;
        EXPECT_EQ(parsed.problems[0], c.problem) << c.name;
    }
    // Kopecks where the price columns keep them; an older database's one place refuses them.
    const std::string kopecks = "Газета;Цена продажи;Цена закупки;Цена возврата\nТруд;19,35;12;1\n";
    ASSERT_TRUE(import::ParsePapersCsv(kopecks).problems.empty());
    EXPECT_EQ(import::ParsePapersCsv(kopecks).rows.at(0).paper.sale, "19.35");
    // The second argument is the number of decimal places the price columns keep. With 1, the same
    // 19,35 is refused, and the limit comes back as the problem's last argument.
    EXPECT_EQ(import::ParsePapersCsv(kopecks, 1).problems,
              (std::vector<import::ImportProblem>{
                  {2, import::ImportProblemKind::BadPrice, {"Цена продажи", "19,35", "1"}}}));
    const import::ParsedPapers tooLong = import::ParsePapersCsv(
        "Газета;Цена продажи;Цена закупки;Цена возврата\n" + fifty + ";1;1;1\n");
    ASSERT_EQ(tooLong.problems.size(), 1u);
    EXPECT_EQ(tooLong.problems[0],
              (import::ImportProblem{2, import::ImportProblemKind::NameTooLong, {fifty, "50"}}));
}

TEST(PapersImport, HeaderProblems) {
    const import::ParsedPapers missing = import::ParsePapersCsv("\nНазвание;Цена продажи;Цена\n");
    ASSERT_EQ(missing.problems.size(), 2u);
    EXPECT_EQ(missing.problems[0].kind, import::ImportProblemKind::NoPriceColumn);
    EXPECT_EQ(missing.problems[0].line, 2);
    EXPECT_EQ(missing.problems[0].args, std::vector<std::string>{"Цена закупки / Purchase price"});
    EXPECT_EQ(missing.problems[1].args, std::vector<std::string>{"Цена возврата / Return price"});

    // Газета and Title both mean the name column; the second of them is the one reported.
    const import::ParsedPapers noName =
        import::ParsePapersCsv("Газета;Title;Sale price;Purchase price;Return price\n");
    ASSERT_EQ(noName.problems.size(), 1u);
    EXPECT_EQ(noName.problems[0],
              (import::ImportProblem{1, import::ImportProblemKind::ColumnTwice, {"Title"}}));
    // A file of blanks alone is called empty instead of being blamed for each column it lacks.
    EXPECT_EQ(import::ParsePapersCsv(" \r\n").problems.at(0).kind,
              import::ImportProblemKind::EmptyFile);
}

}  // namespace
}  // namespace kiosk::journal
