#pragma once

// The columns of the decisions' output: one entry per column, iterated by every format.

#include <string_view>
#include <vector>

#include "output/columns.h"
#include "report/decisions.h"

namespace kiosk::report {

// CSV's status word; text output shows it in the user's language.
inline constexpr std::string_view kNoPurchase = "no purchase recommended";

// The translation context of the headings.
inline constexpr const char* kOutputContext = "Output";

// One candidate volume of a decision: a record of the detailed CSV and of the text and JSON
// lists under each newspaper.
struct CandidateRow {
    const Decision& decision;
    const Candidate& candidate;
};

// One per newspaper; with details, JSON nests each newspaper's candidates.
output::Columns<Decision> DecisionColumns();
// One per candidate; CSV repeats the newspaper's Id and name.
output::Columns<CandidateRow> CandidateColumns();

std::vector<CandidateRow> CandidateRows(const Decision& decision);

// The newspaper's most profitable volume is not the one chosen (buying nothing counts as a
// volume of 0 with a profit of 0).
bool ProfitBestDiffers(const Decision& decision);

// How text tells that a newspaper's computation failed, in the user's language.
std::string FailedText(const std::string& error);

}  // namespace kiosk::report
