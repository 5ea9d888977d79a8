/*
 * Opens the lobby's rank panel, logout question, announcement and registration question over a
 * host widget the caller passes; with a null host nothing is shown. The rank panel and logout
 * popup are made once and reused, while each registration question is made afresh. The members are
 * QPointers and go null when a host takes its child down with it, so the next call makes a new
 * one.
 */
#include "app/shell/LobbyQuestions.h"

#include "app/account/LogoutPopup.h"
#include "app/account/PopupManager.h"
#include "app/cashier/RankView.h"
#include "app/shell/SessionEnd.h"
#include "app/tournament/TourneyRegisterConfirmPopup.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/Setting.h"
#include "engine/foundation/Settings.h"

namespace varnel {

LobbyQuestions::LobbyQuestions(SessionEnd& road, std::function<void()> onLoggedOut)
    : road_(road), onLoggedOut_(std::move(onLoggedOut))
{
}

LobbyQuestions::~LobbyQuestions()
{
    // Until first shown a panel is nobody's child.
    for (QWidget* kept : {static_cast<QWidget*>(rankView_.data()), static_cast<QWidget*>(logoutPopup_.data()),
                          static_cast<QWidget*>(registrationQuestion_.data())})
        if (kept && !kept->parent())
            delete kept;
}

RankView* LobbyQuestions::rankView() const
{
    return rankView_;
}

LogoutPopup* LobbyQuestions::logoutPopup() const
{
    return logoutPopup_;
}

TourneyRegisterConfirmPopup* LobbyQuestions::registrationQuestion() const
{
    return registrationQuestion_;
}

void LobbyQuestions::showRank(QWidget* host)
{
    if (!host)
        return;
    if (!rankView_)
        rankView_ = new RankView(QSizeF(490, 300), host);
    rankView_->show(host);
    rankView_->updateRankInfo();
}

void LobbyQuestions::askLogout(QWidget* host)
{
    if (!host)
        return;
    // The connection is made along with the popup, so reusing the popup does not add a second one
    // and a confirmed logout runs once.
    if (!logoutPopup_) {
        logoutPopup_ = new LogoutPopup(QSizeF(200, 120));
        QObject::connect(logoutPopup_, &LogoutPopup::logoutConfirmed, logoutPopup_, [this] {
            road_.logOut();
            if (onLoggedOut_)
                onLoggedOut_();
        });
    }
    // A question already on screen keeps the table names it was opened with.
    if (!logoutPopup_->isShowing())
        logoutPopup_->setSeatedTables(SessionEnd::namesOf(road_.seatedTables()));
    logoutPopup_->show(host);
}

void LobbyQuestions::showAnnouncement(QWidget* host)
{
    tessaly::Settings& settings = tessaly::Settings::shared();
    const std::optional<tessaly::Setting>& setting = tessaly::UserManager::shared().setting;
    // Without a host the fresh-login flag stays set, so the announcement can still come up on a
    // later call.
    if (!PopupManager::shouldShow(settings.freshLogin(), setting && setting->showPopup()) || !host)
        return;
    settings.setFreshLogin(false);
    PopupManager::shared().show(host);
}

int LobbyQuestions::registrationQuestionHeight(const tessaly::LobbyTable& entry)
{
    int height = entry.modelType == tessaly::LobbyModelType::sng ? 180 : 210;
    // A sit-and-go with a held ticket comes to 180 + 20 = 200, any other entry with one to 210 +
    // 20 = 230.
    if (tessaly::UserManager::shared().containsTicketWithID(entry.ticket))
        height += 20;
    return height;
}

void LobbyQuestions::askRegistration(const tessaly::LobbyTablePtr& entry, QWidget* host,
                                     std::function<void()> onRegister)
{
    if (!entry || !host)
        return;
    // deleteLater() leaves the old question alive until control returns to the event loop, so it
    // may be replaced from within one of its own handlers.
    if (registrationQuestion_)
        registrationQuestion_->deleteLater();
    registrationQuestion_ = new TourneyRegisterConfirmPopup(QSizeF(300, registrationQuestionHeight(*entry)));
    // Closing takes it away for good: the next tap makes a new one.
    registrationQuestion_->setAttribute(Qt::WA_DeleteOnClose);
    // The entry the question was asked of, kept with it: a later list
    // brings another.
    registrationQuestion_->setTourney([entry] { return static_cast<const tessaly::LobbyTable*>(entry.get()); });
    registrationQuestion_->updateContent();
    registrationQuestion_->setOnRegister(std::move(onRegister));
    registrationQuestion_->show(host);
}

} // namespace varnel
