/*
 * Turns a table view into a form filled from the keyboard. Step is the single search for the next
 * or previous cell that takes a value; the cursor moves, the key handling, the end of an edit and
 * the first cell all go through it. Enter in an editor arrives at closeEditor with the
 * SubmitModelCache hint, which serves here as the mark that tells it from Tab's EditNextItem.
 */
#include "journal/entry_table.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace kiosk::journal {

namespace {

// Enter in a cell's editor ends the edit and moves on, as Tab does, but never out of the table.
class EntryDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Enter || key == Qt::Key_Return) {
                // The value is committed before closing, since closing gives the editor up;
                // returning true keeps the base filter from handling the same Enter again.
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }
};

bool Printable(const QKeyEvent* event) {
    // Keys such as the arrows carry no text and fail here. Shift is not among the excluded
    // modifiers, so capitals count as typing, while Ctrl, Alt and Meta combinations stay
    // shortcuts.
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint() &&
           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

}  // namespace

EntryTable::EntryTable(QWidget* parent) : QTableView(parent) {
    setItemDelegate(new EntryDelegate(this));
    setTabKeyNavigation(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    verticalHeader()->hide();
}

bool EntryTable::TabStop(const QModelIndex& index) const {
    if (!index.isValid() || !(index.flags() & Qt::ItemIsEditable))
        return false;
    const QVariant stop = index.data(kTabStopRole);
    // A model that returns nothing for the role leaves every editable cell a stop; it only has to
    // answer false for the ones to skip.
    return !stop.isValid() || stop.toBool();
}

QModelIndex EntryTable::Step(const QModelIndex& from, bool forward) const {
    const QAbstractItemModel* m = model();
    if (!m)
        return {};
    const int columns = m->columnCount();
    const int cells = m->rowCount() * columns;
    // Cells are numbered row by row: with 4 columns, row 2 column 1 is 9, and 10 turns back into
    // row 2 column 2. Without a start cell the count begins just outside the table, so the first
    // step lands on cell 0 or on the last one. An empty table has 0 cells, so the loop never
    // divides by zero columns.
    int at = from.isValid() ? from.row() * columns + from.column() : (forward ? -1 : cells);
    for (at += forward ? 1 : -1; at >= 0 && at < cells; at += forward ? 1 : -1) {
        const QModelIndex index = m->index(at / columns, at % columns);
        if (!isColumnHidden(index.column()) && TabStop(index))
            return index;
    }
    return {};
}

QModelIndex EntryTable::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // At either end Step gives an invalid index, which leaves the base view no cell to move to.
    if (action == MoveNext || action == MovePrevious)
        return Step(currentIndex(), action == MoveNext);
    return QTableView::moveCursor(action, modifiers);
}

void EntryTable::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Ctrl+Tab is the tabs' own: the next tab, not the next cell.
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) &&
        (event->modifiers() & Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    // Accepted even when there is no next cell, so that Enter on the last one does not travel on
    // to a parent, such as a dialog with a default button.
    if (state() != EditingState && (key == Qt::Key_Enter || key == Qt::Key_Return)) {
        if (const QModelIndex next = Step(currentIndex(), true); next.isValid())
            setCurrentIndex(next);
        event->accept();
        return;
    }
    // A cell that takes no value hands the key on rather than dropping it.
    if (state() != EditingState && Printable(event) &&
        !(currentIndex().flags() & Qt::ItemIsEditable)) {
        // With no current cell the flags are empty too, so typing then starts at the first cell
        // that takes a value.
        const QModelIndex current = currentIndex();
        const QModelIndex next = Step(current.isValid() ? current : QModelIndex(), true);
        if (next.isValid()) {
            setCurrentIndex(next);
            // The key event is passed along so that the typed character opens the editor and also
            // lands in it.
            if (edit(next, AnyKeyPressed, event))
                return;
        }
    }
    QTableView::keyPressEvent(event);
}

void EntryTable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (hint == QAbstractItemDelegate::SubmitModelCache) {  // Enter
        const QModelIndex next = Step(currentIndex(), true);
        // NoHint keeps the base view from moving by itself; the step to the next cell is made
        // below, without opening an editor there.
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        if (next.isValid())
            setCurrentIndex(next);
        return;
    }
    // While a further cell exists, the hint goes to the base view, which finds that cell through
    // moveCursor and so through Step.
    const bool forward = hint == QAbstractItemDelegate::EditNextItem;
    if ((forward || hint == QAbstractItemDelegate::EditPreviousItem) &&
        !Step(currentIndex(), forward).isValid()) {
        // Past the last cell, Tab leaves the table.
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        focusNextPrevChild(forward);
        return;
    }
    QTableView::closeEditor(editor, hint);
}

void EntryTable::CommitEdit() {
    if (state() != EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        // Calls the base version with NoHint, so the current cell stays where it is after the
        // commit.
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool EntryTable::StartAtFirstCell() {
    const QModelIndex first = Step({}, true);
    if (first.isValid())
        setCurrentIndex(first);
    return first.isValid();
}

}  // namespace kiosk::journal
