/*
 * Places a square icon beside a currency code and colours the code by the selected state.
 */
#include "app/lobby/CurrencyButton.h"

#include "app/controls/ClickableAspectImage.h"
#include "app/controls/LabelText.h"
#include "engine/foundation/Skin.h"

namespace varnel {

CurrencyButton::CurrencyButton(QWidget* parent)
    : BaseView(parent), image_(new ClickableAspectImage(std::nullopt, this)), textLabel_(new LabelText(QStringLiteral("BTC"), this))
{
}

void CurrencyButton::updateTextColor()
{
    // setSelected() only stores the flag, so the colour follows once this is called after it.
    textLabel_->setTextColor(isSelected_ ? tessaly::Skin::shared().config().colors.textColor : QColor(Qt::gray));
}

void CurrencyButton::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    image_->setGeometry(0, 0, height(), height());
    // At 120 by 24 the icon takes 24, and the label starts at 32 with 88 left.
    const int left = height() + 8;
    const int labelHeight = textLabel_->sizeHint().height();
    textLabel_->setGeometry(left, (height() - labelHeight) / 2, qMax(0, width() - left), labelHeight);
}

} // namespace varnel
