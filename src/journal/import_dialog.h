#pragma once

#include <QDialog>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "demand/day_profile.h"
#include "demand/screen_log.h"
#include "import/csv_import.h"

class QComboBox;
class QListWidget;

namespace Ui {
class ImportDialog;
}

namespace kiosk::data {
class SalesJournal;
}

namespace kiosk::journal {

// The preview of an import: the parsed rows and every problem with its line, the choice to
// replace days already in the log. Nothing is written until the owner confirms, and nothing
// can be confirmed while there is a problem.
class ImportDialog : public QDialog {
    Q_OBJECT

  public:
    // Runs a read of the journal elsewhere (a thread of its own, the window going on) and
    // returns once it has ended; empty: the reads run on `journal` here.
    using Reader = std::function<void(const std::function<void(kiosk::data::SalesJournal&)>& read)>;

    // The rows as parsed already.
    ImportDialog(kiosk::data::SalesJournal& journal, import::ParsedImport parsed,
                 const QString& fileName, QWidget* parent = nullptr, Reader reader = {});
    // Reads the file's bytes. When a heading is not recognised, or the owner chose the columns
    // of this header line before, the owner picks each column from the file's own; the choice
    // is remembered for the header line once the import is written.
    ImportDialog(kiosk::data::SalesJournal& journal, std::string bytes, const QString& fileName,
                 QWidget* parent = nullptr, Reader reader = {});
    ~ImportDialog() override;

    // The problems shown: the file's own, its titles' rows checked beside the log's, then rows
    // already in the log unless replacing.
    const std::vector<import::ImportProblem>& Problems() const noexcept { return problems_; }
    void SetReplace(bool replace);
    // Imports in one transaction and closes the dialog as accepted; false (nothing written)
    // while there are problems.
    bool Confirm();
    // Who writes the rows confirmed instead of the dialog itself (a background job).
    using Writer = std::function<void(const import::ParsedImport& parsed, bool replace)>;
    void SetWriter(Writer writer) { writer_ = std::move(writer); }
    std::size_t Imported() const noexcept { return imported_; }
    // Field `field` (0-based; nothing for none) of the file holds `column`.
    void ChooseColumn(import::SalesColumn column, std::optional<std::size_t> field);

  private:
    // The dialog takes no input while it waits.
    void Read(const std::function<void(kiosk::data::SalesJournal&)>& read);
    void ShowRows();
    void Review();
    void ReadWithChosenColumns();
    import::SalesColumns ChosenColumns() const;
    std::array<QComboBox*, import::kSalesColumns> ColumnBoxes() const;

    std::unique_ptr<Ui::ImportDialog> ui_;
    kiosk::data::SalesJournal& journal_;
    import::ParsedImport parsed_;
    QString fileName_;
    std::string bytes_;                  // empty when given parsed
    std::optional<import::SalesHeader> header_;  // when the columns are chosen
    std::vector<import::ImportProblem> problems_;
    std::size_t imported_ = 0;
    Writer writer_;
    Reader reader_;
    std::vector<values::JournalPaper> papers_;  // read once, for every choice of columns
    demand::Calendars calendars_;       // the titles' calendars, read with them
    demand::DayProfile hours_;          // the kiosk's opening hours, read with them
};

// A value from outside (a file's field, a name, a path) as messages quote it: control bytes
// escaped, and a long one cut, with its length.
QString QuotedValue(std::string_view value);

// One problem as shown and printed: "line N: message", or the message alone for the whole file.
QString ProblemText(const import::ImportProblem& problem);

// Rows and problems an import's preview lists at most.
inline constexpr std::size_t kShownLines = 1000;
// The problems in `list` in place of what it held, at most kShownLines and how many more.
void ListProblems(QListWidget* list, const std::vector<import::ImportProblem>& problems);

}  // namespace kiosk::journal
