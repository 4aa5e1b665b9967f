#pragma once

// The newspapers and their prices as a table: the stored ones and those added, each cell
// checked by the value rules as it is set and its problem shown at it in the owner's words.

#include <QString>
#include <QtGlobal>
#include <array>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/sales_journal.h"
#include "demand/day_profile.h"
#include "demand/issue_calendar.h"
#include "journal/column_list_model.h"

namespace kiosk::journal {

// The columns, in the order shown; `field` for those the value rules check.
enum class PaperColumn { Id, Name, Sale, Purchase, Return, Days, OnSaleDays };
struct PaperColumnInfo {
    PaperColumn column;
    const char* heading;  // translated in the context "PapersModel"
    std::optional<values::PaperField> field;
};
inline constexpr PaperColumnInfo kPaperColumns[] = {
    {PaperColumn::Id, QT_TRANSLATE_NOOP("PapersModel", "№"), std::nullopt},
    {PaperColumn::Name, QT_TRANSLATE_NOOP("PapersModel", "Газета"), values::PaperField::Name},
    {PaperColumn::Sale, QT_TRANSLATE_NOOP("PapersModel", "Цена продажи"), values::PaperField::Sale},
    {PaperColumn::Purchase, QT_TRANSLATE_NOOP("PapersModel", "Цена закупки"),
     values::PaperField::Purchase},
    {PaperColumn::Return, QT_TRANSLATE_NOOP("PapersModel", "Цена возврата"),
     values::PaperField::Return},
    {PaperColumn::Days, QT_TRANSLATE_NOOP("PapersModel", "Дни выхода"), std::nullopt},
    // Written with the days, as the titles file writes them; empty: until the next issue.
    {PaperColumn::OnSaleDays, QT_TRANSLATE_NOOP("PapersModel", "Дней в продаже"), std::nullopt},
};
inline constexpr int kPaperColumnCount = static_cast<int>(std::size(kPaperColumns));
constexpr int PaperColumnIndex(PaperColumn column) {
    return ColumnIndex(kPaperColumns, column);
}

// The kiosk's details a save writes together: the hours only when they changed.
struct KioskSave {
    std::string name, code;
    std::optional<demand::DayProfile> hours;
};

// What a save writes: the rows added or changed, in order, and the row of each.
struct PapersSave {
    std::vector<kiosk::data::PaperWrite> writes;
    std::vector<int> rows;
    std::optional<KioskSave> kiosk;  // when a detail changed
};

class PapersModel : public ColumnListModel<kPaperColumns> {
    Q_OBJECT

  public:
    explicit PapersModel(QObject* parent = nullptr);

    // `calendars` by Id: each title's schedule and days on sale, as stored. `pricePlaces`: the
    // places tab2's price columns keep.
    void SetPapers(const std::vector<values::JournalPaper>& papers,
                   const std::map<std::int64_t, demand::TitleCalendar>& calendars,
                   int pricePlaces = values::kPricePlaces);
    int PricePlaces() const noexcept { return pricePlaces_; }
    // An empty row for a new newspaper; returns its row.
    int AddRow();
    bool IsEdited() const;
    // Checks every row; false when a cell has a problem.
    bool CheckAll();
    QString FirstProblem() const;
    PapersSave Changes() const;
    // The problem the database found with what a save wrote at `row`.
    void MarkRefused(int row, const values::PaperProblem& problem);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  private:
    struct Row {
        std::optional<values::JournalPaper> stored;  // none for a row added
        std::array<QString, kPaperColumnCount> text, storedText, problem;
    };
    void Check(Row& row, int column);
    values::JournalPaper Typed(const Row& row) const;

    std::vector<Row> rows_;
    int pricePlaces_ = values::kPricePlaces;
};

}  // namespace kiosk::journal
