/*
 * Lays out three password entries and a submit button, and checks the entries before anything is
 * submitted. A tap on the button runs submitTapped(), which reads the saved login and passes it
 * with the entries to failedCheck(). A failed check ends in a popup, while a pass calls the
 * handler given through setOnSubmit(), which reads the entries from this view if it needs them.
 */
#include "app/account/ChangePasswordView.h"

#include "app/account/AccountMessage.h"
#include "app/controls/CoolEditableTextField.h"
#include "app/controls/LabelText.h"
#include "app/controls/PaddedButton.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"

#include <QPointer>

namespace varnel {

using Keys = tessaly::LocalizationKeys;

ChangePasswordView::ChangePasswordView(QWidget* parent)
    : SettingContainerView(parent)
    , currentPass_(new CoolEditableTextField(this))
    , newPass_(new CoolEditableTextField(this))
    , confirmPass_(new CoolEditableTextField(this))
    , submitButton_(new PaddedButton(4, 8, 4, 8, this))
{
    submitButton_->updateAppearance();
    QColor fieldBackground = tessaly::Colors::greyDarkBg();
    fieldBackground.setAlphaF(0.65f);
    for (CoolEditableTextField* field : {currentPass_, newPass_, confirmPass_}) {
        // Every entry of this page is a password and never shown.
        field->applyStyle();
        field->setBackgroundColor(fieldBackground);
    }
    // The handler holds a guarded pointer, so a tap that arrives after the view is gone does
    // nothing.
    QPointer<ChangePasswordView> self(this);
    submitButton_->setActionHandler([self] {
        if (self)
            self->submitTapped();
    });
    setTabOrder(currentPass_, newPass_);
    setTabOrder(newPass_, confirmPass_);
    setTabOrder(confirmPass_, submitButton_);
    localize();
}

void ChangePasswordView::resizeEvent(QResizeEvent* event)
{
    SettingContainerView::resizeEvent(event);
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the first free
    // row. Counted from there, the fields start at 12, 60 and 104, and the button at 104 + 40 + 20
    // = 164.
    const int header = topHeaderView()->geometry().bottom() + 1;
    const int fieldWidth = std::max(0, width() - 40);
    currentPass_->setGeometry(20, header + 12, fieldWidth, 40);
    newPass_->setGeometry(20, header + 60, fieldWidth, 40);
    confirmPass_->setGeometry(20, header + 104, fieldWidth, 40);
    const QSize button = submitButton_->sizeHint();
    submitButton_->setGeometry(confirmPass_->geometry().center().x() - button.width() / 2,
                               confirmPass_->geometry().bottom() + 1 + 20, button.width(), 38);
}

void ChangePasswordView::localize()
{
    const tessaly::SkinConfiguration& skin = tessaly::Skin::shared().config();
    setTitle(Keys::changePassword());
    nameLabel()->setTextColor(skin.hasWhiteDesign ? tessaly::Colors::navigationSolid() : skin.colors.textColor);
    const auto placeholder = [](CoolEditableTextField* field, const QString& text) {
        field->renamePlaceholder(text);
        field->setAccessibleName(text);
    };
    placeholder(confirmPass_, Keys::confirmPassword());
    placeholder(newPass_, Keys::newPassword());
    placeholder(currentPass_, Keys::password());
    submitButton_->setTitle(Keys::apply(), Qt::white, 14, 18);
}

// The order decides which message appears when several checks fail: saved password, then length,
// then confirmation. With minimumLength at 5, a new password "1234" is too short even if it was
// confirmed correctly, while "12345" confirmed as "12346" gets as far as the last check.
std::optional<QString> ChangePasswordView::failedCheck(const QString& current, const QString& next,
                                                       const QString& confirmed, const std::optional<QString>& saved)
{
    if (saved && current != *saved)
        return Keys::wrongPassword();
    if (next.size() < minimumLength)
        return Keys::passwordTooShort();
    if (confirmed != next)
        return Keys::invalidPassword();
    return std::nullopt;
}

void ChangePasswordView::submitTapped()
{
    const std::optional<tessaly::Credentials> saved = tessaly::Settings::shared().credentials();
    const std::optional<QString> failed =
        failedCheck(currentPass_->text(), newPass_->text(), confirmPass_->text(),
                    saved ? std::optional<QString>(saved->pass) : std::nullopt);
    if (failed) {
        AccountMessage::show(Keys::error(), *failed, this);
        return;
    }
    // The handler is copied first, so it stays alive while it runs even if it replaces onSubmit_
    // or destroys this view.
    if (auto onSubmit = onSubmit_)
        onSubmit();
}

} // namespace varnel
