/*
 * Plays a heads-up tournament from the lobby to its end through the client's own windows, against
 * the server the client is connected to. Control passes from the lobby's list to the tournament's
 * window, on to the table that opens after registering, and back to the tournament's window once
 * the table is closed. Each stage waits for what the next click needs, and a wait that runs out
 * ends the step with false. The tournament and table ids find the windows again along the way.
 */
#include "tests/screenshots/SitAndGoSteps.h"

#include "app/controls/AlertManager.h"
#include "app/controls/Button.h"
#include "app/controls/DunmorButton.h"
#include "app/controls/GameModeButton.h"
#include "app/controls/ButtonItem.h"
#include "app/controls/CanvasAlertView.h"
#include "app/controls/OstrelAlertView.h"
#include "app/controls/OstrelPopup.h"
#include "app/game/GameViewController.h"
#include "app/lobby/LobbyTableOpener.h"
#include "app/lobby/LobbyViewController.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/PokerRootController.h"
#include "app/shell/WindowRegistry.h"
#include "app/table/BetButtonItem.h"
#include "app/table/BettingView.h"
#include "app/table/TableActionControls.h"
#include "app/tournament/TournamentViewController.h"
#include "app/tournament/TourneyRegisterConfirmPopup.h"
#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/Localization.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/PlayerTurnChange.h"
#include "tests/screenshots/ScreenshotDriver.h"
#include "tests/screenshots/ScreenshotTables.h"
#include "tests/support/widgets/ItemClicks.h"

#include <QTest>

#include <algorithm>

namespace varnel::screenshots {

namespace {

// The demo's first Heads-up Turbo and the table it plays at.
constexpr qint64 headsUp = 202;
constexpr qint64 headsUpTable = 2021;

} // namespace

bool tournamentWindowAfterTheWin(ScreenshotDriver& driver)
{
    AppDelegate& app = driver.app();
    app.lobby();
    PokerRootController* root = app.rootController();
    auto* lobby = root ? qobject_cast<LobbyViewController*>(root->tabControllers().at(0)) : nullptr;
    // Two buttons at least, because the second is the one clicked below.
    if (!lobby || lobby->gameModeButtons().size() < 2)
        return false;
    QTest::mouseClick(lobby->gameModeButtons().at(1), Qt::LeftButton);
    // Searches the list anew at each call, so no iterator is kept from one poll to the next while
    // the server's entries are still coming in.
    const auto listed = [&] {
        const auto& entries = lobby->filteredTables();
        return std::find_if(entries.begin(), entries.end(), [](const auto& entry) { return entry->id == headsUp; });
    };
    if (!ScreenshotDriver::waitFor([&] { return listed() != lobby->filteredTables().end(); }))
        return false;
    lobby->tableOpener()->openTournamentLobby(*listed());
    TournamentViewController* tournament = app.windows().tournamentController(headsUp);
    // The controller can be there before its data, so the step waits for the tournament's details
    // before it presses register.
    if (!tournament || !ScreenshotDriver::waitFor([&] { return tournament->tournament() && tournament->tournament()->tourneyInfo; }))
        return false;

    // Registered through the window's question: the tournament starts and
    // its table opens with Fen all in.
    QTest::mouseClick(tournament->registerButton(), Qt::LeftButton);
    // The question must be fully open before its button is pressed; a click on register that
    // brought up no popup ends the step here.
    if (!tournament->popup() || !ScreenshotDriver::openedFully(tournament->popup()))
        return false;
    QTest::mouseClick(tournament->popup()->registerBtn(), Qt::LeftButton);
    GameViewController* table = nullptr;
    // Read without a check, so a player has to be logged in when this step runs.
    const qint64 me = tessaly::UserManager::shared().currentUser()->id;
    // The lambda sets table on each poll, and after success it holds the window's controller for
    // the clicks below. The window opens before the turn arrives, so the state, the turn, whose
    // turn it is and the call button are tested in that order, each guarding the next.
    if (!ScreenshotDriver::waitFor([&] {
            table = tableController(driver, headsUpTable);
            const auto state = table ? table->table() : nullptr;
            return state && state->playerTurn && state->playerTurn->playerID == me
                && table->actionControls()->bettingView()->callButton()->isVisible();
        }, 30000))
        return false;
    testing::clickItem(*table->actionControls()->bettingView()->callButton());

    // The showdown won: the result's last button goes to the lobby.
    OstrelAlertView* ended = nullptr;
    // An alert counts only once its canvas has buttons, since the last of them is clicked. Until
    // then ended may be null or point to an alert that is not ready.
    if (!ScreenshotDriver::waitFor([&] {
            const auto& shown = table->alertManager().alerts();
            ended = shown.isEmpty() ? nullptr : shown.first();
            return ended && ended->canvasView() && !ended->canvasView()->buttons().isEmpty();
        }, 30000))
        return false;
    ScreenshotDriver::settle();
    testing::clickItem(*ended->canvasView()->buttons().last());
    // The click should close the table; the step goes on when no open window carries its id any
    // more.
    if (!ScreenshotDriver::waitFor([&] { return tableController(driver, headsUpTable) == nullptr; }))
        return false;

    // The tournament's window brought forward, as the player opens it again.
    QWidget* window = tournament->view()->window();
    // Shown, raised and activated in turn, so the window comes to the front even if it had been
    // hidden or lay behind the lobby.
    window->show();
    window->raise();
    window->activateWindow();
    // The register button's wording tells that the end of the tournament has reached this window.
    // The result is kept while the screen settles and returned afterwards.
    const bool ended_ = ScreenshotDriver::waitFor(
        [&] { return tournament->registerButton()->text() == tessaly::clean("BUTTON.COMPLETED"); });
    ScreenshotDriver::settle(1500);
    return ended_;
}

QWidget* wonTournamentWindow(ScreenshotDriver& driver)
{
    // Null when the tournament's window is no longer registered.
    TournamentViewController* tournament = driver.app().windows().tournamentController(headsUp);
    return tournament ? tournament->view()->window() : nullptr;
}

} // namespace varnel::screenshots
