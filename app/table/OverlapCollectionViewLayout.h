#pragma once

#include <QRectF>
#include <QSizeF>

namespace varnel {

// Equal items in one row, each 18 to the right of the one before and drawn
// over it, so wide cards overlap (the folded hand, the hand-history rows).
struct OverlapCollectionViewLayout {
    // The horizontal step between items before halving.
    static constexpr qreal centerDiff = 36;

    QSizeF preferredSize{30, 60};
    // The items' vertical offset, doubled; 0 stands for the middle of the
    // view's upper half.
    qreal centerYDiff = 0;

    // Item index in a view of that height; later items lie over earlier ones.
    QRectF itemRect(int index, qreal viewHeight) const;
    // What the items need, at least one wider and one lower than the view.
    QSizeF contentSize(int items, const QSizeF& view) const;
};

} // namespace varnel
