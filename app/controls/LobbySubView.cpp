/*
 * Paints a lobby panel's background and keeps a child header strip across its top, stretched to
 * the new width at each resize while its height stays fixed at headerHeight.
 */
#include "app/controls/LobbySubView.h"

#include "app/controls/ViewLayer.h"
#include "engine/foundation/Colors.h"

namespace varnel {

LobbySubView::LobbySubView(QWidget* parent) : BaseView(parent), topHeaderView_(new BaseView(this))
{
    setBackgroundColor(tessaly::Colors::greyBgLight());
    ViewLayer::setCornerRadius(this, 8);
    ViewLayer::roundCornersIfNeeded(topHeaderView_);
    topHeaderView_->setBackgroundColor(tessaly::Colors::greyDarkBg());
}

void LobbySubView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    topHeaderView_->setGeometry(0, 0, width(), headerHeight);
}

} // namespace varnel
