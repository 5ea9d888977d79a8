#pragma once

#include "app/controls/LabelColumns.h"

#include <QStyledItemDelegate>

namespace varnel {

// Paints one line of a label-row list: the texts of the line's columns
// (siblings of the index) in white, laid out by LabelColumns as the row
// widgets lay out their labels; a selected line gets a light veil.
class LabelRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int rowHeight = 40;

    LabelRowDelegate(LabelRowKind kind, QObject* parent = nullptr);

    LabelRowKind kind() const { return kind_; }
    void setKind(LabelRowKind kind) { kind_ = kind; }
    void setRowHeight(int height) { rowHeight_ = height; }

    static QFont cellFont();
    // A cell's text as a column that wide shows it: two lines at most, what
    // does not fit cut short.
    static QString shownText(const QString& text, int columnWidth);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    LabelRowKind kind_;
    int rowHeight_ = rowHeight;
};

} // namespace varnel
