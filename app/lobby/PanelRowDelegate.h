#pragma once

#include <QFont>
#include <QStyledItemDelegate>

class QListView;

namespace varnel {

class PanelRowsModel;

// Paints the rows of a lobby side panel's list: the dark row, its texts in
// the panel's columns and the black rule under it.
class PanelRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum class Layout {
        // Seat number, name and stack (the table preview).
        seats,
        // One name (the waiting list).
        names,
        // Variant, limit, blinds, ante and bring-in (the mixed-game rotation).
        rotation,
    };

    PanelRowDelegate(Layout layout, QObject* parent = nullptr);

    static int rowHeight(Layout layout) { return layout == Layout::rotation ? 21 : 40; }
    // Where each text of a row of this width goes.
    static QList<QRect> columnRects(Layout layout, const QRect& row);
    // The texts' font: single lines of 11.2 points in the rotation.
    static QFont font(Layout layout);

    // A list over the model that paints its rows this way and never takes
    // a selection.
    static QListView* makeListView(Layout layout, PanelRowsModel* model, const QString& accessibleName, QWidget* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    Layout layout_;
};

} // namespace varnel
