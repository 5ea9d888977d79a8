/*
 * Draws a tab with a selected and an unselected look and runs a stored callback when it is
 * pressed. A left mouse press and an accepted key both end in press, which leaves the look alone:
 * the owner changes it through setSelected, and paintEvent then draws the picture chosen there.
 */
#include "app/controls/GameModeButton.h"

#include "app/controls/LabelText.h"
#include "app/controls/SkinImages.h"
#include "app/controls/ViewLayer.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Skin.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace varnel {

GameModeButton::GameModeButton(QWidget* parent)
    : BaseView(parent), titleLabel_(new LabelText(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    titleLabel_->setAlignment(Qt::AlignCenter);
    titleLabel_->setTextColor(tessaly::Colors::inactiveText());
    titleLabel_->setFont(tessaly::Fonts::customFont(14.4));
    // The label covers the whole button, so mouse events have to pass through it to reach the
    // handlers here.
    titleLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    describeToScreenReaders();
}

void GameModeButton::setSelected(bool selected)
{
    // Only a real change is announced, while the styling below is applied on every call. selected_
    // is set before the event goes out, so a screen reader that asks back through pressableChecked
    // gets the new value.
    if (selected != selected_) {
        selected_ = selected;
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
    const auto& config = tessaly::Skin::shared().config();
    bgImage_ = selected ? SkinImages::ctaMain() : std::nullopt;
    update();
    setBackgroundColor(selected ? QColor(Qt::transparent) : tessaly::Colors::greyDarkBg());
    ViewLayer::setCornerRadius(this, selected ? 0 : 8);
    QColor title = selected ? QColor(Qt::white) : tessaly::Colors::inactiveText();
    if (!selected && config.hasWhiteDesign)
        title = config.colors.navigationSolid;
    titleLabel_->setTextColor(title);
    setAccessibleName(titleLabel_->text());
}

void GameModeButton::press()
{
    if (onClick_)
        onClick_();
}

void GameModeButton::mousePressEvent(QMouseEvent* event)
{
    BaseView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        press();
}

void GameModeButton::keyPressEvent(QKeyEvent* event)
{
    // With no callback set, the key goes to the base class instead of being consumed.
    if (isPressKey(event) && onClick_) {
        press();
        return;
    }
    BaseView::keyPressEvent(event);
}

void GameModeButton::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    titleLabel_->setGeometry(rect());
}

void GameModeButton::paintEvent(QPaintEvent* event)
{
    // The base class paints first so that the picture lies over the background; the title, a child
    // widget, is painted after both.
    BaseView::paintEvent(event);
    if (!bgImage_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), *bgImage_);
}

} // namespace varnel
