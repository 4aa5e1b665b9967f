#pragma once

// A day typed as dd.mm.yyyy, taken whole: what is typed over the field is collected as it
// stands and read by the value rule once the typing ends (Enter, Tab or leaving), never
// section by section halfway. The arrow keys and the wheel move by a day; Tab leaves the field.

#include <QDateEdit>
#include <QString>

namespace kiosk::journal {

class DateField : public QDateEdit {
    Q_OBJECT

  public:
    explicit DateField(QWidget* parent = nullptr);
    // From the first to the last day the log can hold.
    void AllowEveryLogDay();
    void stepBy(int steps) override;

  protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    // Reads what was typed; a text that is no day leaves the date as it was.
    void TakeTyped();
    void ShowTyped();

    QString typed_;  // while the owner types a date
};

}  // namespace kiosk::journal
