/*
 * Sets up a header strip wholly in its constructor: a light background, then a black shadow at 30
 * percent opacity.
 */
#include "app/controls/TopHeaderView.h"

#include "app/controls/ShadowView.h"
#include "engine/foundation/Colors.h"


namespace varnel {

TopHeaderView::TopHeaderView(QWidget* parent)
    : BaseView(parent)
{
    setBackgroundColor(tessaly::Colors::greyBgLight());
    new ShadowView(this, {QColor(0, 0, 0, qRound(0.3 * 255)), QPoint(0, 0), 8, 0});
}

} // namespace varnel
