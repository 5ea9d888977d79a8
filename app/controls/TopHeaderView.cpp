#include "app/controls/TopHeaderView.h"

#include "engine/foundation/Colors.h"

#include <QGraphicsDropShadowEffect>

namespace varnel {

TopHeaderView::TopHeaderView(QWidget* parent)
    : BaseView(parent)
{
    setBackgroundColor(tessaly::Colors::greyBgLight());
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, qRound(0.3 * 255)));
    shadow->setOffset(0, 0);
    shadow->setBlurRadius(8);
    setGraphicsEffect(shadow);
}

} // namespace varnel
