/*
 * Lays out a small form of two text inputs and a button, and passes a press of the button on to
 * its owner. It neither reads nor checks the texts: the owner fetches them through the accessors
 * when onTransferTap runs. The constructor fixes looks and tab order, localize supplies the words,
 * and resizeEvent the positions.
 */
#include "app/cashier/P2PTransferView.h"

#include "app/controls/Button.h"
#include "app/controls/CoolEditableTextField.h"
#include "app/controls/LabelText.h"
#include "app/controls/SkinImages.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/LocalizationKeys.h"

namespace varnel {

P2PTransferView::P2PTransferView(QWidget* parent)
    : SettingContainerView(parent),
      amountTf_(new CoolEditableTextField(this)),
      playerName_(new CoolEditableTextField(this)),
      transferButton_(new Button(this))
{
    setObjectName(QStringLiteral("transferForm"));
    amountTf_->setObjectName(QStringLiteral("amountTf"));
    playerName_->setObjectName(QStringLiteral("playerName"));
    QColor fieldColor = tessaly::Colors::greyDarkBg();
    fieldColor.setAlphaF(0.65);
    amountTf_->setBackgroundColor(fieldColor);
    playerName_->setBackgroundColor(fieldColor);

    transferButton_->setObjectName(QStringLiteral("transferButton"));
    transferButton_->setBgImage(SkinImages::ctaMain());
    transferButton_->setImage(SkinImages::ctaMain());
    transferButton_->setAnimate(false);
    transferButton_->setActionHandler([this] { transferTapped(); });
    setTabOrder(amountTf_, playerName_);
    setTabOrder(playerName_, transferButton_);
    localize();
}

void P2PTransferView::localize()
{
    using Keys = tessaly::LocalizationKeys;
    setTitle(Keys::playerTransferMoney());
    amountTf_->renamePlaceholder(Keys::amount());
    amountTf_->setAccessibleName(Keys::amount());
    playerName_->renamePlaceholder(Keys::playerName());
    playerName_->setAccessibleName(Keys::playerName());
    transferButton_->setTitle(Keys::transfer(), Qt::white, 15, 18);
}

void P2PTransferView::transferTapped()
{
    // An empty callback is passed over, since calling an empty std::function throws.
    if (onTransferTap)
        onTransferTap();
}

void P2PTransferView::resizeEvent(QResizeEvent* event)
{
    SettingContainerView::resizeEvent(event);
    // Leaves 20 on each side and stops at 0 in a box narrower than 40.
    const int fieldWidth = std::max(0, width() - 40);
    amountTf_->setGeometry(20, 30 + 10, fieldWidth, 40);
    playerName_->setGeometry(20, 30 + 10 + 44, fieldWidth, 40);
    // The button hangs from the bottom right corner while the fields hang from the top. The second
    // field ends at 124, so the box must be at least 184 high to keep them apart.
    transferButton_->setGeometry(width() - 20 - 100, height() - 20 - 40, 100, 40);
}

} // namespace varnel
