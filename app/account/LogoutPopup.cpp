/*
 * Asks the player to confirm logging out, and names the tables that would be left when there are
 * any. setSeatedTables() is the centre: it picks the question, sizes the box through boxSize() and
 * then places the parts through layoutContent(). Yes emits logoutConfirmed() and leaves the logout
 * itself to the owner; no just closes the box.
 */
#include "app/account/LogoutPopup.h"

#include "app/controls/Button.h"
#include "app/controls/LabelText.h"
#include "app/controls/PopupBackgroundView.h"
#include "app/controls/SkinImages.h"
#include "app/controls/ViewLayer.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"

#include <QPointer>
#include <QStringList>

#include <algorithm>

namespace varnel {

namespace {

using Keys = tessaly::LocalizationKeys;

// The box that names the tables is wider than the plain question's.
constexpr qreal seatedWidth = 300;

Button* answerButton(const QString& imageName, QWidget* parent)
{
    auto* button = new Button(parent);
    button->setBgImage(SkinImages::skinned(imageName));
    ViewLayer::setCornerRadius(button, 8);
    return button;
}

} // namespace

// plainSize_ keeps the size asked for, so the box can return to it after having grown for table
// names. The closing localize() fills in the texts and does the first sizing and layout.
LogoutPopup::LogoutPopup(QSizeF popupSize, QWidget* parent)
    : OstrelPopup(popupSize, parent),
      plainSize_(popupSize),
      logoutLabel_(new LabelText(QString(), containerView())),
      logoutQuestionLabel_(new LabelText(Keys::wantToLogout(), containerView())),
      cancelButton_(answerButton(QStringLiteral("cta_cancel"), containerView())),
      logoutButton_(answerButton(QStringLiteral("cta_accent"), containerView()))
{
    logoutLabel_->setFont(tessaly::Fonts::customBoldFont(14));
    logoutButton_->setActionHandler([this] { tryLogout(); });
    cancelButton_->setActionHandler([this] { hide(); });
    localize();
}

void LogoutPopup::localize()
{
    logoutLabel_->setText(Keys::logout());
    logoutButton_->setAttributedTitle(Keys::yes(), tessaly::Fonts::customFont(12), Qt::white);
    cancelButton_->setAttributedTitle(Keys::no(), tessaly::Fonts::customFont(12), Qt::white);
    setAccessibleName(Keys::logout());
    // Builds the question again from the stored names, so a change of language keeps the tables
    // and fits the box to the new text.
    setSeatedTables(seatedTables_);
}

void LogoutPopup::setSeatedTables(const QStringList& names)
{
    seatedTables_ = names;
    if (names.isEmpty()) {
        logoutQuestionLabel_->setMaximumNumberOfLines(2);
        logoutQuestionLabel_->setText(Keys::wantToLogout());
    } else {
        // Every name: none of the seats may be left without the player
        // knowing it.
        logoutQuestionLabel_->setMaximumNumberOfLines(0);
        // The names take the place of the marker in the text: two tables "A" and "B" give "A, B".
        // A limit of 0 lines above means no limit.
        const QString question = names.size() == 1 ? Keys::logoutLeavesTable() : Keys::logoutLeavesTables();
        logoutQuestionLabel_->setText(question.arg(names.join(QStringLiteral(", "))));
    }
    setAccessibleDescription(logoutQuestionLabel_->text());
    // The box is resized first because layoutContent() works from popupSize().
    resizeBox(boxSize());
    layoutContent();
}

QSizeF LogoutPopup::boxSize() const
{
    // The line limit tells the two forms apart: anything but 0 is the plain question, which keeps
    // its given size.
    if (logoutQuestionLabel_->maximumNumberOfLines() != 0)
        return plainSize_;
    const qreal width = std::max<qreal>(plainSize_.width(), seatedWidth);
    // Buttons and margins below the question, the title and a margin above.
    const int question = logoutQuestionLabel_->heightForWidth(qRound(width) - 30);
    // The same gaps as in layoutContent(), from the bottom up. A question 48 high and a title 17
    // high give 10 + 30 + 10 + 48 + 4 + 17 + 15 = 134. Change both places together, or the title
    // loses its margin.
    const int height = 10 + 30 + 10 + std::max(question, 16) + 4 + logoutLabel_->sizeHint().height() + 15;
    return QSizeF(width, std::max<qreal>(plainSize_.height(), height));
}

void LogoutPopup::setupView()
{
    OstrelPopup::setupView();
    layoutContent();
}

void LogoutPopup::layoutContent()
{
    const QSizeF size = popupSize();
    const int width = qRound(size.width());
    const int height = qRound(size.height());
    // Everything hangs from the bottom edge. In a box of 300 by 134 the buttons start at 94, a
    // question 48 high at 36 and a title 17 high at 15. The question is 270 wide, the width
    // boxSize() measured it with.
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
