#include "app/account/LogoutPopup.h"

#include "app/controls/Button.h"
#include "app/controls/LabelText.h"
#include "app/controls/PopupBackgroundView.h"
#include "app/controls/SkinImages.h"
#include "app/controls/ViewLayer.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"

#include <QPointer>

namespace varnel {

namespace {

using Keys = tessaly::LocalizationKeys;

Button* answerButton(const QString& imageName, QWidget* parent)
{
    auto* button = new Button(parent);
    button->setBgImage(SkinImages::skinned(imageName));
    ViewLayer::setCornerRadius(button, 8);
    return button;
}

} // namespace

LogoutPopup::LogoutPopup(QSizeF popupSize, QWidget* parent)
    : OstrelPopup(popupSize, parent),
      logoutLabel_(new LabelText(Keys::logout(), containerView())),
      logoutQuestionLabel_(new LabelText(Keys::wantToLogout(), containerView())),
      cancelButton_(answerButton(QStringLiteral("cta_cancel"), containerView())),
      logoutButton_(answerButton(QStringLiteral("cta_accent"), containerView()))
{
    logoutLabel_->setFont(tessaly::Fonts::customBoldFont(14));
    logoutButton_->setAttributedTitle(Keys::yes(), tessaly::Fonts::customFont(12), Qt::white);
    cancelButton_->setAttributedTitle(Keys::no(), tessaly::Fonts::customFont(12), Qt::white);
    logoutButton_->setActionHandler([this] { tryLogout(); });
    cancelButton_->setActionHandler([this] { hide(); });
    setAccessibleName(Keys::logout());
}

void LogoutPopup::setupView()
{
    OstrelPopup::setupView();
    const QSizeF size = popupSize();
    const int width = qRound(size.width());
    const int height = qRound(size.height());
    const QRect cancel(15, height - 10 - 30, 80, 30);
    const QRect logout(width - 15 - 80, cancel.top(), 80, 30);
    cancelButton_->setGeometry(cancel);
    logoutButton_->setGeometry(logout);
    const int questionHeight = logoutQuestionLabel_->heightForWidth(logout.right() - cancel.left() + 1);
    const QRect question(cancel.left(), cancel.top() - 10 - std::max(questionHeight, 16),
                         logout.right() - cancel.left() + 1, std::max(questionHeight, 16));
    logoutQuestionLabel_->setGeometry(question);
    const int titleHeight = logoutLabel_->sizeHint().height();
    logoutLabel_->setGeometry(question.left(), question.top() - 4 - titleHeight, question.width(), titleHeight);
    logoutLabel_->setAlignment(Qt::AlignCenter);
}

void LogoutPopup::tryLogout()
{
    // The owner may take the popup away with the screen it sits on.
    QPointer<LogoutPopup> self(this);
    emit logoutConfirmed();
    if (self)
        hide();
}

} // namespace varnel
