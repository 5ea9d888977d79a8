#pragma once

#include "engine/lobby/LobbyTable.h"

#include <QPointer>

#include <functional>

class QWidget;

namespace varnel {

class LogoutPopup;
class RankView;
class SessionEnd;
class TourneyRegisterConfirmPopup;

// What the lobby opens of other screens' folders: the loyalty rank panel
// (cashier), the logout question and the post-login announcement (account)
// and the tournament registration question (tournament). The lobby asks
// through the callbacks its owner wires; these screens never include each
// other.
class LobbyQuestions {
public:
    // road: how a confirmed logout leaves the session. onLoggedOut: a
    // confirmed logout, after both sides have logged out.
    LobbyQuestions(SessionEnd& road, std::function<void()> onLoggedOut);
    ~LobbyQuestions();
    LobbyQuestions(const LobbyQuestions&) = delete;
    LobbyQuestions& operator=(const LobbyQuestions&) = delete;

    // The rank panel over host, made on first use and filled anew.
    void showRank(QWidget* host);
    // The logout question over host, naming the tables the player sits at.
    void askLogout(QWidget* host);
    // The operator's announcement over host, once after each login and only
    // when the operator has one.
    void showAnnouncement(QWidget* host);
    // Asks to confirm the registration of entry over host; Register runs
    // onRegister. A new question replaces the last one.
    void askRegistration(const tessaly::LobbyTablePtr& entry, QWidget* host, std::function<void()> onRegister);

    // The confirmation's height: 180 for a sit-and-go, 210 for the others,
    // 20 more when the player holds the entry's ticket.
    static int registrationQuestionHeight(const tessaly::LobbyTable& entry);

    RankView* rankView() const;
    LogoutPopup* logoutPopup() const;
    // The last registration question made; gone once it closes.
    TourneyRegisterConfirmPopup* registrationQuestion() const;

private:
    SessionEnd& road_;
    std::function<void()> onLoggedOut_;
    // Each belongs to its host once shown, and the host may go first.
    QPointer<RankView> rankView_;
    QPointer<LogoutPopup> logoutPopup_;
    QPointer<TourneyRegisterConfirmPopup> registrationQuestion_;
};

} // namespace varnel
