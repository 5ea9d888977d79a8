/*
 * Paints a popup's box and gives it a shadow. paintBox, cornerRadius and shadow are static and
 * read the current skin at each call, so a canvas can draw the same box without this widget, while
 * bottom_ and top_ hold the colours as they were at construction.
 */
#include "app/controls/PopupBackgroundView.h"

#include "app/controls/ShadowView.h"
#include "engine/foundation/Skin.h"

#include <QLinearGradient>
#include <QPainter>

namespace varnel {

PopupBackgroundView::PopupBackgroundView(QWidget* parent)
    : ClickAbsorbView(parent)
    , bottom_(tessaly::Skin::shared().config().colors.linesDividers)
    , top_(tessaly::Skin::shared().config().colors.navigationSolid)
{
    new ShadowView(this, shadow());
}

qreal PopupBackgroundView::cornerRadius()
{
    return tessaly::Skin::shared().config().hasCornerRadius ? 10 : 0;
}

ShadowView::Shape PopupBackgroundView::shadow()
{
    return {QColor(0, 0, 0, qRound(0.7 * 255)), QPoint(0, 4), 20, cornerRadius()};
}

void PopupBackgroundView::paintBox(QPainter& painter, const QRectF& place)
{
    const auto& colours = tessaly::Skin::shared().config().colors;
    const qreal radius = cornerRadius();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(0.9);
    // Runs from bottom to top, so stop 0 is the lower edge.
    QLinearGradient fill(place.bottomLeft(), place.topLeft());
    fill.setColorAt(0, colours.linesDividers);
    fill.setColorAt(1, colours.navigationSolid);
    painter.setPen(QPen(colours.linesDividers, 1));
    painter.setBrush(fill);
    // The half-pixel inset keeps the one-point border inside place: over 0 to 100 the line runs
    // along 0.5 and 99.5 and covers 0 to 1 and 99 to 100.
    painter.drawRoundedRect(place.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.restore();
}

void PopupBackgroundView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintBox(painter, rect());
}

} // namespace varnel
