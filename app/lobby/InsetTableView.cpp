#include "app/lobby/InsetTableView.h"

#include <QHeaderView>
#include <QScrollBar>

namespace varnel {

InsetTableView::InsetTableView(QWidget* parent) : QTableView(parent)
{
    // The inset is counted in pixels: rows scrolled one at a time would
    // never stop part-way past the last one.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void InsetTableView::setBottomInset(int inset)
{
    if (inset == bottomInset_)
        return;
    bottomInset_ = qMax(0, inset);
    updateGeometries();
}

void InsetTableView::updateGeometries()
{
    // The table's own range ends at the last row and would pull a view
    // scrolled into the inset back each time it lays itself out.
    const int value = verticalScrollBar()->value();
    QTableView::updateGeometries();
    if (verticalScrollMode() != QAbstractItemView::ScrollPerPixel)
        return;
    // The rows' own length plus the inset; the view scrolls only when both
    // together are taller than what it shows.
    const int content = verticalHeader()->length() + bottomInset_;
    verticalScrollBar()->setRange(0, qMax(0, content - viewport()->height()));
    verticalScrollBar()->setValue(value);
}

} // namespace varnel
