// Start-up and the reactions of the application delegate to the bus, with
// the real connection against the scripted server.
#include "ShellFixture.h"

#include "app/controls/DialogFactory.h"
#include "app/controls/OstrelMessagePopup.h"
#include "app/cashier/RakeBackDialogueView.h"
#include "app/account/LoginViewController.h"
#include "app/shell/Launcher.h"
#include "app/shell/LocalizedText.h"
#include "app/table/HandHistoryView.h"
#include "app/shell/PokerRootController.h"
#include "app/shell/SleepWatcher.h"
#include "app/shell/StatusBarMenu.h"
#include "app/shell/WindowController.h"
#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"

#include "app/controls/LabelText.h"

#include <QAction>
#include <QScreen>
#include <QFileInfo>
#include <QIcon>
#include <QMenuBar>
#include <QMenu>
#include <QSystemTrayIcon>

namespace varnel::testing {
namespace {

using tessaly::ConnectionStatus;
using tessaly::NotificationNames;
using tessaly::postNotification;

// Adds nothing to the fixture, not even a launch: each test calls launch() itself, because some
// must change the skin's configuration before the client starts.
class StartupTest : public ShellFixture {};

// Runs without the fixture: setDesktopIdentity() is called on its own, with no client launched.
TEST(DesktopIdentity, RulingTheWindowsCarryTheNameOfTheInstalledEntryAndAnIcon)
{
    Launcher::setDesktopIdentity();
    // The entry the package installs, named by the build from the skin.
    const QFileInfo entry(QStringLiteral(VARNEL_DESKTOP_FILE));
    // Checked first because QFileInfo takes a base name from the path alone and would give one for
    // a file that isn't there.
    ASSERT_TRUE(entry.exists()) << entry.filePath().toStdString();
    // completeBaseName() drops only what follows the last dot, so a dotted entry name keeps all
    // its parts; baseName() would stop at the first dot and give "example".
    EXPECT_EQ(QGuiApplication::desktopFileName(), entry.completeBaseName());
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("example.varnel.VarnelDemo"));
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    // A QIcon made from a file name is not null even if the image can't be read, so only asking
    // for a pixmap shows that there is a picture.
    EXPECT_FALSE(QApplication::windowIcon().pixmap(48, 48).isNull());
}

TEST_F(StartupTest, ReachesTheLoginScreenAndConnectsHalfASecondLater)
{
    launch();

    ContentWindow* main = delegate->mainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_NE(qobject_cast<LoginViewController*>(main->contentController()), nullptr);
    ASSERT_NE(delegate->mainWindowController(), nullptr);
    EXPECT_EQ(delegate->mainWindowController()->window(), main);
    EXPECT_EQ(main->size(), QSize(600, 600));
    EXPECT_NE(delegate->rootController(), nullptr);
    // QList compares order as well as content, so an event added, dropped or merely registered in
    // another place fails here.
    EXPECT_EQ(delegate->notificationsListening(),
              (QList<NotificationNames>{NotificationNames::goToLogin, NotificationNames::handleJumpToTable,
                                        NotificationNames::socketConnecting, NotificationNames::socketConnected,
                                        NotificationNames::socketDisconnected, NotificationNames::reconnectFailed,
                                        NotificationNames::connectResponse, NotificationNames::languageChange}));

    // The network monitor starts half a second after launch; the connection
    // follows once its report has settled.
    clock().advance(499);
    // The two steps add up to 499 + settleDelayMs, one millisecond short of the earliest moment a
    // connection may begin.
    clock().advance(tessaly::ReachabilityManager::settleDelayMs);
    // The test clock moves only the client's timers; real time must pass too, so that a connection
    // begun too early could reach the server and be counted.
    QTest::qWait(50);
    EXPECT_EQ(server.connectionCount(), 0);
    clock().advance(1);
    // With this step 500 + 2 × settleDelayMs have passed since launch, by which time the
    // connection must have been started.
    clock().advance(tessaly::ReachabilityManager::settleDelayMs);
    ASSERT_TRUE(server.waitForType(3));
    EXPECT_TRUE(QTest::qWaitFor([] { return tessaly::Socket::shared().status() == ConnectionStatus::checkingIn; }, 5000));
    EXPECT_FALSE(tessaly::Settings::shared().appStateLoggedIn());
}

TEST_F(StartupTest, MenuNamesTheOperatorAndFollowsTheLogin)
{
    // Set before launch(), so that the name is in place when the menu is built. Only the first
    // letter is raised: "demo poker" becomes "Demo poker".
    tessaly::Skin::shared().config().checkInName = QStringLiteral("demo poker");
    launch();
    StatusBarMenu* menu = delegate->statusBarMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->menu()->title(), QStringLiteral("Demo poker"));
    EXPECT_EQ(menu->resizeAction()->text(), QStringLiteral("Resize"));
    // Reads the actions afresh at each call, in the order resize, lobby, quit; {false, false,
    // true} means that only quitting is possible.
    const auto states = [menu] {
        return std::vector<bool>{menu->resizeAction()->isEnabled(), menu->showLobbyAction()->isEnabled(),
                                 menu->quitAction()->isEnabled()};
    };
    EXPECT_EQ(states(), (std::vector<bool>{false, false, true}));

    // A user made from an empty JSON object is enough to count as logged in. The states are read
    // straight afterwards, with no turn of the event loop, so the menu has to follow within the
    // call.
    tessaly::UserManager::shared().setCurrentUser(tessaly::User(tessaly::JsonReader(QJsonObject{})));
    EXPECT_EQ(states(), (std::vector<bool>{true, true, true}));

    // This event also ends the login: the current user is dropped, and the menu falls back to
    // quitting alone.
    postNotification(NotificationNames::goToLogin);
    EXPECT_FALSE(tessaly::UserManager::shared().isLoggedIn());
    EXPECT_EQ(states(), (std::vector<bool>{false, false, true}));
}

TEST_F(StartupTest, WithoutATrayTheMenuBarCarriesTheActions)
{
    // Whether there is a tray depends on the desktop the tests run on, so the fallback can be
    // checked only where there is none.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        GTEST_SKIP() << "this display has a tray";
    launch();
    StatusBarMenu* menu = delegate->statusBarMenu();
    EXPECT_EQ(menu->trayIcon(), nullptr);
    EXPECT_TRUE(delegate->mainWindow()->menuBar()->actions().contains(menu->menu()->menuAction()));

    // Both actions used below are disabled without a login, and a disabled QAction ignores
    // trigger().
    tessaly::UserManager::shared().setCurrentUser(tessaly::User(tessaly::JsonReader(QJsonObject{})));
    delegate->mainWindowController()->showRootController();
    PokerRootController* root = delegate->rootController();
    // A tab other than the lobby's 0, or the check after the trigger would pass even if the action
    // did nothing.
    root->setSelectedIndex(2);
    root->showSelectedTab();

    menu->showLobbyAction()->trigger();
    EXPECT_EQ(root->selectedIndex(), 0);

    // Nothing to tile: the player is told so over the lobby.
    menu->resizeAction()->trigger();
    const auto popups = root->view()->findChildren<OstrelMessagePopup*>();
    ASSERT_EQ(popups.size(), 1);
    EXPECT_TRUE(popups.front()->mainLabel()->text().contains(QStringLiteral("You don't have any tables open")));
}

TEST_F(StartupTest, LoaderFollowsTheConnectionEvents)
{
    launch();
    DialogFactory& loader = DialogFactory::shared();
    struct Case {
        NotificationNames event;
        bool savedCredentials;
        bool stillShowing;
    };
    // Saved credentials decide what socketConnected does: without them the loader goes, with them
    // it stays up. The other events are tried with one setting each; of these only reconnectFailed
    // leaves the loader showing.
    const Case cases[] = {
        {NotificationNames::socketConnected, false, false},
        {NotificationNames::socketConnected, true, true},
        {NotificationNames::socketDisconnected, true, false},
        {NotificationNames::connectResponse, true, false},
        {NotificationNames::reconnectFailed, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tessaly::rawValue(c.event).toStdString());
        // Settings are shared between the rounds, so each round sets its own state; otherwise the
        // credentials saved for the middle rows would still be there in the last one.
        if (c.savedCredentials)
            tessaly::Settings::shared().saveCredentials({QStringLiteral("ann"), QStringLiteral("secret")});
        else
            tessaly::Settings::shared().removeCredentials();
        postNotification(NotificationNames::socketConnecting);
        EXPECT_TRUE(loader.isShowing());
        postNotification(c.event);
        EXPECT_EQ(loader.isShowing(), c.stillShowing);
        // Rows two and five leave the loader up. Without this, the next round's check after
        // socketConnecting could pass on a loader left from the round before.
        loader.hideLoader();
    }
}

TEST_F(StartupTest, AConnectionProblemThePlayerCanMendIsToldOnce)
{
    // Plain text to another machine: refused, and said on screen, not left
    // as a silent "Disconnected".
    tessaly::Skin::shared().config().sockerURL = QStringLiteral("ws://poker.example.com:9");
    launch();
    // Nothing is waited for before the check: the address is refused within the call, so the alert
    // is already there. The connection that follows a launch can't interfere, as the clock is
    // never advanced.
    tessaly::Socket::shared().connect();
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_TRUE(alerts->alerts.front().message.contains(QStringLiteral("SockerURL")));
    EXPECT_TRUE(alerts->alerts.front().message.contains(QStringLiteral("ws://poker.example.com:9")));
    // The same problem again is not told again.
    tessaly::Socket::shared().connect();
    EXPECT_EQ(alerts->alerts.size(), 1u);
    EXPECT_EQ(server.connectionCount(), 0);
}

TEST_F(StartupTest, WakingUpReconnects)
{
    launch();
    int wakes = 0;
    SleepWatcher watcher([&wakes] { ++wakes; });
    // True means the machine is about to sleep, false that it is awake again; only the second may
    // call back. This watcher merely counts and is not tied to the delegate.
    watcher.prepareForSleep(true);
    EXPECT_EQ(wakes, 0);
    watcher.prepareForSleep(false);
    EXPECT_EQ(wakes, 1);

    // Reports a network directly instead of waiting for the monitor's start half a second after
    // launch; the settle delay still has to pass before the client connects.
    tessaly::ReachabilityManager::shared().reachabilityChanged(tessaly::NetworkConnection::wifi);
    clock().advance(tessaly::ReachabilityManager::settleDelayMs);
    ASSERT_TRUE(server.waitForConnections(1));
    tessaly::Socket::shared().disconnect();
    // The status must have reached disconnected before the wake-up, so that the second connection
    // is the work of didWake().
    ASSERT_TRUE(QTest::qWaitFor([] { return tessaly::Socket::shared().status() == ConnectionStatus::disconnected; }, 5000));
    delegate->didWake();
    EXPECT_TRUE(server.waitForConnections(2));
}

} // namespace
} // namespace varnel::testing

namespace varnel::testing {
namespace {

// Launches in SetUp(), unlike StartupTest, so each test begins at the login screen with nobody
// logged in, and whatever it changes in skin or settings comes after the start.
class ApplicationActionsTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        launch();
    }
    // Sets the user directly, with no exchange with the server. It doesn't bring up the lobby:
    // tests that need it call showRootController() as well.
    static void logIn() { tessaly::UserManager::shared().setCurrentUser(tessaly::User(tessaly::JsonReader(QJsonObject{}))); }
};

TEST_F(ApplicationActionsTest, PreferencesNeedALoginAndOpenOnce)
{
    delegate->showPreferences();
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_EQ(alerts->alerts.front().title, QStringLiteral("Error"));
    EXPECT_EQ(alerts->alerts.front().message, QStringLiteral("Must be logged in to view preferences."));
    EXPECT_EQ(delegate->preferencesWindow(), nullptr);

    logIn();
    delegate->showPreferences();
    ContentWindow* window = delegate->preferencesWindow();
    ASSERT_NE(window, nullptr);
    // A second request must reuse the open window; a new one would show as a different pointer.
    delegate->showPreferences();
    EXPECT_EQ(delegate->preferencesWindow(), window);
}

TEST_F(ApplicationActionsTest, PanelButtonsToggleOnTheShowingStateNotTheType)
{
    logIn();
    delegate->mainWindowController()->showRootController();
    RakeBackDialogueView* panel = delegate->panels().rakeBackView();

    delegate->panels().toggleTickets();
    EXPECT_TRUE(panel->isShowing());
    EXPECT_EQ(panel->type(), PopupBonusType::tickets);
    delegate->panels().toggleTickets();
    EXPECT_FALSE(panel->isShowing());

    // Rakeback and tickets share one panel. With it open for rakeback, the tickets button closes
    // it rather than switching it over, yet the type still changes to tickets.
    delegate->panels().toggleRakeback();
    delegate->panels().toggleTickets();
    EXPECT_FALSE(panel->isShowing());
    EXPECT_EQ(panel->type(), PopupBonusType::tickets);

    // The client isn't connected here, so a request is held back and can be counted. The count is
    // compared with its value before, since other messages may be waiting already. Opening adds
    // one, closing none.
    const int held = tessaly::Socket::shared().heldBackCount();
    delegate->panels().toggleHandHistory();
    EXPECT_TRUE(delegate->panels().handHistoryView()->isShowing());
    EXPECT_EQ(tessaly::Socket::shared().heldBackCount(), held + 1) << "the hand history is asked for";
    delegate->panels().toggleHandHistory();
    EXPECT_FALSE(delegate->panels().handHistoryView()->isShowing());
    EXPECT_EQ(tessaly::Socket::shared().heldBackCount(), held + 1);
}

TEST_F(ApplicationActionsTest, TournamentDetailsHeadingIgnoresTheChosenLanguage)
{
    tessaly::Settings::shared().setLanguage(QStringLiteral("de"));
    EXPECT_EQ(LocalizedText::tournamentDetails(), QStringLiteral("Tournament details"));
}

TEST_F(ApplicationActionsTest, MainWindowSizesFollowItsContent)
{
    WindowController* main = delegate->mainWindowController();
    // Each screen's size, as far as the screen's free area takes it with the
    // window's frame (the test screen is smaller than the sign-up).
    const auto fitted = [this](QSize wanted) {
        ContentWindow* window = delegate->mainWindow();
        const QRect area = window->screen()->availableGeometry();
        // The frame's margins come off the free area because size() leaves the frame out. With
        // 1278 × 744 left after the margins, 1024 × 850 would become 1024 × 744: each dimension is
        // cut on its own.
        return wanted.boundedTo(area.marginsRemoved(window->frameMargins()).size());
    };
    main->showRegistration();
    EXPECT_EQ(delegate->mainWindow()->size(), fitted(QSize(1024, 850)));
    EXPECT_EQ(delegate->mainWindowController(), main) << "sign-up is still the main window";
    main->showRootController();
    EXPECT_EQ(delegate->mainWindow()->size(), fitted(QSize(1024, 800)));
    // Under the fixture's own skin the login is 600 × 600; number 113 gives it 800 × 600. As this
    // is set after launch, showLogin() has to read the skin anew.
    tessaly::Skin::shared().config().skinName = 113;
    main->showLogin();
    EXPECT_EQ(delegate->mainWindow()->size(), fitted(QSize(800, 600)));
    // The root controller survives for the next login; the screens it
    // replaced go.
    flushDeletes();
    // findChildren() searches every level and would still count controllers waiting for deletion,
    // hence the flush first. Login, sign-up, lobby and login again have been shown by now, and a
    // single controller may remain under the window.
    EXPECT_EQ(delegate->mainWindow()->findChildren<BaseController*>().size(), 1);
}

} // namespace
} // namespace varnel::testing
