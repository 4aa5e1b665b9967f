/*
 * Puts a Refusal into one line of English. RefusalText chooses by the reason and passes a value
 * rule's problem to ProblemText, which sets the day, the line or the column in front of the rule's
 * own description. The refusal's opening hours do not appear in the text.
 */
#include "data/refusal.h"

#include "data/schema.h"

namespace kiosk::data {

namespace {

std::string Column(std::string_view name) {
    return std::string(name) + ": ";
}

std::string ProblemText(const Refusal& refusal) {
    const std::string problem(values::Describe(refusal.problem));
    // A problem in the line of Id 7 on day D reads "D, Id 7: " and then the description; a subject
    // of None leaves the description bare.
    switch (refusal.subject) {
        case Refusal::Subject::Day:
            return refusal.day + ": " + problem;
        case Refusal::Subject::Line:
            return refusal.day + ", Id " + std::to_string(refusal.id) + ": " + problem;
        case Refusal::Subject::IssueNumber:
            return Column(schema::issues::kNumber) + problem;
        case Refusal::Subject::KioskName:
            return Column(schema::details::kName) + problem;
        case Refusal::Subject::KioskCode:
            return Column(schema::details::kCode) + problem;
        case Refusal::Subject::None:
            break;
    }
    return problem;
}

}  // namespace

std::string RefusalText(const Refusal& refusal) {
    const std::string id = Column(schema::papers::kId);
    // The switch has no default, so a compiler that warns about unhandled enumerators can point
    // out a new reason; Other falls through to the general word at the end.
    switch (refusal.reason) {
        case Refusal::Reason::Problem:
            return ProblemText(refusal);
        case Refusal::Reason::Twice:
            return refusal.day + ", Id " + std::to_string(refusal.id) + ": twice";
        case Refusal::Reason::NoNewspaper:
            return id + "no newspaper " + std::to_string(refusal.id);
        case Refusal::Reason::IdTaken:
            return id + std::to_string(refusal.id) + " is taken";
        case Refusal::Reason::IdBelowZero:
            return id + "below 0";
        case Refusal::Reason::NoIdLeft:
            return id + "no Id is left";
        case Refusal::Reason::FileHasProblems:
            return "the file has problems: nothing is written";
        case Refusal::Reason::Other:
            break;
    }
    return "refused";
}

}  // namespace kiosk::data
