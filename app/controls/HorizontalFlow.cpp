/*
 * Lays items out in wrapped rows and owns them until they are taken out. arrange() does both the
 * measuring for heightForWidth() and the placing for setGeometry(), so the two agree on where rows
 * break at a given width.
 */
#include "app/controls/HorizontalFlow.h"

#include <QWidget>

namespace varnel {

HorizontalFlow::HorizontalFlow(QWidget* parent, int spacing)
    : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(spacing);
}

HorizontalFlow::~HorizontalFlow()
{
    // takeAt() returns null once the list is empty, which ends the loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void HorizontalFlow::addItem(QLayoutItem* item)
{
    items_.append(item);
}

QLayoutItem* HorizontalFlow::takeAt(int index)
{
    if (index < 0 || index >= items_.size())
        return nullptr;
    return items_.takeAt(index);
}

int HorizontalFlow::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize HorizontalFlow::minimumSize() const
{
    QSize size;
    for (QLayoutItem* item : items_)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void HorizontalFlow::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int HorizontalFlow::arrange(const QRect& rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int rowHeight = 0;
    for (QLayoutItem* item : items_) {
        const QSize size = item->sizeHint();
        // right() is x + width - 1, hence the + 1. In an area 100 wide with spacing 10, items 60
        // and 50 wide give 70 + 50 = 120, so the second wraps. An item wider than the area stays
        // first in its row.
        if (x > area.x() && x + size.width() > area.right() + 1) {
            x = area.x();
            y += rowHeight + spacing();
            rowHeight = 0;
        }
        if (place)
            item->setGeometry(QRect(QPoint(x, y), size));
        x += size.width() + spacing();
        rowHeight = std::max(rowHeight, size.height());
    }
    return y + rowHeight - rect.y() + contentsMargins().bottom();
}

} // namespace varnel
