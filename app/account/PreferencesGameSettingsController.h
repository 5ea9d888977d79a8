#pragma once

#include "app/controls/BaseController.h"

class QCheckBox;

namespace varnel {

// The game-settings page of the preferences window: one check box for each
// of the eight saved settings the settings panel shows as switches. Its
// changes are announced with sender 2; it follows the panel's changes
// (sender 1).
class PreferencesGameSettingsController : public BaseController {
    Q_OBJECT
public:
    static constexpr int sender = 2;

    explicit PreferencesGameSettingsController(QObject* parent = nullptr);

    QCheckBox* muteButton() const { return muteButton_; }
    QCheckBox* runTwiceBtn() const { return runTwiceBtn_; }
    QCheckBox* autoMuckBtn() const { return autoMuckBtn_; }
    QCheckBox* jumpToTableBtn() const { return jumpToTableBtn_; }
    QCheckBox* showEmptySeatsBtn() const { return showEmptySeatsBtn_; }
    QCheckBox* warnWhenFoldingBtn() const { return warnWhenFoldingBtn_; }
    QCheckBox* showWinningAnimationBtn() const { return showWinningAnimationBtn_; }
    QCheckBox* neverRabbitHuntingBtn() const { return neverRabbitHuntingBtn_; }
    // The eight boxes in the order they are shown.
    QList<QCheckBox*> boxes() const;

    void loadSettings();
    void localize() override;

    void muteSounds(bool on);
    void runTwice(bool on);
    void autoMuck(bool on);
    void jumpToTable(bool on);
    void showEmptySeats(bool on);
    void warnWhenFolding(bool on);
    void showWinningAnimation(bool on);
    void neverRabbitHunting(bool on);

protected:
    QWidget* loadView() override;
    void setup() override;

private:
    void updatedSettings(const tessaly::Notification& notification);
    static void announce();

    QCheckBox* muteButton_ = nullptr;
    QCheckBox* runTwiceBtn_ = nullptr;
    QCheckBox* autoMuckBtn_ = nullptr;
    QCheckBox* jumpToTableBtn_ = nullptr;
    QCheckBox* showEmptySeatsBtn_ = nullptr;
    QCheckBox* warnWhenFoldingBtn_ = nullptr;
    QCheckBox* showWinningAnimationBtn_ = nullptr;
    QCheckBox* neverRabbitHuntingBtn_ = nullptr;
};

} // namespace varnel
