/*
 * Builds the settings box that asks for a text-message code and hands over the one typed in,
 * leaving the sending to its owner through two signals. The constructor creates and wires the
 * controls; later language changes and resizes meet in place(), which lays the box out again
 * because the widths and heights depend on the words. A label over the whole box names the user's
 * phone state and is hidden only while that state is unverified. The state is read from
 * UserManager when the box is built and again at login and logout.
 */
#include "app/account/MobileVerificationView.h"

#include "app/account/AccountMessage.h"
#include "app/account/VerificationView.h"
#include "app/controls/Button.h"
#include "app/controls/CoolEditableTextField.h"
#include "app/controls/LabelText.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Skin.h"

#include <QFontMetrics>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace varnel {

using Keys = tessaly::LocalizationKeys;

MobileVerificationView::MobileVerificationView(QWidget* parent)
    : SettingContainerView(parent)
    , verificationCodeTF_(new CoolEditableTextField(this))
    , explanationLbl_(new LabelText(this))
    , overlayLbl_(new LabelText(this))
{
    // The two buttons are created in there, not in the initialiser list, so nothing that names or
    // lays them out can run earlier.
    setupControls();
    // The identity box's fields' colour: a red field would read as an error.
    verificationCodeTF_->setBackgroundColor(tessaly::Colors::navigationSolid());
    // Login and logout both change whose phone state counts, so one handler serves both and reads
    // the user afresh.
    addListener(tessaly::NotificationNames::loggedIn, &MobileVerificationView::showPhoneStatus);
    addListener(tessaly::NotificationNames::logout, &MobileVerificationView::showPhoneStatus);
}

void MobileVerificationView::setupControls()
{
    getCodeBtn_ = new Button(this);
    getCodeBtn_->applyType(MacButtonType::normal);
    getCodeBtn_->setActionHandler([this] { getCodeTapped(); });
    submitBtn_ = new Button(this);
    submitBtn_->applyType(MacButtonType::normal);
    submitBtn_->setActionHandler([this] { submitCode(); });
    // The code the server texts is digits only.
    verificationCodeTF_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), verificationCodeTF_));
    explanationLbl_->setTextColor(tessaly::Colors::inactiveText());
    explanationLbl_->setFont(tessaly::Fonts::customFont(14));
    explanationLbl_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    explanationLbl_->setWordWrap(true);

    VerificationView::styleOverlay(overlayLbl_, tessaly::Skin::shared().config().colors.textColor);
    setTabOrder(getCodeBtn_, verificationCodeTF_);
    setTabOrder(verificationCodeTF_, submitBtn_);
    showPhoneStatus();
    // Last, because it ends in place(), which measures both buttons.
    localize();
}

void MobileVerificationView::resizeEvent(QResizeEvent* event)
{
    SettingContainerView::resizeEvent(event);
    place();
}

void MobileVerificationView::place()
{
    // The buttons are as wide as their titles on one line, the hint as tall
    // as its lines: longer languages ran out of both.
    const auto buttonWidth = [](const Button* button) {
        // The title and 16 pixels of room, but at least 80: a title 50 wide gives 80, one 100 wide
        // gives 116.
        return std::max(80, QFontMetrics(button->titleFont()).horizontalAdvance(button->text()) + 16);
    };
    const int top = topHeaderView()->geometry().bottom() + 1;
    const QRect getCode(20, top + 20, buttonWidth(getCodeBtn_), 40);
    getCodeBtn_->setGeometry(getCode);
    // QRect::right() is the last pixel inside, hence the + 1 before the gap of 10: a button 80
    // wide at 20 ends at 99 and the field starts at 110.
    const int fieldLeft = getCode.right() + 1 + 10;
    verificationCodeTF_->setGeometry(fieldLeft, getCode.top(), std::max(0, width() - 20 - fieldLeft), 40);
    const int submitWidth = buttonWidth(submitBtn_);
    const QRect submit(width() - 20 - submitWidth, verificationCodeTF_->geometry().bottom() + 1 + 8, submitWidth, 40);
    submitBtn_->setGeometry(submit);
    // In a box 400 wide with a submit button of 80, that button starts at 300 and the hint gets
    // 300 - 8 - 20 = 272.
    const int hintWidth = std::max(0, submit.left() - 8 - 20);
    explanationLbl_->setGeometry(20, submit.top(), hintWidth, std::max(40, explanationLbl_->heightForWidth(hintWidth)));
    overlayLbl_->setGeometry(rect());
    overlayLbl_->raise();
}

void MobileVerificationView::localize()
{
    verificationCodeTF_->renamePlaceholder(Keys::enterAVerificationCode());
    verificationCodeTF_->setAccessibleName(Keys::enterAVerificationCode());
    setTitle(Keys::mobileVerification());
    getCodeBtn_->setTitle(Keys::getCode(), Qt::white, 14, 18);
    submitBtn_->setTitle(Keys::submit(), Qt::white, 14, 18);
    getCodeBtn_->setAccessibleName(Keys::getCode());
    submitBtn_->setAccessibleName(Keys::submit());
    explanationLbl_->setText(Keys::clickGetCode());
    place();
    // Only the words are renewed here; whether the overlay shows is decided in showPhoneStatus().
    if (const std::optional<tessaly::User>& user = tessaly::UserManager::shared().currentUser())
        overlayLbl_->setText(tessaly::name(user->phoneStatus));
}

void MobileVerificationView::showPhoneStatus()
{
    const std::optional<tessaly::User>& user = tessaly::UserManager::shared().currentUser();
    // No user counts as unverified, which leaves the box uncovered.
    const tessaly::PhoneStatus status = user ? user->phoneStatus : tessaly::PhoneStatus::Unverified;
    overlayLbl_->setText(tessaly::name(status));
    overlayLbl_->setVisible(status != tessaly::PhoneStatus::Unverified);
}

void MobileVerificationView::getCodeTapped()
{
    emit smsCodeWanted();
}

void MobileVerificationView::submitCode()
{
    const QString code = verificationCodeTF_->text();
    // The validator's pattern also matches an empty field, so that case has to be caught here.
    if (code.isEmpty()) {
        AccountMessage::show(Keys::error(), Keys::inputTheCode(), this);
        return;
    }
    emit smsCodeEntered(code);
}

} // namespace varnel
