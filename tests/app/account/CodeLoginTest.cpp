// Forgotten password and the login by mailed code, against the demo scenario.
#include "LoginFixture.h"

#include "app/controls/DunmorButton.h"
#include "app/controls/OstrelAlertView.h"
#include "app/controls/PokerTextField.h"
#include "engine/foundation/Settings.h"
#include "tests/support/AllSent.h"

#include <QEnterEvent>

namespace varnel::testing {
namespace {

// Walks the forgotten-password road: an alert takes an email, a type 202 request carries it out,
// the server's answer opens a second alert for the code, and a type 1 login sends that code in
// Str4. The tests reach the open alerts through the login controller's alert manager, where the
// newest stands last, and compare what went out with the texts the scripted server recorded. Tests
// that expect silence call allSentArrived first, because a message still on its way would
// otherwise go unnoticed.
class CodeLoginTest : public LoginFixture {
protected:
    void SetUp() override
    {
        LoginFixture::SetUp();
        // The flag works the other way round from its name: the button is hidden while
        // hasForgotPassword is true, so false is what puts it on the screen these tests launch.
        tessaly::Skin::shared().config().hasForgotPassword = false;
    }

    QList<OstrelAlertView*> shownAlerts(LoginViewController* login) { return login->alertManager().alerts(); }

    // Types into the alert's field and presses its last (confirming) button.
    static void answer(OstrelAlertView* alert, const QString& text)
    {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test's next
        // steps still run.
        ASSERT_EQ(alert->textfields().size(), 1);
        QTest::keyClicks(alert->textfields().first(), text);
        ASSERT_EQ(alert->actionButtons().size(), 2);
        QTest::mouseClick(alert->actionButtons().last(), Qt::LeftButton);
    }

    // Counts whole texts, so spacing matters: the 202 message has no space before the colon of
    // Str1, the login message has one. A count of 1 also proves that nothing was sent twice.
    int countReceived(const QString& text) const { return int(server.received().count(text)); }
};

TEST_F(CodeLoginTest, RecoveryThenCodeLoginCarryTheExactTextsAndLogIn)
{
    launchAndCheckIn();
    LoginViewController* login = loginScreen();
    ASSERT_NE(login, nullptr);
    ASSERT_FALSE(login->forgotPassBtn()->isHidden());
    QTest::mouseClick(login->forgotPassBtn(), Qt::LeftButton);
    ASSERT_EQ(shownAlerts(login).size(), 1);
    OstrelAlertView* recovery = shownAlerts(login).first();
    EXPECT_EQ(recovery->popupTitle(), QStringLiteral("Forgot password?"));
    EXPECT_EQ(recovery->textfields().first()->placeholderText(), QStringLiteral("Email"));
    answer(recovery, QStringLiteral("first@example.com"));
    ASSERT_TRUE(server.waitForType(202));
    EXPECT_EQ(countReceived(QStringLiteral("{type : 202, Str1: 'first@example.com' }")), 1);

    // The server's answer opens the code alert.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The count alone could also be met by the recovery alert, so the title is what tells
            // that the server's answer has come.
            return shownAlerts(login).size() == 1 &&
                   shownAlerts(login).first()->popupTitle() == QStringLiteral("The code has been sent");
        },
        5000));
    // A second address replaces the first; its answer opens a second alert.
    QTest::mouseClick(login->forgotPassBtn(), Qt::LeftButton);
    // The first code alert is still open, so the new email alert has to be taken from the end of
    // the list.
    answer(shownAlerts(login).last(), QStringLiteral("second@example.com"));
    // The answered email alert has left the list; two means the old code alert plus the one opened
    // by the second answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownAlerts(login).size() == 2; }, 5000));
    EXPECT_EQ(login->lastEmail(), QStringLiteral("second@example.com"));

    OstrelAlertView* code = shownAlerts(login).last();
    EXPECT_EQ(code->popupTitle(), QStringLiteral("The code has been sent"));
    EXPECT_EQ(code->textfields().first()->placeholderText(), QStringLiteral("Code"));
    const std::optional<tessaly::Credentials> savedBefore = tessaly::Settings::shared().credentials();
    answer(code, QStringLiteral("482913"));
    ASSERT_TRUE(waitForRootController());
    // The code goes out with the second address, the one lastEmail holds, although the first
    // address was sent a code too.
    EXPECT_EQ(countReceived(QStringLiteral("{type : 1, Str1 : 'second@example.com', Str4 : '482913'}")), 1);
    // The code is no password: the saved login is left as it was.
    EXPECT_EQ(tessaly::Settings::shared().credentials(), savedBefore);
}

TEST_F(CodeLoginTest, InvalidAddressesAreRefusedAndNothingIsSent)
{
    launchAndCheckIn();
    LoginViewController* login = loginScreen();
    ASSERT_NE(login, nullptr);
    // Nothing is trimmed before the check: a blank at either end is refused just like an empty
    // field or a text without an at sign.
    for (const QString& address : {QString(), QStringLiteral(" lead@example.com"),
                                   QStringLiteral("lead@example.com "), QStringLiteral("no-at-sign")}) {
        login->showForgotPasswordAlert();
        OstrelAlertView* alert = shownAlerts(login).last();
        if (!address.isEmpty())
            QTest::keyClicks(alert->textfields().first(), address);
        QTest::mouseClick(alert->actionButtons().last(), Qt::LeftButton);
        // The email alert closes even though its address was refused; the error is a separate
        // message, recorded in the fixture's alerts and not in the alert manager.
        EXPECT_TRUE(shownAlerts(login).isEmpty()) << address.toStdString();
        ASSERT_FALSE(alerts->alerts.empty());
        EXPECT_EQ(alerts->alerts.back().title, QStringLiteral("Error"));
        EXPECT_EQ(alerts->alerts.back().message, QStringLiteral("Invalid email format"));
        alerts->pressOk();
    }
    ASSERT_TRUE(tessaly::testing::allSentArrived(server));
    // A refused address is not remembered either, so a later code could not be paired with it.
    EXPECT_TRUE(login->lastEmail().isEmpty());
    for (const QString& text : server.received())
        EXPECT_FALSE(text.contains(QStringLiteral("type : 202"))) << text.toStdString();
}

TEST_F(CodeLoginTest, CancelSendsNothingAndAnEmptyCodeAsksAgainOnce)
{
    launchAndCheckIn();
    LoginViewController* login = loginScreen();
    ASSERT_NE(login, nullptr);
    login->showForgotPasswordAlert();
    QTest::keyClicks(shownAlerts(login).first()->textfields().first(), QStringLiteral("x@example.com"));
    // The typed address is a valid one, so only the Cancel button, the first of the two, keeps it
    // from being sent.
    QTest::mouseClick(shownAlerts(login).first()->actionButtons().first(), Qt::LeftButton);
    EXPECT_TRUE(shownAlerts(login).isEmpty());

    // A code alert without any address sent from this screen.
    login->forgotPasswordCodeRecieved();
    ASSERT_EQ(shownAlerts(login).size(), 1);
    OstrelAlertView* first = shownAlerts(login).first();
    QTest::mouseClick(first->actionButtons().last(), Qt::LeftButton);
    ASSERT_EQ(shownAlerts(login).size(), 1);
    // The empty code closed its alert and opened a fresh one, so the count stays at one and only
    // the identity differs. The old pointer is compared, not followed, since its alert may already
    // be going away.
    EXPECT_NE(shownAlerts(login).first(), first);
    QTest::mouseClick(shownAlerts(login).first()->actionButtons().first(), Qt::LeftButton);
    EXPECT_TRUE(shownAlerts(login).isEmpty());
    ASSERT_TRUE(tessaly::testing::allSentArrived(server));
    for (const QString& text : server.received()) {
        EXPECT_FALSE(text.contains(QStringLiteral("type : 202"))) << text.toStdString();
        // The comma ends the number; without it the search would also match types such as 10 or
        // 12.
        EXPECT_FALSE(text.contains(QStringLiteral("type : 1,"))) << text.toStdString();
    }
}

// Send and Cancel pointed at and clicked in a shown window, with the clock
// running every animation to its end (the buttons' hover used to recurse
// without end).
TEST_F(CodeLoginTest, SendAndCancelAnimateTheBoxOutToTheEnd)
{
    launchAndCheckIn();
    LoginViewController* login = loginScreen();
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(login->view()->isVisible());
    // Twelve steps of 50 ms make 600 ms on the test clock. Deferred deletes are run by hand after
    // each step, because advancing the clock does not return to the event loop that would normally
    // carry them out.
    const auto runAnimations = [this] {
        for (int step = 0; step < 12; ++step) {
            clock().advance(50);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    // Cancel goes first and Send second; both type the same address, and the wait for type 202
    // after the loop needs the Send round.
    for (const bool send : {false, true}) {
        login->showForgotPasswordAlert();
        runAnimations();
        OstrelAlertView* alert = shownAlerts(login).last();
        QTest::keyClicks(alert->textfields().first(), QStringLiteral("x@example.com"));
        // The QPointer turns null when the alert is destroyed, so the check below tells a deleted
        // alert from one merely hidden.
        QPointer<OstrelAlertView> pressed(alert);
        DunmorButton* button = send ? alert->actionButtons().last() : alert->actionButtons().first();
        // The pointer comes over the button first: its hover grows it while
        // its fixed size refuses to grow.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)));
        QCoreApplication::sendEvent(button, &enter);
        runAnimations();
        QTest::mouseClick(button, Qt::LeftButton);
        runAnimations();
        EXPECT_FALSE(pressed) << send;
    }
    ASSERT_TRUE(server.waitForType(202));
}

TEST_F(CodeLoginTest, ACodeWithNoAddressSentAsksForTheAddress)
{
    launchAndCheckIn();
    LoginViewController* login = loginScreen();
    ASSERT_NE(login, nullptr);
    login->forgotPasswordCodeRecieved();
    ASSERT_EQ(shownAlerts(login).size(), 1);
    // Without an address the code has no user to go with, so it is not sent and the email alert
    // takes the place of the code alert.
    answer(shownAlerts(login).first(), QStringLiteral("482913"));
    ASSERT_EQ(shownAlerts(login).size(), 1);
    EXPECT_EQ(shownAlerts(login).first()->popupTitle(), QStringLiteral("Forgot password?"));
    ASSERT_TRUE(tessaly::testing::allSentArrived(server));
    for (const QString& text : server.received())
        EXPECT_FALSE(text.contains(QStringLiteral("type : 1,"))) << text.toStdString();

    // The address answered there is the user of the next code.
    answer(shownAlerts(login).first(), QStringLiteral("late@example.com"));
    ASSERT_TRUE(server.waitForType(202));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownAlerts(login).size() == 1; }, 5000));
    // The code typed before the address was known is not kept, so it has to be typed again into
    // the new alert.
    answer(shownAlerts(login).first(), QStringLiteral("482913"));
    ASSERT_TRUE(waitForRootController());
    EXPECT_EQ(countReceived(QStringLiteral("{type : 1, Str1 : 'late@example.com', Str4 : '482913'}")), 1);
}

} // namespace
} // namespace varnel::testing
