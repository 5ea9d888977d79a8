// The login screen against the demo scenario of the scripted server: the
// login road, rejected logins, remember-me across a restart, the terms view.
#include "LoginFixture.h"

#include "app/account/DynamicRegistrationController.h"
#include "app/account/SignUpWebView.h"
#include "app/controls/DialogFactory.h"
#include "app/controls/DunmorButton.h"
#include "app/controls/LabelText.h"
#include "app/controls/OstrelMessagePopup.h"
#include "app/controls/PendingRequest.h"
#include "app/controls/OverlayView.h"
#include "app/controls/PokerImageView.h"
#include "app/controls/PokerTextField.h"
#include "app/controls/SwitchControl.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/SettingsKeys.h"
#include "tests/support/AllSent.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/RecordingLinkOpener.h"
#include "engine/foundation/NotificationCenter.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>

namespace varnel::testing {
namespace {

using tessaly::ConnectionStatus;
using Keys = tessaly::LocalizationKeys;

// Tests the login screen in two settings: inside the launched application, talking to the scripted
// server over a real socket, and as a LoginViewController built directly where only layout, skin
// switches or stored settings matter. Delays run on the fixture's clock, which the tests advance
// by hand, while network results are awaited with qWaitFor. Switches the screen reads while it is
// built are set in the shared skin or settings beforehand. Two derived fixtures put an extra step
// into the demo scenario before the server starts, so that one user name never gets an answer.
class LoginTest : public LoginFixture {};

TEST_F(LoginTest, TypedCredentialsAndReturnReachTheRootController)
{
    launchAndCheckIn();
    LoginViewController* login = loginScreen();
    ASSERT_NE(login, nullptr);
    EXPECT_FALSE(login->loginButton()->isEnabled());

    QTest::keyClicks(login->userTF(), QStringLiteral("alice"));
    EXPECT_FALSE(login->loginButton()->isEnabled());
    QTest::keyClicks(login->passTF(), QStringLiteral("s3cret pw"));
    EXPECT_TRUE(login->loginButton()->isEnabled());
    // The password field never shows what was typed.
    EXPECT_EQ(login->passTF()->echoMode(), QLineEdit::Password);
    // Nine typed characters must show as nine copies of one mask character. The field's own first
    // character is used for the comparison, because the mask depends on the style.
    EXPECT_EQ(login->passTF()->displayText(), QString(9, login->passTF()->displayText().at(0)));
    EXPECT_NE(login->passTF()->displayText().at(0), QLatin1Char('s'));

    QTest::keyClick(login->passTF(), Qt::Key_Return);
    // The loader is up as soon as Return is handled, before the server has read the login.
    EXPECT_TRUE(DialogFactory::shared().isShowing());
    ASSERT_TRUE(server.waitForType(1));
    // A password login carries the password in Str2, unlike the login by mailed code, which uses
    // Str4.
    EXPECT_TRUE(server.received().contains(QStringLiteral("{type : 1, Str1 : 'alice', Str2 : 's3cret pw'}")));
    ASSERT_TRUE(waitForRootController());
    EXPECT_FALSE(DialogFactory::shared().isShowing());
    ASSERT_TRUE(tessaly::UserManager::shared().currentUser());
    EXPECT_EQ(tessaly::UserManager::shared().currentUser()->username, QStringLiteral("alice"));
    // Every login saves the pair: the name in the file, the password only in
    // the keychain.
    const auto saved = tessaly::Settings::shared().credentials();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->user, QStringLiteral("alice"));
    QFile file(settingsPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("s3cret"));
}

TEST_F(LoginTest, WrongPasswordShowsTheServersErrorAndKeepsTheTypedUserName)
{
    launchAndCheckIn();
    LoginViewController* login = loginScreen();
    ASSERT_NE(login, nullptr);
    QTest::keyClicks(login->userTF(), QStringLiteral("bob"));
    QTest::keyClicks(login->passTF(), QStringLiteral("wrong"));
    QTest::mouseClick(login->loginButton(), Qt::LeftButton);

    ASSERT_TRUE(QTest::qWaitFor([this] { return !alerts->alerts.empty(); }, 5000));
    EXPECT_EQ(alerts->alerts.back().title, QStringLiteral("Error"));
    EXPECT_EQ(alerts->alerts.back().message, QStringLiteral("Wrong password"));
    // The same controller object is still in the window, so the typed texts below survived in
    // place and were not filled in again.
    EXPECT_EQ(loginScreen(), login);
    EXPECT_EQ(login->userTF()->text(), QStringLiteral("bob"));
    EXPECT_EQ(login->passTF()->text(), QStringLiteral("wrong"));
    EXPECT_FALSE(DialogFactory::shared().isShowing());
    // A rejected login falls back to checked in, not to disconnected, so the player can try again
    // on the same connection.
    EXPECT_EQ(tessaly::Socket::shared().status(), ConnectionStatus::checkedIn);
    EXPECT_FALSE(tessaly::UserManager::shared().currentUser());
}

TEST_F(LoginTest, ReturnInTheUserFieldMovesToThePasswordWithoutLoggingIn)
{
    launchAndCheckIn();
    LoginViewController* login = loginScreen();
    ASSERT_NE(login, nullptr);
    delegate->mainWindow()->activateWindow();
    // With the password filled too, the form is complete once the name is typed, so only the
    // handling of Return in the user field holds a login back. The cursor is put at 3 because an
    // empty field would be at 0 anyway and the move could not be seen.
    login->passTF()->setText(QStringLiteral("abc"));
    login->passTF()->setCursorPosition(3);
    login->userTF()->setFocus();
    QTest::keyClicks(login->userTF(), QStringLiteral("carol"));
    QTest::keyClick(login->userTF(), Qt::Key_Return);
    EXPECT_EQ(login->passTF()->cursorPosition(), 0);
    EXPECT_FALSE(DialogFactory::shared().isShowing());
    ASSERT_TRUE(tessaly::testing::allSentArrived(server));
    // The received texts are joined so that one search covers them; the comma after the 1 keeps
    // longer type numbers from matching.
    EXPECT_FALSE(server.received().join(QLatin1Char('\n')).contains(QStringLiteral("type : 1,")));
}

TEST_F(LoginTest, ReturnWhileTheButtonIsOffNeitherLogsInNorForgetsTheSavedLogin)
{
    // Stored before the launch, so that the end of the test can tell whether a Return without a
    // login overwrote or removed the pair.
    tessaly::Settings::shared().saveCredentials({QStringLiteral("dave"), QStringLiteral("hunter2")});
    launchAndCheckIn();
    LoginViewController* login = loginScreen();
    ASSERT_NE(login, nullptr);
    // Two ways for the button to be off: both fields empty, and a name without a password. Both
    // fields are set in each round, so nothing filled in from the saved login can complete the
    // form.
    for (const QString& user : {QString(), QStringLiteral("erin")}) {
        login->userTF()->setText(user);
        login->passTF()->clear();
        ASSERT_FALSE(login->loginButton()->isEnabled());
        login->passTF()->setFocus();
        QTest::keyClick(login->passTF(), Qt::Key_Return);
        EXPECT_FALSE(DialogFactory::shared().isShowing());
    }
    ASSERT_TRUE(tessaly::testing::allSentArrived(server));
    EXPECT_FALSE(server.received().join(QLatin1Char('\n')).contains(QStringLiteral("type : 1,")));
    const auto saved = tessaly::Settings::shared().credentials();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->user, QStringLiteral("dave"));
}

TEST_F(LoginTest, WhiteSpaceCountsAsTypedText)
{
    launchAndCheckIn();
    LoginViewController* login = loginScreen();
    ASSERT_NE(login, nullptr);
    login->userTF()->setText(QStringLiteral(" "));
    // A single blank in each field is enough: the button asks whether there is text, not whether
    // anything is left after trimming.
    login->passTF()->setText(QStringLiteral(" "));
    EXPECT_TRUE(login->loginButton()->isEnabled());
    login->passTF()->clear();
    EXPECT_FALSE(login->loginButton()->isEnabled());
}

// Remember-me across a restart of the application: a fresh engine over the
// same settings file and the same keychain.
struct RememberCase {
    // Becomes the last part of the test's name, so it has to be unique and made of characters that
    // a GoogleTest name allows.
    const char* name;
    // Applied to the keychain of the first run and again to the one after the restart.
    bool keychainAvailable;
    // The switch position set in the first run and expected again in the second, whichever
    // position is the default.
    bool rememberMe;
    QString expectedUser;
    // Empty when either the keychain or the switch is off; with the switch on and no keychain the
    // name still comes back alone.
    QString expectedPass;
};

// LoginFixture is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RememberMeTest : public LoginFixture, public ::testing::WithParamInterface<RememberCase> {};

TEST_P(RememberMeTest, FillsTheFieldsAfterARestart)
{
    const RememberCase& c = GetParam();
    auto* keychain = engine().find<tessaly::Keychain>();
    // The cast is unchecked and relies on the fixture having provided a MemoryKeychain as the
    // engine's keychain.
    static_cast<tessaly::testing::MemoryKeychain*>(keychain)->available = c.keychainAvailable;
    {
        // The first screen lives in its own block, so it is gone before the engine it works with
        // is replaced.
        LoginViewController first;
        first.view()->show();
        if (first.rememberMeBtn()->isOn() != c.rememberMe)
            QTest::mouseClick(first.rememberMeBtn(), Qt::LeftButton);
        EXPECT_EQ(first.rememberMeBtn()->isOn(), c.rememberMe);
        first.userTF()->setText(QStringLiteral("dave"));
        first.passTF()->setText(QStringLiteral("hunter2"));
        // Called directly, without a launch or a server's answer: the pair is stored by the
        // attempt itself, as the keychain check below shows.
        first.loginTapped();
        // The loader belongs to the shared DialogFactory and not to this screen, so it is put away
        // by hand.
        DialogFactory::shared().hideLoader();
    }
    // A copy, because the keychain belongs to the engine that is about to be replaced; after
    // makeEngine the pointer must not be used.
    const QHash<QString, QString> items = static_cast<tessaly::testing::MemoryKeychain*>(keychain)->items;
    // The remember-me switch plays no part here: in the switchOff case the password is still
    // stored, and the switch only decides whether the next start fills it in.
    EXPECT_EQ(items.value(QStringLiteral("dave")), c.keychainAvailable ? QStringLiteral("hunter2") : QString());

    // The order matters: the application goes first, then the objects waiting for deletion, and
    // only then is a new engine made, so that nothing of the first run is left working with the
    // old one.
    delegate.reset();
    flushDeletes();
    makeEngine();
    auto restarted = std::make_unique<tessaly::testing::MemoryKeychain>();
    restarted->available = c.keychainAvailable;
    // Hands the stored passwords over to the new keychain, as a system keychain would keep them
    // across a restart.
    restarted->items = items;
    engine().provide<tessaly::Keychain>(std::move(restarted));
    installTermsRecorder();

    LoginViewController second;
    second.view()->show();
    EXPECT_EQ(second.rememberMeBtn()->isOn(), c.rememberMe);
    // The fill is tied to its exact delay: one millisecond short the field is still empty, and the
    // next millisecond fills it.
    clock().advance(LoginViewController::rememberedFillDelayMs - 1);
    EXPECT_TRUE(second.userTF()->text().isEmpty());
    clock().advance(1);
    EXPECT_EQ(second.userTF()->text(), c.expectedUser);
    EXPECT_EQ(second.passTF()->text(), c.expectedPass);
    // In the noKeychainService case the name alone is filled in, which leaves the button off until
    // the password is typed.
    EXPECT_EQ(second.loginButton()->isEnabled(), !c.expectedPass.isEmpty());
    // Without a keychain service the screen says why only the name is there.
    const bool told = !c.keychainAvailable && c.rememberMe;
    // Of the three cases only noKeychainService makes told true; with the switch off there was
    // nothing to remember and so nothing to explain.
    EXPECT_EQ(second.messageLbl()->isHidden(), !told);
    if (told)
        EXPECT_EQ(second.messageLbl()->text(), tessaly::LocalizationKeys::passwordNotRemembered());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RememberMeTest,
    ::testing::Values(RememberCase{"keychain", true, true, QStringLiteral("dave"), QStringLiteral("hunter2")},
                      RememberCase{"noKeychainService", false, true, QStringLiteral("dave"), QString()},
                      RememberCase{"switchOff", true, false, QString(), QString()}),
    [](const ::testing::TestParamInfo<RememberCase>& info) { return std::string(info.param.name); });

TEST_F(LoginTest, TermsPageGetsTheLinkUnchangedAndWebLinksLeaveForTheBrowser)
{
    // The quote and the brackets would end a string and start a new call if the link were pasted
    // into script text, so any such pasting would show in the recorded calls.
    const QString link = QStringLiteral("https://x.example/t?a=1&b=\"); alert(1); (\"");
    tessaly::Skin::shared().config().termsLink = link;
    LoginViewController login;
    // The terms view is made together with the screen's view, so view() has to be called before
    // termsUrl is looked at.
    login.view();
    ASSERT_NE(login.termsUrl(), nullptr);
    ASSERT_NE(lastTermsPage, nullptr);
    ASSERT_EQ(lastTermsPage->loads.size(), 1u);
    // What is loaded is the page from the application's own resources; the skin's link reaches it
    // later, through addUrl.
    const QUrl page = lastTermsPage->loads.front();
    EXPECT_EQ(page.scheme(), QStringLiteral("qrc"));
    EXPECT_EQ(page.path(), QStringLiteral("/TermsHtml.html"));

    // The recorder loads nothing, so the test reports the end of the load itself; the calls to the
    // page follow only after termsScriptDelayMs.
    lastTermsPage->onLoadFinished(true);
    clock().advance(LoginViewController::termsScriptDelayMs - 1);
    EXPECT_TRUE(lastTermsPage->calls.empty());
    clock().advance(1);
    // The link is data handed to the page's function, never script text.
    const std::vector<QString> expected{QStringLiteral("addUrl(\"") + link + QStringLiteral("\")"),
                                        QStringLiteral("updateColor(\"#ffffff\")"),
                                        QStringLiteral("updateFontSize(\"12\")")};
    // Comparing the whole vectors also fixes the order, link before colour before size, and rules
    // out further calls.
    EXPECT_EQ(lastTermsPage->calls, expected);

    // The page's own load goes through; web links open outside and stay
    // out of the view; other clicked links do nothing.
    EXPECT_TRUE(lastTermsPage->shouldNavigate(page, false));
    EXPECT_FALSE(lastTermsPage->shouldNavigate(QUrl(QStringLiteral("https://x.example/t")), true));
    EXPECT_FALSE(lastTermsPage->shouldNavigate(QUrl(QStringLiteral("qrc:/other.html")), true));
}

TEST_F(LoginTest, NoTermsViewWithoutATermsLinkOrInTheWideLayout)
{
    tessaly::Skin::shared().config().termsLink.reset();
    {
        LoginViewController login;
        login.view();
        EXPECT_EQ(login.termsUrl(), nullptr);
    }
    tessaly::Skin::shared().config().termsLink = QStringLiteral("https://x.example/t");
    // This skin selects the wide layout. The link is set just before, so a missing terms view can
    // only come from the layout.
    tessaly::Skin::shared().config().skinName = 113;
    LoginViewController wide;
    wide.view();
    EXPECT_EQ(wide.termsUrl(), nullptr);
    EXPECT_EQ(wide.view()->width(), 800);
}

TEST_F(LoginTest, ForgottenPasswordButtonFollowsTheSkinSwitch)
{
    // The flag reads backwards: true hides the button and false shows it, so the expectation below
    // compares isHidden with the flag itself.
    for (const bool hasForgotPassword : {true, false}) {
        tessaly::Skin::shared().config().hasForgotPassword = hasForgotPassword;
        LoginViewController login;
        login.view();
        EXPECT_EQ(login.forgotPassBtn()->isHidden(), hasForgotPassword);
    }
}

TEST_F(LoginTest, ConnectionStateOverlayHidesOnTheAwaitedState)
{
    LoginViewController login;
    login.view()->show();
    // With the application marked as logged in, checked in is not the state the screen waits for,
    // so the overlay announcing it is expected to stay.
    tessaly::Settings::shared().setAppStateToLoggedIn(true);
    login.connectionStatusDidChange(ConnectionStatus::checkedIn);
    auto* overlay = OverlayView::findOverlay(login.view());
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->label()->text(), QStringLiteral("Checked in"));
    clock().advance(5000);
    // A short turn of the real event loop, so that an overlay already given up for deletion would
    // be gone before the search.
    QTest::qWait(10);
    EXPECT_NE(OverlayView::findOverlay(login.view()), nullptr);
}

TEST_F(LoginTest, RulingSettingsThatCannotBeKeptAreToldOnceOnTheLoginScreen)
{
    // The configuration folder cannot be made: a file has its name.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QFile blocker(QDir(home.path()).filePath(QStringLiteral("config")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Replaces the shared settings before a screen exists; the path leads through config, which is
    // a plain file, so its folder cannot be created.
    engine().provide<tessaly::Settings>(
        std::make_unique<tessaly::Settings>(QDir(home.path()).filePath(QStringLiteral("config/varnel/settings.json"))));

    // The order of the two skins counts: the ordinary layout comes first and uses up the one
    // telling, so the wide screen has to stay silent.
    for (const int skinName : {0, 113}) {
        tessaly::Skin::shared().config().skinName = skinName;
        tessaly::Skin::shared().config().termsLink = QStringLiteral("https://x.example/terms");
        LoginViewController login;
        login.view()->show();
        if (skinName == 0) {
            ASSERT_FALSE(login.messageLbl()->isHidden());
            EXPECT_TRUE(login.messageLbl()->text().startsWith(
                QStringLiteral("Your settings and login will not be kept after you quit: the folder ")));
            EXPECT_TRUE(login.messageLbl()->text().endsWith(QStringLiteral("config/varnel cannot be made.")));
        } else {
            // Said once a run.
            EXPECT_TRUE(login.messageLbl()->isHidden());
            // Shown by hand, so that the place of the message can be checked in the wide layout as
            // well, where nothing was told this time.
            login.messageLbl()->show();
        }
        const QRect message = login.messageLbl()->geometry();
        EXPECT_TRUE(login.view()->rect().contains(message));
        const QList<QWidget*> controls{login.logoView(),    login.userTF(),        login.passTF(),
                                       login.rememberMeBtn(), login.loginButton(), login.forgotPassBtn(),
                                       login.registerBtn(),   login.versionNumLabel()};
        for (QWidget* control : controls) {
            EXPECT_FALSE(message.intersects(control->geometry())) << control->metaObject()->className();
        }
        // The wide layout has no terms view, so the pointer is null in the second round.
        if (login.termsUrl())
            EXPECT_FALSE(message.intersects(login.termsUrl()->geometry()));
    }
}

TEST_F(LoginTest, RulingASettingsFileSetAsideIsToldOnTheLoginScreenClearOfTheTermsLine)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString path = QDir(home.path()).filePath(QStringLiteral("settings.json"));
    QFile broken(path);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The text breaks off inside a key, so it cannot be parsed as JSON.
    broken.write("{\"username\": \"carol\", \"remem");
    broken.close();
    engine().provide<tessaly::Settings>(std::make_unique<tessaly::Settings>(path));
    tessaly::Skin::shared().config().termsLink = QStringLiteral("https://x.example/terms");

    LoginViewController login;
    login.view()->show();
    ASSERT_FALSE(login.messageLbl()->isHidden());
    // The message names the file's new place, which is the old path with .unreadable added.
    EXPECT_EQ(login.messageLbl()->text(), tessaly::LocalizationKeys::settingsSetAside().arg(path + QStringLiteral(".unreadable")));
    ASSERT_NE(login.termsUrl(), nullptr);
    EXPECT_FALSE(login.messageLbl()->geometry().intersects(login.termsUrl()->geometry()));
    // A terms line squeezed to no height could keep clear of the message and still be unreadable,
    // so its height is checked as well.
    EXPECT_GT(login.termsUrl()->height(), 0);
}

TEST_F(LoginTest, RulingWhyTheLastAttemptFailedStandsUnderConnecting)
{
    tessaly::testing::LocalHttpServer http;
    ASSERT_TRUE(http.start());
    http.respond(500, "down");
    // Listening and closing again yields a port number on which nothing answers. The number has to
    // be read before close, as a closed server no longer reports it.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 closedPort = closed.serverPort();
    closed.close();
    const struct {
        const char* what;
        QString address;
        QString reason;
    } cases[] = {
        {"an upgrade answered with HTTP 500", QStringLiteral("ws://127.0.0.1:%1/").arg(QUrl(http.baseUrl()).port()),
         QStringLiteral("500")},
        {"a refused connection", QStringLiteral("ws://127.0.0.1:%1").arg(closedPort), QStringLiteral("refused")},
    };
    LoginViewController login;
    login.view()->show();
    tessaly::Socket& socket = tessaly::Socket::shared();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tessaly::Skin::shared().config().sockerURL = c.address;
        socket.connect();
        // The reasons of the two cases differ, so in the second round the text left from the
        // first, with its 500, cannot end this wait early.
        ASSERT_TRUE(QTest::qWaitFor([&] { return socket.failureReason().contains(c.reason, Qt::CaseInsensitive); }, 5000))
            << socket.failureReason().toStdString();
        // The next attempt says why the last one failed.
        socket.connect();
        // No wait is needed here: the overlay already shows the connecting state and the old
        // reason when connect returns.
        auto* overlay = OverlayView::findOverlay(login.view());
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->label()->text(), tessaly::stringToShow(ConnectionStatus::connecting));
        EXPECT_FALSE(overlay->detail()->isHidden());
        EXPECT_EQ(overlay->detail()->text(), socket.failureReason());
        // Lets the second attempt finish before the address changes, so that its failure does not
        // fall into the next case.
        ASSERT_TRUE(QTest::qWaitFor([&] { return socket.status() != ConnectionStatus::connecting; }, 5000));
    }
    // Connected, nothing more is said.
    tessaly::Skin::shared().config().sockerURL = server.url().toString();
    socket.connect();
    // The states are ordered, and the socket may have gone on from connected to checked in by the
    // time it is looked at, hence at least and not equal.
    ASSERT_TRUE(QTest::qWaitFor([&] { return socket.status() >= ConnectionStatus::connected; }, 5000));
    EXPECT_TRUE(socket.failureReason().isEmpty());
}

// The demo with one name whose logins the server reads and never answers.
class LoginLostTest : public LoginFixture {
protected:
    void adjustDemo(QJsonObject& scenario) override
    {
        // toArray gives a copy, so the changed array has to be put back into the scenario below.
        QJsonArray steps = scenario.value(QStringLiteral("steps")).toArray();
        // Put in front, so that it comes before the demo's own login step. It repeats because the
        // same login arrives twice in this test, and its empty list of actions means that neither
        // is answered.
        steps.prepend(QJsonObject{{QStringLiteral("expect"), QJsonObject{{QStringLiteral("type"), 1}, {QStringLiteral("Str1"), QStringLiteral("lost")}}},
                                  {QStringLiteral("repeat"), true},
                                  {QStringLiteral("actions"), QJsonArray{}}});
        scenario.insert(QStringLiteral("steps"), steps);
    }

    // Cuts the line and lets the retry come, after however long a wait.
    void cutAndComeBack(ConnectionStatus until)
    {
        // Taken before the cut, so that any higher number afterwards must be a new connection.
        const int connections = server.connectionCount();
        server.cutConnections();
        // The loss has to be noticed first; the retry is timed from there, and advancing the clock
        // earlier might count for nothing.
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return tessaly::Socket::shared().status() == ConnectionStatus::disconnected; }, 5000));
        // Each look moves the clock by a quarter of the reconnect delay, while qWaitFor lets the
        // real network events run in between. That way a wait longer than one delay is reached as
        // well.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            clock().advance(tessaly::Socket::reconnectDelayMs / 4);
            return server.connectionCount() > connections;
        }, 10000));
        ASSERT_TRUE(QTest::qWaitFor([until] { return tessaly::Socket::shared().status() == until; }, 5000));
    }
};

TEST_F(LoginLostTest, RulingALoginLostWithItsLinkAndTheNextIsToldAndTheFormIsUsable)
{
    launchAndCheckIn();
    LoginViewController* login = loginScreen();
    ASSERT_NE(login, nullptr);
    QTest::keyClicks(login->userTF(), QStringLiteral("lost"));
    QTest::keyClicks(login->passTF(), QStringLiteral("pw"));
    QTest::mouseClick(login->loginButton(), Qt::LeftButton);
    ASSERT_TRUE(server.waitForType(1));
    // Sent again on the next link, and lost with it too.
    cutAndComeBack(ConnectionStatus::loggingin);
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.receivedTypes().count(1) == 2; }, 5000));
    // The first loss is not told: the login was sent again by itself, so the player still has an
    // answer to wait for.
    EXPECT_TRUE(login->messageLbl()->isHidden());
    // The second time the connection settles at checked in instead of logging in, because the
    // login is given up and not sent a third time.
    cutAndComeBack(ConnectionStatus::checkedIn);

    EXPECT_FALSE(DialogFactory::shared().isShowing());
    ASSERT_FALSE(login->messageLbl()->isHidden());
    EXPECT_EQ(login->messageLbl()->text(), tessaly::LocalizationKeys::loginLost());
    EXPECT_EQ(login->userTF()->text(), QStringLiteral("lost"));
    EXPECT_TRUE(login->loginButton()->isEnabled());
    // Checked in again, the connection's overlay leaves the form free.
    clock().advance(OverlayView::autoHideAfterMs + OverlayView::fadeOutMs + 100);
    // The overlay may be gone altogether or still exist unseen after its fade; both leave the form
    // free.
    ASSERT_TRUE(QTest::qWaitFor([login] {
        const OverlayView* overlay = OverlayView::findOverlay(login->view());
        return !overlay || !overlay->isVisible();
    }, 5000));
    // Counted again at the end, so that a late third sending would be noticed.
    EXPECT_EQ(server.receivedTypes().count(1), 2);

    QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots"));
    // Makes the folder itself when it does not exist; save would fail without it.
    folder.mkpath(QStringLiteral("."));
    EXPECT_TRUE(login->view()->grab().save(folder.filePath(QStringLiteral("login-lost.png"))));
}

// One picture of the login screen for review, under the build folder.
TEST_F(LoginTest, SavesAScreenshotOfTheLoginScreen)
{
    tessaly::Skin::shared().config().hasForgotPassword = false;
    LoginViewController login;
    // The points read from the picture below hold only for this size.
    login.view()->resize(600, 600);
    login.view()->show();
    login.userTF()->setText(QStringLiteral("alice"));
    login.passTF()->setText(QStringLiteral("secret"));
    QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots"));
    folder.mkpath(QStringLiteral("."));
    const QString path = folder.filePath(QStringLiteral("login.png"));
    ASSERT_TRUE(login.view()->grab().save(path)) << path.toStdString();

    // The picture read back shows the screen laid out: the login button
    // (150 x 44, its top 376 points down in the 600-point window) in the
    // call-to-action's red, and the background beside it in none of it.
    const QImage picture = QImage(path).convertToFormat(QImage::Format_RGB32);
    // An ASSERT, because a picture of another size, as from a screen with a higher pixel ratio,
    // would put the points below in the wrong places.
    ASSERT_EQ(picture.size(), QSize(600, 600));
    // Each channel may differ by 48 either way, which leaves room for shading: red from 136 to
    // 232, green from 2 to 98, blue from 10 to 106.
    const auto nearRed = [](QRgb pixel) {
        const QColor red(0xb8, 0x32, 0x3a);
        return std::abs(qRed(pixel) - red.red()) <= 48 && std::abs(qGreen(pixel) - red.green()) <= 48 &&
               std::abs(qBlue(pixel) - red.blue()) <= 48;
    };
    // A 150-wide button centred in 600 runs from 225 to 375, and from 376 down to 420. This point
    // is 10 inside its left edge at mid-height (376 + 22 = 398), and the next is 10 inside the
    // right edge.
    EXPECT_TRUE(nearRed(picture.pixel(235, 398))) << QColor(picture.pixel(235, 398)).name().toStdString();
    EXPECT_TRUE(nearRed(picture.pixel(365, 398))) << QColor(picture.pixel(365, 398)).name().toStdString();
    // Ten points left of the button; the last check is ten points below its bottom edge. Together
    // they show that the red ends where the button does.
    EXPECT_FALSE(nearRed(picture.pixel(215, 398))) << QColor(picture.pixel(215, 398)).name().toStdString();
    EXPECT_FALSE(nearRed(picture.pixel(300, 430))) << QColor(picture.pixel(300, 430)).name().toStdString();
}

// The demo server, except that a login as "silent" is taken and never
// answered, as by a server stuck after the check-in.
class SilentLoginTest : public LoginFixture {
protected:
    void adjustDemo(QJsonObject& scenario) override
    {
        QJsonArray steps = scenario.value("steps").toArray();
        // The step names no actions, so the login is read and left without an answer. It repeats
        // because one test logs in as silent twice.
        steps.prepend(QJsonObject{{"expect", QJsonObject{{"type", 1}, {"Str1", "silent"}}}, {"repeat", true}});
        scenario.insert("steps", steps);
    }

    // Logs in as "silent" from the keyboard, as a player does; the login
    // reaches the server and the screen waits for its answer.
    LoginViewController* loginUnanswered()
    {
        LoginViewController* login = loginScreen();
        // ASSERT cannot be used in a function that returns a value, so a missing screen is passed
        // back as null for the caller to assert on.
        if (!login)
            return nullptr;
        // Forgets the logins of earlier rounds; otherwise waitForType(1) would be met by an old
        // one before the new one arrives.
        server.clearReceived();
        login->userTF()->setText(QStringLiteral("silent"));
        login->passTF()->setText(QStringLiteral("pw"));
        login->updateLoginButtonState();
        login->passTF()->setFocus();
        QTest::keyClick(login->passTF(), Qt::Key_Return);
        EXPECT_TRUE(server.waitForType(1));
        EXPECT_TRUE(DialogFactory::shared().isShowing());
        EXPECT_EQ(tessaly::Socket::shared().status(), ConnectionStatus::loggingin);
        return login;
    }

    // What the player reads over the login screen, if anything.
    QString shownMessage() const
    {
        // Stays empty when no message popup is showing, which is how the tests check for silence;
        // with several showing, the last one found is returned.
        QString shown;
        for (const OstrelMessagePopup* popup : delegate->mainWindow()->findChildren<OstrelMessagePopup*>())
            if (popup->isShowing())
                shown = popup->mainLabel()->text();
        return shown;
    }

    // The form is the player's again: no loader, no overlay over it, the
    // connection checked in, and Log in sends a login.
    void formIsUsable(LoginViewController* login)
    {
        EXPECT_FALSE(DialogFactory::shared().isShowing());
        EXPECT_EQ(tessaly::Socket::shared().status(), ConnectionStatus::checkedIn);
        EXPECT_FALSE(login->loginWait()->isPending());
        // The clock moves 100 ms with each look, so the overlay's own hiding and fading can run
        // while the wait goes on.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                clock().advance(100);
                const OverlayView* overlay = OverlayView::findOverlay(login->view());
                return !overlay || !overlay->isVisible();
            },
            5000))
            << "the overlay still covers the form";
        EXPECT_TRUE(login->loginButton()->isEnabled());
    }

    // Time passes with the connection alive: its pings are answered as
    // they go.
    void pass(int ms)
    {
        // Small steps with a short real pause let each ping's answer arrive in time. One big jump
        // could make the connection look dead and end the login for another reason than the one
        // tested.
        for (int step = 0; step < ms / 250; ++step) {
            clock().advance(250);
            QTest::qWait(2);
        }
        // The rest below a full step, so that exactly ms pass: 999 would be three steps of 250 and
        // then 249. The test of the time limit depends on this exactness.
        clock().advance(ms % 250);
    }

    // A late answer to the login given up: the server's profile of the
    // player, as it answers a login.
    void lateAnswer()
    {
        server.sendResponse("MemberProfile", QJsonObject{{"Id", 1001}, {"Username", "silent"}, {"IsVerified", true}});
        // Inside a helper a failed ASSERT returns to the test, which then goes on with its own
        // checks.
        ASSERT_TRUE(tessaly::testing::allSentArrived(server));
        // Lets the client handle what has arrived, so that the checks after this call do not pass
        // merely because the profile was not yet read.
        QCoreApplication::processEvents();
    }
};

// Found: "Logging in…" over the form for good, Escape and Log in dead.
TEST_F(SilentLoginTest, RulingALoginTheServerNeverAnswersEndsWithTheFormBackAndAWord)
{
    launchAndCheckIn();
    LoginViewController* login = loginUnanswered();
    ASSERT_NE(login, nullptr);
    // Stops one millisecond before the limit, so that the single step below is what ends the wait.
    pass(LoginViewController::loginAnswerTimeoutMs - 1);
    EXPECT_TRUE(DialogFactory::shared().isShowing()) << "still waiting within the time";
    EXPECT_TRUE(shownMessage().isEmpty());

    clock().advance(1);
    EXPECT_EQ(shownMessage(), OstrelMessagePopup::messageMarkup(Keys::error(), Keys::loginNoAnswer()));
    formIsUsable(login);

    // An answer that comes after all logs nobody in behind the form.
    lateAnswer();
    EXPECT_FALSE(tessaly::UserManager::shared().currentUser());
    EXPECT_EQ(loginScreen(), login);
    // The late profile must not move the connection on to a logged-in state either.
    EXPECT_EQ(tessaly::Socket::shared().status(), ConnectionStatus::checkedIn);

    // Log in works again, and a login the server answers gets in.
    server.clearReceived();
    // Only the name is replaced; the password typed for the silent login is still in the form and
    // goes out with it.
    login->userTF()->setText(QStringLiteral("alice"));
    QTest::mouseClick(login->loginButton(), Qt::LeftButton);
    ASSERT_TRUE(server.waitForType(1));
    ASSERT_TRUE(waitForRootController());
    ASSERT_TRUE(tessaly::UserManager::shared().currentUser());
    EXPECT_EQ(tessaly::UserManager::shared().currentUser()->username, QStringLiteral("alice"));
}

// Escape gives the login up at once, without a word (the player asked for
// it), at any moment of the wait.
TEST_F(SilentLoginTest, RulingEscapeGivesALoginUnderWayUp)
{
    launchAndCheckIn();
    // Gives up once right after sending and once halfway to the limit. The second round also shows
    // that the form given back by the first can log in again.
    for (const int waitedMs : {0, LoginViewController::loginAnswerTimeoutMs / 2}) {
        SCOPED_TRACE(waitedMs);
        LoginViewController* login = loginUnanswered();
        ASSERT_NE(login, nullptr);
        pass(waitedMs);
        QWidget* window = delegate->mainWindow();
        QWidget* focused = QApplication::focusWidget();
        // Escape goes to the widget that has the focus, as a real key press would. When nothing in
        // this window has it, the login view gets the key instead.
        QTest::keyClick(focused && window->isAncestorOf(focused) ? focused : login->view(), Qt::Key_Escape);
        formIsUsable(login);
        EXPECT_TRUE(shownMessage().isEmpty());
        // Lets a whole time limit pass after the Escape, so that a wait left running would show
        // its message now.
        pass(LoginViewController::loginAnswerTimeoutMs);
        EXPECT_TRUE(shownMessage().isEmpty()) << "no time-out after the player gave up";
        lateAnswer();
        EXPECT_FALSE(tessaly::UserManager::shared().currentUser());
        EXPECT_EQ(loginScreen(), login);
    }
}

} // namespace
} // namespace varnel::testing

namespace varnel::testing {
namespace {

using tessaly::testing::RecordingLinkOpener;

// The registration link: the operator's web sign-up when the site settings
// name one, the in-app form otherwise; the button follows the settings.
TEST_F(LoginTest, RegistrationGoesToTheWebSignUpOrTheInAppForm)
{
    auto opener = std::make_unique<RecordingLinkOpener>();
    // Kept before the move, because the engine takes over the opener; the pointer serves to read
    // the record as long as the engine holds it.
    RecordingLinkOpener* links = opener.get();
    engine().provide<tessaly::LinkOpener>(std::move(opener));
    // Cleared before the launch: with fields listed in the skin the button could be shown without
    // a web address.
    tessaly::Skin::shared().config().registerFields.clear();
    launchAndCheckIn();
    LoginViewController* login = loginScreen();
    ASSERT_NE(login, nullptr);
    // The demo's settings name no address and the skin lists no fields.
    EXPECT_TRUE(login->registerBtn()->isHidden());

    tessaly::UserManager::shared().setting->RegistrationUrl = QStringLiteral("https://varnel.example/join");
    // Changing the setting does not touch the screen by itself; this notification makes it look at
    // the button again.
    tessaly::postNotification(tessaly::NotificationNames::settingsChanged);
    EXPECT_FALSE(login->registerBtn()->isHidden());
    QTest::mouseClick(login->registerBtn(), Qt::LeftButton);
    ASSERT_EQ(links->opened.size(), 1u);
    EXPECT_EQ(links->opened.front(), QUrl(QStringLiteral("https://varnel.example/join")));
    EXPECT_EQ(loginScreen(), login);

    tessaly::UserManager::shared().setting->RegistrationUrl.reset();
    // Called directly, not through the button, whose state has not been brought up to date since
    // the address was removed.
    login->toToRegistration();
    // Still the one address from the click above, so this time nothing was sent to the browser.
    EXPECT_EQ(links->opened.size(), 1u);
    EXPECT_NE(qobject_cast<DynamicRegistrationController*>(delegate->mainWindow()->contentController()), nullptr);
}

// An address the browser cannot take (no scheme) used to leave the button
// doing nothing: the form is shown instead, and the log says why.
TEST_F(LoginTest, RulingARegistrationAddressTheBrowserCannotOpenLeadsToTheForm)
{
    auto opener = std::make_unique<RecordingLinkOpener>();
    RecordingLinkOpener* links = opener.get();
    engine().provide<tessaly::LinkOpener>(std::move(opener));
    launchAndCheckIn();
    LoginViewController* login = loginScreen();
    ASSERT_NE(login, nullptr);
    tessaly::UserManager::shared().setting->RegistrationUrl = QStringLiteral("varnel.example/join");
    tessaly::postNotification(tessaly::NotificationNames::settingsChanged);
    // The button appears although the address has no scheme; whether the browser can take it is
    // decided on the click.
    ASSERT_FALSE(login->registerBtn()->isHidden());

    // Set up just before the click, so that it is listening when the line about the address is
    // written.
    tessaly::testing::LogRecorder log;
    QTest::mouseClick(login->registerBtn(), Qt::LeftButton);
    EXPECT_TRUE(links->opened.empty());
    EXPECT_NE(qobject_cast<DynamicRegistrationController*>(delegate->mainWindow()->contentController()), nullptr);
    EXPECT_TRUE(log.lines.contains(QStringLiteral("The registration address \"varnel.example/join\" cannot be opened "
                                                  "in the browser; the sign-up form is shown instead.")))
        << log.lines.join(u'\n').toStdString();
}

} // namespace
} // namespace varnel::testing
