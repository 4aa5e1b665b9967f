#include "journal/day_entry.h"

#include "journal/translate.h"
#include "journal/value_texts.h"
#include "values/sold_from_returned.h"

namespace kiosk::journal {

Count ReadCount(const QString& text) {
    const CountCheck check = CheckCount(text.toStdString());
    return {check.value, ValueProblemText(check.problem)};
}

CheckedRow CheckRow(const TypedRow& row) {
    CheckedRow checked;
    const Count delivered = ReadCount(row.delivered);
    checked.delivered = delivered.value;
    checked.deliveredError = delivered.error;

    Count sold = ReadCount(row.sold);
    if (row.returnedTyped) {
        const Count returned = ReadCount(row.returned);
        checked.returnedText = row.returned;
        if (!returned.error.isEmpty()) {
            checked.returnedError = returned.error;
        } else if (!returned.value) {
            sold = {};
        } else {
            const SoldFromReturned from = SoldOf(delivered.value, *returned.value);
            switch (from.problem) {
                case ReturnedProblem::NothingDelivered:
                    checked.returnedError = Tr("DayEntry", "Сначала укажите, сколько привезли");
                    break;
                case ReturnedProblem::AboveDelivered:
                    checked.returnedError = Tr("DayEntry", "Возврат больше, чем привезли");
                    break;
                case ReturnedProblem::None:
                    sold = {from.sold, {}};
                    break;
            }
        }
        checked.soldText = sold.value ? QString::number(*sold.value) : row.sold;
        if (!checked.returnedError.isEmpty())
            return checked;
    } else {
        checked.soldText = row.sold;
    }

    checked.sold = sold.value;
    if (!sold.error.isEmpty())
        checked.soldError = sold.error;
    else if (sold.value && !delivered.value && delivered.error.isEmpty())
        checked.soldError = Tr("DayEntry", "Сначала укажите, сколько привезли");
    else if (delivered.error.isEmpty())
        checked.soldError = ValueProblemText(CheckCounts(delivered.value, sold.value));

    if (!row.returnedTyped)
        checked.returnedText = checked.Valid() && delivered.value && sold.value
                                   ? QString::number(*delivered.value - *sold.value)
                                   : QString();
    // The time needs counts that hold: judged once they do.
    if (checked.Valid()) {
        const ClockCheck soldOutAt =
            CheckSoldOutAt(row.soldOutAt.toStdString(), checked.delivered, checked.sold);
        checked.soldOutAt = soldOutAt.value;
        checked.soldOutAtError = ValueProblemText(soldOutAt.problem);
    }
    return checked;
}

}  // namespace kiosk::journal
