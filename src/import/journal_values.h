#pragma once

// What the sales journal accepts as a newspaper's name, a price, a count and a day: the one
// home of these rules, for the window's cells, the import and the writes. No ODBC.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kiosk::journal {

enum class ValueProblem {
    None,
    EmptyName,           // a name of nothing but spaces
    NameTooLong,         // more characters than tab2.Gaz holds
    NotAPrice,           // not a decimal number
    NegativePrice,       // below 0
    PriceTooPrecise,     // more than one decimal place
    PriceTooLarge,       // more than DECIMAL(18, 1) holds
    NotACount,           // not a whole number from 0 up to 2^31 - 1
    CountMissing,        // one count of a day's line given without the other
    SoldAboveDelivered,  // more sold than delivered
    NotADay,             // not a calendar day
};

// The problem in English, as the data layer's errors read ("price below 0").
std::string_view Describe(ValueProblem problem);

// Characters of tab2.Gaz.
inline constexpr std::size_t kNameChars = 50;

// The name without leading and trailing spaces.
std::string TrimmedName(std::string_view name);
ValueProblem CheckName(std::string_view name);

// A price as typed: decimal with '.' or ',', at least 0, at most one decimal place. Gives the
// plain form to store ("12.5", "3") or the problem.
struct PriceCheck {
    ValueProblem problem = ValueProblem::None;
    std::string text;
};
PriceCheck CheckPrice(std::string_view typed);

// A count as typed: digits only (surrounding spaces allowed); nothing when it is not one.
std::optional<std::int32_t> ParseCount(std::string_view typed);
// A day's line: both counts or neither, sold at most delivered.
ValueProblem CheckCounts(std::optional<std::int32_t> delivered, std::optional<std::int32_t> sold);

// "YYYY-MM-DD" of a real calendar day, or dd.mm.yyyy (one or two digits for day and month);
// gives the ISO form.
std::optional<std::string> ParseDay(std::string_view typed);

}  // namespace kiosk::journal
