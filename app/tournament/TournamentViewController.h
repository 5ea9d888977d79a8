#pragma once

#include "app/controls/BaseController.h"
#include "app/controls/OstrelAlertView.h"
#include "app/tournament/TourneyRegisterConfirmPopup.h"

#include <QPointer>
#include <QtGlobal>

#include <functional>
#include <memory>

namespace tessaly {
class LobbyTable;
class Timer;
}

namespace varnel {

class AspectFillImage;
class Button;
class LabelText;
class PendingRequest;
class TopHeaderView;
class TournamentBlindScheduleView;
class TournamentFirstContainer;
class TournamentSecondContainer;
class TournamentThirdContainer;

// The window of one tournament: its name, a countdown to the next milestone,
// the register button, and four panels (description, players and prizes,
// running tables, blind structure). It subscribes to the tournament's
// updates, asks for the blind schedule once, prompts for a private
// tournament's password, and registers after a confirmation (unregisters at
// once). It keeps no copy of the tournament: every use looks it up by id.
class TournamentViewController : public BaseController {
    Q_OBJECT
public:
    static constexpr int countdownMs = 1000;
    static constexpr int passwordPromptDelayMs = 400;

    explicit TournamentViewController(qint64 tournamentID, QObject* parent = nullptr);
    ~TournamentViewController() override;

    qint64 tournamentID() const { return tournamentID_; }
    // The tournament's entry, or null when the engine has none.
    tessaly::LobbyTable* tournament() const;
    tessaly::Timer* timer() const { return timer_.get(); }
    void stopTimer();
    // What brings an open table's window to the front; the shell wires it.
    // Brings the table's window forward; false when none shows it.
    void setBringTableForward(std::function<bool(qint64 tableID)> bring) { bringTableForward_ = std::move(bring); }
    // What titles the window from the tournament's entry, each time the
    // window is filled from it (first when the entry comes); the shell
    // wires it.
    void setRetitle(std::function<void()> retitle) { retitle_ = std::move(retitle); }

    // Ends the subscription unless the player plays or watches there; once
    // per window.
    void unsubscribeIfNotInvolved();
    // Unsubscribes (unless involved), stops the countdown, leaves the bus,
    // and closes the window when asked.
    void close(bool closeWindow);

    // Fills the window from the tournament's entry.
    void updateInfo();
    void registerToggleTapped();
    void toggleRegistration();
    // The confirmation's Register: joins, never leaves.
    void registrationConfirmed();
    void showPasswordPopup();
    void submitPassword(const QString& password);

    LabelText* tournamentTitle() const { return tournamentTitle_; }
    LabelText* beginsInLabel() const { return beginsInLabel_; }
    Button* registerButton() const { return registerButton_; }
    TournamentFirstContainer* view1() const { return view1_; }
    TournamentSecondContainer* view2() const { return view2_; }
    TournamentThirdContainer* view3() const { return view3_; }
    TournamentBlindScheduleView* view4() const { return view4_; }
    TourneyRegisterConfirmPopup* popup() const { return popup_; }
    OstrelAlertView* passwordPrompt() const;
    bool subscribed() const { return subbed_; }
    // The join of one of the tournament's tables (the player's own after a
    // registration, or one chosen in the tables' list), until the table opens.
    PendingRequest* tableRequest() const { return tableRequest_.get(); }

protected:
    void setup() override;
    void localize() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutViews();
    void updateRegisterButton();
    // value: 1 to register, 0 to unregister.
    void sendRegistration(tessaly::LobbyTable& entry, qint64 value);
    // The player's registration changed: the parts that show it follow.
    void standingChanged();
    void showStanding();
    void restartTimer();
    void updateTimer();
    void prepareRegisterPopup();
    void tableAsked();
    void tableAnswered();

    const qint64 tournamentID_;
    bool calledGetBlind_ = false;
    bool subbed_ = false;
    bool unsubscribed_ = false;
    bool closing_ = false;
    std::unique_ptr<tessaly::Timer> timer_;
    AspectFillImage* background_ = nullptr;
    TopHeaderView* header_ = nullptr;
    TournamentFirstContainer* view1_ = nullptr;
    TournamentSecondContainer* view2_ = nullptr;
    TournamentThirdContainer* view3_ = nullptr;
    TournamentBlindScheduleView* view4_ = nullptr;
    LabelText* tournamentTitle_ = nullptr;
    LabelText* beginsInLabel_ = nullptr;
    Button* registerButton_ = nullptr;
    QPointer<TourneyRegisterConfirmPopup> popup_;
    QPointer<OstrelAlertView> passwordPrompt_;
    std::function<bool(qint64)> bringTableForward_;
    std::function<void()> retitle_;
    std::unique_ptr<PendingRequest> tableRequest_;
    QPointer<QWidget> tablePending_;
    // Filled from the tournament's entry at least once.
    bool filled_ = false;
    bool standingPending_ = false;
};

} // namespace varnel
