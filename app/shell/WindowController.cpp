#include "app/shell/WindowController.h"

#include "app/account/DynamicRegistrationController.h"
#include "app/account/LoginViewController.h"
#include "app/game/GameViewController.h"
#include "app/controls/PokerTextField.h"
#include "app/lobby/LobbyRowsTableView.h"
#include "app/lobby/LobbyTableView.h"
#include "app/lobby/LobbyViewController.h"
#include "app/tournament/TournamentViewController.h"
#include "app/shell/ConsoleLine.h"
#include "app/shell/ContentWindow.h"
#include "app/shell/PokerRootController.h"
#include "app/shell/WindowRegistry.h"
#include "engine/foundation/Skin.h"
#include "engine/table/TableManager.h"

namespace varnel {

WindowController::WindowController(ContentWindow* window, WindowRegistry* registry, PokerRootController* root)
    : QObject(window), window_(window), registry_(registry), root_(root)
{
}

WindowController::~WindowController()
{
    printLine(QStringLiteral("Window controller deinit"));
}

void WindowController::setCentredContent(QSize size)
{
    // On the screen, not on the old frame: a frame centred on a smaller one
    // drifts up and left with every switch, off the screen in the end.
    window_->showCentred(size);
}

void WindowController::replaceContent(BaseController* next)
{
    BaseController* previous = window_->contentController();
    window_->setContentController(next);
    // Login and sign-up screens are made for each showing; the root
    // controller stays for the next login.
    if (previous && previous != next && previous != root_)
        previous->deleteLater();
}

void WindowController::showLogin()
{
    if (registry_)
        registry_->closeAllWindows();
    // Before the next login asks for its list: that list is the first tab's.
    if (root_ && root_->isViewLoaded())
        root_->lobbyController()->showFirstTab();
    if (!window_)
        return;
    auto* login = new LoginViewController(window_);
    connect(login, &LoginViewController::loggedIn, this, &WindowController::showRootController);
    connect(login, &LoginViewController::registrationRequested, this, &WindowController::showRegistration);
    replaceContent(login);
    const int width = tessaly::Skin::shared().config().wideLogin() ? 800 : 600;
    setCentredContent(QSize(width, 600));
    // The keyboard starts where the player types, not on nothing (a reader
    // would say nothing at all).
    login->userTF()->setFocus(Qt::OtherFocusReason);
}

void WindowController::showRootController()
{
    if (!window_ || !root_)
        return;
    // The root controller outlives a logout; this login's player is shown.
    root_->reloadTableTheme();
    replaceContent(root_);
    setCentredContent(QSize(1024, 800));
    // The lobby's list is what a player came for; the header's buttons are
    // a Tab away.
    root_->lobbyController()->tableView()->table()->setFocus(Qt::OtherFocusReason);
}

void WindowController::showRegistration()
{
    if (!window_)
        return;
    auto* registration = new DynamicRegistrationController(window_);
    connect(registration, &DynamicRegistrationController::loginRequested, this, &WindowController::showLogin);
    replaceContent(registration);
    setCentredContent(QSize(1024, 850));
}

void WindowController::showWindow(bool takesKeyboard)
{
    if (!window_)
        return;
    if (takesKeyboard)
        window_->makeKeyAndOrderFront();
    else
        window_->showAskingAttention();
    layoutWindows(window_);
}

void WindowController::layoutWindows(ContentWindow* window)
{
    printLine(QStringLiteral("layoutWindows"));
    if (!window_ || window != window_)
        return;
    if (auto* game = qobject_cast<GameViewController*>(window_->contentController()))
        game->updateGameSize(macGameSize(window_->width(), window_->height()));
}

bool WindowController::windowShouldClose(ContentWindow* window)
{
    printLine(QStringLiteral("windowShouldClose"));
    if (root_ && window == window_ && registry_ && registry_->hasWindows()) {
        // Hidden, not closed: the other windows' menu brings the lobby back,
        // and it comes back by itself when the last of them goes.
        window->hide();
        return false;
    }
    auto* game = qobject_cast<GameViewController*>(window->contentController());
    if (game && game->isUserSeated()) {
        game->requestLeaveTable();
        return false;
    }
    return true;
}

void WindowController::windowWillClose(ContentWindow* window)
{
    printLine(QStringLiteral("windowWillClose"));
    if (auto* tournament = qobject_cast<TournamentViewController*>(window->contentController())) {
        tournament->unsubscribeIfNotInvolved();
        tournament->stopTimer();
        tournament->removeAddedListeners();
        if (registry_)
            registry_->removeTournamentWindow(tournament, this);
        return;
    }
    if (auto* game = qobject_cast<GameViewController*>(window->contentController())) {
        const qint64 tableID = game->currentTableID();
        if (tessaly::TableManager::shared().activeTableWithId(tableID)) {
            game->requestLeaveTable();
            tessaly::TableManager::shared().removeActiveTableWithID(tableID);
        }
        if (registry_)
            registry_->removePokerWindow(game, this);
    }
}

} // namespace varnel
