// Newspapers' names as the journal compares and keeps them: one composed form, no control or
// direction characters, and names that only look alike caught before they make two titles of
// one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/csv_import.h"
#include "values/journal_values.h"
#include "values/paper_names.h"
#include "import/papers_import.h"
#include "text/nfc.h"

namespace kiosk::journal {
namespace {

TEST(Names, AreComparedComposed) {
    const struct {
        const char* name;
        std::string typed, composed;
    } cases[] = {
        {"a decomposed Ё", "\u0415\u0308\u0436", "\u0401\u0436"},
        {"a decomposed й", "\u0438\u0306", "\u0439"},
        {"plain text as it is", "SPID-инфо", "SPID-инфо"},
        {"marks put in their canonical order", "a\u0302\u0323", "\u1EAD"},
        {"a second mark of the same class stays", "a\u0302\u0302", "\u00E2\u0302"},
        {"a singleton (the ångström sign)", "\u212B", "\u00C5"},
        {"a composition excluded", "\u0915\u093C", "\u0915\u093C"},
        {"Hangul by arithmetic", "\u1112\u1161\u11AB", "\uD55C"},
        {"bytes that are not UTF-8 left alone", "\xD0\x95\xCC", "\xD0\x95\xCC"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::Nfc(c.typed), c.composed) << c.name;
    EXPECT_EQ(values::TrimmedName("  \u0415\u0308ж "), "\u0401ж");
}

TEST(Names, WithControlOrDirectionCharactersAreRefused) {
    const struct {
        const char* name;
        std::string typed;
        values::ValueProblem problem;
    } cases[] = {
        {"a NUL inside", std::string("Правда\0x", 14), values::ValueProblem::NameHasControl},
        {"a tab", "Правда\tx", values::ValueProblem::NameHasControl},
        {"a C1 control", "Правда\u0085", values::ValueProblem::NameHasControl},
        {"a right-to-left override", "\u202Eadvarp", values::ValueProblem::NameHasControl},
        {"an isolate", "\u2067Правда\u2069", values::ValueProblem::NameHasControl},
        {"a left-to-right mark", "Правда\u200E", values::ValueProblem::NameHasControl},
        {"a plain name", "Аргументы и факты", values::ValueProblem::None},
        {"a no-break space", "Вечерняя\u00A0Москва", values::ValueProblem::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(values::CheckName(c.typed), c.problem) << c.name;
}

TEST(Names, ThatOnlyLookAlikeAreADoubtNeverAMatch) {
    const std::vector<values::JournalPaper> papers = {{1, "Правда", "5", "3", "1"},
                                                      {2, "\u0401ж", "5", "3", "1"},
                                                      {3, "SPID-инфо", "5", "3", "1"}};
    const values::PaperNames names(papers);
    // A decomposed Ё is the composed one.
    EXPECT_EQ(names.Find("\u0415\u0308ж").papers, std::vector<std::size_t>{1});
    // A Latin a and p among Cyrillic letters, and Latin capitals: no match, a doubt.
    for (const char* lookAlike : {"Пpaвдa", "ПPАВДА"}) {
        EXPECT_EQ(names.Find(lookAlike).kind, values::NameMatch::Kind::None) << lookAlike;
        EXPECT_EQ(names.LookAlikes(lookAlike), std::vector<std::size_t>{0}) << lookAlike;
    }
    EXPECT_TRUE(names.LookAlikes("Известия").empty());

    // The sales import names the newspaper it looks like; the titles import refuses a name with
    // a control character on its line.
    const import::ParsedImport sales =
        import::ParseSalesCsv("Дата;Газета;Привезли;Продано\n01.03.2026;Пpaвдa;5;4\n", papers,
                              std::nullopt, *demand::DayNumber("2026-03-10"));
    EXPECT_EQ(sales.problems,
              (std::vector<import::ImportProblem>{
                  {2, import::ImportProblemKind::NameLooksLike, {"Пpaвдa", "Правда"}}}));
    const import::ParsedPapers titles =
        import::ParsePapersCsv(std::string("Газета;Цена продажи;Цена закупки;Цена возврата\n"
                                           "Правда\0x;5;3;1\n\xE2\x80\xAE"
                                           "advarp;5;3;1\n",
                                           124));
    EXPECT_EQ(titles.problems,
              (std::vector<import::ImportProblem>{
                  {2, import::ImportProblemKind::NameHasControl, {std::string("Правда\0x", 14)}},
                  {3, import::ImportProblemKind::NameHasControl, {"\u202Eadvarp"}}}));
}

}  // namespace
}  // namespace kiosk::journal
