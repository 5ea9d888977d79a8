#pragma once

#include <QStyledItemDelegate>

namespace varnel {

// One label of the spin-and-go reel: the multiplier's text, white bold 16,
// on a rounded gold plate inside a dark grey row of 56 points.
class SpinCell : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int rowHeight = 56;

    using QStyledItemDelegate::QStyledItemDelegate;

    // The plate of a row: 18 in at the sides, 14 below the top, 4 above the
    // bottom.
    static QRect plateRect(const QRect& row);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace varnel
