/*
 * Keeps the images and the closure a button was given and passes the images on to MacButton. A
 * click reaches the closure through callActionHandler(), which code may also call directly.
 */
#include "app/controls/Button.h"
#include "engine/foundation/Fonts.h"


namespace varnel {

Button::Button(QWidget* parent)
    : MacButton(parent)
{
}

void Button::setMainImage(const std::optional<QPixmap>& image)
{
    mainImage_ = image;
    MacButton::setMainImage(image);
}

void Button::setBgImage(const std::optional<QPixmap>& image)
{
    bgImage_ = image;
    setImage(image);
}

void Button::setActionHandler(std::function<void()> handler)
{
    actionHandler_ = std::move(handler);
    // Without this, a second handler would leave two connections and each click would run it
    // twice. Disconnecting the empty connection of a new button does nothing.
    disconnect(action_);
    if (actionHandler_)
        action_ = connect(this, &QAbstractButton::clicked, this, &Button::callActionHandler);
}

void Button::callActionHandler()
{
    // A copy: the handler may replace or clear itself while it runs.
    if (auto handler = actionHandler_)
        handler();
}

void Button::setTitle(const QString& title, const QColor& color, qreal fontSize, qreal lineHeight)
{
    setTitleLineHeight(lineHeight);
    setAttributedTitle(title, tessaly::Fonts::customFont(fontSize), color);
}

} // namespace varnel
