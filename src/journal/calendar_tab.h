#pragma once

// The kiosk's days off: a list the owner adds days to and removes them from, each change saved
// at once.

#include <QString>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

namespace Ui {
class CalendarTab;
}

namespace kiosk::journal {

class Background;

class CalendarTab : public QWidget {
    Q_OBJECT

  public:
    explicit CalendarTab(Background& background, QWidget* parent = nullptr);
    ~CalendarTab() override;

    // Reads the days off in the background.
    void Load(const QString& status = {});

  private:
    void AddDay();
    void RemoveDay();
    // Writes the list in place of the stored one.
    void Write(std::vector<std::string> days, const QString& status);
    std::vector<std::string> Shown() const;

    std::unique_ptr<Ui::CalendarTab> ui_;
    Background& background_;
};

}  // namespace kiosk::journal
