#pragma once

#include "app/controls/BaseView.h"

#include <QPointer>

namespace tessaly {
class Settings;
}

namespace varnel {

class ChangeLanguageView;
class ChangePasswordView;
class DunmorButton;
class ExclusionMacPopup;
class MobileVerificationView;
class SectionTitleView;
class SwitchControl;
class ToggleView;
class UploadAvatarView;
class VerificationView;

// The settings tab's panel: eight game-setting switches kept in the saved
// settings (two also sent to the server), the account pages (password,
// photo, self-exclusion, language) and the verification boxes the skin
// enables. It follows changes made in the preferences window; its own
// changes are announced with sender 1.
class SettingView : public BaseView {
    Q_OBJECT
public:
    // The sender of updatedGameSetting for a change made here.
    static constexpr int sender = 1;

    explicit SettingView(QWidget* parent = nullptr);

    ToggleView* muteToggleView() const { return muteToggleView_; }
    ToggleView* r2tToggleView() const { return r2tToggleView_; }
    ToggleView* autoMuckToggleView() const { return autoMuckToggleView_; }
    ToggleView* jump2TableToggleView() const { return jump2TableToggleView_; }
    ToggleView* showEmptySeatsToggleView() const { return showEmptySeatsToggleView_; }
    ToggleView* warnWhenFoldingToggleView() const { return warnWhenFoldingToggleView_; }
    ToggleView* showWinningAnimationToggleView() const { return showWinningAnimationToggleView_; }
    ToggleView* neverRabbitHuntingToggleView() const { return neverRabbitHuntingToggleView_; }
    ChangePasswordView* changePassView() const { return changePassView_; }
    UploadAvatarView* changeProfilePicView() const { return changeProfilePicView_; }
    ChangeLanguageView* changeLanguageView() const { return changeLanguageView_; }
    ExclusionMacPopup* exclusionPopup() const;
    DunmorButton* exclusionButton() const { return exclusionButton_; }
    MobileVerificationView* mobileVerificationView() const { return mobileVerificationView_; }
    VerificationView* verificationView() const { return verificationView_; }
    SectionTitleView* verificationTitle() const { return verificationTitle_; }

    void refresh();
    void reloadToggles();
    void localize() override;

    // Switch actions.
    void toggleMute(SwitchControl* sender);
    void toggleR2t(SwitchControl* sender);
    void toggleAutoMuck(SwitchControl* sender);
    void toggleJ2T(SwitchControl* sender);
    void toggleShowEmptySeats(SwitchControl* sender);
    void toggleWarnWhenFolding(SwitchControl* sender);
    void toggleShowWinningAnimation(SwitchControl* sender);
    void toggleNeverRabbitHunting(SwitchControl* sender);

    void submitPasswordChange();
    void uploadAvatar(const QByteArray& image);
    void showExclusionPopup();

signals:
    // Run it twice and auto-muck are the server's preferences: stored when
    // its answer comes back.
    void runItTwiceToggled(bool on);
    void autoMuckToggled(bool on);
    void passwordChangeRequested(const QString& newPassword, const QString& currentPassword);
    void avatarChosen(const QByteArray& image);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupActions();
    void handleUpdatedSettings(const tessaly::Notification& notification);
    // Flips the switch, stores its new state and announces the change.
    void flipAndStore(SwitchControl* sender, void (tessaly::Settings::*store)(bool));
    static bool flip(SwitchControl* sender);
    static void announce();

    SectionTitleView* gameSettingTitle_;
    SectionTitleView* profileSettingTitle_;
    SectionTitleView* verificationTitle_;
    ToggleView* muteToggleView_;
    ToggleView* r2tToggleView_;
    ToggleView* autoMuckToggleView_;
    ToggleView* jump2TableToggleView_;
    ToggleView* showEmptySeatsToggleView_;
    ToggleView* warnWhenFoldingToggleView_;
    ToggleView* showWinningAnimationToggleView_;
    ToggleView* neverRabbitHuntingToggleView_;
    ChangePasswordView* changePassView_;
    UploadAvatarView* changeProfilePicView_;
    ChangeLanguageView* changeLanguageView_;
    QPointer<ExclusionMacPopup> exclusionPopup_;
    DunmorButton* exclusionButton_;
    MobileVerificationView* mobileVerificationView_;
    VerificationView* verificationView_;
};

} // namespace varnel
