/*
 * Keeps a copy of a data set's row count, current row and column fields, and answers Qt's model
 * queries from it. ReadState fills the copy, at construction and in Refresh; scroll events move
 * only the current row, so the row count holds until the next Refresh. Cell text is not kept: data
 * asks the column's field for it on each call. Rows count from 0 here and from 1 in the data set.
 */
#include "ui/dataset_model.h"

#include <algorithm>
#include <exception>

namespace kiosk {

DataSetTableModel::DataSetTableModel(DataSource& source, QStringList columnFields,
                                     QStringList columnTitles, QObject* parent)
    : QAbstractTableModel(parent),
      source_(source),
      columnFields_(std::move(columnFields)),
      columnTitles_(std::move(columnTitles)) {
    ReadState();
    afterScrollId_ =
        GetDataSet().AddAfterScroll([this](const ScrollEvent& e) { OnAfterScroll(e); });
}

DataSetTableModel::~DataSetTableModel() {
    // The handler captures this, so it must be gone before the model is.
    GetDataSet().RemoveHandler(afterScrollId_);
}

void DataSetTableModel::ReadState() {
    DataSet& dataSet = GetDataSet();
    // Cleared before the Active test, so a closed data set leaves no stale field, row or mark
    // behind.
    fields_.assign(static_cast<std::size_t>(columnFields_.size()), std::nullopt);
    rows_ = 0;
    currentRow_ = -1;
    if (!dataSet.Active()) {
        return;
    }
    for (qsizetype column = 0; column < columnFields_.size(); ++column) {
        if (const Field* field = dataSet.FindField(columnFields_[column].toStdString())) {
            fields_[static_cast<std::size_t>(column)] = *field;
        }
    }
    rows_ = std::max(dataSet.RecordCount(), 0);
    currentRow_ = rows_ > 0 ? dataSet.RecNo() - 1 : -1;
}

void DataSetTableModel::Refresh() {
    beginResetModel();
    ReadState();
    endResetModel();
    // Sent after the reset has ended, so a receiver that asks for an index gets one for the new
    // rows.
    emit CurrentRowChanged(currentRow_, false);
}

void DataSetTableModel::OnAfterScroll(const ScrollEvent& event) {
    const int previous = currentRow_;
    const int row = event.toRecNo - 1;
    // A position outside the known rows counts as no row: with rows_ at 3, toRecNo 4 gives row 3,
    // hence -1.
    currentRow_ = row >= 0 && row < rows_ ? row : -1;
    if (previous == currentRow_) {
        return;
    }
    if (previous >= 0) {
        emit headerDataChanged(Qt::Vertical, previous, previous);
    }
    if (currentRow_ >= 0) {
        emit headerDataChanged(Qt::Vertical, currentRow_, currentRow_);
    }
    emit CurrentRowChanged(currentRow_, event.byRecNo);
}

int DataSetTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int DataSetTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columnFields_.size());
}

QVariant DataSetTableModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || index.model() != this || index.row() < 0 ||
        index.row() >= rows_ || index.column() < 0 || index.column() >= columnCount()) {
        return {};
    }
    const std::optional<Field>& field = fields_[static_cast<std::size_t>(index.column())];
    if (!field) {
        return {};
    }
    try {
        return QString::fromStdString(field->DisplayTextAt(index.row() + 1));
    } catch (const std::exception&) {
        // Views ask while painting, where no error may escape and no dialog may open.
        return {};
    }
}

QVariant DataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= columnTitles_.size()) {
            return {};
        }
        return columnTitles_[section];
    }
    // Without the first test, section -1 would match a currentRow_ of -1.
    if (section >= 0 && section == currentRow_) {
        return QString(QChar(kIndicator));
    }
    return {};
}

Qt::ItemFlags DataSetTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

}  // namespace kiosk
