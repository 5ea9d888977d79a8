/*
 * Lays out a caption at the left, an amount beside it and a hairline at the bottom, all again on
 * each resize, while the owner supplies the texts.
 */
#include "app/lobby/LobbyProfileViewCell.h"

#include "app/controls/LabelText.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Skin.h"

namespace varnel {

// Both texts are placeholders; the profile panel overwrites them as soon as it has made the cell.
LobbyProfileViewCell::LobbyProfileViewCell(QWidget* parent)
    : BaseView(parent),
      mainLabel_(new LabelText(QStringLiteral("Available"), this)),
      amountLabel_(new LabelText(QStringLiteral("2500"), this)),
      separatorLine_(new BaseView(this))
{
    setBackgroundColor(tessaly::Colors::greyDarkBg());
    mainLabel_->setTextColor(tessaly::Colors::inactiveText());
    amountLabel_->setTextColor(tessaly::Skin::shared().config().colors.textColor);
    separatorLine_->setBackgroundColor(tessaly::Colors::linesDividers());
}

void LobbyProfileViewCell::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    separatorLine_->setGeometry(20, height() - 1, qMax(0, width() - 40), 1);
    // Each label is as high as its text asks and centred by that. In a row 300 wide the caption
    // spans 20 to 120 and the amount 140 to 280, leaving the same margin of 20 as the line.
    const int captionHeight = mainLabel_->sizeHint().height();
    mainLabel_->setGeometry(20, (height() - captionHeight) / 2, 100, captionHeight);
    const int amountHeight = amountLabel_->sizeHint().height();
    amountLabel_->setGeometry(140, (height() - amountHeight) / 2, qMax(0, width() - 160), amountHeight);
}

} // namespace varnel
