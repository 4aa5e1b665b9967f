/*
 * Lets a date be typed as free text over a date edit and reads it in one go. Digits and separators
 * gather in typed_ and are mirrored in the line; another key, Tab or the loss of focus has the
 * text parsed and either set as the date or dropped. While typed_ is not empty the line and date()
 * disagree, and date() still gives the day before the typing.
 */
#include "journal/date_field.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include "demand/sales_day.h"
#include "values/journal_values.h"

namespace kiosk::journal {

namespace {

// The month and day types convert explicitly to unsigned and not to int, hence the double casts.
QDate ToQDate(demand::CalendarDay day) {
    return QDate(static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())),
                 static_cast<int>(static_cast<unsigned>(day.day())));
}

}  // namespace

// Stepping and typed dates are both held to the range set here.
void DateField::AllowEveryLogDay() {
    setDateRange(ToQDate(demand::kFirstDay), ToQDate(demand::kLastDay));
}

DateField::DateField(QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setCalendarPopup(true);
    setKeyboardTracking(false);
}

// Steps whole days whatever section the cursor is in: one up from 31.01 is 01.02. A step that
// would leave the range does nothing. Text not yet taken is dropped, but the arrow keys have it
// taken first in keyPressEvent.
void DateField::stepBy(int steps) {
    typed_.clear();
    const QDate day = date().addDays(steps);
    if (day.isValid() && day >= minimumDate() && day <= maximumDate())
        setDate(day);
}

// Judged by the whole date, to match stepBy: on the first day only up is offered, on the last only
// down.
QAbstractSpinBox::StepEnabled DateField::stepEnabled() const {
    StepEnabled enabled = StepNone;
    if (date() > minimumDate())
        enabled |= StepDownEnabled;
    if (date() < maximumDate())
        enabled |= StepUpEnabled;
    return enabled;
}

void DateField::ShowTyped() {
    // The spin box would read each key into its sections; the text is the owner's until taken.
    const QSignalBlocker blocker(lineEdit());
    lineEdit()->setText(typed_);
    lineEdit()->setCursorPosition(static_cast<int>(typed_.size()));
}

void DateField::TakeTyped() {
    if (typed_.isEmpty())
        return;
    const QString typed = typed_;
    // Cleared before setDate, whose signals may run code that leads back here; a second call then
    // finds nothing to take.
    typed_.clear();
    const std::optional<std::string> day = values::ParseDay(typed.trimmed().toStdString());
    const QDate parsed =
        day ? QDate::fromString(QString::fromStdString(*day), Qt::ISODate) : QDate();
    // A day outside the range is refused like an unreadable one, not moved to the nearest end.
    if (parsed.isValid() && parsed >= minimumDate() && parsed <= maximumDate() && parsed != date())
        setDate(parsed);
    else
        setDate(date());  // shows the date again
    const QSignalBlocker blocker(lineEdit());
    // The line was filled behind the date edit's back, so its text is rewritten here even when the
    // date did not change.
    lineEdit()->setText(textFromDateTime(dateTime()));
}

void DateField::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const QChar c = text.isEmpty() ? QChar() : text.at(0);
    // A separator counts only after a digit has begun the text, and each kind is stored as a
    // point: 5-3-24 gathers as 5.3.24. Ctrl and Alt combinations go on to the base class as
    // shortcuts.
    if (plain && text.size() == 1 &&
        (c.isDigit() || (!typed_.isEmpty() && QStringLiteral("./,-").contains(c)))) {
        typed_ += c.isDigit() ? c : QChar(u'.');
        ShowTyped();
        event->accept();
        return;
    }
    if (!typed_.isEmpty()) {
        switch (event->key()) {
            case Qt::Key_Backspace:
                typed_.chop(1);
                ShowTyped();
                event->accept();
                return;
            case Qt::Key_Escape:
                // Escape gives up the typing and goes no further; with nothing typed it reaches
                // the base class as usual.
                typed_.clear();
                setDate(date());
                lineEdit()->setText(textFromDateTime(dateTime()));
                event->accept();
                return;
            default:
                // The typed day is set before the base class sees the key, so an Up pressed after
                // typing steps from the new day.
                TakeTyped();
                break;
        }
    }
    QDateEdit::keyPressEvent(event);
}

void DateField::focusOutEvent(QFocusEvent* event) {
    // Taken before the base class handles the leaving, so that it finds a finished date in the
    // line.
    TakeTyped();
    QDateEdit::focusOutEvent(event);
}

bool DateField::focusNextPrevChild(bool next) {
    TakeTyped();
    // Tab leaves the field rather than going through its sections.
    return QWidget::focusNextPrevChild(next);
}

}  // namespace kiosk::journal
