/*
 * Dresses a line edit in the skin's look at construction, then keeps its corners and optional
 * image in step with its size. The skin is read once, in the constructor; the image is made in
 * showEvent and placed again in resizeEvent.
 */
#include "app/controls/PokerTextField.h"

#include "app/controls/ViewLayer.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Skin.h"

#include <QLabel>

namespace varnel {

PokerTextField::PokerTextField(bool hasImage, bool passWord, qreal height, QWidget* parent)
    : EditableTextField(parent)
    , hasImage_(hasImage)
    , passWord_(passWord)
    , height_(height)
{
    const tessaly::SkinConfiguration& skin = tessaly::Skin::shared().config();
    if (passWord_)
        setEchoMode(QLineEdit::Password);
    QColor background = skin.colors.bgDark;
    background.setAlphaF(0.5f);
    setBackgroundColor(background);
    setAlignment(Qt::AlignCenter);
    setTextColor(Qt::white);
    setPlaceholderColor(tessaly::Colors::inactiveText());
    ViewLayer::setCornerRadius(this, height_ / 4);
    // Comes after the general look because it overrides the radius, alignment and text colour set
    // above.
    if (skin.borderedControls()) {
        ViewLayer::setBorder(this, Qt::white, 1.2);
        ViewLayer::of(this).setCornerRadius(0);
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setTextColor(skin.colors.textColor);
    }
    setFont(tessaly::Fonts::customFont(20));
    setEnabled(true);
    setFixedHeight(qRound(height_));
    setText(QString());
    connect(this, &QLineEdit::returnPressed, this, [this] {
        // The copy stays valid if the handler sets another onReturn_ or closes the field.
        if (auto onReturn = onReturn_)
            onReturn();
    });
}

void PokerTextField::resizeEvent(QResizeEvent* event)
{
    EditableTextField::resizeEvent(event);
    // Without a custom radius the corners follow the height given at construction: 40 gives 10.
    ViewLayer::setCornerRadius(this, customCornerRadius_.value_or(height_ / 4));
    if (img_)
        img_->setGeometry(width() - 34, (height() - 34) / 2, 34, 34);
}

void PokerTextField::showEvent(QShowEvent* event)
{
    EditableTextField::showEvent(event);
    // The img_ check keeps a later show from adding a second image. In a field 200 by 40 it sits
    // at (166, 3).
    if (hasImage_ && !img_) {
        img_ = new QLabel(this);
        img_->setScaledContents(true);
        img_->setGeometry(width() - 34, (height() - 34) / 2, 34, 34);
        img_->show();
    }
}

} // namespace varnel
