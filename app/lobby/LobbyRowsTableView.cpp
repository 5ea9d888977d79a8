#include "app/lobby/LobbyRowsTableView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QPointer>

namespace varnel {

namespace {

class LobbyRowCell final : public QAccessibleInterface,
                           public QAccessibleTableCellInterface,
                           public QAccessibleActionInterface {
public:
    LobbyRowCell(LobbyRowsTableView* view, const QModelIndex& index) : view_(view), index_(index) {}

    const QPersistentModelIndex& index() const { return index_; }

    bool isValid() const override { return view_ && index_.isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return view_ ? QAccessible::queryAccessibleInterface(view_) : nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name: {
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
        st.invisible = !view_->viewport()->rect().intersects(view_->visualRect(index_));
        return st;
    }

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
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return index_.column(); }
    int rowIndex() const override { return index_.row(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    QStringList actionNames() const override { return {pressAction(), toggleAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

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
    QPointer<LobbyRowsTableView> view_;
    QPersistentModelIndex index_;
};

class LobbyRowsAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit LobbyRowsAccessible(LobbyRowsTableView* view) : QAccessibleWidget(view, QAccessible::Table) {}

    ~LobbyRowsAccessible() override { forgetCells(); }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    int childCount() const override { return rowCount() * columnCount(); }

    QAccessibleInterface* child(int index) const override
    {
        const int columns = columnCount();
        if (index < 0 || columns == 0 || index >= childCount())
            return nullptr;
        return cellAt(index / columns, index % columns);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        auto* cell = child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
        return cell ? cell->rowIndex() * columnCount() + cell->columnIndex() : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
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
        const quint64 key = (quint64(quint32(row)) << 32) | quint32(column);
        if (const QAccessible::Id id = cells_.value(key)) {
            auto* cell = static_cast<LobbyRowCell*>(QAccessible::accessibleInterface(id));
            if (cell && cell->index() == index)
                return cell;
            QAccessible::deleteAccessibleInterface(id);
        }
        auto* cell = new LobbyRowCell(view(), index);
        cells_.insert(key, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int column) const override
    {
        return model() ? model()->headerData(column, Qt::Horizontal).toString() : QString();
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
        for (const QModelIndex& index : selectedIndexes())
            cells.append(cellAt(index.row(), index.column()));
        return cells;
    }
    QList<int> selectedColumns() const override
    {
        QList<int> columns;
        if (QItemSelectionModel* selection = view()->selectionModel()) {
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
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override
    {
        if (!view()->selectionModel() || !model())
            return false;
        view()->selectionModel()->select(model()->index(row, 0),
                                         QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        return true;
    }
    bool unselectColumn(int) override { return false; }

    void modelChange(QAccessibleTableModelChangeEvent*) override { forgetCells(); }

private:
    LobbyRowsTableView* view() const { return static_cast<LobbyRowsTableView*>(widget()); }
    QAbstractItemModel* model() const { return view()->model(); }
    QModelIndexList selectedIndexes() const
    {
        return view()->selectionModel() ? view()->selectionModel()->selectedIndexes() : QModelIndexList();
    }

    void forgetCells()
    {
        for (const QAccessible::Id id : std::as_const(cells_))
            QAccessible::deleteAccessibleInterface(id);
        cells_.clear();
    }

    mutable QHash<quint64, QAccessible::Id> cells_;
};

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
    static const bool installed = [] {
        QAccessible::installFactory(lobbyRowsFactory);
        return true;
    }();
    (void)installed;
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            openRow(index.row());
    });
}

void LobbyRowsTableView::openRow(int row)
{
    emit rowOpened(row);
}

} // namespace varnel
