#pragma once

// A day typed as dd.mm.yyyy, taken whole: the field selects its first section when it gets the
// focus, so that what is typed fills it from the start, and the day is taken when the typing
// ends (Enter or leaving), never halfway. The arrow keys and the wheel move by a day.

#include <QDateEdit>

namespace kiosk::journal {

class DateField : public QDateEdit {
    Q_OBJECT

  public:
    explicit DateField(QWidget* parent = nullptr);
    void stepBy(int steps) override;

  protected:
    StepEnabled stepEnabled() const override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    bool focusJustCame_ = false;
};

}  // namespace kiosk::journal
