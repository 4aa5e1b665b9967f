#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "odbc/dataset.h"

namespace kiosk {

// A read-only table over a data set, reached through its data source: one column per declared
// grid column, rows served on demand from the data set's snapshot, and the current row of the
// data set marked in the vertical header (the grid's indicator column).
class DataSetTableModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    // The mark of the current row in the indicator column.
    static constexpr char16_t kIndicator = u'\u25B6';

    DataSetTableModel(DataSource& source, QStringList columnFields, QStringList columnTitles,
                      QObject* parent = nullptr);
    ~DataSetTableModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // 0-based current row of the data set; -1 when it has none.
    int CurrentRow() const noexcept { return currentRow_; }

    // Re-reads the data set's state (open or closed, its rows, its fields). The data set sends
    // nothing when it opens, so the grid calls this before it is shown.
    void Refresh();

    DataSet& GetDataSet() const noexcept { return source_.GetDataSet(); }

  signals:
    // The data set's current row changed; byRecNo asks the grid to centre the row.
    void CurrentRowChanged(int row, bool byRecNo);

  private:
    void OnAfterScroll(const ScrollEvent& event);
    void ReadState();

    DataSource& source_;
    QStringList columnFields_;
    QStringList columnTitles_;
    std::vector<std::optional<Field>> fields_;  // per column; empty when the data set lacks it
    int rows_ = 0;
    int currentRow_ = -1;
    int afterScrollId_ = 0;
};

}  // namespace kiosk
