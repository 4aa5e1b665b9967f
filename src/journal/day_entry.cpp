/*
 * Carries typed cells from the window's QString to the value rules and brings the verdict back
 * with texts the owner can read. No rule is decided here: counts and day lines are judged in
 * values, and each problem found is turned into the message for its cell.
 */
#include "journal/day_entry.h"

#include "journal/value_texts.h"
#include "values/day_line.h"

namespace kiosk::journal {

// The number and the message come from one check, so they cannot disagree.
Count ReadCount(const QString& text) {
    const values::CountCheck check = values::CheckCount(text.toStdString());
    return {check.value, ValueProblemText(check.problem)};
}

// Keeps nothing between calls: the result depends on the row and the hours alone, so a row can be
// checked again at any time.
CheckedRow CheckRow(const TypedRow& row, const demand::DayProfile& hours) {
    const values::CheckedLine line = values::CheckDayLine({.delivered = row.delivered.toStdString(),
                                                           .sold = row.sold.toStdString(),
                                                           .returned = row.returned.toStdString(),
                                                           .returnedTyped = row.returnedTyped,
                                                           .soldOutAt = row.soldOutAt.toStdString(),
                                                           .issueLeft = row.issueLeft,
                                                           .issueEnds = row.issueEnds,
                                                           .hours = hours});
    CheckedRow checked;
    checked.delivered = line.delivered;
    checked.sold = line.sold;
    // Sold and returned come back as texts because one may follow from the other; the caller shows
    // these in place of what was typed.
    checked.soldText = QString::fromStdString(line.soldText);
    checked.returnedText = QString::fromStdString(line.returnedText);
    // CheckedRow::Valid looks at the messages alone, so a problem blocks the row only if its text
    // is not empty.
    checked.deliveredError = ValueProblemText(line.deliveredProblem);
    checked.soldError = ValueProblemText(line.soldProblem);
    checked.returnedError = ValueProblemText(line.returnedProblem);
    checked.soldOutAt = line.soldOutAt;
    // The text gets the same hours the time was checked against.
    checked.soldOutAtError = SoldOutAtProblemText(line.soldOutAtProblem, hours);
    checked.issueLeft = line.issueLeft;
    return checked;
}

}  // namespace kiosk::journal
