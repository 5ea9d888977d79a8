/*
 * Keeps one dimming layer with one card on it and reuses them for each announcement. show() fills
 * the card from the user manager's setting, measures it, moves the layer into the given view and
 * fades it in after a short delay; hide() fades it out and takes it out of that view again.
 * isShowing_ stays set until the fade-out has ended, so a show() during it does nothing. A
 * generation counter tells a delayed fade-in that it has been overtaken.
 */
#include "app/account/PopupManager.h"

#include "app/account/LoginCardFrames.h"
#include "app/account/LoginPopupView.h"
#include "app/controls/Button.h"
#include "app/controls/ClickAbsorbView.h"
#include "app/controls/EdgePin.h"
#include "app/controls/FittingImage.h"
#include "app/controls/LabelText.h"
#include "app/controls/ViewAnimation.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/NotificationCenter.h"

#include <algorithm>

namespace varnel {

// The card is built on the layer, so backgroundView_ has to stay declared before blurView_ in the
// class.
PopupManager::PopupManager(tessaly::Engine&)
    : backgroundView_(new ClickAbsorbView), blurView_(new LoginPopupView(backgroundView_))
{
    backgroundView_->setBackgroundColor(QColor(128, 128, 128, 128));
    backgroundView_->hide();
    blurView_->closeButton()->setActionHandler([this] { hide(); });
    blurView_->registerButton()->setActionHandler([this] { registerTapped(); });
}

PopupManager::~PopupManager()
{
    // After a hide the layer has no parent that would delete it. If it was destroyed along with a
    // view, the QPointer is null and the delete does nothing.
    delete backgroundView_.data();
}

PopupManager& PopupManager::shared()
{
    return tessaly::Engine::current().service<PopupManager>();
}

LoginPopupView* PopupManager::blurView() const
{
    return blurView_.data();
}

ClickAbsorbView* PopupManager::backgroundView() const
{
    return backgroundView_.data();
}

bool PopupManager::shouldShow(bool freshLogin, bool showPopup)
{
    return freshLogin && showPopup;
}

void PopupManager::show(QWidget* view)
{
    const std::optional<tessaly::Setting>& setting = tessaly::UserManager::shared().setting;
    // setupContent() dereferences the setting without a test of its own and relies on this one.
    if (isShowing_ || !view || !setting || !backgroundView_)
        return;
    isShowing_ = true;
    ViewAnimation::setAlpha(backgroundView_, 0);
    // An absent id keeps the button's room, though the button stays hidden.
    blurView_->setHasRegister(!setting->PopupIdTournament || *setting->PopupIdTournament != 0);
    // The words go in before the measuring below, since heightForWidth() answers for the text a
    // label holds at that moment.
    setupContent();
    const bool hasBanner = !setting->PopupBannerUrl.isEmpty();
    // Measured by the card's own labels at the widths they are placed at, so
    // the description never reaches into the register button's room.
    const int titleHeight = blurView_->titleLabel()->heightForWidth(
        LoginCardFrames::titleTextWidth(LoginPopupView::cardWidth));
    const int descriptionHeight = blurView_->descLbl()->heightForWidth(
        LoginCardFrames::descriptionTextWidth(LoginPopupView::cardWidth));
    const int height = LoginPopupView::cardHeight(LoginCardFrames::titleRowHeight(titleHeight),
                                                  std::max(0, descriptionHeight), hasBanner, blurView_->hasRegister());
    backgroundView_->setParent(view);
    EdgePin::pinEdgesToSuperview(backgroundView_);
    blurView_->setGeometry((view->width() - LoginPopupView::cardWidth) / 2, (view->height() - height) / 2,
                           LoginPopupView::cardWidth, height);
    backgroundView_->show();
    backgroundView_->raise();
    blurView_->closeButton()->setFocus(Qt::OtherFocusReason);
    QPointer<ClickAbsorbView> background = backgroundView_;
    QPointer<LoginPopupView> card = blurView_;
    const int generation = ++generation_;
    tessaly::Engine::current().scheduler().singleShot(fadeInDelayMs, background, [this, background, card, generation] {
        // A hide() within the delay has raised the count: shown as 1, hidden as 2, this callback
        // still carries 1 and leaves the layer to the fade-out.
        if (generation != generation_)
            return;
        ViewAnimation::fade(background, 0.0, 1.0, ViewAnimation::fadeMs);
        if (card)
            ViewAnimation::animateScaleIn(card, 0.9, 0.2);
    });
}

void PopupManager::setupContent()
{
    const tessaly::Setting& setting = *tessaly::UserManager::shared().setting;
    blurView_->titleLabel()->setText(setting.PopupTitle);
    blurView_->descLbl()->setText(setting.PopupDescription);
    if (!setting.PopupBannerUrl.isEmpty())
        blurView_->mainImageView()->loadImage(setting.PopupBannerUrl);
    // An absent id and 0 both hide the button; show() keeps its room only for the absent one.
    blurView_->registerButton()->setVisible(setting.PopupIdTournament.value_or(0) != 0);
}

void PopupManager::registerTapped()
{
    const std::optional<tessaly::Setting>& setting = tessaly::UserManager::shared().setting;
    if (setting) {
        const std::optional<qint64>& tournament = setting->PopupIdTournament;
        // An absent id is posted as an invalid QVariant, which listeners can tell from a number.
        tessaly::postNotification(tessaly::NotificationNames::loadPopupTournament,
                                  tournament ? QVariant(*tournament) : QVariant());
    }
    hide();
}

void PopupManager::hide()
{
    if (!backgroundView_)
        return;
    ++generation_;
    QPointer<ClickAbsorbView> background = backgroundView_;
    // The layer may have been destroyed with its view before the fade ends, hence the guard.
    // Taking it out of the view lets it outlive that view, and only then may show() run again.
    ViewAnimation::fade(background, std::nullopt, 0.0, ViewAnimation::fadeMs, [this, background] {
        if (!background)
            return;
        EdgePin::unpin(background);
        background->hide();
        background->setParent(nullptr);
        isShowing_ = false;
    });
}

} // namespace varnel
