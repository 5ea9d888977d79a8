#include "tests/screenshots/ScreenshotSteps.h"

#include "app/account/LoginViewController.h"
#include "app/account/LogoutPopup.h"
#include "app/controls/AlertManager.h"
#include "app/controls/DunmorButton.h"
#include "app/controls/OstrelAlertView.h"
#include "app/controls/PokerTextField.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/ContentWindow.h"
#include "app/shell/PokerRootController.h"
#include "engine/connection/Socket.h"
#include "tests/screenshots/ScreenshotDriver.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace varnel::screenshots {

namespace {

OstrelAlertView* topAlert(ScreenshotDriver& driver)
{
    LoginViewController* login = driver.login();
    if (!login || login->alertManager().alerts().isEmpty())
        return nullptr;
    return login->alertManager().alerts().last();
}

bool answerTopAlert(ScreenshotDriver& driver, const QString& text, bool confirm)
{
    OstrelAlertView* alert = topAlert(driver);
    if (!alert || alert->textfields().isEmpty() || alert->actionButtons().size() < 2)
        return false;
    QTest::keyClicks(alert->textfields().first(), text);
    QTest::mouseClick(confirm ? alert->actionButtons().last() : alert->actionButtons().first(), Qt::LeftButton);
    return true;
}

bool loginScreen(ScreenshotDriver& driver)
{
    const bool checkedIn = ScreenshotDriver::waitFor([&] {
        return driver.login() && tessaly::Socket::shared().status() == tessaly::ConnectionStatus::checkedIn;
    });
    // The check-in's own notice fades away first.
    ScreenshotDriver::settle(2500);
    return checkedIn;
}

bool forgottenPassword(ScreenshotDriver& driver)
{
    LoginViewController* login = driver.login();
    if (!login || login->forgotPassBtn()->isHidden())
        return false;
    QTest::mouseClick(login->forgotPassBtn(), Qt::LeftButton);
    return topAlert(driver) != nullptr;
}

bool codeSent(ScreenshotDriver& driver)
{
    // Guarded: the address question goes once answered, and the code question
    // may then be made at the very address it had.
    QPointer<OstrelAlertView> recovery = topAlert(driver);
    if (!answerTopAlert(driver, QStringLiteral("player@example.com"), true))
        return false;
    // The server's answer opens the code question in place of the address one.
    return ScreenshotDriver::waitFor([&] {
        OstrelAlertView* top = topAlert(driver);
        return top && (!recovery || top != recovery.data());
    });
}

bool mainWindow(ScreenshotDriver& driver)
{
    if (!answerTopAlert(driver, QString(), false))
        return false;
    ScreenshotDriver::settle();
    LoginViewController* login = driver.login();
    if (!login)
        return false;
    QTest::keyClicks(login->userTF(), QStringLiteral("erin"));
    QTest::keyClicks(login->passTF(), QStringLiteral("pw"));
    QTest::mouseClick(login->loginButton(), Qt::LeftButton);
    AppDelegate& app = driver.app();
    const bool reached = ScreenshotDriver::waitFor([&] {
        return app.mainWindow()->contentController() == static_cast<BaseController*>(app.rootController());
    });
    // The login's own notice fades away first, as the check-in's does.
    ScreenshotDriver::settle(2500);
    return reached;
}

bool logoutQuestion(ScreenshotDriver& driver)
{
    PokerRootController* root = driver.app().rootController();
    if (!root)
        return false;
    auto* popup = new LogoutPopup;
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->show(root->view());
    return popup->isShowing();
}

} // namespace

QList<ScreenshotStep> screenshotSteps()
{
    return {
        {QStringLiteral("login"), loginScreen},
        {QStringLiteral("forgotten-password"), forgottenPassword},
        {QStringLiteral("code-login"), codeSent},
        {QStringLiteral("main-window"), mainWindow},
        {QStringLiteral("logout-question"), logoutQuestion},
    };
}

} // namespace varnel::screenshots
