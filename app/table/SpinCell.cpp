/*
 * Paints one row of a scrolling reel; the reel calls it per visible row, and stacked plates end up
 * 18 points apart, 4 below one and 14 above the next.
 */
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

void SpinCell::paint(QPainter& painter, const QRect& row, const QString& label)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(row, Qt::darkGray);
    const QRect plate = plateRect(row);
    QPainterPath shape;
    // A radius of 0 leaves the plate square when the skin has no rounded corners.
    const qreal radius = tessaly::Skin::shared().config().hasCornerRadius ? 8 : 0;
    shape.addRoundedRect(plate, radius, radius);
    painter.fillPath(shape, QColor(0xE8, 0xC1, 0x76));
    painter.setPen(Qt::white);
    painter.setFont(tessaly::Fonts::customBoldFont(16));
    painter.drawText(plate, Qt::AlignCenter, label);
    painter.restore();
}

} // namespace varnel
