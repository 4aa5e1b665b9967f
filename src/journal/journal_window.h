#pragma once

#include <QDate>
#include <QMainWindow>
#include <map>
#include <memory>
#include <vector>

#include "data/sales_journal.h"
#include "values/journal_types.h"
#include "journal/order_sheet.h"
#include "journal/order_sheet_document.h"

class QCloseEvent;
class QTableWidgetItem;

namespace Ui {
class JournalWindow;
}

namespace kiosk {
class MainWindowData;
}

namespace kiosk::journal {

// The journal's window: a day's entry, the newspapers and their prices, the import and the
// order sheet, over one open connection.
class JournalWindow : public QMainWindow {
    Q_OBJECT

  public:
    // `data` is connected already and outlives the window.
    explicit JournalWindow(MainWindowData& data, QWidget* parent = nullptr);
    ~JournalWindow() override;

    // Offers to create the log when the database has none, then shows today's entry, the
    // newspapers and tomorrow's order. Without the log (the offer declined) only the
    // newspapers can be edited; returns whether the log is there.
    bool Start();

    void OpenDay(const QDate& date);
    // Saves the day shown in one transaction, asking first when another client changed it
    // since it was opened. Returns whether it was saved.
    bool SaveDay();

    void AddPaperRow();
    // Adds the new rows and updates the changed ones; returns whether all were valid.
    bool SavePapers();

    // Makes a new SQLite database at `path` (never over a file), saves it as the one the
    // programs started from the menu open (asking before replacing another), and works with it
    // from then on. Returns whether it was made.
    bool CreateDatabase(const QString& path);

    // Reads the file, shows the preview and imports when confirmed.
    void ImportFile(const QString& path);

    // Reads the log and the newspapers afresh: the day, the newspapers and the order shown,
    // asking first about changes not saved (F5).
    void Refresh();

    void ShowOrder(const QDate& date);
    const OrderSheet& Order() const noexcept { return order_; }
    void SaveOrderPdf(const QString& path);

  protected:
    // Asks about changes not saved before they are lost with the window.
    void closeEvent(QCloseEvent* event) override;
    // Coming back to the window after another program changed the database shows the change.
    void changeEvent(QEvent* event) override;

  private:
    // Asks first when the day shown has changes not saved.
    void DayDateChanged(const QDate& date);
    // Ask whether to save the changes not saved, if any; false when the owner stays.
    bool MayLeaveDay();
    bool MayLeavePapers();
    bool PapersEdited() const;
    // A newspaper's cell as stored.
    QString StoredText(const JournalPaper& paper, int column) const;
    bool DayEdited() const;
    JournalDay EditedDay() const;
    void DayCellChanged(QTableWidgetItem* item);
    void ShowDay(const JournalDay& day);
    void LoadPapers();
    void PaperCellChanged(QTableWidgetItem* item);
    bool CheckPaperRow(int row);
    void ChooseImportFile();
    void ChooseNewDatabase();
    void PrintOrder();
    void ChooseOrderPdf();
    // The owner's copy, with profit and notes, when the window's choice asks for it.
    SheetCopy Copy() const;
    void EnableLog(bool present);
    // Shows what the database holds now; with keepEdits, the tabs with changes not saved are
    // left as they are.
    void Reload(bool keepEdits);
    // Reloads when the database changed since it was last read.
    void ReloadIfChanged();

    std::unique_ptr<Ui::JournalWindow> ui_;
    MainWindowData& data_;
    SalesJournal journal_;
    JournalDay asRead_;  // the day as stored when it was opened
    std::vector<JournalPaper> papers_;
    std::map<std::int32_t, demand::PublicationDays> schedules_;  // as stored
    int pricePlaces_ = kPricePlaces;  // the places tab2's price columns keep
    QString kioskName_;                                          // as stored
    OrderSheet order_;
    std::string readState_;  // what the database was when last read (SalesJournal::State)
    bool filling_ = false;  // the window itself is writing cells
};

}  // namespace kiosk::journal
