/*
 * Works out where each card of an overlapping row stands and how much room the whole row takes.
 */
#include "app/table/OverlapCollectionViewLayout.h"

#include <algorithm>

namespace varnel {

QRectF OverlapCollectionViewLayout::itemRect(int index, qreal viewHeight) const
{
    // With the default 30-wide item, index 0 starts at 7.5 and index 1 at 25.5.
    const qreal x = (centerDiff * index + preferredSize.width() * 0.5) * 0.5;
    const qreal y = centerYDiff != 0 ? centerYDiff / 2 : viewHeight / 2 / 2;
    return {QPointF(x, y), preferredSize};
}

QSizeF OverlapCollectionViewLayout::contentSize(int items, const QSizeF& view) const
{
    const qreal needed = (items - 1) * centerDiff + preferredSize.width();
    return {std::max(needed, view.width() + 1), view.height() - 1};
}

} // namespace varnel
