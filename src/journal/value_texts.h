#pragma once

// The journal's value rules' problems in the owner's language, for the cells that show them.

#include <QString>

#include "values/journal_values.h"

namespace kiosk::journal {

QString ValueProblemText(ValueProblem problem);

}  // namespace kiosk::journal
