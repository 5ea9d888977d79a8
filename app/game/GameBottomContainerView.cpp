/*
 * Runs the straddle check box on the table surface. The flag kept here decides what the box shows:
 * a click flips it, redraws the box from it and then reports it. The surface holds the box, and
 * this object reaches it through a plain pointer.
 */
#include "app/game/GameBottomContainerView.h"

#include "app/controls/ButtonItem.h"
#include "app/controls/ItemCanvas.h"
#include "app/controls/SkinImages.h"
#include "app/table/SurfaceLayer.h"
#include "engine/foundation/LocalizationKeys.h"

namespace varnel {

GameBottomContainerView::GameBottomContainerView(ItemCanvas& surface)
    : surface_(&surface), sitoutCheckBox_(surface.add(std::make_unique<ButtonItem>()))
{
    sitoutCheckBox_->setZ(SurfaceLayer::windowButtons);
    sitoutCheckBox_->setAnimate(false);
    sitoutCheckBox_->setCheckable(true);
    sitoutCheckBox_->setPressAction([this] { toggleStraddle(); });
    sitoutCheckBox_->setVisible(false);
    localize();
    updateCheckImage();
}

// The press action captures this, so a box left on a living surface would call a destroyed bar. If
// the surface went first, the guarded pointer is null.
GameBottomContainerView::~GameBottomContainerView()
{
    // A window's root may stay a while after its controller.
    if (surface_)
        surface_->remove(sitoutCheckBox_);
}

void GameBottomContainerView::setShowStraddleButton(bool show)
{
    showStraddleButton_ = show;
    sitoutCheckBox_->setVisible(show);
}

void GameBottomContainerView::toggleStraddle()
{
    // The flag and picture change before the callback, which therefore sees the new state.
    straddleEnabled_ = !straddleEnabled_;
    updateCheckImage();
    if (onStraddleClick)
        onStraddleClick(straddleEnabled_);
}

void GameBottomContainerView::updateCheckImage()
{
    sitoutCheckBox_->setChecked(straddleEnabled_);
    sitoutCheckBox_->setMainImage(straddleEnabled_ ? SkinImages::skinned(QStringLiteral("login_checkbox_on"))
                                                   : SkinImages::skinned(QStringLiteral("login_checkbox_off")));
}

void GameBottomContainerView::localize()
{
    // The spaces keep the title clear of the box drawn at the left.
    sitoutCheckBox_->setTitle(QStringLiteral("      ") + tessaly::LocalizationKeys::setStraddle(), Qt::white, 12);
    // Without the padding spaces, which belong only to the drawn title.
    sitoutCheckBox_->setAccessibleName(tessaly::LocalizationKeys::setStraddle());
}

void GameBottomContainerView::setPlace(const QRectF& place)
{
    place_ = place;
    sitoutCheckBox_->setRect(checkBoxFrame(place.size()).translated(place.topLeft()));
}

QRectF GameBottomContainerView::checkBoxFrame(const QSizeF& bar)
{
    // A bar 50 high puts the box at y 16; one under 34 gives a negative y, above the bar's top.
    return {4, bar.height() - 4 - 30, 120, 30};
}

} // namespace varnel
