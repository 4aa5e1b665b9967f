/*
 * Keeps a day's rows as the texts typed, each with the result of its last check, and serves them
 * to a table view. An edit stores its text, has the row checked, which may rewrite sold or
 * returned, and then announces the whole row. The day as read stays beside the rows, and comparing
 * it with the day rebuilt from them tells whether there is something to save. Loading a day
 * replaces the rows and drops whatever was typed.
 */
#include "journal/day_model.h"

#include <QDate>

#include "demand/day_profile.h"
#include "journal/cell_marks.h"
#include "journal/translate.h"
#include "journal/value_texts.h"

namespace kiosk::journal {

namespace {

// No count shows as an empty cell, a stored 0 as "0".
QString CountText(const std::optional<std::int32_t>& count) {
    return count ? QString::number(*count) : QString();
}

// Not range-checked: the index must be that of an existing column.
DayColumn ColumnAt(int index) {
    return kDayColumns[index].column;
}

}  // namespace

DayModel::DayModel(QObject* parent) : ColumnListModel("DayModel", parent) {}

void DayModel::SetDay(const values::JournalDay& day, const std::map<std::int32_t, QString>& names,
                      const std::map<std::int32_t, kiosk::data::DayIssue>& issues,
                      const demand::DayProfile& hours) {
    // The reset brackets the whole rebuild, as indexes a view holds into the old rows mean nothing
    // afterwards.
    beginResetModel();
    asRead_ = day;
    hours_ = hours;
    rows_.clear();
    for (const values::JournalLine& line : day.lines) {
        // The reference is good for this round only: the next emplace_back may move the rows.
        Row& row = rows_.emplace_back();
        row.id = line.id;
        // A newspaper without a known name keeps its row, with the name blank.
        if (const auto it = names.find(line.id); it != names.end())
            row.name = it->second;
        if (const auto it = issues.find(line.id); it != issues.end()) {
            // An issue without a number is labelled by the day it started: 2024-03-04 shows as
            // 04.03.2024.
            row.issue =
                it->second.number
                    ? QString::fromStdString(*it->second.number)
                    : QDate::fromString(QString::fromStdString(it->second.start), Qt::ISODate)
                          .toString(QStringLiteral("dd.MM.yyyy"));
            row.left = it->second.left;
            row.issueEnds = it->second.endsOn;
        }
        row.delivered = CountText(line.delivered);
        row.sold = CountText(line.sold);
        if (line.soldOutAt)
            row.soldOutAt = QString::fromStdString(demand::ClockText(*line.soldOutAt));
        // The stored line has no returned count. This check fills that cell, with sold as the
        // deciding one since returnedLast starts false.
        Check(row);
    }
    endResetModel();
}

// Checks from the kept texts, so a time refused under the old hours may pass under the new ones,
// or the reverse. It also removes a mark set by MarkRefusedSale.
void DayModel::SetHours(const demand::DayProfile& hours) {
    hours_ = hours;
    for (Row& row : rows_)
        Check(row);
    // With no rows the last index would be row -1, so nothing is announced.
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, kDayColumnCount - 1));
}

// The one place that renews row.checked. It also writes sold and returned back into the row, so
// that the next check and the view start from the derived text; returnedLast tells which of the
// two decides. Announcing the change is left to the caller.
void DayModel::Check(Row& row) {
    row.checked = CheckRow({row.delivered, row.sold, row.returned, row.returnedLast, row.soldOutAt,
                            row.left, row.issueEnds},
                           hours_);
    row.sold = row.checked.soldText;
    row.returned = row.checked.returnedText;
}

// Builds the day from a new check of each row's texts without altering the rows. Lines keep the
// order in which they were read, so that an untouched day can compare equal to asRead_.
values::JournalDay DayModel::Edited() const {
    values::JournalDay edited;
    edited.date = asRead_.date;
    for (const Row& row : rows_) {
        const CheckedRow checked =
            CheckRow({row.delivered, row.sold, row.returned, row.returnedLast, row.soldOutAt,
                      row.left, row.issueEnds},
                     hours_);
        edited.lines.push_back({row.id, checked.delivered, checked.sold, checked.soldOutAt});
    }
    return edited;
}

// Goes by the stored checks, so a sale refused by a save counts as a problem too, and IsEdited is
// then true.
bool DayModel::HasProblems() const {
    for (const Row& row : rows_)
        if (!row.checked.Valid())
            return true;
    return false;
}

// The switch names each column and has no default, so compilers that warn about missing cases
// point here when a column is added.
QString DayModel::Problem(const Row& row, DayColumn column) const {
    switch (column) {
        case DayColumn::Name:
            return {};
        case DayColumn::Delivered:
            return row.checked.deliveredError;
        case DayColumn::Sold:
            return row.checked.soldError;
        case DayColumn::Returned:
            return row.checked.returnedError;
        case DayColumn::SoldOutAt:
            return row.checked.soldOutAtError;
        case DayColumn::Issue:
        case DayColumn::Left:
            return {};
    }
    return {};
}

// Sold and returned are the texts as the last check left them, which may differ from what was
// typed.
QString DayModel::Text(const Row& row, DayColumn column) const {
    switch (column) {
        case DayColumn::Name:
            return row.name;
        case DayColumn::Delivered:
            return row.delivered;
        case DayColumn::Sold:
            return row.sold;
        case DayColumn::Returned:
            return row.returned;
        case DayColumn::SoldOutAt:
            return row.soldOutAt;
        // A delivery typed starts the next issue: the one before is no longer on sale.
        case DayColumn::Issue:
            return row.checked.issueLeft ? row.issue : QString();
        case DayColumn::Left:
            return row.checked.issueLeft ? QString::number(*row.checked.issueLeft) : QString();
    }
    return {};
}

// Gives an empty text unless the day ends an issue, its copies left are known and the row has no
// problem.
QString DayModel::SoldFromReturnsText(const Row& row) const {
    // Nothing delivered: the day sells from the issue it ends.
    if (!row.issueEnds || !row.left || !row.checked.issueLeft || !row.checked.sold ||
        !row.checked.Valid())
        return {};
    // The returns are what the sales leave over: with 12 copies left and 9 sold, the text names
    // 12, 3 and 9.
    return Tr("DayModel",
              "Осталось %1, возврат %2: продано %3. В журнал записываются продажи, возврат "
              "выходит из них.")
        .arg(*row.left)
        .arg(*row.left - *row.checked.sold)
        .arg(*row.checked.sold);
}

// An index outside the rows, such as -1 for no current row, gives an empty text.
QString DayModel::RowProblem(int index) const {
    if (index < 0 || index >= rowCount())
        return {};
    const Row& row = rows_[static_cast<std::size_t>(index)];
    // The first problem in column order is reported, so one about the delivery hides one about the
    // sales. Both texts are put in by a single arg call, so a percent sign in a name is not taken
    // for a placeholder.
    for (const DayColumnInfo& info : kDayColumns)
        if (const QString reason = Problem(row, info.column); !reason.isEmpty())
            return Tr("DayModel", "«%1»: %2").arg(row.name, reason);
    return {};
}

// Rows are searched from the top, so mending one problem brings up the next one down.
QString DayModel::FirstProblem() const {
    for (int row = 0; row < rowCount(); ++row)
        if (const QString reason = RowProblem(row); !reason.isEmpty())
            return reason;
    return {};
}

void DayModel::MarkRefusedSale(std::int32_t id, values::ValueProblem problem,
                               const std::optional<demand::OpeningHours>& hours) {
    for (int i = 0; i < rowCount(); ++i) {
        Row& row = rows_[static_cast<std::size_t>(i)];
        if (row.id != id)
            continue;
        // Only the stored check is changed, not the typed text, so the next Check of this row
        // wipes the mark.
        row.checked.soldError = SoldOutAtProblemText(problem, hours);
        emit dataChanged(index(i, 0), index(i, kDayColumnCount - 1));
    }
}

int DayModel::CopyDeliveries(const values::JournalDay& other) {
    // Lines of the other day without a delivery stay out, so they can never blank or zero a cell.
    std::map<std::int32_t, std::int32_t> delivered;
    for (const values::JournalLine& line : other.lines)
        if (line.delivered)
            delivered[line.id] = *line.delivered;
    int filled = 0;
    for (int i = 0; i < rowCount(); ++i) {
        Row& row = rows_[static_cast<std::size_t>(i)];
        const auto it = delivered.find(row.id);
        // A cell with any text but spaces is kept, even a 0 or something that is no number.
        if (it == delivered.end() || !row.delivered.trimmed().isEmpty())
            continue;
        row.delivered = QString::number(it->second);
        // The delivery may change what follows for sold and returned, hence the check and the
        // signal for the whole row.
        Check(row);
        ++filled;
        emit dataChanged(index(i, 0), index(i, kDayColumnCount - 1));
    }
    return filled;
}

// The table is flat: a row has no children, so a valid parent has zero rows.
int DayModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant DayModel::data(const QModelIndex& index, int role) const {
    // Qt may ask with an index that no longer fits the rows, and the lookups below do not check.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= kDayColumnCount)
        return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    const DayColumn column = ColumnAt(index.column());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return Text(row, column);
        case Qt::ToolTipRole:
        case Qt::AccessibleDescriptionRole: {
            // A problem comes before the explanations, so a cell at fault never shows how its
            // value was derived.
            const QString reason = Problem(row, column);
            if (!reason.isEmpty())
                return reason;
            // What the day may sell: the copies left as it began.
            if (column == DayColumn::Left && row.checked.issueLeft && row.left)
                return Tr("DayModel", "В начале дня: %1, продать можно не больше").arg(*row.left);
            if (column == DayColumn::Sold || column == DayColumn::Returned)
                return SoldFromReturnsText(row);
            return {};
        }
        case Qt::BackgroundRole:
            // An empty QVariant leaves the view its usual background.
            return Problem(row, column).isEmpty() ? QVariant() : QVariant(ProblemBackground());
        case Qt::TextAlignmentRole:
            return column == DayColumn::Name
                       ? QVariant()
                       : QVariant(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        case kTabStopRole:
            return kDayColumns[index.column()].tabStop;
    }
    return {};
}

Qt::ItemFlags DayModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Computed cells can still be selected, so their explanations are within reach of the
    // keyboard.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (kDayColumns[index.column()].editable)
        flags |= Qt::ItemIsEditable;
    return flags;
}

// Returns true for text that fails the check as well: it stays in the cell with its problem, so
// the owner can correct it instead of losing it.
bool DayModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    Row& row = rows_[static_cast<std::size_t>(index.row())];
    const QString text = value.toString();
    const DayColumn column = ColumnAt(index.column());
    switch (column) {
        // Already turned away by the flags above; named so that the switch covers each column.
        case DayColumn::Name:
        case DayColumn::Issue:
        case DayColumn::Left:
            return false;
        case DayColumn::Delivered:
            row.delivered = text;
            break;
        case DayColumn::Sold:
            row.sold = text;
            // The cell typed last decides: after sold, returned follows from it, and after
            // returned, sold does. Typing a delivery leaves this choice alone, so the same cell as
            // before is worked out again.
            row.returnedLast = false;
            break;
        case DayColumn::Returned:
            row.returned = text;
            row.returnedLast = true;
            break;
        case DayColumn::SoldOutAt:
            row.soldOutAt = text;
            break;
    }
    // Checked before the signal, since views read the cells again on it. The signal spans the row
    // because one cell can change the text, colour or hint of the others.
    Check(row);
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), kDayColumnCount - 1));
    return true;
}

}  // namespace kiosk::journal
