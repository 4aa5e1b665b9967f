#include "values/day_line.h"

#include "values/sold_from_returned.h"

namespace kiosk::values {

namespace {

bool Typed(const std::string& cell) {
    const CountCheck count = CheckCount(cell);
    return count.value || count.problem != ValueProblem::None;
}

}  // namespace

CheckedLine CheckDayLine(const TypedLine& line) {
    CheckedLine checked;
    CountCheck delivered = CheckCount(line.delivered);
    // With an issue on sale, a day's sales typed and nothing delivered are sales of that issue,
    // as the import reads an empty delivery; a daily's empty delivery stays a cell to fill.
    if (line.issueLeft && !delivered.value && delivered.problem == ValueProblem::None &&
        (Typed(line.sold) || (line.returnedTyped && Typed(line.returned))))
        delivered.value = 0;
    checked.delivered = delivered.value;
    checked.deliveredProblem = delivered.problem;
    if (line.issueLeft && !(delivered.value && *delivered.value > 0))
        checked.issueLeft = line.issueLeft;

    CountCheck sold = CheckCount(line.sold);
    const bool sellsFromIssue = line.issueLeft && delivered.value == 0;
    if (line.returnedTyped) {
        const CountCheck returned = CheckCount(line.returned);
        checked.returnedText = line.returned;
        if (returned.problem != ValueProblem::None)
            checked.returnedProblem = returned.problem;
        else if (!returned.value)
            sold = {};
        else if (sellsFromIssue && !line.issueEnds)
            checked.returnedProblem = ValueProblem::ReturnsAmidIssue;
        // On the day that ends the issue on sale, what was left of it stands for the delivery.
        else if (const SoldFromReturned from =
                     SoldOf(sellsFromIssue ? std::optional<std::int32_t>(
                                                 static_cast<std::int32_t>(*line.issueLeft))
                                           : delivered.value,
                            *returned.value);
                 from.problem == ReturnedProblem::NothingDelivered)
            checked.returnedProblem = ValueProblem::DeliveredMissing;
        else if (from.problem == ReturnedProblem::AboveDelivered)
            checked.returnedProblem = ValueProblem::ReturnedAboveDelivered;
        else
            sold = {ValueProblem::None, from.sold};
        checked.soldText = sold.value ? std::to_string(*sold.value) : line.sold;
        if (checked.returnedProblem != ValueProblem::None)
            return checked;
    } else {
        checked.soldText = line.sold;
    }

    checked.sold = sold.value;
    if (sold.problem != ValueProblem::None)
        checked.soldProblem = sold.problem;
    else if (sold.value && !delivered.value && delivered.problem == ValueProblem::None)
        checked.soldProblem = ValueProblem::DeliveredMissing;
    else if (delivered.problem == ValueProblem::None && sellsFromIssue)
        checked.soldProblem = sold.value && *sold.value > *line.issueLeft
                                  ? ValueProblem::NoCopiesLeft
                                  : ValueProblem::None;
    else if (delivered.problem == ValueProblem::None)
        checked.soldProblem = CheckCounts(delivered.value, sold.value);

    // An issue's returns belong to its last day, not to a day of its sales: on that day they are
    // what is left of it.
    if (!line.returnedTyped) {
        std::optional<std::int64_t> onHand;
        if (!sellsFromIssue)
            onHand = delivered.value;
        else if (line.issueEnds)
            onHand = line.issueLeft;
        checked.returnedText = checked.Valid() && onHand && sold.value
                                   ? std::to_string(*onHand - *sold.value)
                                   : std::string();
    }
    if (checked.issueLeft && sellsFromIssue && sold.value &&
        checked.soldProblem == ValueProblem::None)
        *checked.issueLeft -= *sold.value;
    if (checked.Valid()) {
        const ClockCheck soldOutAt =
            CheckSoldOutAt(line.soldOutAt, checked.delivered, checked.sold, line.hours,
                           sellsFromIssue ? line.issueLeft : std::nullopt);
        checked.soldOutAt = soldOutAt.value;
        checked.soldOutAtProblem = soldOutAt.problem;
    }
    return checked;
}

}  // namespace kiosk::values
