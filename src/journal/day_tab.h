#pragma once

// The day's tab: a date, each newspaper's delivered and sold copies that day, and the save.
// Reading and writing run as background jobs; the table's rules are the model's.

#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class DayTab;
}

namespace kiosk::journal {

class Background;
class DayModel;

class DayTab : public QWidget {
    Q_OBJECT

  public:
    DayTab(Background& background, QWidget* parent = nullptr);
    ~DayTab() override;

    QDate Date() const;
    // Shows the day as stored.
    void Open(const QDate& date);
    // Starts saving the day in one transaction (then runs `then`), asking first when another
    // client changed it since it was opened. False, with the reason shown, when a cell has a
    // problem.
    bool Save(std::function<void()> then = {});
    // Reads the kiosk's opening hours again, keeping what is typed.
    void ReadHours();
    // Fills each newspaper's delivered copies from the day before, where none are typed.
    void CopyYesterday();
    bool IsEdited() const;
    // Runs `then` once the changes not saved are saved or dropped, asking which; not when the
    // owner stays.
    void MayLeave(std::function<void()> then);
    DayModel& Model() noexcept { return *model_; }

  signals:
    void Saved();

  private:
    void DateChosen(const QDate& date);
    void ShowDate(const QDate& date);
    void SaveOver(bool overwrite, std::function<void()> then);

    std::unique_ptr<Ui::DayTab> ui_;
    Background& background_;
    DayModel* model_;
};

}  // namespace kiosk::journal
