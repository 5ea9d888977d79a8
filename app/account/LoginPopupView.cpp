/*
 * Builds the post-login card's labels, banner and buttons and keeps them placed. The constructor
 * creates the parts; after that, a resize or a change of the register button runs placeParts(),
 * which measures the texts and applies the frames LoginCardFrames computes.
 */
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

// Creates the two buttons as well as styling the labels, so it is meant to run once: another call
// would add a second pair.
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
    // The flag is stored before placeParts() reads it. Hiding the button alone would leave its
    // space empty; the new layout gives that space to the other parts.
    hasRegister_ = hasRegister;
    registerButton_->setVisible(hasRegister);
    placeParts();
}

// A banner card has a fixed height whatever its texts. Otherwise the texts decide: a title of 40
// and a description of 30 give 40 + 30 + 16 + 18 = 104, plus the button's height if there is one.
int LoginPopupView::cardHeight(int titleHeight, int descriptionHeight, bool hasBanner, bool hasRegister)
{
    if (hasBanner)
        return bannerHeight;
    return titleHeight + descriptionHeight + 16 + 18 + (hasRegister ? registerHeight : 0);
}

void LoginPopupView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    placeParts();
}

void LoginPopupView::placeParts()
{
    // The labels are measured at the same widths place() gives them. With other widths the text
    // could wrap into more lines than its frame has room for.
    const LoginCardFrames frames =
        LoginCardFrames::place({size(), titleLabel_->heightForWidth(LoginCardFrames::titleTextWidth(width())),
                                descLbl_->heightForWidth(LoginCardFrames::descriptionTextWidth(width())), hasRegister_});
    registerButton_->setGeometry(frames.registerButton);
    closeButton_->setGeometry(frames.closeButton);
    titleLabel_->setGeometry(frames.title);
    descLbl_->setGeometry(frames.description);
    mainImageView_->setGeometry(frames.banner);
}

} // namespace varnel
