#include "app/game/GameBottomContainerView.h"

#include "app/controls/Button.h"
#include "app/controls/SkinImages.h"
#include "engine/foundation/LocalizationKeys.h"

#include <QPointer>

namespace varnel {

GameBottomContainerView::GameBottomContainerView(QWidget* parent)
    : BaseView(parent), sitoutCheckBox_(new Button(this))
{
    sitoutCheckBox_->setObjectName(QStringLiteral("straddleCheckBox"));
    sitoutCheckBox_->setAnimate(false);
    sitoutCheckBox_->setCheckable(true);
    QPointer<GameBottomContainerView> self(this);
    sitoutCheckBox_->setActionHandler([self] {
        if (self)
            self->toggleStraddle();
    });
    sitoutCheckBox_->hide();
    localize();
    updateCheckImage();
}

void GameBottomContainerView::setShowStraddleButton(bool show)
{
    showStraddleButton_ = show;
    sitoutCheckBox_->setVisible(show);
}

void GameBottomContainerView::toggleStraddle()
{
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
    sitoutCheckBox_->setTitle(QStringLiteral("      ") + tessaly::LocalizationKeys::setStraddle(), Qt::white, 12);
    sitoutCheckBox_->setAccessibleName(tessaly::LocalizationKeys::setStraddle());
}

void GameBottomContainerView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    sitoutCheckBox_->setGeometry(checkBoxFrame(size()));
}

QRect GameBottomContainerView::checkBoxFrame(const QSize& bar)
{
    return {4, bar.height() - 4 - 30, 120, 30};
}

} // namespace varnel
