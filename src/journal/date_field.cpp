#include "journal/date_field.h"

#include <QFocusEvent>

namespace kiosk::journal {

DateField::DateField(QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setCalendarPopup(true);
    setKeyboardTracking(false);
}

void DateField::stepBy(int steps) {
    const QDate day = date().addDays(steps);
    if (day.isValid() && day >= minimumDate() && day <= maximumDate())
        setDate(day);
}

QAbstractSpinBox::StepEnabled DateField::stepEnabled() const {
    StepEnabled enabled = StepNone;
    if (date() > minimumDate())
        enabled |= StepDownEnabled;
    if (date() < maximumDate())
        enabled |= StepUpEnabled;
    return enabled;
}

void DateField::focusInEvent(QFocusEvent* event) {
    QDateEdit::focusInEvent(event);
    setSelectedSection(DaySection);
    focusJustCame_ = event->reason() == Qt::MouseFocusReason;
}

void DateField::mousePressEvent(QMouseEvent* event) {
    QDateEdit::mousePressEvent(event);
    // The click that brought the focus would put the cursor where it landed.
    if (focusJustCame_)
        setSelectedSection(DaySection);
    focusJustCame_ = false;
}

}  // namespace kiosk::journal
