#pragma once

#include <QTimer>
#include <memory>

#include "ui/form.h"

namespace Ui {
class TForm2;
}

namespace kiosk {

// The start-up window: asks the user to wait while the database is connected, and is the
// application's main form for the whole run.
class TForm2 : public TForm {
    Q_OBJECT

  public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    QTimer& Timer() noexcept { return Timer1; }

    void Timer1Timer();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void DeliverTick();

    std::unique_ptr<Ui::TForm2> ui_;
    // Not a widget, so Designer cannot hold it: its settings are in the constructor.
    QTimer Timer1;
    bool painted_ = false;
    int ticksHeld_ = 0;
};

extern TForm2* Form2;

}  // namespace kiosk
