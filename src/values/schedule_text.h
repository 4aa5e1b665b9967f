#pragma once

// A title's schedule as an owner writes it in the titles file or a cell: weekdays as ever
// ("ежедневно", "пн-сб", "чт"), "еженедельно чт", "раз в 2 недели пн", "ежемесячно 15",
// "ежемесячно первый чт", "ежемесячно", "по графику", and the same in English ("weekly thu",
// "every 2 weeks mon", "monthly 15", "monthly first thu", "monthly", "by calendar"). The one
// place they are read and written. Pure: no Qt.

#include <optional>
#include <string>
#include <string_view>

#include "demand/schedule.h"
#include "values/publication_days_text.h"

namespace kiosk::values {

// Nothing when the text is none of the forms (letter case and extra blanks aside).
std::optional<demand::Schedule> ParseSchedule(std::string_view text);

// The form ParseSchedule reads back; weekdays as PublicationDaysText writes them.
std::string ScheduleText(const demand::Schedule& schedule,
                         DaysLanguage language = DaysLanguage::Russian);

}  // namespace kiosk::values
