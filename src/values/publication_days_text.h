#pragma once

// A newspaper's publication days as an owner writes them in a spreadsheet or a cell:
// "ежедневно", "пн-сб", "чт", "пн,ср,пт", and the same in English ("daily", "mon-sat", "thu").
// The one place they are read and written. Pure: no Qt.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "demand/publication_days.h"

namespace kiosk::values {

// Days are two-letter Russian or three-letter English abbreviations, or full weekday names,
// in any letter case; a range "a-b" runs forward from a to b through the week's end ("сб-пн" is
// Saturday, Sunday, Monday); items are separated by commas or spaces. Nothing when the text
// names no day or has anything else in it.
std::optional<demand::PublicationDays> ParsePublicationDays(std::string_view text);

enum class DaysLanguage { Russian, English };

// The shortest form: "ежедневно" for every day, runs of three or more days as ranges within
// Monday to Sunday, the rest listed ("пн-сб", "пн,ср,пт", "вт,чт-сб"). Empty for no day.
std::string PublicationDaysText(demand::PublicationDays days,
                                DaysLanguage language = DaysLanguage::Russian);

// The forms an owner is shown as examples, each as PublicationDaysText writes it: every day,
// Monday to Saturday, Thursday, and Monday, Wednesday and Friday.
std::array<std::string, 4> PublicationDaysExamples(DaysLanguage language);

}  // namespace kiosk::values
