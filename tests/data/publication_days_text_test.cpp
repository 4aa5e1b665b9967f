// Publication days as owners write them, and as the journal writes them back.

#include <array>
#include <string>

#include <gtest/gtest.h>

#include "values/publication_days_text.h"
#include "values/weekday_names.h"

namespace kiosk::journal {
namespace {

using demand::PublicationDays;

// Builds the expected mask from weekdays numbered 1 for Monday to 7 for Sunday, each setting bit
// day - 1: {1, 3, 5} gives 0x01 | 0x04 | 0x10 = 0x15. A day of 0 would shift by a negative count,
// so keep to 1 to 7.
constexpr std::uint8_t Days(std::initializer_list<int> weekdays) {
    std::uint8_t mask = 0;
    for (const int day : weekdays)
        mask = static_cast<std::uint8_t>(mask | 1u << (day - 1));
    return mask;
}

TEST(PublicationDaysText, ReadsWhatOwnersWrite) {
    struct Case {
        const char* text;
        std::uint8_t mask;
    };
    // Commas, spaces and both at once separate days, and a range may use a hyphen or a spaced
    // dash. A range whose end comes before its start wraps: сб-пн sets Saturday, Sunday and
    // Monday, 0x20 | 0x40 | 0x01 = 0x61. A day named twice counts once.
    const Case cases[] = {
        {"ежедневно", PublicationDays::kEveryDay},
        {" Daily ", PublicationDays::kEveryDay},
        {"пн-сб", Days({1, 2, 3, 4, 5, 6})},
        {"Пн – Сб", Days({1, 2, 3, 4, 5, 6})},
        {"mon-sat", Days({1, 2, 3, 4, 5, 6})},
        {"чт", Days({4})},
        {"THU", Days({4})},
        {"четверг", Days({4})},
        {"пн,ср,пт", Days({1, 3, 5})},
        {"пн ср пт", Days({1, 3, 5})},
        {"mon, wed, fri", Days({1, 3, 5})},
        {"вт,чт-сб", Days({2, 4, 5, 6})},
        {"сб-пн", Days({6, 7, 1})},  // through the week's end
        {"пн-вс", PublicationDays::kEveryDay},
        {"вс,вс", Days({7})},
    };
    for (const Case& c : cases) {
        const std::optional<PublicationDays> days = values::ParsePublicationDays(c.text);
        // ASSERT, because the next line dereferences the optional.
        ASSERT_TRUE(days) << c.text;
        EXPECT_EQ(days->mask, c.mask) << c.text;
    }
    // One bad part refuses the whole text: пн-xx does not pass as Monday alone. The word for every
    // day must stand by itself, neither in a list nor as the end of a range.
    for (const char* text : {"", " , ", "пн-", "-сб", "пн--сб", "пн-xx", "понед", "1-5", "пн/ср",
                             "ежедневно,пн", "daily-sun", "пн-сб-вс"})
        EXPECT_FALSE(values::ParsePublicationDays(text)) << text;
}

TEST(PublicationDaysText, WritesTheShortestFormAndReadsItBack) {
    struct Case {
        std::uint8_t mask;
        const char* russian;
        const char* english;
    };
    // A run of three or more days becomes a range, while two neighbours stay a list, as in сб,вс.
    // No days at all gives an empty text.
    const Case cases[] = {
        {PublicationDays::kEveryDay, "ежедневно", "daily"},
        {Days({1, 2, 3, 4, 5, 6}), "пн-сб", "mon-sat"},
        {Days({4}), "чт", "thu"},
        {Days({1, 3, 5}), "пн,ср,пт", "mon,wed,fri"},
        {Days({2, 4, 5, 6}), "вт,чт-сб", "tue,thu-sat"},
        {Days({6, 7}), "сб,вс", "sat,sun"},
        {0, "", ""},
    };
    for (const Case& c : cases) {
        // With no language given the text is Russian.
        EXPECT_EQ(values::PublicationDaysText({c.mask}), c.russian);
        EXPECT_EQ(values::PublicationDaysText({c.mask}, values::DaysLanguage::English), c.english);
    }
    // Every schedule there is comes back as itself, in either language.
    for (unsigned mask = 1; mask <= PublicationDays::kEveryDay; ++mask) {
        // The loop starts at 1 because mask 0 is written as an empty text, which the parser
        // refuses.
        const PublicationDays days{static_cast<std::uint8_t>(mask)};
        // The parser is not told the language, so both sets of names must be readable without a
        // hint.
        for (const values::DaysLanguage language :
             {values::DaysLanguage::Russian, values::DaysLanguage::English})
            EXPECT_EQ(values::ParsePublicationDays(values::PublicationDaysText(days, language)),
                      days)
                << mask;
    }
}

// The examples shown to an owner are four different schedules, each in its written form.
TEST(PublicationDaysText, ExamplesAreTheFourSchedules) {
    // The arrays are compared in order, so both languages must show the same schedules in the same
    // places.
    EXPECT_EQ(values::PublicationDaysExamples(values::DaysLanguage::Russian),
              (std::array<std::string, 4>{"ежедневно", "пн-сб", "чт", "пн,ср,пт"}));
    EXPECT_EQ(values::PublicationDaysExamples(values::DaysLanguage::English),
              (std::array<std::string, 4>{"daily", "mon-sat", "thu", "mon,wed,fri"}));
}

// The report's weekday rows and the order sheet name days by number: only 1 to 7 have names.
TEST(WeekdayNames, OnlyIsoWeekdaysHaveNames) {
    // A number outside 1 to 7 gives a null pointer, which a caller has to check before reading a
    // name. The two calls after these dereference directly, as 1 and 7 are the valid ends.
    EXPECT_EQ(values::NamesOfWeekday(0), nullptr);
    EXPECT_EQ(values::NamesOfWeekday(8), nullptr);
    EXPECT_EQ(values::NamesOfWeekday(1)->shortRussian, "пн");
    EXPECT_EQ(values::NamesOfWeekday(7)->english, "Sunday");
}

}  // namespace
}  // namespace kiosk::journal
