/*
 * Paints the text rows of a PanelRowsModel in a layout fixed at construction. makeListView joins
 * model, delegate and list; the list then takes row heights from sizeHint and calls paint, which
 * reads texts and separator flags from the model and places them by columnRects. The layout also
 * decides font, colours and row height, so a new one has to be considered in each of these places.
 */
#include "app/lobby/PanelRowDelegate.h"

#include "app/controls/LabelColumns.h"
#include "app/lobby/PanelRowsModel.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Skin.h"

#include <QListView>
#include <QPainter>

namespace varnel {

PanelRowDelegate::PanelRowDelegate(Layout layout, QObject* parent) : QStyledItemDelegate(parent), layout_(layout)
{
}

QList<QRect> PanelRowDelegate::columnRects(Layout layout, const QRect& row)
{
    switch (layout) {
    case Layout::seats: {
        // In a row 320 wide starting at 0, the last column gets 106 and spans 194 to 300, and the
        // middle one spans 60 to 194. The + 1 below is needed because QRect::right() is one less
        // than left plus width.
        const int creditWidth = qMax(0, row.width() / 3);
        return {QRect(row.left() + 20, row.top(), 20, row.height()),
                QRect(row.left() + 60, row.top(), qMax(0, row.width() - 80 - creditWidth), row.height()),
                QRect(row.right() + 1 - 20 - creditWidth, row.top(), creditWidth, row.height())};
    }
    case Layout::names: return {QRect(row.left() + 20, row.top(), qMax(0, row.width() - 40), row.height())};
    case Layout::rotation: {
        // The label rows' wide-first-column geometry, as the header above.
        QList<QRect> rects = LabelColumns::rects(LabelRowKind::fiveFirstBig, row.size());
        // The rectangles are computed from the size alone, so they must be moved to the row's own
        // position.
        for (QRect& rect : rects)
            rect.translate(row.topLeft());
        return rects;
    }
    }
    return {};
}

QFont PanelRowDelegate::font(Layout layout)
{
    return tessaly::Fonts::customFont(layout == Layout::rotation ? 11.2 : 12.5);
}

QListView* PanelRowDelegate::makeListView(Layout layout, PanelRowsModel* model, const QString& accessibleName,
                                          QWidget* parent)
{
    auto* list = new QListView(parent);
    list->setModel(model);
    // The view does not take ownership of a delegate, so the list is made its parent and deletes
    // it.
    list->setItemDelegate(new PanelRowDelegate(layout, list));
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Holds because the row height depends on the layout alone.
    list->setUniformItemSizes(true);
    list->setFrameShape(QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setAccessibleName(accessibleName);
    QPalette palette = list->palette();
    // Rotation rows paint no background of their own, so this colour shows behind them.
    palette.setColor(QPalette::Base, tessaly::Colors::greyBgLight());
    list->setPalette(palette);
    return list;
}

void PanelRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    const QRect row = option.rect;
    if (layout_ != Layout::rotation)
        painter->fillRect(row, tessaly::Colors::greyDarkBg());
    const QStringList columns = index.data(PanelRowsModel::ColumnsRole).toStringList();
    const QList<QRect> rects = columnRects(layout_, row);
    const QColor textColor = tessaly::Skin::shared().config().colors.textColor;
    painter->setFont(font(layout_));
    // Stops at the shorter of the two lists: surplus texts are not drawn and missing ones leave
    // their column blank.
    for (int column = 0; column < columns.size() && column < rects.size(); ++column) {
        QColor color = Qt::white;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        if (layout_ == Layout::seats) {
            color = column == 0 ? tessaly::Colors::inactiveText() : textColor;
            if (column == 2)
                alignment = Qt::AlignRight | Qt::AlignVCenter;
        } else if (layout_ == Layout::names) {
            color = tessaly::Colors::inactiveText();
        }
        painter->setPen(color);
        const QRect& rect = rects.at(column);
        painter->drawText(rect, alignment,
                          painter->fontMetrics().elidedText(columns.at(column), Qt::ElideRight, rect.width()));
    }
    // The rule covers the row's last pixel line, at y 79 for a row of 40 starting at 40. Rotation
    // rows ignore the flag.
    if (layout_ != Layout::rotation && index.data(PanelRowsModel::SeparatorRole).toBool())
        painter->fillRect(QRect(row.left() + 20, row.bottom(), qMax(0, row.width() - 40), 1), Qt::black);
    painter->restore();
}

QSize PanelRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), rowHeight(layout_)};
}

} // namespace varnel
