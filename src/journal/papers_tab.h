#pragma once

// The newspapers' tab: the kiosk's name, code and opening hours, each newspaper with its
// prices and publication days, and newspapers added. Reading and writing run as background
// jobs.

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "demand/day_profile.h"
#include "journal/papers_model.h"

namespace Ui {
class PapersTab;
}

namespace kiosk::journal {

class Background;
class PapersModel;

class PapersTab : public QWidget {
    Q_OBJECT

  public:
    PapersTab(Background& background, QWidget* parent = nullptr);
    ~PapersTab() override;

    // Reads the newspapers, their days and the kiosk's name afresh, then shows `status`.
    void Load(const QString& status = {});
    void AddRow();
    // Starts adding the new rows and updating the changed ones in one transaction (then runs
    // `then`); false, with the reason shown, while a cell has a problem.
    bool Save(std::function<void()> then = {});
    bool IsEdited() const;
    void MayLeave(std::function<void()> then);
    PapersModel& Model() noexcept { return *model_; }

  signals:
    void Saved();

  private:
    // Writes in the background, asking about a name that looks like another's.
    void Write(PapersSave save, std::function<void()> then);

    // The kiosk's details as shown or typed: the hours as "HH:MM-HH:MM".
    struct KioskFields {
        QString name, code, hours;
        demand::DayShape shape = demand::DayShape::Early;
        bool operator==(const KioskFields&) const = default;
    };
    KioskFields TypedKiosk() const;
    void ShowKiosk(const KioskFields& kiosk);
    // Marks the hours field while what it holds is not opening hours; returns the reason.
    QString CheckHours();

    std::unique_ptr<Ui::PapersTab> ui_;
    Background& background_;
    PapersModel* model_;
    KioskFields kiosk_;  // as stored
};

}  // namespace kiosk::journal
