#pragma once

#include "app/table/OverlapCollectionViewLayout.h"

#include <QRectF>
#include <QStyledItemDelegate>

namespace varnel {

// Paints one row of the hand history: a rounded box 7 points inside the
// row, dark when the row is selected and light otherwise, holding the three
// lines of the hand (number in white; variant and date in grey) and, at its
// right, the hand's cards as an overlapping strip; a thin line under the row.
class HandHistoryCell : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int rowHeight = 74;
    static constexpr qreal stripWidth = 90;

    using QStyledItemDelegate::QStyledItemDelegate;

    static QRect boxRect(const QRect& row);
    // The strip's overlapping items: 19 x 38, 4 below the strip's top.
    static OverlapCollectionViewLayout stripLayout();

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace varnel
