#pragma once

// What the sales journal accepts as a newspaper's name, a price, a count and a day: the one
// home of these rules, for the window's cells, the import and the writes. No ODBC.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "demand/day_profile.h"
#include "demand/sales_day.h"
#include "values/journal_types.h"

namespace kiosk::values {

enum class ValueProblem {
    None,
    EmptyName,           // a name of nothing but spaces
    NameTooLong,         // more characters than tab2.Gaz holds
    NameHasControl,      // a control character or one that turns the text's direction
    NotAPrice,           // not a decimal number
    NegativePrice,       // below 0
    PriceTooPrecise,     // more decimal places than the price column keeps
    PriceTooLarge,       // more than an exact decimal of kPriceDigits whole digits holds
    NotACount,           // not a whole number from 0
    CountTooLarge,       // a whole number above 2^31 - 1
    CountMissing,        // one count of a day's line given without the other
    SoldAboveDelivered,  // more sold than delivered
    NoCopiesLeft,        // more sold than the issue on sale has left, or no issue on sale
    NotADay,             // not a calendar day of the years the system keeps
    DayAfterTomorrow,    // a sales day later than tomorrow
    NameTaken,           // another newspaper has the name
    DeliveredMissing,    // sold or returned typed before delivered
    ReturnedAboveDelivered,  // more returned than delivered
    NameLooksLike,       // another newspaper's name looks the same (Latin letters for Cyrillic)
    NotAClock,           // not a time of day HH:MM
    ClockOutsideHours,   // a sell-out's time outside the kiosk's opening hours
    ClockNotSoldOut,     // a sell-out's time on a day that did not sell out
    ReturnsAmidIssue,    // returns on a day of an issue's sales that does not end it
    NotOnSaleDays,       // days on sale outside 1 to kMostOnSaleDays, or no number
};

// The problem in English, as the data layer's errors read ("price below 0").
std::string_view Describe(ValueProblem problem);

// Characters of tab2.Gaz.
inline constexpr std::size_t kNameChars = 50;

// The name as stored and compared: without leading and trailing spaces, in Unicode's composed
// form (NFC), so that a decomposed Ё is the Ё typed on a keyboard.
std::string TrimmedName(std::string_view name);
// EmptyName, NameTooLong, NameHasControl (a NUL would cut the name short on some engines, a
// direction mark would print it backwards) or None.
ValueProblem CheckName(std::string_view name);

// An issue's number as a distributor gives it (the sheet prints it as it prints a name):
// trimmed, nothing when empty; NameHasControl or NameTooLong as for a name.
struct IssueNumberCheck {
    ValueProblem problem = ValueProblem::None;
    std::optional<std::string> value;
};
IssueNumberCheck CheckIssueNumber(std::string_view typed);

// A price as typed, in the one written form of decimal::ParseTyped (a point or a comma, no
// sign, no exponent): at least 0, at most `places` decimal places (the price column's scale:
// kPricePlaces where the journal made tab2, an older database's own otherwise) and at most
// kPriceDigits digits before them (an exact decimal's range, within DECIMAL(18, 2)). Gives the
// plain form to store ("12.35", "3") or the problem.
inline constexpr int kPriceDigits = 14;
inline constexpr int kPricePlaces = 2;
struct PriceCheck {
    ValueProblem problem = ValueProblem::None;
    std::string text;
};
PriceCheck CheckPrice(std::string_view typed, int places);

// A count as typed: digits only (surrounding spaces allowed). Nothing typed is no count and no
// problem.
struct CountCheck {
    ValueProblem problem = ValueProblem::None;
    std::optional<std::int32_t> value;
};
CountCheck CheckCount(std::string_view typed);
// The count typed; nothing when it is not one.
std::optional<std::int32_t> ParseCount(std::string_view typed);
// How many days an issue stays on sale, as the titles file or a cell gives it: a whole number
// from 1 to kMostOnSaleDays, as the schema's check has it. Nothing typed is none: each issue
// sells until the next one comes.
inline constexpr int kMostOnSaleDays = 366;
struct OnSaleDaysCheck {
    ValueProblem problem = ValueProblem::None;
    std::optional<int> value;
};
OnSaleDaysCheck CheckOnSaleDays(std::string_view typed);
bool ValidOnSaleDays(int days);

// A day's line: both counts or neither, sold at most delivered.
ValueProblem CheckCounts(std::optional<std::int32_t> delivered, std::optional<std::int32_t> sold);

// When the last copy went, as typed ("11:05", surrounding spaces allowed): a time within the
// kiosk's opening hours (after opening, at closing at the latest) of a day that sold out. A
// day with a delivery sold out when it sold all of it; a day with nothing delivered sells from
// the issue on sale, `issueLeft` its copies left after the days before, and sold out when it
// sold all those. Nothing typed is no time and no problem.
struct ClockCheck {
    ValueProblem problem = ValueProblem::None;
    std::optional<demand::Clock> value;
};
ClockCheck CheckSoldOutAt(std::string_view typed, std::optional<std::int32_t> delivered,
                          std::optional<std::int32_t> sold, const demand::DayProfile& hours,
                          std::optional<std::int64_t> issueLeft = std::nullopt);
// The same of a time already read.
ValueProblem CheckSoldOutAt(demand::Clock clock, std::optional<std::int32_t> delivered,
                            std::optional<std::int32_t> sold, const demand::DayProfile& hours,
                            std::optional<std::int64_t> issueLeft = std::nullopt);

// A newspaper's fields, in the order they are checked.
enum class PaperField { Name, Sale, Purchase, Return };
struct PaperProblem {
    PaperField field;
    ValueProblem problem;
    bool operator==(const PaperProblem&) const = default;
};
// The problem of one field's value as typed; prices with at most `pricePlaces` decimal places.
ValueProblem CheckPaperField(PaperField field, std::string_view typed, int pricePlaces);
// The first problem of a newspaper's own values; nothing when they are all valid.
std::optional<PaperProblem> CheckPaper(const JournalPaper& paper, int pricePlaces);

// "YYYY-MM-DD" of a real calendar day, or dd.mm.yyyy (one or two digits for day and month);
// gives the ISO form. Days outside demand::kFirstDay..kLastDay are none.
std::optional<std::string> ParseDay(std::string_view typed);
// The same, as the calendar's day: what an import keeps of a date it reads.
std::optional<demand::CalendarDay> ReadDay(std::string_view typed);

// A day whose sales are written to the log (`today` by the local clock, demand::Today()):
// NotADay, DayAfterTomorrow, or None.
ValueProblem CheckSalesDay(std::string_view typed, std::int64_t today);

}  // namespace kiosk::values
