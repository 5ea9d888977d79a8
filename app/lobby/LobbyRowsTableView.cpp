/*
 * Gives the lobby's list its keyboard behaviour and its own accessibility tree. Double click,
 * Enter and a screen reader's press action all end in openRow(), which emits one signal. The
 * accessible table numbers headers and cells as one grid and creates an object for a place when it
 * is first asked for. Those objects are registered with Qt and remembered by id, so a reader gets
 * the same one again until the rows or columns change. Cells and headers hold guarded pointers to
 * the view and report themselves invalid once it is gone.
 */
#include "app/lobby/LobbyRowsTableView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPersistentModelIndex>
#include <QPointer>

namespace varnel {

namespace {

// A column's title as a reader hears it: a column shown without a title
// (the seats taken) may still have a name.
QString headerName(const QAbstractItemModel* model, int section, Qt::Orientation orientation)
{
    // The spoken title wins when the model gives one; the visible title is the fallback.
    const QString spoken = model->headerData(section, orientation, Qt::AccessibleTextRole).toString();
    return spoken.isEmpty() ? model->headerData(section, orientation).toString() : spoken;
}

// What a cell and a header have alike: a leaf of the list's tree, without
// an object of its own, in the list's window.
class LobbyListLeaf : public QAccessibleInterface {
public:
    // Keeps the view and nothing else; what place the leaf stands for is left to the two classes
    // below.
    explicit LobbyListLeaf(LobbyRowsTableView* view) : view_(view) {}

    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    // The list's own accessible object is looked up on each call instead of being stored, so a
    // leaf cannot hold a stale parent.
    QAccessibleInterface* parent() const override { return view_ ? QAccessible::queryAccessibleInterface(view_) : nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    // Turns null when the view is deleted, which the leaves test before they touch it.
    QPointer<LobbyRowsTableView> view_;
};

// One data cell as a reader sees it: its text, its place in the table and two actions, press to
// open the row and toggle to select it. It answers from the model and the view on each call, so
// live updates show without telling the cell.
class LobbyRowCell final : public LobbyListLeaf,
                           public QAccessibleTableCellInterface,
                           public QAccessibleActionInterface {
public:
    LobbyRowCell(LobbyRowsTableView* view, const QModelIndex& index) : LobbyListLeaf(view), index_(index) {}

    const QPersistentModelIndex& index() const { return index_; }

    // A persistent index turns invalid when its row is removed, so a cell still held by a reader
    // then answers with empty values.
    bool isValid() const override { return view_ && index_.isValid(); }
    QAccessible::Role role() const override { return QAccessible::Cell; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name: {
            // Lets the model speak a cell differently from what it draws, and falls back on the
            // drawn text.
            const QString name = index_.data(Qt::AccessibleTextRole).toString();
            return name.isEmpty() ? index_.data(Qt::DisplayRole).toString() : name;
        }
        case QAccessible::Description:
            return index_.data(Qt::AccessibleDescriptionRole).toString();
        default:
            return {};
        }
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        QRect r = view_->visualRect(index_);
        // visualRect() is in viewport coordinates while readers expect screen ones. A null
        // rectangle is left untranslated so that it stays null.
        if (!r.isNull())
            r.translate(view_->viewport()->mapToGlobal(QPoint(0, 0)));
        return r;
    }

    QAccessible::State state() const override
    {
        QAccessible::State st;
        if (!isValid()) {
            st.invalid = true;
            return st;
        }
        st.selectable = true;
        st.selected = isSelected();
        // A cell scrolled out of the viewport still exists and keeps its text; it is only marked
        // as not visible.
        st.invisible = !view_->viewport()->rect().intersects(view_->visualRect(index_));
        return st;
    }

    // The explicit casts matter: each base has its own address inside the object, and the caller
    // turns the void pointer straight back into the interface it asked for.
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override
    {
        return isValid() && view_->selectionModel() && view_->selectionModel()->isSelected(index_);
    }
    // A reader says each cell with its column's title.
    QList<QAccessibleInterface*> columnHeaderCells() const override
    {
        QAccessibleInterface* list = isValid() ? parent() : nullptr;
        // The first grid row holds the corner and then the titles, so column 2 has its title at
        // child 3.
        QAccessibleInterface* title = list ? list->child(index_.column() + 1) : nullptr;
        return title ? QList<QAccessibleInterface*>{title} : QList<QAccessibleInterface*>{};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return index_.column(); }
    int rowIndex() const override { return index_.row(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    QStringList actionNames() const override { return {pressAction(), toggleAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // Press takes the same path as a double click. Toggle widens the cell's index to its whole
    // row, so a reader cannot select a single cell.
    void doAction(const QString& name) override
    {
        if (!isValid())
            return;
        if (name == pressAction()) {
            view_->openRow(index_.row());
        } else if (name == toggleAction() && view_->selectionModel()) {
            view_->selectionModel()->select(index_, QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
        }
    }

private:
    // Follows the data through inserts, removals and sorting; cellAt() relies on this to notice
    // that a kept cell has moved away from its place.
    QPersistentModelIndex index_;
};

// A header's place among the list's children: a column's title, a row's
// header, or the corner where the two meet (section -1 on both).
class LobbyHeaderCell final : public LobbyListLeaf {
public:
    // The corner is made with section -1 and a vertical orientation, so code here has to test the
    // section before it trusts the orientation.
    LobbyHeaderCell(LobbyRowsTableView* view, Qt::Orientation orientation, int section)
        : LobbyListLeaf(view), orientation_(orientation), section_(section)
    {
    }

    int section() const { return section_; }
    Qt::Orientation orientation() const { return orientation_; }

    bool isValid() const override
    {
        if (!view_ || !view_->model())
            return false;
        const int count = orientation_ == Qt::Horizontal ? view_->model()->columnCount() : view_->model()->rowCount();
        // Only the upper end is checked, which lets the corner's -1 pass as valid while a header
        // past a shrunken model does not.
        return section_ < count;
    }

    QAccessible::Role role() const override
    {
        // The corner is an empty filler without a name or a rectangle; it exists so that the grid
        // numbering has no hole.
        if (section_ < 0)
            return QAccessible::Pane;
        return orientation_ == Qt::Horizontal ? QAccessible::ColumnHeader : QAccessible::RowHeader;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || section_ < 0 || !isValid())
            return {};
        return headerName(view_->model(), section_, orientation_);
    }

    QRect rect() const override
    {
        QHeaderView* header = this->header();
        // A hidden header has no place on the screen, but its objects stay in the tree because the
        // numbering counts them.
        if (!header || !header->isVisible() || section_ < 0)
            return {};
        // The position already takes scrolling into account. A column's title spans the header's
        // full height, a row's header its full width.
        const int at = header->sectionViewportPosition(section_);
        const int size = header->sectionSize(section_);
        const QRect r = orientation_ == Qt::Horizontal ? QRect(at, 0, size, header->height())
                                                       : QRect(0, at, header->width(), size);
        return r.translated(header->viewport()->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::State state() const override
    {
        QAccessible::State st;
        st.invalid = !isValid();
        QHeaderView* header = this->header();
        // Concerns the header as a whole; a single title scrolled out of sight is not marked.
        st.invisible = !header || !header->isVisible();
        return st;
    }

private:
    QHeaderView* header() const
    {
        if (!view_)
            return nullptr;
        return orientation_ == Qt::Horizontal ? view_->horizontalHeader() : view_->verticalHeader();
    }

    Qt::Orientation orientation_;
    int section_;
};

// The list itself as an accessible table. Children run row by row through a grid one row and one
// column larger than the model; child() turns a number into a place and place() does the reverse.
// Objects are made on demand and belong to this class through cells_, which must be emptied
// whenever places may shift.
class LobbyRowsAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit LobbyRowsAccessible(LobbyRowsTableView* view) : QAccessibleWidget(view, QAccessible::Table) {}

    // Registered interfaces stay in Qt's registry until they are deleted by id, so they have to be
    // given back here.
    ~LobbyRowsAccessible() override { forgetCells(); }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        // Other interfaces are left to the widget's own implementation.
        return QAccessibleWidget::interface_cast(t);
    }

    // QTableView tells a screen reader which cell took the focus or the
    // selection by a number that counts its headers, hidden or not, as a
    // first row and a first column; the children are numbered the same way,
    // so that number names that cell and never one past the last.
    int childCount() const override { return model() ? (rowCount() + 1) * (columnCount() + 1) : 0; }

    // With 5 columns a grid row has 6 places, so child 8 is row 8 / 6 - 1 = 0 and column 8 % 6 - 1
    // = 1. Child 0 is the corner and children 1 to 5 are the column titles.
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        const int row = index / (columnCount() + 1) - 1;
        const int column = index % (columnCount() + 1) - 1;
        if (row < 0 || column < 0)
            return headerAt(row, column);
        return cellAt(row, column);
    }

    // The inverse of child(): for a child it handed out at a place, the answer is that place's
    // number. Anything whose parent is not this table gets -1.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || const_cast<QAccessibleInterface*>(child)->parent() != this)
            return -1;
        // Headers offer no cell interface, so this picks out the data cells and leaves headers to
        // the cast below.
        if (auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface())
            return place(cell->rowIndex(), cell->columnIndex());
        if (auto* header = dynamic_cast<const LobbyHeaderCell*>(child)) {
            if (header->section() < 0)
                return place(-1, -1);
            return header->orientation() == Qt::Horizontal ? place(-1, header->section()) : place(header->section(), -1);
        }
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // indexAt() expects viewport coordinates, so the screen point is mapped first; a point
        // over no cell gives null.
        const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
    }

    QAccessibleInterface* cellAt(int row, int column) const override
    {
        const QModelIndex index = model() ? model()->index(row, column) : QModelIndex();
        if (!index.isValid())
            return nullptr;
        // Cells follow their data through inserts and removals, so a cell
        // kept for a place is checked before it is handed out again.
        const quint64 key = placeKey(row, column);
        // A key that was never stored reads as 0, which counts as nothing kept.
        if (const QAccessible::Id id = cells_.value(key)) {
            // The cast holds because a data cell's key has both halves above zero, while a
            // header's key has a zero in at least one, so the two kinds never share a key.
            auto* cell = static_cast<LobbyRowCell*>(QAccessible::accessibleInterface(id));
            if (cell && cell->index() == index)
                return cell;
            // The kept cell now follows other data. It is deleted before the insert below replaces
            // its id, as without the id it could no longer be released.
            QAccessible::deleteAccessibleInterface(id);
        }
        auto* cell = new LobbyRowCell(view(), index);
        // From here on Qt's registry holds the object, and it is released by id, not with delete.
        cells_.insert(key, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int column) const override
    {
        return model() ? headerName(model(), column, Qt::Horizontal) : QString();
    }
    QString rowDescription(int) const override { return {}; }
    int columnCount() const override { return model() ? model()->columnCount() : 0; }
    int rowCount() const override { return model() ? model()->rowCount() : 0; }

    int selectedCellCount() const override { return selectedIndexes().size(); }
    int selectedColumnCount() const override { return selectedColumns().size(); }
    int selectedRowCount() const override { return selectedRows().size(); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        // Each selected index goes through cellAt(), so the reader gets the same objects here as
        // through child().
        for (const QModelIndex& index : selectedIndexes())
            cells.append(cellAt(index.row(), index.column()));
        return cells;
    }
    QList<int> selectedColumns() const override
    {
        QList<int> columns;
        if (QItemSelectionModel* selection = view()->selectionModel()) {
            // Counts a column only when it is selected in every row, as the selection model
            // defines it; selectedRows() does the same for rows.
            for (const QModelIndex& index : selection->selectedColumns())
                columns.append(index.column());
        }
        return columns;
    }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        if (QItemSelectionModel* selection = view()->selectionModel()) {
            for (const QModelIndex& index : selection->selectedRows())
                rows.append(index.row());
        }
        return rows;
    }
    bool isColumnSelected(int column) const override
    {
        return view()->selectionModel() && view()->selectionModel()->isColumnSelected(column);
    }
    bool isRowSelected(int row) const override
    {
        return view()->selectionModel() && view()->selectionModel()->isRowSelected(row);
    }
    bool selectRow(int row) override
    {
        view()->selectRow(row);
        return true;
    }
    // Selection works by rows here, so requests to select or unselect a column are refused.
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override
    {
        if (!view()->selectionModel() || !model())
            return false;
        // Column 0 merely names the row; the Rows flag extends the change to all its cells.
        view()->selectionModel()->select(model()->index(row, 0),
                                         QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        return true;
    }
    bool unselectColumn(int) override { return false; }

    // A live update changes a row's data, not its cells: the cell a reader
    // was handed stays the one it reads (the lobby updates every second).
    void modelChange(QAccessibleTableModelChangeEvent* event) override
    {
        // Inserts, removals and resets can put other data at a place, so everything kept is
        // dropped and made again on demand.
        if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
            forgetCells();
    }

private:
    // The cast is sound because the constructor accepts no other kind of widget.
    LobbyRowsTableView* view() const { return static_cast<LobbyRowsTableView*>(widget()); }

    // With 5 columns, row 0 and column 1 give 1 * 6 + 1 + 1 = 8. The corner, -1 and -1, gives 0.
    int place(int row, int column) const { return (row + 1) * (columnCount() + 1) + column + 1; }
    // Unlike place(), the key does not depend on the number of columns. Adding 1 makes room for
    // the headers' -1: the title of column 2 has the halves 0 and 3, the cell at row 0 and column
    // 1 has 1 and 2.
    static quint64 placeKey(int row, int column) { return (quint64(quint32(row + 1)) << 32) | quint32(column + 1); }

    // A header's place: row -1 for a column's title, column -1 for a row's
    // header, both for the corner.
    QAccessibleInterface* headerAt(int row, int column) const
    {
        const quint64 key = placeKey(row, column);
        if (const QAccessible::Id id = cells_.value(key)) {
            // No check against the model is needed as for cells: a header holds just its section
            // number and reads its title anew each time.
            if (QAccessibleInterface* kept = QAccessible::accessibleInterface(id))
                return kept;
        }
        // A title needs row -1 and a real column. Everything else is built from the row, so the
        // corner becomes vertical with section -1.
        const bool title = row < 0 && column >= 0;
        auto* header = new LobbyHeaderCell(view(), title ? Qt::Horizontal : Qt::Vertical, title ? column : row);
        cells_.insert(key, QAccessible::registerAccessibleInterface(header));
        return header;
    }
    QAbstractItemModel* model() const { return view()->model(); }
    QModelIndexList selectedIndexes() const
    {
        return view()->selectionModel() ? view()->selectionModel()->selectedIndexes() : QModelIndexList();
    }

    // The ids are released before the table is cleared, since they are the only way back to the
    // objects.
    void forgetCells()
    {
        for (const QAccessible::Id id : std::as_const(cells_))
            QAccessible::deleteAccessibleInterface(id);
        cells_.clear();
    }

    // Mutable because the const lookups fill it the first time a place is asked for.
    mutable QHash<quint64, QAccessible::Id> cells_;
};

// Answers for this view's class alone and returns null for others, which leaves them to Qt's
// remaining factories. The object may be null, hence the check before the cast.
QAccessibleInterface* lobbyRowsFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(LobbyRowsTableView::staticMetaObject.className()) && object
        && object->isWidgetType())
        return new LobbyRowsAccessible(static_cast<LobbyRowsTableView*>(object));
    return nullptr;
}

} // namespace

LobbyRowsTableView::LobbyRowsTableView(QWidget* parent) : InsetTableView(parent)
{
    // A static initializer runs once per process, so further lists do not install the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(lobbyRowsFactory);
        return true;
    }();
    (void)installed;
    // Tab moves the focus out of the list instead of stepping from cell to cell.
    setTabKeyNavigation(false);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            openRow(index.row());
    });
}

// The one way in for mouse, keyboard and screen reader, so what opening means is decided by
// whoever listens to the signal.
void LobbyRowsTableView::openRow(int row)
{
    emit rowOpened(row);
}

void LobbyRowsTableView::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Without a current cell Enter is not taken and goes on to the base class like other keys.
    if (enter && currentIndex().isValid()) {
        // Once per press, however long the key is held.
        if (!event->isAutoRepeat())
            openRow(currentIndex().row());
        // Repeats are accepted too, though they open nothing, so a held key does not travel on to
        // the base class or a parent.
        event->accept();
        return;
    }
    InsetTableView::keyPressEvent(event);
}

// Home and End go to the first and last row in the same column, where a table view would by
// default move along the row. A valid current cell means there is at least one row, so the last
// row's number cannot be negative; an empty list goes to the base class.
QModelIndex LobbyRowsTableView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    if (model() && current.isValid() && (action == MoveHome || action == MoveEnd)) {
        const int row = action == MoveHome ? 0 : model()->rowCount() - 1;
        return model()->index(row, current.column());
    }
    return InsetTableView::moveCursor(action, modifiers);
}

// Keeps the current cell off cells that have nothing to show or say, by moving it to the leftmost
// cell in the row that does.
void LobbyRowsTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Spoken text counts as much as drawn text, so a cell that only draws a picture but has an
    // accessible name can stay current.
    const auto shows = [](const QModelIndex& index) {
        return !index.data(Qt::AccessibleTextRole).toString().isEmpty() || !index.data().toString().isEmpty();
    };
    if (current.isValid() && !shows(current)) {
        for (int column = 0; column < model()->columnCount(); ++column) {
            const QModelIndex next = current.siblingAtColumn(column);
            if (next.isValid() && shows(next)) {
                // The cell that shows something is told in its place: a
                // reader hears one cell, not the empty one first.
                selectionModel()->setCurrentIndex(next, QItemSelectionModel::NoUpdate);
                return;
            }
        }
    }
    // Also reached when no cell in the row shows anything; the empty cell then stays current.
    InsetTableView::currentChanged(current, previous);
}

} // namespace varnel
