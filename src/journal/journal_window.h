#pragma once

#include <QDate>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

class QCloseEvent;

namespace Ui {
class JournalWindow;
}

namespace kiosk {
class Connection;
}

namespace kiosk::journal {

class Background;
class CalendarTab;
class ChartTab;
class DayTab;
class OrderTab;
class PapersTab;

// The journal's window: its menus, its tabs (the day, the newspapers, the order) and what it
// waits for. The database work runs in the background, on connections of its own.
class JournalWindow : public QMainWindow {
    Q_OBJECT

  public:
    // The connection names the database (connected or not); it outlives the window.
    explicit JournalWindow(Connection& connection, QWidget* parent = nullptr);
    ~JournalWindow() override;

    // Offers to create the log when the database has none, then shows today's entry, the
    // newspapers and tomorrow's order. Without the log (the offer declined) only the
    // newspapers can be edited.
    void Start();

    DayTab& Day() noexcept { return *day_; }
    PapersTab& Papers() noexcept { return *papers_; }
    OrderTab& OrderPage() noexcept { return *order_; }
    ChartTab& Chart() noexcept { return *chart_; }
    Background& Work() noexcept { return *background_; }

    // Saves the tab shown (Ctrl+S): the day, the newspapers, or the order as a PDF.
    void SaveCurrentTab();

    // Makes a new SQLite database at `path` (never over a file), saves it as the one the
    // programs started from the menu open (asking before replacing another), and works with it
    // from then on. Returns whether it was made.
    bool CreateDatabase(const QString& path);
    // Works with the database of `line` from now on, once it is reached, and makes it the one
    // the menu's programs open (asking when their Put.txt names another).
    void OpenDatabase(const std::string& line);
    // A consistent copy of an SQLite database; for other engines, says what to use instead.
    void BackUp(const QString& path);
    // The log's days from `from` to `to` as CSV.
    void ExportLog(const QString& path, const QDate& from, const QDate& to);
    // The order shown as CSV.
    void ExportOrder(const QString& path);

    // Reads the file, shows the preview and imports when confirmed.
    void ImportFile(const QString& path);

    // Reads the log and the newspapers afresh: the day, the newspapers and the order shown,
    // asking first about changes not saved (F5).
    void Refresh();

  protected:
    // Asks about changes not saved before they are lost with the window.
    void closeEvent(QCloseEvent* event) override;
    // Coming back to the window after another program changed the database shows the change.
    void changeEvent(QEvent* event) override;

  private:
    // Runs `then` once neither tab has changes not saved.
    void MayLeave(std::function<void()> then);
    void EnableLog(bool present);
    void Reload(bool keepEdits);
    void ReloadIfChanged();
    void ReadState();
    void ShowWait(const QString& waitingFor, bool cancellable);
    void EndWait();
    void ChooseImportFile();
    void ChooseNewDatabase();
    void ChooseDatabase();
    void ChooseBackup();
    void ChooseExport();

    std::unique_ptr<Ui::JournalWindow> ui_;
    Connection& connection_;
    Background* background_;
    DayTab* day_;
    PapersTab* papers_;
    OrderTab* order_;
    ChartTab* chart_;
    CalendarTab* calendar_ = nullptr;
    std::string readState_;  // what the database was when last read (SalesJournal::State)
    QPointer<QWidget> focusBeforeWait_;
    bool logPresent_ = false;
    bool waiting_ = false;  // the wait is shown
    bool closing_ = false;  // the close waits for a save
};

}  // namespace kiosk::journal
