#pragma once

// Each format's writing of one kiosk's decisions; DecisionsWriter puts them into a document.

#include <ostream>
#include <string_view>
#include <vector>

#include "report/decisions.h"

namespace kiosk::report {

void WriteTextDecisions(std::ostream& out, const std::vector<Decision>& decisions, bool details);

void WriteCsvHeader(std::ostream& out, bool details, bool labelled);
// lead: the kiosk's first field with its comma; empty without one.
void WriteCsvDecisions(std::ostream& out, const std::vector<Decision>& decisions, bool details,
                       std::string_view lead);

// The objects of one kiosk inside the document's array; `first` says whether any came before.
// lead: the kiosk's key and value with their comma; empty without one.
void WriteJsonDecisions(std::ostream& out, const std::vector<Decision>& decisions, bool details,
                        std::string_view lead, bool& first);

}  // namespace kiosk::report
