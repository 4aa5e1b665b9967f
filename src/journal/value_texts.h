#pragma once

// The journal's value rules' problems in the owner's language, for the cells that show them.

#include <QString>
#include <optional>

#include "demand/day_profile.h"
#include "files/save_file.h"
#include "values/journal_values.h"
#include "values/publication_days_text.h"

namespace kiosk::journal {

// A price's problem names the places it may carry: `pricePlaces`, the price columns' scale.
QString ValueProblemText(values::ValueProblem problem, int pricePlaces = values::kPricePlaces);
// A sell-out time's problem names the kiosk's own opening hours.
QString SoldOutAtProblemText(values::ValueProblem problem, const demand::DayProfile& hours);
// The same with the hours a write judged the time by; the default hours' words without them.
QString SoldOutAtProblemText(values::ValueProblem problem,
                             const std::optional<demand::OpeningHours>& hours);

// How demand spreads over the kiosk's day, in the owner's words.
QString DayShapeLabel(demand::DayShape shape);

// The language publication days are read and written in: the interface's.
values::DaysLanguage InterfaceDays();
// The publication days' examples in the interface's language: "ежедневно, пн-сб, чт или
// пн,ср,пт".
QString PublicationDaysExamplesText();
// The same for a cell that takes any schedule: weekdays, weekly, monthly and by the calendar.
QString ScheduleExamplesText();

// Why a file was not written, in the owner's language: a refused target in words of its own,
// otherwise the system's reason.
QString WriteFailureText(const files::WriteError& error);

}  // namespace kiosk::journal
