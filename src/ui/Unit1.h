#pragma once

#include <memory>

#include "data/main_window_data.h"
#include "ui/form.h"

namespace Ui {
class TForm1;
}

namespace kiosk {

// The main window: the demand and newspapers grids, the button that runs the optimisation and
// the two result fields. It owns the database connection and the data sets.
class TForm1 : public TForm {
    Q_OBJECT

  public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    MainWindowData& Data() const noexcept { return *data_; }

    void FormShow();
    void FormClose();
    void SpeedButton1Click();

  private:
    std::unique_ptr<Ui::TForm1> ui_;
    // Not widgets, so Designer cannot hold them; they are made before the widgets and go
    // after them.
    std::unique_ptr<MainWindowData> data_;
};

extern TForm1* Form1;

}  // namespace kiosk
