// Schedules as owners write them in the titles file, and as the journal writes them back.

#include <gtest/gtest.h>

#include "values/schedule_text.h"

namespace kiosk::values {
namespace {

using demand::PublicationDays;
using demand::Schedule;

// Each case runs a spelling through ParseSchedule, compares the result with a Schedule built by
// hand, then writes that result in both languages. Input may vary in letter case, spacing, full or
// short day names and gender; the written form does not, so "Еженедельно  Четверг" comes back as
// "еженедельно чт".
TEST(ScheduleText, ReadsEachFormInBothLanguagesAndWritesItBack) {
    struct Case {
        const char* text;
        // Weekday numbers start at Monday = 1, so Every(2, 1) is every second Monday; OnNthWeekday
        // takes -1 for the last one in the month, and the mask 0x3f has six bits set, for Monday
        // to Saturday.
        Schedule schedule;
        const char* russian;  // as written back
        const char* english;
    };
    const Case cases[] = {
        {"пн-сб", Schedule::Weekdays(PublicationDays{0x3f}), "пн-сб", "mon-sat"},
        {"еженедельно чт", Schedule::Every(1, 4), "еженедельно чт", "weekly thu"},
        {"Еженедельно  Четверг", Schedule::Every(1, 4), "еженедельно чт", "weekly thu"},
        {"weekly thu", Schedule::Every(1, 4), "еженедельно чт", "weekly thu"},
        {"раз в 2 недели пн", Schedule::Every(2, 1), "раз в 2 недели пн", "every 2 weeks mon"},
        {"раз в 5 недель пт", Schedule::Every(5, 5), "раз в 5 недель пт", "every 5 weeks fri"},
        {"every 2 weeks mon", Schedule::Every(2, 1), "раз в 2 недели пн", "every 2 weeks mon"},
        {"ежемесячно 15", Schedule::OnMonthDay(15), "ежемесячно 15", "monthly 15"},
        {"monthly 31", Schedule::OnMonthDay(31), "ежемесячно 31", "monthly 31"},
        {"ежемесячно первый чт", Schedule::OnNthWeekday(1, 4), "ежемесячно первый чт",
         "monthly first thu"},
        {"ежемесячно первая пт", Schedule::OnNthWeekday(1, 5), "ежемесячно первый пт",
         "monthly first fri"},
        {"ежемесячно четвёртый вт", Schedule::OnNthWeekday(4, 2), "ежемесячно четвёртый вт",
         "monthly fourth tue"},
        {"monthly last sat", Schedule::OnNthWeekday(-1, 6), "ежемесячно последний сб",
         "monthly last sat"},
        {"ежемесячно", Schedule::Monthly(), "ежемесячно", "monthly"},
        {"MONTHLY", Schedule::Monthly(), "ежемесячно", "monthly"},
        {"по графику", Schedule::ByCalendar(), "по графику", "by calendar"},
        {"By Calendar", Schedule::ByCalendar(), "по графику", "by calendar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Schedule> parsed = ParseSchedule(c.text);
        // Stops the whole test at the first text that does not parse, since the lines below
        // dereference the result.
        ASSERT_TRUE(parsed);
        EXPECT_EQ(c.schedule, *parsed);
        // With no language given, the text is Russian.
        EXPECT_EQ(c.russian, ScheduleText(*parsed));
        EXPECT_EQ(c.english, ScheduleText(*parsed, DaysLanguage::English));
        // Compares optionals, so English text that failed to parse again would show as a mismatch.
        EXPECT_EQ(parsed, ParseSchedule(ScheduleText(*parsed, DaysLanguage::English)));
    }
}

TEST(ScheduleText, RefusesWhatIsNoSchedule) {
    // Near misses of the accepted forms: a missing or extra word, words in the wrong order, and
    // numbers just out of range, such as month days 0 and 32, an interval of 0 weeks or a fifth
    // weekday.
    for (const char* text :
         {"", "еженедельно", "еженедельно чт пт", "weekly 15", "ежемесячно 0", "ежемесячно 32",
          "ежемесячно пятый чт", "monthly first", "раз в недели пн", "раз в 0 недель пн",
          "раз в 2 месяца пн", "every 2 weeks", "по", "графику", "чт еженедельно", "ежегодно"})
        EXPECT_FALSE(ParseSchedule(text)) << text;
}

}  // namespace
}  // namespace kiosk::values
