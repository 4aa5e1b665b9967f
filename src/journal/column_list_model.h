#pragma once

// A table model whose columns are a list declared once, each entry naming its `column` and a
// `heading` translated in the model's context: the count of columns, their headings and a
// column's place all follow from the list.

#include <QAbstractTableModel>
#include <QModelIndex>
#include <QObject>
#include <QVariant>
#include <Qt>
#include <cstddef>
#include <iterator>

#include "journal/translate.h"

namespace kiosk::journal {

// The place of `column` among `columns`; -1 when it is not one of them.
template <typename Info, std::size_t N, typename Column>
constexpr int ColumnIndex(const Info (&columns)[N], Column column) {
    for (std::size_t i = 0; i < N; ++i)
        if (columns[i].column == column)
            return static_cast<int>(i);
    return -1;
}

template <const auto& kColumns>
class ColumnListModel : public QAbstractTableModel {
  public:
    static constexpr int kColumnCount = static_cast<int>(std::size(kColumns));

    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : kColumnCount;
    }
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount ||
            role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        return Tr(context_, kColumns[section].heading);
    }

  protected:
    // `context`: the one the headings were marked in (QT_TRANSLATE_NOOP).
    ColumnListModel(const char* context, QObject* parent)
        : QAbstractTableModel(parent), context_(context) {}

  private:
    const char* context_;
};

}  // namespace kiosk::journal
