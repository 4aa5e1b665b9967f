#pragma once

#include <QStringList>
#include <QTableView>
#include <memory>

namespace kiosk {

class DataSource;
class DataSetTableModel;

// A read-only data grid over a data source. Its declared columns (field names and titles) are
// properties so the form's .ui file holds them. The grid's current row and the data set's
// current row follow each other: a row the user picks becomes the data set's current row, and
// a move of the data set moves the grid, a jump by RecNo centring the row.
class DBGrid : public QTableView {
    Q_OBJECT
    Q_PROPERTY(QStringList columnFields READ columnFields WRITE setColumnFields)
    Q_PROPERTY(QStringList columnTitles READ columnTitles WRITE setColumnTitles)

  public:
    explicit DBGrid(QWidget* parent = nullptr);
    ~DBGrid() override;

    QStringList columnFields() const { return columnFields_; }
    void setColumnFields(const QStringList& fields) { columnFields_ = fields; }
    QStringList columnTitles() const { return columnTitles_; }
    void setColumnTitles(const QStringList& titles) { columnTitles_ = titles; }

    // Attaches the grid to a data source (nullptr detaches it). The grid does not own it.
    void SetDataSource(DataSource* source);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FollowDataSet(int row, bool centre);
    void MoveToDataSetRow(bool centre);
    // Scrolls the row to the middle of the rows shown whole, as far as the table allows.
    void CentreRow(int row);
    void UserMoved();

    QStringList columnFields_;
    QStringList columnTitles_;
    std::unique_ptr<DataSetTableModel> model_;
    bool following_ = false;      // the grid is being moved to the data set's row
    bool followPending_ = false;  // a catch-up with the data set is queued
};

}  // namespace kiosk
