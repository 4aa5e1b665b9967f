/*
 * Reads a list of weekdays into a set of days and writes such a set back as short text. Reading
 * cuts the text into items, turns each name into an ISO weekday number and sets the days one by
 * one; a single unknown item refuses the whole text. Writing walks the week from Monday and joins
 * neighbouring days into runs. Both directions share the weekday table and the words for every
 * day.
 */
#include "values/publication_days_text.h"

#include <array>
#include <initializer_list>
#include <vector>

#include "values/fold.h"
#include "values/weekday_names.h"

namespace kiosk::values {

namespace {

// Indexed by language when written, Russian first. Reading compares folded text with these
// directly, so they must be spelled as Fold leaves them.
constexpr std::array<std::string_view, 2> kEveryDay{"ежедневно", "daily"};

// The ISO weekday a folded name gives, 0 for none.
int Weekday(std::string_view folded) {
    for (std::size_t i = 0; i < kWeekdays.size(); ++i) {
        const WeekdayNames& names = kWeekdays[i];
        // The short names are the ones written back.
        for (const std::string_view name :
             {names.shortRussian, names.shortEnglish, names.russian, names.english})
            if (Fold(name, false) == folded)
                return static_cast<int>(i) + 1;
    }
    return 0;
}

// Splits at commas and blanks; a dash (hyphen or en dash) is an item of its own, so that
// "пн - сб" and "пн-сб" read alike.
std::vector<std::string> Items(std::string_view text) {
    std::vector<std::string> items;
    std::string current;
    const auto flush = [&] {
        if (!current.empty())
            items.push_back(std::move(current));
        // A moved-from string has no promised content, so it is emptied before the next item.
        current.clear();
    };
    constexpr std::string_view kEnDash = "\xE2\x80\x93";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ',' || c == ' ' || c == '\t' || c == ';') {
            flush();
        } else if (c == '-' || text.substr(i, kEnDash.size()) == kEnDash) {
            flush();
            items.emplace_back("-");
            // The en dash is three bytes: two are skipped here and the loop's own step takes the
            // third.
            if (c != '-')
                i += kEnDash.size() - 1;
        } else {
            current += c;
        }
    }
    flush();
    return items;
}

}  // namespace

std::optional<demand::PublicationDays> ParsePublicationDays(std::string_view text) {
    const std::vector<std::string> items = Items(text);
    // The word for every day counts only when it stands alone; "daily, mon" goes on to Weekday,
    // which does not know it, and is refused.
    if (items.size() == 1)
        for (const std::string_view every : kEveryDay)
            if (Fold(items[0], false) == every)
                return demand::PublicationDays{};
    demand::PublicationDays days{0};
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int first = Weekday(Fold(items[i], false));
        if (first == 0)
            return std::nullopt;
        int last = first;
        if (i + 1 < items.size() && items[i + 1] == "-") {
            if (i + 2 >= items.size())
                return std::nullopt;
            last = Weekday(Fold(items[i + 2], false));
            if (last == 0)
                return std::nullopt;
            i += 2;
        }
        // Steps through the week with 7 followed by 1: "сб-пн" sets 6, 7 and 1. The end is tested
        // after the day is set, so a single day, where last equals first, is set once.
        for (int day = first;; day = day % 7 + 1) {
            days.Set(day, true);
            if (day == last)
                break;
        }
    }
    // Text with no items, such as blanks or commas alone, gets here with no day set.
    if (days.mask == 0)
        return std::nullopt;
    return days;
}

std::array<std::string, 4> PublicationDaysExamples(DaysLanguage language) {
    const auto days = [](std::initializer_list<int> weekdays) {
        demand::PublicationDays set{0};  // the default is every day
        for (const int day : weekdays)
            set.Set(day, true);
        return set;
    };
    std::array<std::string, 4> examples;
    const demand::PublicationDays forms[] = {days({1, 2, 3, 4, 5, 6, 7}), days({1, 2, 3, 4, 5, 6}),
                                             days({4}), days({1, 3, 5})};
    for (std::size_t i = 0; i < examples.size(); ++i)
        examples[i] = PublicationDaysText(forms[i], language);
    return examples;
}

std::string PublicationDaysText(demand::PublicationDays days, DaysLanguage language) {
    const bool russian = language == DaysLanguage::Russian;
    if (days.mask == demand::PublicationDays::kEveryDay)
        return std::string(kEveryDay[russian ? 0 : 1]);
    const auto name = [&](int day) {
        const WeekdayNames& names = *NamesOfWeekday(day);
        return std::string(russian ? names.shortRussian : names.shortEnglish);
    };
    std::string text;
    for (int day = 1; day <= 7;) {
        if (!days.Has(day)) {
            ++day;
            continue;
        }
        int end = day;
        while (end < 7 && days.Has(end + 1))
            ++end;
        if (!text.empty())
            text += ',';
        // A run of two is listed, not written as a range: 6 and 7 give "сб,вс", while 5 to 7 give
        // "пт-вс".
        if (end - day >= 2) {
            text += name(day) + "-" + name(end);
        } else {
            text += name(day);
            if (end != day)
                text += "," + name(end);
        }
        day = end + 1;
    }
    return text;
}

}  // namespace kiosk::values
