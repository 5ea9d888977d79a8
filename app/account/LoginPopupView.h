#pragma once

#include "app/account/LoginCardFrames.h"
#include "app/controls/BaseView.h"

namespace varnel {

class AspectFitImage;
class Button;
class LabelText;

// The post-login card: a title with a close button, the banner, the text and,
// for an announced tournament, a register button.
class LoginPopupView : public BaseView {
    Q_OBJECT
public:
    static constexpr int cardWidth = 260;
    static constexpr int bannerHeight = 330;
    static constexpr int registerHeight = LoginCardFrames::registerHeight;

    explicit LoginPopupView(QWidget* parent = nullptr);

    LabelText* titleLabel() const { return titleLabel_; }
    AspectFitImage* mainImageView() const { return mainImageView_; }
    LabelText* descLbl() const { return descLbl_; }
    Button* registerButton() const { return registerButton_; }
    Button* closeButton() const { return closeButton_; }
    bool hasRegister() const { return hasRegister_; }
    void setHasRegister(bool hasRegister);

    // The card's height: fixed with a banner; without one, the two texts,
    // their spacing and room for the register button when it shows.
    static int cardHeight(int titleHeight, int descriptionHeight, bool hasBanner, bool hasRegister);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupViews(qreal fontSize);
    void placeParts();

    LabelText* titleLabel_;
    AspectFitImage* mainImageView_;
    LabelText* descLbl_;
    Button* registerButton_ = nullptr;
    Button* closeButton_ = nullptr;
    bool hasRegister_ = false;
};

} // namespace varnel
