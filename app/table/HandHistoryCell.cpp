/*
 * Draws a hand-history row directly from the model's record instead of asking for the display
 * text. The box comes first, then the line under the row, then the text centred in the box's
 * height, and last the cards, whose strip starts at the height where the text starts. The painter
 * is saved at the start and restored at the end, so the clip and font changes do not reach the
 * next row.
 */
#include "app/table/HandHistoryCell.h"

#include "app/table/CardPainter.h"
#include "app/table/HandHistoryModel.h"
#include "engine/connection/Card.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/Variant2.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTextCursor>
#include <QTextDocument>

namespace varnel {

QRect HandHistoryCell::boxRect(const QRect& row)
{
    // A row 74 high leaves a box 60 high.
    return row.adjusted(7, 7, -7, -7);
}

OverlapCollectionViewLayout HandHistoryCell::stripLayout()
{
    OverlapCollectionViewLayout layout;
    layout.preferredSize = QSizeF(19, 38);
    layout.centerYDiff = 8;
    return layout;
}

void HandHistoryCell::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const HandHistoryModel*>(index.model());
    // With another kind of model, or no record for the row, only the box and the line are painted.
    const tessaly::HandHistory* history = model ? model->rowAt(index.row()) : nullptr;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect box = boxRect(option.rect);
    const bool selected = option.state & QStyle::State_Selected;
    QPainterPath shape;
    const qreal radius = tessaly::Skin::shared().config().hasCornerRadius ? 10 : 0;
    shape.addRoundedRect(box, radius, radius);
    painter->fillPath(shape, selected ? tessaly::Colors::greyDarkBg() : tessaly::Colors::greyBgLight());
    // QRect's bottom() is the last row of pixels inside, hence the + 1: for a row from 0 to 74 the
    // line runs from 73.35 to 74.
    painter->fillRect(QRectF(box.left(), option.rect.bottom() + 1 - 0.65, box.width(), 0.65), QColor(255, 255, 255, 153));
    if (history) {
        // Written as text runs, never as markup.
        QTextDocument text;
        // The default margin would shift the text and count in the height it is centred by.
        text.setDocumentMargin(0);
        QTextCursor cursor(&text);
        QTextCharFormat white;
        white.setFont(tessaly::Fonts::customFont(11));
        white.setForeground(Qt::white);
        QTextCharFormat grey = white;
        grey.setForeground(Qt::gray);
        cursor.insertText(QString::number(history->handNumber) + u',', white);
        cursor.insertBlock();
        cursor.insertText(tessaly::getStringName(history->variant) + QStringLiteral(", "), grey);
        cursor.insertBlock();
        cursor.insertText(history->dateToShow(), grey);
        const QSizeF size = text.documentLayout()->documentSize();
        // In a box 60 high, text 42 high starts 9 below the box's top.
        const qreal labelTop = box.top() + (box.height() - size.height()) / 2;
        painter->translate(box.left() + 8, labelTop);
        text.documentLayout()->draw(painter, {});
        // Taken back by hand, since the strip is given in the view's coordinates and the saved
        // state is restored only at the end.
        painter->translate(-(box.left() + 8), -labelTop);

        const QRectF strip(box.right() + 1 - stripWidth, labelTop, stripWidth, box.bottom() + 1 - labelTop);
        // Cards that run past the strip's width are cut here; vertically the whole box stays open
        // to them.
        painter->setClipRect(QRectF(strip.x(), box.top(), stripWidth, box.height()));
        const OverlapCollectionViewLayout layout = stripLayout();
        for (int i = 0; i < int(history->cards.size()); ++i) {
            const QRectF item = layout.itemRect(i, strip.height()).translated(strip.topLeft());
            CardPainter::paintListed(*painter, item, history->cards.at(size_t(i)).get(), true);
        }
    }
    painter->restore();
}

QSize HandHistoryCell::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return QSize(option.rect.width(), rowHeight);
}

} // namespace varnel
