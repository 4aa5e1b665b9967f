/*
 * Reads a title's schedule from text and writes it back. Reading first offers the whole text to
 * ParsePublicationDays; only what that refuses is folded, split into words and tried against the
 * calendar form, then the Russian forms, then the English ones. Writing switches on the schedule's
 * kind and takes its words from the same tables, so a word changed there changes both directions.
 * Weekday names are left to the publication days' code in both.
 */
#include "values/schedule_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

#include "values/fold.h"

namespace kiosk::values {

namespace {

using demand::Schedule;

// `nth` is the number handed to Schedule::OnNthWeekday, with -1 for the last such weekday of the
// month.
struct Ordinal {
    int nth;
    std::array<std::string_view, 4> russian;  // the forms an owner may write; the first is written
    std::string_view english;
};
constexpr std::array<Ordinal, 5> kOrdinals{{
    {1, {"первый", "первая", "первое", "первую"}, "first"},
    {2, {"второй", "вторая", "второе", "вторую"}, "second"},
    {3, {"третий", "третья", "третье", "третью"}, "third"},
    {4, {"четвёртый", "четвёртая", "четвёртое", "четвёртую"}, "fourth"},
    {-1, {"последний", "последняя", "последнее", "последнюю"}, "last"},
}};

struct FormWords {
    std::string_view weekly, monthly, byCalendar, every;
};
// Folded input is compared with weekly, monthly and byCalendar as they stand, so these must be
// spelled as Fold leaves them. `every` is folded and split by Parse, and may be of several words.
constexpr FormWords kRussian{"еженедельно", "ежемесячно", "по графику", "раз в"};
constexpr FormWords kEnglish{"weekly", "monthly", "by calendar", "every"};
constexpr std::array<std::string_view, 3> kRussianWeeks{"неделю", "недели", "недель"};
constexpr std::array<std::string_view, 2> kEnglishWeeks{"week", "weeks"};

std::vector<std::string> SplitWords(std::string_view folded) {
    std::vector<std::string> words;
    std::string current;
    for (const char c : folded) {
        if (c == ' ' || c == '\t' || c == ',') {
            if (!current.empty())
                words.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        words.push_back(std::move(current));
    return words;
}

std::optional<int> WholeNumber(std::string_view word, int least, int most) {
    int value = 0;
    // from_chars takes no leading blank or plus sign and reports a number too large for int. The
    // check of `end` refuses trailing characters, as in "15th", and a negative number falls below
    // `least`.
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value < least || value > most)
        return std::nullopt;
    return value;
}

// One weekday named alone.
std::optional<int> OneWeekday(std::string_view word) {
    // ParsePublicationDays also accepts ranges and the word for every day, so the mask must be
    // exactly one bit: weekday w is bit w - 1, Thursday being 1 << 3.
    const std::optional<demand::PublicationDays> days = ParsePublicationDays(word);
    if (!days)
        return std::nullopt;
    for (int w = 1; w <= 7; ++w)
        if (days->mask == (1u << (w - 1)))
            return w;
    return std::nullopt;
}

std::optional<int> OrdinalOf(std::string_view word) {
    for (const Ordinal& ordinal : kOrdinals) {
        if (word == ordinal.english)
            return ordinal.nth;
        // The table's Russian forms are folded here, because `word` comes already folded and the
        // forms are kept as they are written out.
        for (const std::string_view form : ordinal.russian)
            if (word == Fold(form, false))
                return ordinal.nth;
    }
    return std::nullopt;
}

template <std::size_t N>
bool OneOf(std::string_view word, const std::array<std::string_view, N>& forms) {
    for (const std::string_view form : forms)
        if (word == form)
            return true;
    return false;
}

// Takes the words after "monthly": none, a day of the month from 1 to 31, or an ordinal with one
// weekday. Anything else is refused.
std::optional<Schedule> MonthlyOf(const std::vector<std::string>& rest) {
    if (rest.empty())
        return Schedule::Monthly();
    if (rest.size() == 1) {
        const std::optional<int> day = WholeNumber(rest[0], 1, 31);
        return day ? std::optional<Schedule>(Schedule::OnMonthDay(*day)) : std::nullopt;
    }
    if (rest.size() == 2) {
        const std::optional<int> nth = OrdinalOf(rest[0]);
        const std::optional<int> weekday = OneWeekday(rest[1]);
        if (nth && weekday)
            return Schedule::OnNthWeekday(*nth, *weekday);
    }
    return std::nullopt;
}

// Starting with the words of `words`' language.
std::optional<Schedule> Parse(const std::vector<std::string>& words, const FormWords& forms,
                              bool russian) {
    // `words` must not be empty; ParseSchedule has returned by then if it is.
    const std::vector<std::string> rest(words.begin() + 1, words.end());
    if (words[0] == forms.weekly) {
        // The weekday is required: "weekly" alone is no schedule, unlike "monthly" alone.
        const std::optional<int> weekday = rest.size() == 1 ? OneWeekday(rest[0]) : std::nullopt;
        return weekday ? std::optional<Schedule>(Schedule::Every(1, *weekday)) : std::nullopt;
    }
    if (words[0] == forms.monthly)
        return MonthlyOf(rest);
    const std::vector<std::string> every = SplitWords(Fold(forms.every, false));
    // After the opening words come exactly three more: number, unit and weekday. "раз в 2 недели
    // пн" is 2 + 3 words, "every 2 weeks mon" is 1 + 3.
    if (words.size() == every.size() + 3 &&
        std::equal(every.begin(), every.end(), words.begin())) {
        const std::optional<int> weeks = WholeNumber(words[every.size()], 1, 52);
        const std::string& unit = words[every.size() + 1];
        // Any form of the unit goes with any number, so the owner's grammar is not checked.
        const bool isWeeks = russian ? OneOf(unit, kRussianWeeks) : OneOf(unit, kEnglishWeeks);
        const std::optional<int> weekday = OneWeekday(words.back());
        if (weeks && isWeeks && weekday)
            return Schedule::Every(*weeks, *weekday);
    }
    return std::nullopt;
}

std::string WeekdayName(int weekday, DaysLanguage language) {
    // Starts from no day, as a default PublicationDays is every day.
    demand::PublicationDays day{0};
    day.Set(weekday, true);
    return PublicationDaysText(day, language);
}

}  // namespace

std::optional<Schedule> ParseSchedule(std::string_view text) {
    if (const std::optional<demand::PublicationDays> days = ParsePublicationDays(text))
        return Schedule::Weekdays(*days);
    const std::vector<std::string> words = SplitWords(Fold(text, false));
    if (words.empty())
        return std::nullopt;
    // Joined again with single spaces, so that extra blanks inside "by  calendar" do not matter.
    std::string joined;
    for (const std::string& word : words)
        joined += (joined.empty() ? "" : " ") + word;
    if (joined == kRussian.byCalendar || joined == kEnglish.byCalendar)
        return Schedule::ByCalendar();
    if (std::optional<Schedule> russian = Parse(words, kRussian, true))
        return russian;
    return Parse(words, kEnglish, false);
}

std::string ScheduleText(const Schedule& schedule, DaysLanguage language) {
    const bool russian = language == DaysLanguage::Russian;
    const FormWords& words = russian ? kRussian : kEnglish;
    const std::string monthly(words.monthly);
    switch (schedule.kind) {
        case Schedule::Kind::Weekdays:
            return PublicationDaysText(schedule.days, language);
        case Schedule::Kind::EveryWeeks: {
            const std::string day = WeekdayName(schedule.weekday, language);
            // One week is written in the weekly form, which Parse reads back as Every(1, weekday).
            if (schedule.weeks <= 1)
                return std::string(words.weekly) + " " + day;
            const std::string n = std::to_string(schedule.weeks);
            if (!russian)
                return "every " + n + " weeks " + day;
            // Russian takes "недели" after numbers ending in 2 to 4, except 12 to 14: 22 % 10 is 2
            // and 22 % 100 is above 14, so "22 недели", but 12 fails the second test and gives "12
            // недель".
            const bool few = schedule.weeks % 10 >= 2 && schedule.weeks % 10 <= 4 &&
                             (schedule.weeks % 100 < 12 || schedule.weeks % 100 > 14);
            return "раз в " + n + (few ? " недели " : " недель ") + day;
        }
        case Schedule::Kind::MonthDay:
            return monthly + " " + std::to_string(schedule.monthDay);
        case Schedule::Kind::MonthWeekday:
            for (const Ordinal& ordinal : kOrdinals)
                if (ordinal.nth == schedule.nth)
                    return monthly + " " +
                           std::string(russian ? ordinal.russian[0] : ordinal.english) + " " +
                           WeekdayName(schedule.weekday, language);
            return monthly;
        case Schedule::Kind::Monthly:
            return monthly;
        case Schedule::Kind::ByCalendar:
            return std::string(words.byCalendar);
    }
    return {};
}

}  // namespace kiosk::values
