#include "app/account/LoginPopupView.h"

#include "app/controls/Button.h"
#include "app/controls/FittingImage.h"
#include "app/controls/LabelText.h"
#include "app/controls/SkinImages.h"
#include "app/controls/ViewLayer.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Skin.h"

namespace varnel {

LoginPopupView::LoginPopupView(QWidget* parent)
    : BaseView(parent), titleLabel_(new LabelText(this)), mainImageView_(new AspectFitImage(this)), descLbl_(new LabelText(this))
{
    setBackgroundColor(tessaly::Colors::navigationSolid());
    ViewLayer::of(this).setCornerRadius(8);
    setupViews(14);
}

void LoginPopupView::setupViews(qreal fontSize)
{
    const QColor text = tessaly::Skin::shared().config().colors.textColor;
    for (LabelText* label : {titleLabel_, descLbl_}) {
        label->setFont(tessaly::Fonts::customFont(fontSize));
        label->setTextColor(text);
        label->setWordWrap(true);
        // The operator's texts are shown as written, never as markup.
        label->setTextFormat(Qt::PlainText);
    }
    titleLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    descLbl_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    registerButton_ = new Button(this);
    registerButton_->setBgImage(SkinImages::ctaAccent());
    registerButton_->setTitle(tessaly::LocalizationKeys::register_(), Qt::white, 15, 18);
    registerButton_->setAccessibleName(tessaly::LocalizationKeys::register_());
    closeButton_ = new Button(this);
    closeButton_->setMainImage(SkinImages::skinned(QStringLiteral("popup_close")));
    closeButton_->setAccessibleName(tessaly::LocalizationKeys::close());
}

void LoginPopupView::setHasRegister(bool hasRegister)
{
    hasRegister_ = hasRegister;
    registerButton_->setVisible(hasRegister);
    resizeEvent(nullptr);
}

int LoginPopupView::cardHeight(int titleHeight, int descriptionHeight, bool hasBanner, bool hasRegister)
{
    if (hasBanner)
        return bannerHeight;
    return titleHeight + descriptionHeight + 16 + 18 + (hasRegister ? registerHeight : 0);
}

void LoginPopupView::resizeEvent(QResizeEvent* event)
{
    if (event)
        BaseView::resizeEvent(event);
    const int buttonHeight = hasRegister_ ? registerHeight : 0;
    const QRect button((width() - 94) / 2, height() - 8 - buttonHeight, 94, buttonHeight);
    registerButton_->setGeometry(button);
    const int titleHeight = std::max(40, titleLabel_->heightForWidth(width() - 10 - 40));
    closeButton_->setGeometry(width() - 40, 6 + (titleHeight - 40) / 2, 40, 40);
    titleLabel_->setGeometry(10, 6, std::max(0, width() - 10 - 40), titleHeight);
    const int descHeight = std::max(0, descLbl_->heightForWidth(width() - 8));
    const QRect description(4, std::max(titleLabel_->geometry().bottom() + 1, button.top() - 6 - descHeight),
                            width() - 8, descHeight);
    descLbl_->setGeometry(description);
    const int imageTop = titleLabel_->geometry().bottom() + 1 + 6;
    mainImageView_->setGeometry(0, imageTop, width(), std::max(0, description.top() - imageTop));
}

} // namespace varnel
