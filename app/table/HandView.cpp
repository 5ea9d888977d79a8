#include "app/table/HandView.h"

#include "app/controls/FittingImage.h"
#include "app/controls/LabelText.h"
#include "app/controls/SkinImages.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/NotificationNames.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/ThemedImages.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace varnel {

namespace {

std::optional<QPixmap> star()
{
    return SkinImages::pixmap(tessaly::ThemedImages::handIdStarActive());
}

} // namespace

HandView::HandView(QWidget* parent) : BaseView(parent), image_(new AspectFitImage(star(), this)), label_(new LabelText(this))
{
    label_->setFont(tessaly::Fonts::customBoldFont(14));
    label_->setTextColor(tessaly::Skin::shared().config().colors.textColor);
    label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label_->setTextFormat(Qt::PlainText);
    image_->setAttribute(Qt::WA_TransparentForMouseEvents);
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    describeToScreenReaders();
    addListener(tessaly::NotificationNames::skinSettingChange, [this](const tessaly::Notification&) { themeChange(); });
    updatePosition();
}

void HandView::setPositionIsLeft(bool left)
{
    positionIsLeft_ = left;
    updatePosition();
}

void HandView::themeChange() { image_->setImage(star()); }

void HandView::press()
{
    if (auto action = onClick) // a copy: the action may replace itself
        action();
}

void HandView::mousePressEvent(QMouseEvent* event)
{
    BaseView::mousePressEvent(event);
    press();
}

void HandView::keyPressEvent(QKeyEvent* event)
{
    if (onClick && isPressKey(event)) {
        press();
        return;
    }
    BaseView::keyPressEvent(event);
}

void HandView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    updatePosition();
}

void HandView::updatePosition()
{
    const int side = height();
    if (positionIsLeft_) {
        label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        image_->setGeometry(0, 0, side, side);
        label_->setGeometry(side, 0, std::max(0, width() - side), side);
    } else {
        image_->setGeometry(width() - side, 0, side, side);
        label_->setGeometry(0, 0, std::max(0, width() - side), side);
    }
}

} // namespace varnel
