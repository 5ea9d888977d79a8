// Logout from a logged-in demo session back to an empty login screen.
#include "LoginFixture.h"

#include "app/account/AccountLogout.h"
#include "app/account/LogoutPopup.h"
#include "app/account/SkinControllerDataSource.h"
#include "app/account/SkinPreviewView.h"
#include "app/account/SkinSettingView.h"
#include "app/account/SkinSettingsController.h"
#include "app/controls/Button.h"
#include "app/controls/FittingImage.h"
#include "app/controls/LabelText.h"
#include "app/controls/PokerTextField.h"
#include "app/controls/SkinImages.h"
#include "app/controls/SkinSettingItem.h"
#include "app/controls/SwitchControl.h"
#include "app/game/GameViewController.h"
#include "app/game/MacGameContainerView.h"
#include "app/lobby/LobbyProfileView.h"
#include "app/lobby/LobbyRowsTableView.h"
#include "app/lobby/LobbyTableView.h"
#include "app/lobby/LobbySidePanels.h"
#include "app/lobby/LobbyViewController.h"
#include "app/shell/LobbyQuestions.h"
#include "app/shell/WindowController.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/SettingsKeys.h"
#include "engine/lobby/LobbyList.h"
#include "engine/table/TableManager.h"
#include "tests/support/AllSent.h"

#include <QAccessible>
#include <QApplication>

namespace varnel::testing {
namespace {

// Checks what a confirmed or a refused logout does to the stored credentials, the current user,
// the table list, the keyboard focus and the messages the test server receives. Tests that need a
// session call logIn() first, which leaves the root controller up and the lobby list filled. A
// test then either makes its own LogoutPopup, or clicks the profile panel's button and works with
// the popup held by lobbyQuestions(). Settings, users and tables are read through shared()
// objects, so the tests see the very state the application changes.
class LogoutTest : public LoginFixture {
protected:
    // An ASSERT returns only from the function it stands in, so a failure here ends logIn() and
    // marks the test failed, but the calling test body still runs on.
    void logIn()
    {
        launchAndCheckIn();
        LoginViewController* login = loginScreen();
        ASSERT_NE(login, nullptr);
        // The click toggles the box, so the next check makes sure it ended up on. The empty-form
        // check after a logout depends on that.
        QTest::mouseClick(login->rememberMeBtn(), Qt::LeftButton);
        ASSERT_TRUE(tessaly::Settings::shared().rememberMe());
        login->userTF()->setText(QStringLiteral("erin"));
        login->passTF()->setText(QStringLiteral("pw"));
        login->loginTapped();
        ASSERT_TRUE(waitForRootController());
        // The root controller can be up before the table list is in. This runs the event loop for
        // at most five seconds and returns once there is a table, so that finding the list empty
        // after a logout means it was cleared.
        ASSERT_TRUE(QTest::qWaitFor([] { return !tessaly::LobbyList::shared().tables().empty(); }, 5000));
    }
};

TEST_F(LogoutTest, YesLogsOutOnBothSidesAndLeavesAnEmptyLoginScreen)
{
    logIn();
    LogoutPopup popup;
    // As its panel does: the shell takes the main window back to the login.
    QObject::connect(&popup, &LogoutPopup::logoutConfirmed, [this] {
        // The session is ended before the login screen is shown, so that screen comes up with the
        // credentials already gone.
        AccountLogout::logOut();
        delegate->mainWindowController()->showLogin();
    });
    EXPECT_EQ(popup.logoutLabel()->text(), QStringLiteral("Log out"));
    EXPECT_EQ(popup.logoutQuestionLabel()->text(), QStringLiteral("Do you want to log out?"));
    popup.show(delegate->rootController()->view());
    // Taken just before the click, so that mid(before) drops the login traffic and keeps only what
    // the logout sent.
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

    // The state above is checked straight after the click, but the message has to travel to the
    // server, so it is waited for before the list is read.
    ASSERT_TRUE(server.waitForType(2));
    const QStringList sent = server.received().mid(before);
    const qsizetype logout = sent.indexOf(QStringLiteral("{type : 2}"));
    // indexOf gives -1 when the message is missing and 0 when nothing precedes it; asking for at
    // least 1 rules out both and keeps at(logout - 1) in range. With type 125 at 0 and type 2 at
    // 1, logout is 1 and entry 0 is compared.
    ASSERT_GE(logout, 1);
    EXPECT_EQ(sent.at(logout - 1), QStringLiteral("{type : 125, Value: 0}"));

    // Remember-me is still on, yet the new screen has nothing to fill in.
    EXPECT_TRUE(tessaly::Settings::shared().rememberMe());
    // Without moving the clock past the fill delay, the fields could be empty merely because the
    // fill was not yet due.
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
    // This popup belongs to the application, so no handler is connected here: the click on Yes
    // exercises the shell's own path to the login.
    LogoutPopup* popup = delegate->lobbyQuestions().logoutPopup();
    ASSERT_TRUE(popup->isShowing());

    QTest::mouseClick(popup->logoutButton(), Qt::LeftButton);
    EXPECT_NE(loginScreen(), nullptr);
    // The controllers must be gone at once, while the window controllers are checked only after
    // the close delay has passed.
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

// The question is made once and kept between showings: across a switch of
// language, hidden or shown, it asks in the new language, naming the same
// tables.
TEST_F(LogoutTest, TheQuestionKeptBetweenShowingsAsksInTheLanguageChosen)
{
    LogoutPopup popup;
    // Naming a seated table makes the popup ask the question that names it, which is why the loop
    // expects logoutLeavesTable and not the plain question.
    popup.setSeatedTables({QStringLiteral("Oak")});
    for (const char* code : {"de", "es", "en"}) {
        SCOPED_TRACE(code);
        // The language is set before the notification goes out, so whoever reacts to it already
        // reads the new one. The expected texts are looked up afresh on each pass, in that same
        // language.
        tessaly::Settings::shared().setLanguage(QString::fromLatin1(code));
        tessaly::postNotification(tessaly::NotificationNames::languageChange);
        EXPECT_EQ(popup.logoutLabel()->text(), tessaly::LocalizationKeys::logout());
        EXPECT_EQ(popup.accessibleName(), tessaly::LocalizationKeys::logout());
        EXPECT_EQ(popup.logoutButton()->accessibleName(), tessaly::LocalizationKeys::yes());
        EXPECT_EQ(popup.cancelButton()->accessibleName(), tessaly::LocalizationKeys::no());
        EXPECT_EQ(popup.logoutQuestionLabel()->text(), tessaly::LocalizationKeys::logoutLeavesTable().arg("Oak"));
    }
}

TEST_F(LogoutTest, NoOnlyClosesTheQuestion)
{
    logIn();
    LogoutPopup popup;
    popup.show(delegate->rootController()->view());
    const int before = int(server.received().size());
    QTest::mouseClick(popup.cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(popup.isShowing());
    // That a message was not sent can be judged only once everything sent has arrived; otherwise a
    // late logout message would slip past the loop.
    ASSERT_TRUE(tessaly::testing::allSentArrived(server));
    for (const QString& text : server.received().mid(before))
        EXPECT_NE(text, QStringLiteral("{type : 2}"));
    EXPECT_TRUE(tessaly::Settings::shared().credentials());
    EXPECT_TRUE(tessaly::UserManager::shared().currentUser());
    // The cast gives both sides the same pointer type; the main window must still hold the same
    // root controller.
    EXPECT_EQ(delegate->mainWindow()->contentController(), static_cast<BaseController*>(delegate->rootController()));
}

// The question is a dialog a reader hears asked, the keyboard goes into it,
// and No gives the keyboard back where it was; Yes leaves the keyboard in
// the login form, not on nothing.
TEST_F(LogoutTest, RulingTheQuestionIsADialogAndTheKeyboardIsNeverLeftNowhere)
{
    logIn();
    LobbyProfileView* profile = delegate->rootController()->lobbyController()->sidePanels()->profileView();
    // Qt reports a focus widget only for the active window, so the window is activated before the
    // focus checks.
    delegate->mainWindow()->activateWindow();
    // The focus is put on this button explicitly, because it is the place No must return it to.
    profile->logoutButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(profile->logoutButton(), Qt::Key_Space);
    LogoutPopup* popup = delegate->lobbyQuestions().logoutPopup();
    ASSERT_TRUE(popup->isShowing());
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(popup);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->role(), QAccessible::Dialog);
    EXPECT_EQ(dialog->text(QAccessible::Name), QStringLiteral("Log out"));
    EXPECT_EQ(dialog->text(QAccessible::Description), QStringLiteral("Do you want to log out?"));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // isAncestorOf is false for the popup itself, so the focus has to be on a widget inside it.
    EXPECT_TRUE(popup->isAncestorOf(QApplication::focusWidget()));

    QTest::keyClick(popup->cancelButton(), Qt::Key_Space);
    EXPECT_FALSE(popup->isShowing());
    EXPECT_EQ(QApplication::focusWidget(), profile->logoutButton());

    // The same popup is asked a second time, now to follow Yes.
    QTest::keyClick(profile->logoutButton(), Qt::Key_Space);
    ASSERT_TRUE(popup->isShowing());
    QTest::keyClick(popup->logoutButton(), Qt::Key_Space);
    LoginViewController* login = loginScreen();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), login->userTF());

    login->userTF()->setText(QStringLiteral("frank"));
    login->passTF()->setText(QStringLiteral("pw"));
    login->loginTapped();
    ASSERT_TRUE(waitForRootController());
    EXPECT_EQ(QApplication::focusWidget(),
              delegate->rootController()->lobbyController()->tableView()->table());
}

// The root controller and its theme tab outlive a logout: the next login's
// player is shown the designs the tables draw.
TEST_F(LogoutTest, AfterALogoutTheNextLoginsThemeTabAndTablesAgree)
{
    logIn();
    // Fetched before the logout and used again after the second login, which relies on the view
    // outliving both.
    SkinSettingView* themes = delegate->rootController()->skinSettingsController()->skinSettingView();
    ASSERT_NE(themes, nullptr);
    ASSERT_EQ(themes->selectedSegmentControlIndex(), SkinSettingView::configurationPage);
    QTest::mouseClick(themes->item(tessaly::IndexPath{1, 1}), Qt::LeftButton);
    // Choosing item {1, 1} stores 2, the number in the image name table_2 used below; {1, 0} is
    // its neighbour in the same section.
    ASSERT_EQ(tessaly::Settings::shared().integerValue(tessaly::SettingsKeys::tableSetting), 2);

    LogoutPopup popup;
    QObject::connect(&popup, &LogoutPopup::logoutConfirmed, [this] {
        AccountLogout::logOut();
        delegate->mainWindowController()->showLogin();
    });
    popup.show(delegate->rootController()->view());
    QTest::mouseClick(popup.logoutButton(), Qt::LeftButton);
    LoginViewController* login = loginScreen();
    ASSERT_NE(login, nullptr);
    login->userTF()->setText(QStringLiteral("frank"));
    login->passTF()->setText(QStringLiteral("pw"));
    login->loginTapped();
    ASSERT_TRUE(waitForRootController());

    // A logout keeps the settings: the felt chosen is the next login's, on
    // the tables and in the theme tab alike.
    const std::optional<QPixmap> chosenFelt = SkinImages::named(QStringLiteral("table_2"));
    ASSERT_TRUE(chosenFelt);
    registerTable(7);
    delegate->windows().openPokerWindow(7);
    GameViewController* table = delegate->windows().gameController(7);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->gameContainerView()->felt());
    // QPixmap has no equality operator, so both are turned into QImage and compared by their
    // pixels.
    EXPECT_EQ(table->gameContainerView()->felt()->toImage(), chosenFelt->toImage());

    ASSERT_TRUE(themes->previe()->tableImageView()->image());
    EXPECT_EQ(themes->previe()->tableImageView()->image()->toImage(), chosenFelt->toImage());
    ASSERT_NE(themes->item(tessaly::IndexPath{1, 1}), nullptr);
    // Checking the neighbour too shows that the selection moved to the chosen felt and does not
    // mark both.
    EXPECT_FALSE(themes->item(tessaly::IndexPath{1, 0})->selectedSkinSetting());
    EXPECT_TRUE(themes->item(tessaly::IndexPath{1, 1})->selectedSkinSetting());
    // The data source is asked as well as the items, so the recorded selection and the drawn one
    // must agree.
    EXPECT_TRUE(themes->dataSource().selectedIndexPaths().contains(tessaly::IndexPath{1, 1}));
}

} // namespace
} // namespace varnel::testing
