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
    , radius_(tessaly::Skin::shared().config().hasCornerRadius ? 10 : 0)
{
    new ShadowView(this, {QColor(0, 0, 0, qRound(0.7 * 255)), QPoint(0, 4), 20, radius_});
}

void PopupBackgroundView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(0.9);
    QLinearGradient fill(rect().bottomLeft(), rect().topLeft());
    fill.setColorAt(0, bottom_);
    fill.setColorAt(1, top_);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(bottom_, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, radius_, radius_);
}

} // namespace varnel
