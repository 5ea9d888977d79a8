/*
 * Shows an icon beside a caption and runs a stored action on a left click or a press key. Both
 * configure overloads fill the same label, image view and action, then call place, which computes
 * the child geometry from the button's height and the caption's size hint. Mouse and keyboard both
 * end in press. The children ignore the mouse, so clicks reach the button itself.
 */
#include "app/controls/LobbyFeatureButton.h"

#include "app/controls/FittingImage.h"
#include "app/controls/ImageTint.h"
#include "app/controls/LabelText.h"
#include "app/controls/SkinImages.h"
#include "app/controls/ViewLayer.h"
#include "engine/foundation/Fonts.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace varnel {

namespace {
// The same for both kinds.
constexpr qreal captionSize = 13;
} // namespace

LobbyFeatureButton::LobbyFeatureButton(QWidget* parent)
    : HoverView(parent), imageView_(new AspectFitImage(this)), label_(new LabelText(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    ViewLayer::setCornerRadius(this, 6);
    label_->setFont(tessaly::Fonts::customFont(captionSize));
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    imageView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    describeToScreenReaders();
}

void LobbyFeatureButton::setType(LobbyFeatureType type)
{
    type_ = type;
    label_->setFont(tessaly::Fonts::customFont(captionSize));
    place();
}

void LobbyFeatureButton::configure(const QString& title, const std::optional<QPixmap>& image, const QColor& color,
                                   std::function<void()> action)
{
    label_->setText(title);
    label_->setTextColor(color);
    imageView_->setImage(image ? std::optional<QPixmap>(ImageTint::tinted(*image, color)) : std::nullopt);
    action_ = std::move(action);
    setAccessibleName(title);
    place();
}

void LobbyFeatureButton::configure(tessaly::SupportLinkType supportLink, std::function<void()> action)
{
    label_->setText(tessaly::text(supportLink));
    label_->setTextColor(tessaly::color(supportLink));
    const std::optional<QImage> icon = tessaly::imageToShow(supportLink);
    imageView_->setImage(SkinImages::pixmap(icon));
    action_ = std::move(action);
    isLink_ = true;
    setAccessibleName(label_->text());
    place();
}

void LobbyFeatureButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Read first, because the base handler may end the pressed state. The release must also fall
    // inside the button, so dragging off it before letting go cancels the press.
    const bool wasDown = isMouseDown();
    HoverView::mouseReleaseEvent(event);
    if (wasDown && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        press();
}

void LobbyFeatureButton::press()
{
    if (action_)
        action_();
}

void LobbyFeatureButton::keyPressEvent(QKeyEvent* event)
{
    // Without an action the key goes on to the base class instead of being taken here.
    if (isPressKey(event) && action_) {
        press();
        return;
    }
    HoverView::keyPressEvent(event);
}

void LobbyFeatureButton::resizeEvent(QResizeEvent* event)
{
    HoverView::resizeEvent(event);
    place();
}

int LobbyFeatureButton::widthFor(int height) const
{
    // Mirrors the layout in place, so change both together: at height 28 the icon is 24 wide,
    // which makes 8 + 24 + 4 = 36 plus the caption's width.
    return 8 + qMax(0, height - 4) + 4 + label_->sizeHint().width();
}

void LobbyFeatureButton::place()
{
    const int side = qMax(0, height() - 4);
    imageView_->setGeometry(8, 2, side, side);
    const int left = 8 + side + 4;
    const QSize natural = label_->sizeHint();
    label_->setGeometry(left, (height() - natural.height()) / 2, qMax(0, width() - left), natural.height());
}

} // namespace varnel
