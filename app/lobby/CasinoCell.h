#pragma once

#include <QStyledItemDelegate>

namespace varnel {

// One tile of the casino popup: the game's logo 44 high in the middle, or
// its name while it has no logo address; dark when selected.
class CasinoCell : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int rowHeight = 100;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace varnel
