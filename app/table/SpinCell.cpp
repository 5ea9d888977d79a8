#include "app/table/SpinCell.h"

#include "engine/foundation/Fonts.h"
#include "engine/foundation/Skin.h"

#include <QPainter>
#include <QPainterPath>

namespace varnel {

QRect SpinCell::plateRect(const QRect& row)
{
    return row.adjusted(18, 14, -18, -4);
}

void SpinCell::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillRect(option.rect, Qt::darkGray);
    const QRect plate = plateRect(option.rect);
    QPainterPath shape;
    const qreal radius = tessaly::Skin::shared().config().hasCornerRadius ? 8 : 0;
    shape.addRoundedRect(plate, radius, radius);
    painter->fillPath(shape, QColor(0xE8, 0xC1, 0x76));
    painter->setPen(Qt::white);
    painter->setFont(tessaly::Fonts::customBoldFont(16));
    painter->drawText(plate, Qt::AlignCenter, index.data(Qt::DisplayRole).toString());
    painter->restore();
}

QSize SpinCell::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return QSize(option.rect.width(), rowHeight);
}

} // namespace varnel
