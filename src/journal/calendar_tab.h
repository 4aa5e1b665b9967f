#pragma once

// The publication calendar the owner keeps: the kiosk's days off (added one at a time, or
// chosen among the year's public holidays offered) and a title's issue dates as a distributor
// publishes them (added, removed, or read from a CSV file), each change saved at once.

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "import/issue_dates_import.h"

namespace Ui {
class CalendarTab;
}

namespace kiosk {
class Connection;
}

namespace kiosk::journal {

class Background;

class CalendarTab : public QWidget {
    Q_OBJECT

  public:
    explicit CalendarTab(Background& background, QWidget* parent = nullptr);
    ~CalendarTab() override;

    // Reads the days off, the titles and their issue dates in the background.
    void Load(const QString& status = {});
    // Reads the file and its titles in the background, then shows its preview; the dates are
    // written once the owner confirms.
    void ImportIssueDates(const QString& path);

  signals:
    // A day off or an issue date was saved: what the calendar decides is to be read again.
    void Saved();

  private:
    using IssueDates = std::map<std::int64_t, std::optional<std::string>>;

    // A day "YYYY-MM-DD" as the tab shows it.
    static QString ShownDay(const std::string& iso);

    void AddDay();
    void RemoveDay();
    void OfferHolidays();
    // Writes the list in place of the stored one.
    void Write(std::vector<std::string> days, const QString& status);
    std::vector<std::string> Shown() const;

    // The chosen title's issue dates, as read last.
    void ShowIssueDates();
    std::optional<std::int32_t> ChosenTitle() const;
    void AddIssueDate();
    void RemoveIssueDate();
    void ChooseIssueDatesFile();
    void ReviewIssueDates(const import::ParsedIssueDates& parsed, const QString& fileName);
    // Runs a write of the calendar, then (`written` first) reads it again with `status` and says
    // it was saved.
    void Change(const QString& waitingFor, std::function<void(Connection&)> write,
                const QString& status, std::function<void()> written = {});

    std::unique_ptr<Ui::CalendarTab> ui_;
    Background& background_;
    std::map<std::int32_t, IssueDates> issueDates_;  // by title
};

}  // namespace kiosk::journal
