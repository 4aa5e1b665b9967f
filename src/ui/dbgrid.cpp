#include "ui/dbgrid.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QShowEvent>
#include <algorithm>

#include "odbc/dataset.h"
#include "ui/application.h"
#include "ui/dataset_model.h"

namespace kiosk {

DBGrid::DBGrid(QWidget* parent) : QTableView(parent) {}

DBGrid::~DBGrid() {
    SetDataSource(nullptr);
}

void DBGrid::SetDataSource(DataSource* source) {
    setModel(nullptr);
    model_.reset();
    if (source == nullptr) {
        return;
    }
    model_ = std::make_unique<DataSetTableModel>(*source, columnFields_, columnTitles_);
    setModel(model_.get());
    connect(model_.get(), &DataSetTableModel::CurrentRowChanged, this, &DBGrid::FollowDataSet);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &DBGrid::UserMoved);
}

void DBGrid::showEvent(QShowEvent* event) {
    // The data set may have opened since the grid was last shown, and it tells nobody.
    if (model_ != nullptr && !event->spontaneous()) {
        RunHandler([this] { model_->Refresh(); });
        MoveToDataSetRow(false);
    }
    QTableView::showEvent(event);
}

void DBGrid::FollowDataSet(int /*row*/, bool centre) {
    if (centre) {
        MoveToDataSetRow(true);
        return;
    }
    // First and Next can move a data set thousands of times in one handler; the grid catches
    // up once, when the handler is done.
    if (!followPending_) {
        followPending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                followPending_ = false;
                MoveToDataSetRow(false);
            },
            Qt::QueuedConnection);
    }
}

void DBGrid::MoveToDataSetRow(bool centre) {
    if (model_ == nullptr) {
        return;
    }
    const int row = model_->CurrentRow();
    if (row < 0 || currentIndex().row() == row) {
        return;
    }
    following_ = true;
    const QModelIndex target = model_->index(row, std::max(currentIndex().column(), 0));
    selectionModel()->setCurrentIndex(
        target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(target, EnsureVisible);
    if (centre) {
        CentreRow(row);
    }
    following_ = false;
}

void DBGrid::CentreRow(int row) {
    // Counted in whole rows, as the user sees them: centring by pixels, with rows snapped to
    // the top edge, leaves the row one above the middle.
    const int shown = std::max(1, viewport()->height() / std::max(1, rowHeight(row)));
    const int top = std::clamp(row - (shown - 1) / 2, 0, std::max(0, model_->rowCount() - shown));
    verticalScrollBar()->setValue(
        verticalScrollMode() == ScrollPerItem ? top : verticalHeader()->sectionPosition(top));
}

void DBGrid::UserMoved() {
    if (following_ || model_ == nullptr) {
        return;
    }
    const int row = currentIndex().row();
    if (row >= 0) {
        RunHandler([&] { model_->GetDataSet().SetRecNo(row + 1); });
    }
    // A refused move leaves the data set where it was; so must the grid.
    MoveToDataSetRow(false);
}

}  // namespace kiosk
