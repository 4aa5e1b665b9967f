#pragma once

// The public holidays of a year offered as days off: none is ticked until the owner ticks it,
// and only the ticked ones are added.

#include <QDialog>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Ui {
class HolidaysDialog;
}

namespace kiosk::journal {

class HolidaysDialog : public QDialog {
    Q_OBJECT

  public:
    // `daysOff` ("YYYY-MM-DD"): the kiosk's days off already, shown ticked and fixed.
    HolidaysDialog(int year, std::set<std::string> daysOff, QWidget* parent = nullptr);
    ~HolidaysDialog() override;

    void SetYear(int year);
    // The days ticked that are not days off yet, "YYYY-MM-DD", in date order.
    std::vector<std::string> Chosen() const;

  private:
    void ShowYear(int year);
    void Review();

    std::unique_ptr<Ui::HolidaysDialog> ui_;
    std::set<std::string> daysOff_;
};

}  // namespace kiosk::journal
