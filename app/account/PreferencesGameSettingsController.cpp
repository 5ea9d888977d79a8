/*
 * Builds a column of check boxes and ties each to one saved setting. A click runs that box's
 * handler, which writes to Settings, for two of the boxes also sends the choice through the
 * Socket, and then posts updatedGameSetting with this page's sender number. In the other
 * direction, the same notification carrying 1 makes the page read the settings again. setup()
 * works on the boxes that loadView() creates.
 */
#include "app/account/PreferencesGameSettingsController.h"

#include "app/controls/BaseView.h"
#include "app/controls/SkinPalette.h"
#include "app/controls/ViewLayer.h"
#include "engine/connection/Socket.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"
#include "engine/table/GameSettingsRow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace varnel {

using Keys = tessaly::LocalizationKeys;
using N = tessaly::NotificationNames;

PreferencesGameSettingsController::PreferencesGameSettingsController(QObject* parent) : BaseController(parent) {}

QWidget* PreferencesGameSettingsController::loadView()
{
    auto* view = new BaseView;
    view->setBackgroundColor(tessaly::Colors::navigationSolid());
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);
    // Pairs the address of each member pointer with its handler, so that the loop below can create
    // the box, store it in the member and connect it in one pass. The order here is the order on
    // screen, and boxes() has to list the same one.
    const std::pair<QCheckBox**, void (PreferencesGameSettingsController::*)(bool)> boxes[] = {
        {&muteButton_, &PreferencesGameSettingsController::muteSounds},
        {&runTwiceBtn_, &PreferencesGameSettingsController::runTwice},
        {&autoMuckBtn_, &PreferencesGameSettingsController::autoMuck},
        {&jumpToTableBtn_, &PreferencesGameSettingsController::jumpToTable},
        {&showEmptySeatsBtn_, &PreferencesGameSettingsController::showEmptySeats},
        {&warnWhenFoldingBtn_, &PreferencesGameSettingsController::warnWhenFolding},
        {&showWinningAnimationBtn_, &PreferencesGameSettingsController::showWinningAnimation},
        {&neverRabbitHuntingBtn_, &PreferencesGameSettingsController::neverRabbitHunting},
    };
    // Each box on a rounded row of its own, as the settings panel shows its
    // switches.
    const QColor rowColour = tessaly::Colors::greyDarkBg();
    for (const auto& [box, action] : boxes) {
        auto* row = new BaseView(view);
        row->setBackgroundColor(rowColour);
        ViewLayer::setCornerRadius(row, 10);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(12, 8, 12, 8);
        *box = new QCheckBox(row);
        (*box)->setFont(tessaly::Fonts::customFont(13));
        // A grey box that stands out from the row, with a white tick.
        QPalette palette = SkinPalette::over((*box)->palette(), rowColour);
        // Set after over() has made the palette for the row's colour, since the result of over()
        // replaces the whole palette.
        palette.setColor(QPalette::Base, tessaly::Colors::inactiveText());
        (*box)->setPalette(palette);
        rowLayout->addWidget(*box);
        layout->addWidget(row);
        // Only the player's clicks act; loading the settings does not.
        connect(*box, &QCheckBox::clicked, this, action);
    }
    // The stretch takes up spare height, so the rows stay together at the top.
    layout->addStretch();
    return view;
}

// Until loadView() has run, the list holds eight null pointers.
QList<QCheckBox*> PreferencesGameSettingsController::boxes() const
{
    return {muteButton_,        runTwiceBtn_,        autoMuckBtn_,             jumpToTableBtn_,
            showEmptySeatsBtn_, warnWhenFoldingBtn_, showWinningAnimationBtn_, neverRabbitHuntingBtn_};
}

void PreferencesGameSettingsController::setup()
{
    localize();
    loadSettings();
    addListener(N::updatedGameSetting, &PreferencesGameSettingsController::updatedSettings);
    // With r2tEnabled off the box still shows the saved state, but a disabled box emits no
    // clicked(), so runTwice() is not reached from it.
    if (!tessaly::Skin::shared().config().r2tEnabled)
        runTwiceBtn_->setEnabled(false);
}

// Writes through the box pointers without testing them, so the view has to be loaded first.
void PreferencesGameSettingsController::localize()
{
    muteButton_->setText(Keys::muteSound());
    runTwiceBtn_->setText(Keys::runTwice());
    autoMuckBtn_->setText(Keys::muckCard());
    jumpToTableBtn_->setText(Keys::jumpToTable());
    showEmptySeatsBtn_->setText(Keys::showEmptySeat());
    warnWhenFoldingBtn_->setText(Keys::warnWhenFolding());
    showWinningAnimationBtn_->setText(Keys::showingAnimation());
    // This label comes from the settings row's own text, the others from the localization keys.
    neverRabbitHuntingBtn_->setText(tessaly::stringValue(tessaly::GameSettingsRow::neverRabbitHunting));
}

// setChecked() can emit toggled() but not clicked(), so filling the boxes neither saves nor
// announces anything. That is why updatedSettings() can call this without setting off another
// round of notifications.
void PreferencesGameSettingsController::loadSettings()
{
    const tessaly::Settings& settings = tessaly::Settings::shared();
    muteButton_->setChecked(settings.isMuted());
    runTwiceBtn_->setChecked(settings.R2T());
    autoMuckBtn_->setChecked(settings.autoMuck());
    jumpToTableBtn_->setChecked(settings.jumpToTableTurnedOn());
    showEmptySeatsBtn_->setChecked(settings.showEmptySeat());
    warnWhenFoldingBtn_->setChecked(settings.warnWhenFolding());
    showWinningAnimationBtn_->setChecked(settings.showWinningAnimation());
    neverRabbitHuntingBtn_->setChecked(settings.neverRabbitHunting());
}

void PreferencesGameSettingsController::updatedSettings(const tessaly::Notification& notification)
{
    // Only an int of exactly 1 counts. The page's own announcements carry 2 and are passed over,
    // and the type test keeps out values that would merely convert to 1, such as true.
    if (notification.object.typeId() == QMetaType::Int && notification.object.toInt() == 1)
        loadSettings();
}

// The handlers call this after saving, so a listener that reads Settings finds the new value.
void PreferencesGameSettingsController::announce()
{
    tessaly::postNotification(N::updatedGameSetting, sender);
}

// As in the other handlers, the argument is the box's new state: clicked() is emitted after the
// box has toggled.
void PreferencesGameSettingsController::muteSounds(bool on)
{
    tessaly::Settings::shared().saveMuteSettingsTo(on);
    announce();
}

void PreferencesGameSettingsController::runTwice(bool on)
{
    // This choice also goes out through the socket, as a 64-bit 1 or 0, besides being saved.
    tessaly::Socket::shared().setRunItTwice(qint64(on ? 1 : 0));
    tessaly::Settings::shared().saveR2T(on);
    announce();
}

void PreferencesGameSettingsController::autoMuck(bool on)
{
    tessaly::Settings::shared().setAutoMuck(on);
    // Saved and sent as well, like runTwice(), with 1 for on and 0 for off.
    tessaly::Socket::shared().setAutoMuck(on ? 1 : 0);
    announce();
}

void PreferencesGameSettingsController::jumpToTable(bool on)
{
    tessaly::Settings::shared().setJumpToTableTo(on);
    announce();
}

void PreferencesGameSettingsController::showEmptySeats(bool on)
{
    tessaly::Settings::shared().saveShowEmptySeatTo(on);
    // Posted after the save, so that a table reloading on it reads the new choice.
    tessaly::postNotification(N::reloadActiveTable);
    announce();
}

void PreferencesGameSettingsController::warnWhenFolding(bool on)
{
    tessaly::Settings::shared().saveWarnWhenFoldingTo(on);
    announce();
}

void PreferencesGameSettingsController::showWinningAnimation(bool on)
{
    tessaly::Settings::shared().saveShowWinningAnimationTo(on);
    announce();
}

// Announced like every box here, so that an open settings panel shows it.
void PreferencesGameSettingsController::neverRabbitHunting(bool on)
{
    tessaly::Settings::shared().saveNeverRabbitHuntingTo(on);
    announce();
}

} // namespace varnel
