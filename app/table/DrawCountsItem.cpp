/*
 * Draws a row of numbers as equal coloured cells, cut to a pill where the skin has round corners.
 * The setters ask for a repaint only on a real change. Painting takes each cell's place and colour
 * from cellRect and cellColour, so what these tell a caller is what is drawn.
 */
#include "app/table/DrawCountsItem.h"

#include "app/controls/ContainerLabelView.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Skin.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>

namespace varnel {

DrawCountsItem::DrawCountsItem() : font_(tessaly::Fonts::customFont(10))
{
    setVisible(false);
}

void DrawCountsItem::setValues(const QList<int>& values, int activeIndex)
{
    if (values == values_ && activeIndex == activeIndex_)
        return;
    values_ = values;
    activeIndex_ = activeIndex;
    changed();
}

void DrawCountsItem::setCellFont(const QFont& font)
{
    if (font == font_)
        return;
    font_ = font;
    changed();
}

QColor DrawCountsItem::cellColour(int index) const
{
    // Tested first, so that index -1 gets the invalid colour and does not match an active index of
    // -1.
    if (index < 0 || index >= values_.size())
        return {};
    return index == activeIndex_ ? ContainerLabelView::activeColor() : QColor(Qt::gray);
}

QRect DrawCountsItem::cellRect(int index) const
{
    const qsizetype count = values_.size();
    if (index < 0 || index >= count)
        return {};
    // Equal cells, each edge rounded where it falls, as a row layout splits
    // the width among cells of one stretch.
    const QRect whole = rect().toAlignedRect();
    // Each cell ends one pixel before the next one's edge, so rounding leaves neither gap nor
    // overlap: 3 cells over a width of 100 have edges at 0, 33, 67 and 100 and are 33, 34 and 33
    // wide.
    const auto edge = [&](qsizetype at) { return whole.left() + int(qRound64(qreal(whole.width()) * at / count)); };
    return QRect(QPoint(edge(index), whole.top()), QPoint(edge(index + 1) - 1, whole.bottom()));
}

void DrawCountsItem::paint(QPainter& painter) const
{
    if (values_.isEmpty())
        return;
    const QRect whole = rect().toAlignedRect();
    // The pill's rounding cuts the cells, without antialiasing, as a mask
    // would.
    if (tessaly::Skin::shared().config().hasCornerRadius) {
        const QRectF local(QPointF(0, 0), QSizeF(whole.size()));
        // Half the height, but never more than half the shorter side: 60 by 20 gives 10, 12 by 20
        // gives 6.
        const qreal radius = std::min(whole.height() / 2.0, std::min(local.width(), local.height()) / 2);
        QPainterPath outline;
        if (radius > 0)
            outline.addRoundedRect(local, radius, radius);
        else
            outline.addRect(local);
        // The outline is built at the origin and moved to the item's place; intersecting keeps a
        // clip the painter already has.
        painter.setClipRegion(QRegion(outline.toFillPolygon().toPolygon()).translated(whole.topLeft()),
                              Qt::IntersectClip);
    }
    painter.setFont(font_);
    painter.setPen(tessaly::Skin::shared().config().colors.textColor);
    for (int i = 0; i < int(values_.size()); ++i) {
        const QRect cell = cellRect(i);
        painter.fillRect(cell, cellColour(i));
        painter.drawText(cell, Qt::AlignCenter | Qt::TextWordWrap, QString::number(values_[i]));
    }
}

} // namespace varnel
