/*
 * Lays factory-made widgets over the rows of a model and keeps the list's own drawing out of their
 * way. Rows present when the model is set, rows after a reset and rows inserted later all go
 * through makeRows(). The factory has to be set before the model, since makeRows() does nothing
 * without one.
 */
#include "app/cashier/RowWidgetList.h"

#include <QStyledItemDelegate>

namespace varnel {

namespace {

// The row widgets draw the rows; the list's own drawing of a row's text
// would show through their clear background wherever their labels end.
class UnpaintedRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const override {}
};

} // namespace

RowWidgetList::RowWidgetList(QWidget* parent)
    : QListView(parent)
{
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFocusPolicy(Qt::NoFocus);
    setItemDelegate(new UnpaintedRows(this));
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
}

void RowWidgetList::setModel(QAbstractItemModel* model)
{
    // The base connects its own slots first, so on a reset it drops the old row widgets before
    // makeRows() adds new ones; connected earlier, the new ones would be dropped too.
    QListView::setModel(model);
    if (!model)
        return;
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        if (this->model()->rowCount() > 0)
            makeRows(0, this->model()->rowCount() - 1);
    });
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& parent, int first, int last) {
                if (!parent.isValid())
                    makeRows(first, last);
            });
    if (model->rowCount() > 0)
        makeRows(0, model->rowCount() - 1);
}

QWidget* RowWidgetList::rowWidget(int row) const
{
    return model() ? indexWidget(model()->index(row, 0)) : nullptr;
}

void RowWidgetList::makeRows(int first, int last)
{
    if (!factory_)
        return;
    // last is included: a reset to 3 rows calls makeRows(0, 2). A null from the factory leaves
    // that row without a widget.
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, 0);
        if (QWidget* widget = factory_(index))
            setIndexWidget(index, widget);
    }
}

} // namespace varnel
