#pragma once

// A day's entry as a table: one row per newspaper, the cells the owner types checked by the
// value rules as they are set, and each problem shown at its cell in the owner's words.

#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <vector>

#include "data/sales_journal.h"
#include "demand/day_profile.h"
#include "journal/column_list_model.h"
#include "journal/day_entry.h"
#include "values/journal_types.h"

namespace kiosk::journal {

// The columns of the day, in the order shown. A new column is one entry of kDayColumns and its
// cases in DayModel.
enum class DayColumn { Name, Delivered, Sold, Returned, SoldOutAt, Issue, Left };
struct DayColumnInfo {
    DayColumn column;
    const char* heading;  // translated in the context "DayModel"
    bool editable;
    bool tabStop;  // typing passes over a computed cell
};
inline constexpr DayColumnInfo kDayColumns[] = {
    {DayColumn::Name, QT_TRANSLATE_NOOP("DayModel", "Газета"), false, false},
    {DayColumn::Delivered, QT_TRANSLATE_NOOP("DayModel", "Привезли"), true, true},
    {DayColumn::Sold, QT_TRANSLATE_NOOP("DayModel", "Продано"), true, true},
    {DayColumn::Returned, QT_TRANSLATE_NOOP("DayModel", "Возврат"), true, false},
    // When the last copy went, on a day that sold out: noted where the owner knows it.
    {DayColumn::SoldOutAt, QT_TRANSLATE_NOOP("DayModel", "Распродано в"), true, true},
    // A weekly's or monthly's issue on sale since an earlier day, and the copies of it left.
    {DayColumn::Issue, QT_TRANSLATE_NOOP("DayModel", "Выпуск"), false, false},
    {DayColumn::Left, QT_TRANSLATE_NOOP("DayModel", "Осталось"), false, false},
};
inline constexpr int kDayColumnCount = static_cast<int>(std::size(kDayColumns));
constexpr int DayColumnIndex(DayColumn column) {
    return ColumnIndex(kDayColumns, column);
}

class DayModel : public ColumnListModel<kDayColumns> {
    Q_OBJECT

  public:
    explicit DayModel(QObject* parent = nullptr);

    // The day as stored, with each newspaper's name and issue on sale by Id, and the kiosk's
    // opening hours that a sell-out's time falls within.
    void SetDay(const values::JournalDay& day, const std::map<std::int32_t, QString>& names,
                const std::map<std::int32_t, kiosk::data::DayIssue>& issues = {},
                const demand::DayProfile& hours = demand::DayProfile());
    // The kiosk's hours changed: each row is checked again, as typed.
    void SetHours(const demand::DayProfile& hours);
    const values::JournalDay& AsRead() const noexcept { return asRead_; }
    // The day as typed (the rows with problems as far as they are valid).
    values::JournalDay Edited() const;
    bool HasProblems() const;
    bool IsEdited() const { return HasProblems() || !(Edited() == asRead_); }
    // "«name»: reason" of the first cell with a problem in `row`, or of the whole day.
    QString RowProblem(int row) const;
    QString FirstProblem() const;
    // The problem a save found with the sales of the newspaper `id`, shown at its sold cell
    // until the row is typed again; a time's with the hours the save judged it by.
    void MarkRefusedSale(std::int32_t id, values::ValueProblem problem,
                         const std::optional<demand::OpeningHours>& hours = {});
    // Each newspaper's delivered copies as `other` has them, where the day has none typed.
    // Returns how many rows were filled.
    int CopyDeliveries(const values::JournalDay& other);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  private:
    struct Row {
        std::int32_t id = 0;
        QString name, delivered, sold, returned, soldOutAt;
        QString issue;                     // number, else the day it came
        std::optional<std::int64_t> left;  // with an issue on sale, as the day began
        bool issueEnds = false;            // the day ends it: its returns go here
        // Of sold and returned, the owner typed returned last: it decides the other, whichever
        // cell is typed after.
        bool returnedLast = false;
        CheckedRow checked;
    };
    QString Text(const Row& row, DayColumn column) const;
    QString Problem(const Row& row, DayColumn column) const;
    // Checks the row after a cell changed, filling what follows from it.
    void Check(Row& row);
    // On the day that ends an issue, how its returns give the sales the log keeps.
    QString SoldFromReturnsText(const Row& row) const;

    values::JournalDay asRead_;
    std::vector<Row> rows_;
    demand::DayProfile hours_;
};

}  // namespace kiosk::journal
