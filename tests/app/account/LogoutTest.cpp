// Logout from a logged-in demo session back to an empty login screen.
#include "LoginFixture.h"

#include "app/account/LogoutPopup.h"
#include "app/game/GameViewController.h"
#include "app/lobby/LobbyProfileView.h"
#include "app/lobby/LobbySidePanels.h"
#include "app/lobby/LobbyViewController.h"
#include "app/shell/WindowController.h"
#include "app/controls/Button.h"
#include "app/controls/LabelText.h"
#include "app/controls/PokerTextField.h"
#include "app/controls/SwitchControl.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/SettingsKeys.h"
#include "engine/lobby/LobbyList.h"
#include "engine/table/TableManager.h"

namespace varnel::testing {
namespace {

class LogoutTest : public LoginFixture {
protected:
    void logIn()
    {
        launchAndCheckIn();
        LoginViewController* login = loginScreen();
        ASSERT_NE(login, nullptr);
        QTest::mouseClick(login->rememberMeBtn(), Qt::LeftButton);
        ASSERT_TRUE(tessaly::Settings::shared().rememberMe());
        login->userTF()->setText(QStringLiteral("erin"));
        login->passTF()->setText(QStringLiteral("pw"));
        login->loginTapped();
        ASSERT_TRUE(waitForRootController());
        ASSERT_TRUE(QTest::qWaitFor([] { return !tessaly::LobbyList::shared().tables().empty(); }, 5000));
    }
};

TEST_F(LogoutTest, YesLogsOutOnBothSidesAndLeavesAnEmptyLoginScreen)
{
    logIn();
    LogoutPopup popup;
    // As its panel does: the shell takes the main window back to the login.
    QObject::connect(&popup, &LogoutPopup::loggedOut, [this] { delegate->mainWindowController()->showLogin(); });
    EXPECT_EQ(popup.logoutLabel()->text(), QStringLiteral("Log out"));
    EXPECT_EQ(popup.logoutQuestionLabel()->text(), QStringLiteral("Do you want to log out?"));
    popup.show(delegate->rootController()->view());
    const int before = int(server.received().size());
    QTest::mouseClick(popup.logoutButton(), Qt::LeftButton);

    // Nothing of the account is left.
    EXPECT_FALSE(tessaly::Settings::shared().credentials());
    EXPECT_FALSE(tessaly::Settings::shared().textValue(tessaly::SettingsKeys::username));
    EXPECT_FALSE(tessaly::UserManager::shared().currentUser());
    EXPECT_TRUE(tessaly::LobbyList::shared().tables().empty());
    EXPECT_TRUE(tessaly::TableManager::shared().activeTables.empty());
    LoginViewController* login = loginScreen();
    ASSERT_NE(login, nullptr);
    EXPECT_FALSE(popup.isShowing());

    ASSERT_TRUE(server.waitForType(2));
    const QStringList sent = server.received().mid(before);
    const qsizetype logout = sent.indexOf(QStringLiteral("{type : 2}"));
    ASSERT_GE(logout, 1);
    EXPECT_EQ(sent.at(logout - 1), QStringLiteral("{type : 125, Value: 0}"));

    // Remember-me is still on, yet the new screen has nothing to fill in.
    EXPECT_TRUE(tessaly::Settings::shared().rememberMe());
    clock().advance(LoginViewController::rememberedFillDelayMs);
    EXPECT_TRUE(login->userTF()->text().isEmpty());
    EXPECT_TRUE(login->passTF()->text().isEmpty());
}

TEST_F(LogoutTest, ThePanelsLogoutClosesTheTablesAndReturnsToTheLogin)
{
    logIn();
    registerTable(7);
    delegate->windows().openPokerWindow(7);
    ASSERT_EQ(delegate->windows().pokerControllers().size(), 1);
    LobbyProfileView* profile = delegate->rootController()->lobbyController()->sidePanels()->profileView();
    QTest::mouseClick(profile->logoutButton(), Qt::LeftButton);
    LogoutPopup* popup = profile->logoutPopup();
    ASSERT_TRUE(popup->isShowing());

    QTest::mouseClick(popup->logoutButton(), Qt::LeftButton);
    EXPECT_NE(loginScreen(), nullptr);
    EXPECT_TRUE(delegate->windows().pokerControllers().isEmpty());
    EXPECT_TRUE(tessaly::TableManager::shared().activeTables.empty());
    // The table's window closes a moment after its table was left.
    clock().advance(GameViewController::closeDelayMs);
    flushDeletes();
    EXPECT_TRUE(delegate->windows().pokerWindowControllers().isEmpty());
    EXPECT_FALSE(tessaly::UserManager::shared().currentUser());
    EXPECT_FALSE(popup->isShowing());
    EXPECT_TRUE(server.waitForType(2));
}

TEST_F(LogoutTest, NoOnlyClosesTheQuestion)
{
    logIn();
    LogoutPopup popup;
    popup.show(delegate->rootController()->view());
    const int before = int(server.received().size());
    QTest::mouseClick(popup.cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(popup.isShowing());
    QTest::qWait(50);
    for (const QString& text : server.received().mid(before))
        EXPECT_NE(text, QStringLiteral("{type : 2}"));
    EXPECT_TRUE(tessaly::Settings::shared().credentials());
    EXPECT_TRUE(tessaly::UserManager::shared().currentUser());
    EXPECT_EQ(delegate->mainWindow()->contentController(), static_cast<BaseController*>(delegate->rootController()));
}

} // namespace
} // namespace varnel::testing
