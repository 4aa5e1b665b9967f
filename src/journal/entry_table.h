#pragma once

// A table the owner types into from the keyboard: Tab and Enter go to the next cell that takes
// a value, row by row, skipping read-only and computed cells, and Tab leaves the table after
// its last one. A key typed on a cell that takes none goes to the next one that does.

#include <QTableView>

#include "journal/cell_marks.h"

namespace kiosk::journal {

class EntryTable : public QTableView {
    Q_OBJECT

  public:
    explicit EntryTable(QWidget* parent = nullptr);

    // Ends an edit in progress, keeping what was typed (before a save).
    void CommitEdit();
    // The first cell that takes typing, made current; false when there is none.
    bool StartAtFirstCell();

  protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

  private:
    // The next (or previous) cell that takes typing after `from`; none past the last.
    QModelIndex Step(const QModelIndex& from, bool forward) const;
    bool TabStop(const QModelIndex& index) const;
};

}  // namespace kiosk::journal
