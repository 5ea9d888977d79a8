#include "app/account/PreferencesGameSettingsController.h"

#include "engine/connection/Socket.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"

#include <QCheckBox>
#include <QVBoxLayout>
#include <QWidget>

namespace varnel {

using Keys = tessaly::LocalizationKeys;
using N = tessaly::NotificationNames;

PreferencesGameSettingsController::PreferencesGameSettingsController(QObject* parent) : BaseController(parent) {}

QWidget* PreferencesGameSettingsController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);
    const std::pair<QCheckBox**, void (PreferencesGameSettingsController::*)(bool)> boxes[] = {
        {&muteButton_, &PreferencesGameSettingsController::muteSounds},
        {&runTwiceBtn_, &PreferencesGameSettingsController::runTwice},
        {&autoMuckBtn_, &PreferencesGameSettingsController::autoMuck},
        {&jumpToTableBtn_, &PreferencesGameSettingsController::jumpToTable},
        {&showEmptySeatsBtn_, &PreferencesGameSettingsController::showEmptySeats},
        {&warnWhenFoldingBtn_, &PreferencesGameSettingsController::warnWhenFolding},
    };
    for (const auto& [box, action] : boxes) {
        *box = new QCheckBox(view);
        layout->addWidget(*box);
        // Only the player's clicks act; loading the settings does not.
        connect(*box, &QCheckBox::clicked, this, action);
    }
    layout->addStretch();
    return view;
}

void PreferencesGameSettingsController::setup()
{
    localize();
    loadSettings();
    addListener(N::updatedGameSetting, &PreferencesGameSettingsController::updatedSettings);
    if (!tessaly::Skin::shared().config().r2tEnabled)
        runTwiceBtn_->setEnabled(false);
}

void PreferencesGameSettingsController::localize()
{
    muteButton_->setText(Keys::muteSound());
    runTwiceBtn_->setText(Keys::runTwice());
    autoMuckBtn_->setText(Keys::muckCard());
    jumpToTableBtn_->setText(Keys::jumpToTable());
    showEmptySeatsBtn_->setText(Keys::showEmptySeat());
    warnWhenFoldingBtn_->setText(Keys::warnWhenFolding());
}

void PreferencesGameSettingsController::loadSettings()
{
    const tessaly::Settings& settings = tessaly::Settings::shared();
    muteButton_->setChecked(settings.isMuted());
    runTwiceBtn_->setChecked(settings.R2T());
    autoMuckBtn_->setChecked(settings.autoMuck());
    jumpToTableBtn_->setChecked(settings.jumpToTableTurnedOn());
    showEmptySeatsBtn_->setChecked(settings.showEmptySeat());
    warnWhenFoldingBtn_->setChecked(settings.warnWhenFolding());
}

void PreferencesGameSettingsController::updatedSettings(const tessaly::Notification& notification)
{
    if (notification.object.typeId() == QMetaType::Int && notification.object.toInt() == 1)
        loadSettings();
}

void PreferencesGameSettingsController::announce()
{
    tessaly::postNotification(N::updatedGameSetting, sender);
}

void PreferencesGameSettingsController::muteSounds(bool on)
{
    tessaly::Settings::shared().saveMuteSettingsTo(on);
    announce();
}

void PreferencesGameSettingsController::runTwice(bool on)
{
    tessaly::Socket::shared().setRunItTwice(qint64(on ? 1 : 0));
    tessaly::Settings::shared().saveR2T(on);
    announce();
}

void PreferencesGameSettingsController::autoMuck(bool on)
{
    tessaly::Settings::shared().setAutoMuck(on);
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
    tessaly::postNotification(N::reloadActiveTable);
    announce();
}

void PreferencesGameSettingsController::warnWhenFolding(bool on)
{
    tessaly::Settings::shared().saveWarnWhenFoldingTo(on);
    announce();
}

} // namespace varnel
