/*
 * Drives the client through logging out, logging in again under another name, and a turn that
 * comes at a table behind the lobby. The steps click the real widgets and wait on the client's
 * state after each move, returning false as soon as a wait runs out. Tables come from openSeated,
 * which adds the logged-in player to a prepared snapshot, so a player has to be logged in before
 * the seated steps run. The logout steps share askLogout, which clears the lobby before it presses
 * the logout button.
 */
#include "tests/screenshots/SecondLoginSteps.h"

#include "app/account/LoginViewController.h"
#include "app/account/LogoutPopup.h"
#include "app/controls/Button.h"
#include "app/controls/LabelText.h"
#include "app/controls/DunmorButton.h"
#include "app/controls/GameModeButton.h"
#include "app/controls/OstrelPopup.h"
#include "app/controls/PokerTextField.h"
#include "app/game/GameViewController.h"
#include "app/lobby/LobbyListModel.h"
#include "app/lobby/LobbyProfileView.h"
#include "app/lobby/LobbySidePanels.h"
#include "app/lobby/LobbyViewController.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/ContentWindow.h"
#include "app/shell/LobbyQuestions.h"
#include "app/shell/PokerRootController.h"
#include "app/shell/TurnAttention.h"
#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/connection/ServerMessage.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/foundation/JsonReader.h"
#include "engine/foundation/LocalizationKeys.h"
#include "tests/screenshots/ScreenshotDriver.h"
#include "tests/screenshots/ScreenshotTables.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <cstdio>

#ifdef VARNEL_HAS_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace varnel::screenshots {

namespace {

// Each step has a table id of its own, because addSnapshotTable refuses an id the table manager
// already holds.
constexpr qint64 attentionTable = 9501;
constexpr qint64 logoutTable = 9502;

// The urgency flag of the window's hints as the X server holds them.
bool urgentOnTheXServer(QWidget* window)
{
#ifdef VARNEL_HAS_XCB
    // Null when Qt runs on another platform than X11; the window also needs a native id before the
    // server can be asked about it.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !window->internalWinId())
        return false;
    xcb_connection_t* connection = x11->connection();
    // Asks for nine 32-bit units, the full length of a WM_HINTS property, starting at offset 0 and
    // without deleting it.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, xcb_window_t(window->internalWinId()), XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, 9),
        nullptr);
    if (!reply)
        return false;
    bool urgent = false;
    // The flags are the first 32-bit word, so at least 4 bytes must have come. Bit 8 of them,
    // value 256, is the urgency hint; a window that has no such property yields a reply of another
    // format and counts as not urgent.
    if (reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        urgent = (static_cast<const uint32_t*>(xcb_get_property_value(reply))[0] & (1u << 8)) != 0;
    // An xcb reply belongs to the caller and is released with free, so the flag is read out of it
    // first.
    std::free(reply);
    return urgent;
#else
    // With no xcb to ask, true leaves the caller's check to the client's own state alone.
    Q_UNUSED(window);
    return true;
#endif
}

LobbyViewController* lobbyOf(ScreenshotDriver& driver)
{
    PokerRootController* root = driver.app().rootController();
    // The lobby is expected as the first tab; the cast gives null if another controller stands
    // there.
    return root ? qobject_cast<LobbyViewController*>(root->tabControllers().at(0)) : nullptr;
}

// A six-seat cash table from the lobby's snapshot, the player seated with
// the others there, opened in its window; null without a player logged in.
GameViewController* openSeated(ScreenshotDriver& driver, qint64 tableID, const QString& name, QJsonArray players,
                               qint64 myStack, qint64 handNumber)
{
    const std::optional<tessaly::User>& user = tessaly::UserManager::shared().currentUser();
    if (!user)
        return nullptr;
    // Players came in by value, so the caller's array stays as it was. The player goes in last,
    // after the others.
    players.append(QJsonObject{{"Id", user->id}, {"Name", user->username}, {"Money", myStack}, {"Status", 1}});
    const QJsonObject entry{{"Id", tableID}, {"Name", name}, {"Variant2", 1}, {"MaxPlayers", 6},
                            {"Currency", 1}, {"Blind", 10}};
    // The result is not needed: if the id is held already, the window opens on the table that is
    // there.
    addSnapshotTable(entry, players, handNumber);
    return openLoaded(driver, tableID);
}

// The lobby in front with nothing over it, and its logout question asked.
LogoutPopup* askLogout(ScreenshotDriver& driver)
{
    AppDelegate& app = driver.app();
    // The preferences are closed before the lobby is called up, so that their window is not left
    // in front of it.
    if (ContentWindow* preferences = app.preferencesWindow())
        preferences->close();
    app.lobby();
    LobbyViewController* lobby = lobbyOf(driver);
    if (!lobby)
        return nullptr;
    // Popups left by earlier steps would stand over the lobby in the picture, so the showing ones
    // are hidden and given time to go before the click.
    for (OstrelPopup* popup : app.rootController()->view()->findChildren<OstrelPopup*>())
        if (popup->isShowing())
            popup->hide();
    ScreenshotDriver::settle();
    QTest::mouseClick(lobby->sidePanels()->profileView()->logoutButton(), Qt::LeftButton);
    LogoutPopup* question = app.lobbyQuestions().logoutPopup();
    // Null covers a question that was never made as well as one that did not finish opening.
    return question && ScreenshotDriver::openedFully(question) ? question : nullptr;
}

} // namespace

bool logoutQuestionSeated(ScreenshotDriver& driver)
{
    if (!openSeated(driver, logoutTable, QStringLiteral("Linden"), seatedPlayers({"Rae", "Sol", "Tam"}, 4201, 2600, 450),
                    3000, 3122))
        return false;
    LogoutPopup* question = askLogout(driver);
    // The plain wording is the question without any tables. A text that differs from it shows that
    // the seat at the table was taken into account.
    return question && question->logoutQuestionLabel()->text() != tessaly::LocalizationKeys::wantToLogout();
}

// Needs a player logged in and the lobby reachable, since it begins by logging out. The lobby's
// controller is fetched before that and used again after the second login, so it has to outlive
// the login screen in between.
bool lobbyAfterSecondLogin(ScreenshotDriver& driver)
{
    AppDelegate& app = driver.app();
    LogoutPopup* question = askLogout(driver);
    LobbyViewController* lobby = lobbyOf(driver);
    if (!lobby || !question)
        return false;
    QTest::mouseClick(question->logoutButton(), Qt::LeftButton);
    // The login screen comes some time after the click, so its fields are touched only once the
    // driver finds it.
    if (!ScreenshotDriver::waitFor([&] { return driver.login() != nullptr; }))
        return false;
    ScreenshotDriver::settle();
    LoginViewController* login = driver.login();
    QTest::keyClicks(login->userTF(), QStringLiteral("frank"));
    QTest::keyClicks(login->passTF(), QStringLiteral("pw"));
    QTest::mouseClick(login->loginButton(), Qt::LeftButton);
    // The login is through when the main window shows the root controller again. The cast brings
    // both sides of the comparison to the same pointer type.
    if (!ScreenshotDriver::waitFor(
            [&] { return app.mainWindow()->contentController() == static_cast<BaseController*>(app.rootController()); }))
        return false;
    // The first game mode is chosen afresh, so the list does not depend on what the first player
    // had selected. Exactly eight rows are expected; any other count lets the wait run out and
    // fails the step.
    QTest::mouseClick(lobby->gameModeButtons().at(0), Qt::LeftButton);
    const bool listed = ScreenshotDriver::waitFor([&] { return lobby->model()->rowCount() == 8; });
    // The login's own notice fades away first.
    ScreenshotDriver::settle(2500);
    return listed && lobby->view()->isVisible();
}

bool tableAskingAttention(ScreenshotDriver& driver)
{
    AppDelegate& app = driver.app();
    const std::optional<tessaly::User>& user = tessaly::UserManager::shared().currentUser();
    if (!user)
        return false;
    GameViewController* controller = openSeated(driver, attentionTable, QStringLiteral("Juniper"),
                                                seatedPlayers({"Lia", "Mo", "Nell"}, 4101, 1800, 350), 2000, 3121);
    if (!controller)
        return false;
    // The table's own window, kept for the checks below, as the lobby is about to take its place
    // in front.
    QWidget* table = controller->view()->window();

    // The lobby in front, as the player left it.
    app.lobby();
    QApplication::setActiveWindow(app.mainWindow());
    // The turn must not be pushed before the main window is active: the step is about a table the
    // player is not looking at.
    if (!ScreenshotDriver::waitFor([&] { return QApplication::activeWindow() == app.mainWindow(); }))
        return false;

    // The player's turn at the table, as the server pushes it.
    tessaly::ServerMessageHandler::shared().handleServerMessage(tessaly::JsonReader(
        QJsonObject{{"MsgType", rawValue(tessaly::ServerMessage::PlayerTurnChange)},
                    {"IdTable", attentionTable},
                    {"IdPlayer", user->id},
                    {"Value", 20},
                    {"Value2", 40},
                    {"Value3", 2000},
                    {"Values", QJsonArray{2000, 0, 0, 30, 20, 20}}}));
    // Both sides are polled together, the client's record of asking and the flag on the X server,
    // because the flag may arrive later than the record.
    const bool asked = ScreenshotDriver::waitFor([&] {
        return app.turnAttention()->isAskingAttention(table) && urgentOnTheXServer(table);
    });
    std::printf("  urgency hint on the X server: %s\n", urgentOnTheXServer(table) ? "set" : "not set");
    // Asking for attention must not take the focus, so the main window still has to be the active
    // one at the end.
    return asked && QApplication::activeWindow() == app.mainWindow();
}

QWidget* attentionTableWindow(ScreenshotDriver& driver)
{
    // Looked up by id when the picture is taken, and null if the table's window has been closed
    // since.
    GameViewController* controller = tableController(driver, attentionTable);
    return controller ? controller->view()->window() : nullptr;
}

} // namespace varnel::screenshots
