/*
 * Shows the saved game settings as switches and turns clicks on them into saved values, signals
 * and notifications. refresh copies texts and states from the localization keys and Settings into
 * the rows, while a click runs the other way, through a toggle method that flips the switch first
 * and then passes its new state on. The constant sender lets handleUpdatedSettings tell this
 * view's own notifications from those of another screen. Requests that need a server leave as
 * signals, so the view itself waits for no answer.
 */
#include "app/account/SettingView.h"

#include "app/account/ChangeLanguageView.h"
#include "app/account/ChangePasswordView.h"
#include "app/account/ExclusionMacPopup.h"
#include "app/account/MobileVerificationView.h"
#include "app/account/SettingPanelFrames.h"
#include "app/account/UploadAvatarView.h"
#include "app/account/VerificationView.h"
#include "app/controls/CoolEditableTextField.h"
#include "app/controls/DunmorButton.h"
#include "app/controls/LabelText.h"
#include "app/controls/SectionTitleView.h"
#include "app/controls/SwitchControl.h"
#include "app/controls/ToggleView.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"

#include <QGraphicsOpacityEffect>
#include <QPointer>

#include <array>

namespace varnel {

using Keys = tessaly::LocalizationKeys;
using N = tessaly::NotificationNames;

// Each child is created with this view as its parent, which therefore deletes it. Positions come
// later, in resizeEvent. refresh runs before setupActions, so the switches already show the saved
// states when their click handlers are connected.
SettingView::SettingView(QWidget* parent)
    : BaseView(parent)
    , gameSettingTitle_(new SectionTitleView(this))
    , profileSettingTitle_(new SectionTitleView(this))
    , verificationTitle_(new SectionTitleView(this))
    , muteToggleView_(new ToggleView(this))
    , r2tToggleView_(new ToggleView(this))
    , autoMuckToggleView_(new ToggleView(this))
    , jump2TableToggleView_(new ToggleView(this))
    , showEmptySeatsToggleView_(new ToggleView(this))
    , warnWhenFoldingToggleView_(new ToggleView(this))
    , showWinningAnimationToggleView_(new ToggleView(this))
    , neverRabbitHuntingToggleView_(new ToggleView(this))
    , changePassView_(new ChangePasswordView(this))
    , changeProfilePicView_(new UploadAvatarView(this))
    , changeLanguageView_(new ChangeLanguageView(this))
    , exclusionPopup_(new ExclusionMacPopup(QSizeF(310, 500), this))
    , exclusionButton_(new DunmorButton(this))
    , mobileVerificationView_(new MobileVerificationView(this))
    , verificationView_(new VerificationView(this))
{
    // The qualified name picks QWidget's own hide, whatever the popup class declares under that
    // name.
    exclusionPopup_->QWidget::hide();
    const tessaly::SkinConfiguration& skin = tessaly::Skin::shared().config();
    if (skin.hasExclusion) {
        exclusionButton_->setUseTheme(false);
        // A weak pointer, because the button keeps the handler: a call after the view is gone
        // finds null and does nothing.
        QPointer<SettingView> self(this);
        exclusionButton_->setActionHandler([self] {
            if (self)
                self->showExclusionPopup();
        });
    } else {
        exclusionButton_->hide();
    }
    mobileVerificationView_->setVisible(skin.mobileVerificationEnabled);
    verificationView_->setVisible(skin.governmentIDVerificationEnabled);
    // The title heads both boxes, so it stays while either one is enabled and goes only when both
    // are off.
    verificationTitle_->setVisible(skin.mobileVerificationEnabled || skin.governmentIDVerificationEnabled);
    refresh();
    setupActions();
}

// Null once the popup has been destroyed. It is defined here because QPointer's conversion needs
// the full popup class, which the header only forward declares.
ExclusionMacPopup* SettingView::exclusionPopup() const
{
    return exclusionPopup_.data();
}

// The single place where the children get their geometry. Hidden ones are placed too, so a skin
// without verification boxes leaves their space empty and moves nothing else.
void SettingView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    const SettingPanelFrames frames = SettingPanelFrames::place(size());
    gameSettingTitle_->setGeometry(frames.gameTitle);
    // The order on screen differs from the order of the fields.
    const std::array<ToggleView*, SettingPanelFrames::rowCount> rows{
        muteToggleView_, autoMuckToggleView_, neverRabbitHuntingToggleView_, r2tToggleView_,
        jump2TableToggleView_, showEmptySeatsToggleView_, warnWhenFoldingToggleView_, showWinningAnimationToggleView_};
    // The array's position decides the place: autoMuckToggleView_ is at index 1 and so takes the
    // second rectangle, at y 110. Leaving out an entry would still compile, but would put a null
    // pointer in the last slot and crash here.
    for (size_t row = 0; row < rows.size(); ++row)
        rows[row]->setGeometry(frames.rows[row]);
    profileSettingTitle_->setGeometry(frames.profileTitle);
    changePassView_->setGeometry(frames.password);
    changeProfilePicView_->setGeometry(frames.photo);
    exclusionButton_->setGeometry(frames.exclusionButton);
    verificationTitle_->setGeometry(frames.verificationTitle);
    mobileVerificationView_->setGeometry(frames.mobileVerification);
    verificationView_->setGeometry(frames.verification);
    changeLanguageView_->setGeometry(frames.language);
}

void SettingView::localize()
{
    refresh();
}

// Safe to repeat, since it only sets texts, fonts and states again. The constructor, localize and
// SettingsController (at each show) call it; the last call also picks up settings that changed
// while the panel was hidden.
void SettingView::refresh()
{
    gameSettingTitle_->titleLabel()->setText(Keys::gameSettings());
    profileSettingTitle_->titleLabel()->setText(Keys::profileSettings());
    verificationTitle_->titleLabel()->setText(Keys::verification());
    const auto label = [](ToggleView* row, const QString& text) {
        row->label()->setFont(tessaly::Fonts::customFont(12));
        row->setTitle(text.toUpper(), text);
    };
    label(muteToggleView_, Keys::muteSound());
    label(r2tToggleView_, Keys::runTwice());
    label(autoMuckToggleView_, Keys::muckCard());
    label(jump2TableToggleView_, Keys::jumpToTable());
    label(showEmptySeatsToggleView_, Keys::showEmptySeat());
    label(warnWhenFoldingToggleView_, Keys::warnWhenFolding());
    label(showWinningAnimationToggleView_, Keys::showingAnimation());
    exclusionButton_->setAttributedTitle(Keys::selfExclusion(), tessaly::Fonts::customFont(13), Qt::white);
    exclusionButton_->setAccessibleName(Keys::selfExclusion());
    label(neverRabbitHuntingToggleView_, Keys::neverRabbitHunting());
    reloadToggles();
}

// Goes from Settings to the switches only and saves nothing. A state that was flipped on screen
// but has not reached Settings is overwritten by the saved one.
void SettingView::reloadToggles()
{
    const tessaly::Settings& settings = tessaly::Settings::shared();
    muteToggleView_->onSwitch()->setOn(settings.isMuted());
    r2tToggleView_->onSwitch()->setOn(settings.R2T());
    autoMuckToggleView_->onSwitch()->setOn(settings.autoMuck());
    jump2TableToggleView_->onSwitch()->setOn(settings.jumpToTableTurnedOn());
    showEmptySeatsToggleView_->onSwitch()->setOn(settings.showEmptySeat());
    warnWhenFoldingToggleView_->onSwitch()->setOn(settings.warnWhenFolding());
    showWinningAnimationToggleView_->onSwitch()->setOn(settings.showWinningAnimation());
    neverRabbitHuntingToggleView_->onSwitch()->setOn(settings.neverRabbitHunting());
}

// To be run once, from the constructor: a second run would connect each switch again, and one
// click would then flip it twice and leave it as it was.
void SettingView::setupActions()
{
    const tessaly::SkinConfiguration& skin = tessaly::Skin::shared().config();
    // A row that the skin turns off stays visible at half opacity, and its disabled switch sends
    // no clicks. Each row needs an effect of its own, because a QGraphicsEffect serves one widget
    // at a time; the row takes ownership of it.
    const auto enableRow = [](ToggleView* row, bool enabled) {
        auto* effect = new QGraphicsOpacityEffect(row);
        effect->setOpacity(enabled ? 1.0 : 0.5);
        row->setGraphicsEffect(effect);
        row->onSwitch()->setEnabled(enabled);
    };
    enableRow(r2tToggleView_, skin.r2tEnabled);
    enableRow(jump2TableToggleView_, skin.jumpToTables);

    const std::pair<ToggleView*, void (SettingView::*)(SwitchControl*)> actions[] = {
        {muteToggleView_, &SettingView::toggleMute},
        {r2tToggleView_, &SettingView::toggleR2t},
        {autoMuckToggleView_, &SettingView::toggleAutoMuck},
        {jump2TableToggleView_, &SettingView::toggleJ2T},
        {showEmptySeatsToggleView_, &SettingView::toggleShowEmptySeats},
        {warnWhenFoldingToggleView_, &SettingView::toggleWarnWhenFolding},
        {showWinningAnimationToggleView_, &SettingView::toggleShowWinningAnimation},
        {neverRabbitHuntingToggleView_, &SettingView::toggleNeverRabbitHunting},
    };
    for (const auto& [row, action] : actions) {
        SwitchControl* control = row->onSwitch();
        // action = action makes a copy because C++17 does not let a lambda capture a structured
        // binding by name. Passing this as the context ends the connection with the view.
        connect(control, &QAbstractButton::clicked, this, [this, control, action = action] { (this->*action)(control); });
    }
    QPointer<SettingView> self(this);
    changePassView_->setOnSubmit([self] {
        if (self)
            self->submitPasswordChange();
    });
    changeProfilePicView_->setOnSubmit([self](const QByteArray& image) {
        if (self)
            self->uploadAvatar(image);
    });
    addListener(N::updatedGameSetting, &SettingView::handleUpdatedSettings);
}

// The type is checked before the value, so a notification without an int is ignored rather than
// read as 0. An int of 2 reloads the switches; 1, this view's own number, does not, as the clicked
// switch already shows its new state.
void SettingView::handleUpdatedSettings(const tessaly::Notification& notification)
{
    // Only another screen's change: the engine's report carries no sender.
    if (notification.object.typeId() == QMetaType::Int && notification.object.toInt() != sender)
        reloadToggles();
}

// A click does not count as the change itself: the state is turned here, and the toggle methods
// must call this exactly once. An off switch becomes on and gives true.
bool SettingView::flip(SwitchControl* control)
{
    control->setOn(!control->isOn());
    return control->isOn();
}

// sender is the class constant 1 here; it hides QObject::sender().
void SettingView::announce()
{
    tessaly::postNotification(N::updatedGameSetting, sender);
}

// store is the Settings method that saves this one value. The switch is flipped while the argument
// is worked out, so the method receives the new state.
void SettingView::flipAndStore(SwitchControl* control, void (tessaly::Settings::*store)(bool))
{
    (tessaly::Settings::shared().*store)(flip(control));
    // Comes after the store, so that a listener which reads Settings again finds the new value.
    announce();
}

void SettingView::toggleMute(SwitchControl* control)
{
    flipAndStore(control, &tessaly::Settings::saveMuteSettingsTo);
}

// The one toggle that does not write to Settings: the new state leaves only through the signal.
// Until Settings::R2T() changes, a reload puts the switch back to the saved state.
void SettingView::toggleR2t(SwitchControl* control)
{
    emit runItTwiceToggled(flip(control));
    announce();
}

// Both sends the state out and saves it at once. The signal goes first, so a directly connected
// slot that reads Settings still sees the old value and should use the argument.
void SettingView::toggleAutoMuck(SwitchControl* control)
{
    const bool on = flip(control);
    emit autoMuckToggled(on);
    tessaly::Settings::shared().setAutoMuck(on);
    announce();
}

void SettingView::toggleJ2T(SwitchControl* control)
{
    flipAndStore(control, &tessaly::Settings::setJumpToTableTo);
}

// Written out instead of using flipAndStore because the active table must be told to reload in
// between, after the new value is saved.
void SettingView::toggleShowEmptySeats(SwitchControl* control)
{
    tessaly::Settings::shared().saveShowEmptySeatTo(flip(control));
    tessaly::postNotification(N::reloadActiveTable);
    announce();
}

void SettingView::toggleWarnWhenFolding(SwitchControl* control)
{
    flipAndStore(control, &tessaly::Settings::saveWarnWhenFoldingTo);
}

void SettingView::toggleShowWinningAnimation(SwitchControl* control)
{
    flipAndStore(control, &tessaly::Settings::saveShowWinningAnimationTo);
}

void SettingView::toggleNeverRabbitHunting(SwitchControl* control)
{
    tessaly::Settings::shared().saveNeverRabbitHuntingTo(flip(control));
}

// Takes both texts from the password page as they stand; nothing is compared or checked here.
void SettingView::submitPasswordChange()
{
    // Kept in memory only, until the server's answer.
    const QString newPassword = changePassView_->newPass()->text();
    // Set before the signal, so that a directly connected slot already finds the new password
    // there.
    tessaly::Settings::shared().setTempPassword(newPassword);
    // The new password comes first and the current one second. Both are strings, so the compiler
    // would not notice them swapped.
    emit passwordChangeRequested(newPassword, changePassView_->currentPass()->text());
}

void SettingView::uploadAvatar(const QByteArray& image)
{
    emit avatarChosen(image);
}

// The popup is handed this view's parent, so nothing happens while the view has none, or once the
// popup is destroyed.
void SettingView::showExclusionPopup()
{
    if (parentWidget() && exclusionPopup_)
        exclusionPopup_->show(parentWidget());
}

} // namespace varnel
