#include "journal/day_entry.h"
#include "journal/translate.h"

#include <QCoreApplication>
#include <limits>

namespace kiosk::journal {

Count ParseCount(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    bool ok = false;
    // Digits only: no sign, no decimal point, no exponent.
    for (const QChar c : trimmed)
        if (c < u'0' || c > u'9')
            return {std::nullopt, Tr("DayEntry", "Нужно целое число от 0")};
    const qlonglong value = trimmed.toLongLong(&ok);
    if (!ok || value > std::numeric_limits<std::int32_t>::max())
        return {std::nullopt, Tr("DayEntry", "Слишком большое число")};
    return {static_cast<std::int32_t>(value), {}};
}

CheckedRow CheckRow(const TypedRow& row) {
    CheckedRow checked;
    const Count delivered = ParseCount(row.delivered);
    checked.delivered = delivered.value;
    checked.deliveredError = delivered.error;

    Count sold = ParseCount(row.sold);
    if (row.returnedTyped) {
        const Count returned = ParseCount(row.returned);
        checked.returnedText = row.returned;
        if (!returned.error.isEmpty()) {
            checked.returnedError = returned.error;
        } else if (!returned.value) {
            sold = {};
        } else if (!delivered.value) {
            checked.returnedError = Tr("DayEntry", "Сначала укажите, сколько привезли");
        } else if (*returned.value > *delivered.value) {
            checked.returnedError = Tr("DayEntry", "Возврат больше, чем привезли");
        } else {
            sold = {*delivered.value - *returned.value, {}};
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
    else if (sold.value && delivered.value && *sold.value > *delivered.value)
        checked.soldError = Tr("DayEntry", "Продано больше, чем привезли");
    else if (!sold.value && delivered.value)
        checked.soldError = Tr("DayEntry", "Укажите, сколько продано или сколько вернули");

    if (!row.returnedTyped)
        checked.returnedText = checked.Valid() && delivered.value && sold.value
                                   ? QString::number(*delivered.value - *sold.value)
                                   : QString();
    return checked;
}

}  // namespace kiosk::journal
