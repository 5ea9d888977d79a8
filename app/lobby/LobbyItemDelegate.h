#pragma once

#include <QStyledItemDelegate>

namespace varnel {

// Paints the rows of the lobby list: the seats circle or the registration
// mark in the first column, a name over its variant, a date over the
// schedule, and plain centred texts elsewhere, on the row colour that marks
// the selection.
class LobbyItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Where a column's text goes in its cell of a row that wide: the whole
    // width of the column, which the cell holds together with the gap to the
    // next column (and, for the first, the row's inset). A row of unknown
    // width keeps 2 clear on each side of the cell.
    static QRect textRect(int column, const QRect& cell, int rowWidth);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void paintMark(QPainter& painter, const QRect& rect, const QModelIndex& index) const;
};

} // namespace varnel
