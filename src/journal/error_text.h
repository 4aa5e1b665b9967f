#pragma once

// An error in the owner's language: a write's refusal in the words of the window's own check
// where it has one, with the values it names, an import's lines refused as its preview says
// them, and the kiosk's hours stored that are no day; any other error as its own text says it.

#include <QString>
#include <exception>

#include "values/journal_values.h"

namespace kiosk::journal {

QString ErrorText(const std::exception& error);

// An issue's number refused, as the calendar tab says it before saving.
QString IssueNumberProblemText(values::ValueProblem problem);

}  // namespace kiosk::journal
