/*
 * Builds the self-exclusion popup and carries a decision from the rows to one request. Tapping one
 * period row clears the other. The confirm button checks period, acknowledgement and password in
 * that order, then disables itself and emits the request. A refusal enables the button again,
 * while hiding the popup puts every input back to its starting state. The layout runs from top to
 * bottom, each part placed from the geometry of the one above, so the order of the layout calls
 * matters.
 */
#include "app/account/ExclusionMacPopup.h"

#include "app/account/AccountMessage.h"
#include "app/account/ExclusionOptionView.h"
#include "app/controls/Button.h"
#include "app/controls/DunmorTextField.h"
#include "app/controls/LabelText.h"
#include "app/controls/PokerTextField.h"
#include "app/controls/PopupBackgroundView.h"
#include "app/controls/SkinImages.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Skin.h"

namespace varnel {

using Keys = tessaly::LocalizationKeys;

ExclusionMacPopup::ExclusionMacPopup(QSizeF popupSize, QWidget* parent)
    : OstrelPopup(popupSize, parent)
    , option1_(new ExclusionOptionView(ExclusionMethod::week, containerView()))
    , option2_(new ExclusionOptionView(ExclusionMethod::month, containerView()))
    , confirmOption_(new ExclusionOptionView(ExclusionMethod::confirmMethod, containerView()))
    , confirmTextField_(new DunmorTextField(false, true, 38, containerView()))
    , confirmButton_(new Button(containerView()))
    , cancelButton_(new Button(containerView()))
    , contactLabel_(new LabelText(containerView()))
{
    // The rows go first: layoutControls() places the password field from the bottom of
    // confirmOption_, which has its geometry only after this call.
    layoutOptions();
    layoutControls();
    // setOn() does not run the other row's tap handler, so the two handlers cannot call each other
    // in a loop. Tapping a ticked row unticks it, so both periods can be off.
    option1_->setHandleOptionTapped([this] { option2_->setOn(false); });
    option2_->setHandleOptionTapped([this] { option1_->setOn(false); });
    addListener(tessaly::NotificationNames::serverExlusionResponse, &ExclusionMacPopup::exclusionAnswered);
}

void ExclusionMacPopup::layoutOptions()
{
    const int width = qRound(popupSize().width());
    option1_->setGeometry(8, 8, width - 16, 60);
    // QRect::bottom() is the last row of pixels inside the rectangle, so the + 1 gives the first
    // free one. The first row covers 8 to 67, the second starts at 68, and the statement starts at
    // 128 + 18 = 146.
    option2_->setGeometry(8, option1_->geometry().bottom() + 1, width - 16, 60);
    confirmOption_->setGeometry(8, option2_->geometry().bottom() + 1 + 18, width - 16, 70);
}

void ExclusionMacPopup::layoutControls()
{
    const QSizeF size = popupSize();
    const int width = qRound(size.width());
    const int height = qRound(size.height());
    // The statement row ends at 146 + 70 = 216, so the field starts at 232 and the confirm button
    // at 232 + 38 + 12 = 282.
    confirmTextField_->setGeometry((width - 260) / 2, confirmOption_->geometry().bottom() + 1 + 16, 260, 38);

    confirmButton_->setBgImage(SkinImages::ctaAccent());
    confirmButton_->setGeometry((width - 190) / 2, confirmTextField_->geometry().bottom() + 1 + 12, 190, 44);
    confirmButton_->setActionHandler([this] { confirmTapped(); });
    setDefaultButton(confirmButton_);

    contactLabel_->setFont(tessaly::Fonts::customFont(15));
    contactLabel_->setAlignment(Qt::AlignCenter);
    contactLabel_->setTextColor(Qt::white);
    contactLabel_->setWordWrap(true);

    cancelButton_->setBgImage(SkinImages::ctaAccent());
    // Placed from the popup's bottom edge, not from the parts above: it keeps a 20 pixel margin
    // whatever the contact line's height.
    cancelButton_->setGeometry((width - 90) / 2, height - 20 - 40, 90, 40);
    cancelButton_->setActionHandler([this] { hide(); });

    setTabOrder(option1_, option2_);
    setTabOrder(option2_, confirmOption_);
    // The tab chain names the inner text input, the widget that is typed into, not the field
    // around it.
    setTabOrder(confirmOption_, confirmTextField_->textField());
    setTabOrder(confirmTextField_->textField(), confirmButton_);
    setTabOrder(confirmButton_, cancelButton_);
    // Comes last because localize() places the contact line under the confirm button and measures
    // it with the font set above.
    localize();
}

void ExclusionMacPopup::localize()
{
    setAccessibleName(Keys::selfExclusion());
    confirmTextField_->textField()->setPlaceholderText(Keys::password());
    confirmTextField_->textField()->setAccessibleName(Keys::password());
    confirmButton_->setAttributedTitle(Keys::confirm(), tessaly::Fonts::customFont(13), Qt::white);
    confirmButton_->setAccessibleName(Keys::confirm());
    cancelButton_->setAttributedTitle(Keys::cancel(), tessaly::Fonts::customFont(14), Qt::white);
    cancelButton_->setAccessibleName(Keys::cancel());

    // Without an address to write to, the line would name nobody. The
    // address goes in last: it is the skin's, never read as a token.
    const QString email = tessaly::Skin::shared().config().exclusionEmail;
    contactLabel_->setText(tessaly::clean(QStringLiteral("TEXT.EXCLUSION.CONTACT")).replace(QStringLiteral("#email"), email));
    // An address of spaces only counts as none and hides the line.
    contactLabel_->setVisible(!email.trimmed().isEmpty());
    const int width = qRound(popupSize().width());
    const int contactTop = confirmButton_->geometry().bottom() + 1 + 18;
    // The height is measured after the text is set, since a wrapped line grows with its text. The
    // top is 18 pixels below the confirm button, 326 + 18 = 344.
    contactLabel_->setGeometry(20, contactTop, width - 40, contactLabel_->heightForWidth(width - 40));
}

// Reports only the first failure, so the player gets one message at a time. The password is tested
// for being empty, not trimmed: one made of spaces passes.
std::optional<QString> ExclusionMacPopup::failedCheck(bool periodChosen, bool acknowledged, const QString& password)
{
    if (!periodChosen)
        return tessaly::clean(QStringLiteral("TEXT.EXCLUSION.CHOOSEPERIOD"));
    if (!acknowledged)
        return tessaly::clean(QStringLiteral("TEXT.EXCLUSION.ACKNOWLEDGE"));
    if (password.isEmpty())
        return tessaly::clean(QStringLiteral("TEXT.EXCLUSION.PASSWORD"));
    return std::nullopt;
}

void ExclusionMacPopup::confirmTapped()
{
    // This method is public and can be called without a click, so the disabled state is tested
    // here too. It keeps a second request from going out while the first waits.
    if (!confirmButton_->isEnabled())
        return;
    const QString password = confirmTextField_->textField()->text();
    if (const auto failed = failedCheck(option1_->isOn() || option2_->isOn(), confirmOption_->isOn(), password)) {
        AccountMessage::show(Keys::error(), *failed, this);
        return;
    }
    // One request per decision: the button waits for the server's answer.
    confirmButton_->setEnabled(false);
    // The checks above guarantee that one period row is on, so week being off means month. Week is
    // sent as 1, month as 2.
    emit selfExclusionRequested(period(option1_->isOn() ? ExclusionMethod::week : ExclusionMethod::month), password);
}

// A confirmation changes nothing here: the button stays disabled until reset() runs.
void ExclusionMacPopup::exclusionAnswered(const tessaly::Notification& notification)
{
    // Refused: the player stays and may try again.
    if (!notification.object.toBool())
        confirmButton_->setEnabled(true);
}

// The cancel button ends here too, so neither the typed password nor the ticks remain for the next
// showing.
void ExclusionMacPopup::hide()
{
    OstrelPopup::hide();
    reset();
}

void ExclusionMacPopup::reset()
{
    for (ExclusionOptionView* option : {confirmOption_, option1_, option2_})
        option->setOn(false);
    confirmTextField_->textField()->clear();
    confirmButton_->setEnabled(true);
}

} // namespace varnel
