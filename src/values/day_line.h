#pragma once

// A day's line as the owner types it: delivered, and sold or returned, where returned =
// delivered - sold (sold_from_returned.h) and the one typed last decides the other. No ODBC,
// no Qt.

#include <cstdint>
#include <optional>
#include <string>

#include "demand/day_profile.h"
#include "values/journal_values.h"

namespace kiosk::values {

struct TypedLine {
    std::string delivered, sold, returned;
    // The owner typed the returned cell last: sold follows from it.
    bool returnedTyped = false;
    std::string soldOutAt = {};  // when the last copy went (HH:MM), or nothing
    // The copies left of an issue on sale that came before the day: with nothing delivered (0,
    // or the cell left empty beside a count), the day may sell up to these.
    std::optional<std::int64_t> issueLeft = std::nullopt;
    // With issueLeft: returns may be written on the day, which ends the issue
    // (demand::EndsIssue, the day's entry's DayIssue::endsOn); sold is then what is left less
    // the returns.
    bool issueEnds = false;
    // The kiosk's opening hours, which a sell-out's time must lie within.
    demand::DayProfile hours = demand::DayProfile();
};

// The values to store, the texts the cells show and each cell's problem.
struct CheckedLine {
    std::optional<std::int32_t> delivered, sold;
    std::string soldText, returnedText;
    ValueProblem deliveredProblem = ValueProblem::None;
    ValueProblem soldProblem = ValueProblem::None;
    ValueProblem returnedProblem = ValueProblem::None;
    std::optional<demand::Clock> soldOutAt;
    ValueProblem soldOutAtProblem = ValueProblem::None;  // judged once the counts hold
    // The copies of the issue on sale left after the day's sales: what it had before while
    // those have a problem; nothing without an issue on sale, or with a delivery that starts
    // the next one.
    std::optional<std::int64_t> issueLeft;
    bool Valid() const {
        return deliveredProblem == ValueProblem::None && soldProblem == ValueProblem::None &&
               returnedProblem == ValueProblem::None && soldOutAtProblem == ValueProblem::None;
    }
};

CheckedLine CheckDayLine(const TypedLine& line);

}  // namespace kiosk::values
