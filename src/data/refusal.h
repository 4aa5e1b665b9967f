#pragma once

// Why a write refused what it was given, beside the data layer's words for it: enough for a
// window or a command to say it in the owner's language, in the words of its own check.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "demand/day_profile.h"
#include "values/journal_values.h"

namespace kiosk::data {

struct Refusal {
    enum class Reason {
        Other,            // the error's own text says it all
        Problem,          // the value rule's `problem` with `subject`
        Twice,            // the line of newspaper `id` on `day`, given twice
        NoNewspaper,      // tab2 has no newspaper `id`: another client removed it, perhaps
        IdTaken,          // another newspaper has `id`
        IdBelowZero,
        NoIdLeft,         // tab2 holds the largest Id there is
        FileHasProblems,  // a file whose reading found problems, given to a write
    };
    // What a problem is in.
    enum class Subject {
        None,
        Day,   // the sales day `day`, as given
        Line,  // the line of newspaper `id` on `day`
        IssueNumber,
        KioskName,
        KioskCode,
    };
    Reason reason = Reason::Other;
    Subject subject = Subject::None;
    values::ValueProblem problem = values::ValueProblem::None;
    std::string day = {};
    std::int32_t id = 0;
    // The kiosk's hours a sell-out time was judged by, which another client may have changed
    // since the window read them.
    std::optional<demand::OpeningHours> hours = {};
};

// The value rule's problem with a value.
inline Refusal ProblemWith(Refusal::Subject subject, values::ValueProblem problem,
                           std::string day = {}, std::int32_t id = 0,
                           std::optional<demand::OpeningHours> hours = {}) {
    return {Refusal::Reason::Problem, subject, problem, std::move(day), id, hours};
}

// The refusal in the data layer's words, as what() says it: "Nomer: the name is longer than
// 50 characters", "Id: no newspaper 7".
std::string RefusalText(const Refusal& refusal);

}  // namespace kiosk::data
