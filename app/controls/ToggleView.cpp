/*
 * Lays out a settings row by hand, with a fixed-size switch at the right and the label in what
 * remains.
 */
#include "app/controls/ToggleView.h"

#include "app/controls/LabelText.h"
#include "app/controls/SwitchControl.h"
#include "app/controls/ViewLayer.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"

namespace varnel {

ToggleView::ToggleView(QWidget* parent)
    : BaseView(parent)
    , label_(new LabelText(this))
    , onSwitch_(new SwitchControl(this))
{
    label_->setFont(tessaly::Fonts::customFont(14));
    label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Long names take a second line rather than running under the switch.
    label_->setWordWrap(true);
    label_->setBuddy(onSwitch_);
    setBackgroundColor(tessaly::Colors::greyDarkBg());
    ViewLayer::setCornerRadius(this, 10);
}

void ToggleView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    // At a width of 300 the switch starts at 238 and the label spans 12 to 234, leaving a gap of
    // 4.
    const int switchX = width() - 4 - 58;
    onSwitch_->setGeometry(switchX, (height() - 31) / 2, 58, 31);
    // In a row narrower than 78 the label's width would turn negative, so it stops at 0.
    label_->setGeometry(12, 2, std::max(0, switchX - 4 - 12), std::max(0, height() - 4));
}

void ToggleView::setTitle(const QString& shown, const QString& spoken)
{
    label_->setBuddyText(shown);
    onSwitch_->setAccessibleName(spoken.isEmpty() ? shown : spoken);
}

} // namespace varnel
