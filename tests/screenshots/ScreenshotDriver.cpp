/*
 * Gives the screenshot steps their hands and eyes: it types and clicks in the login screen, waits
 * while the event loop runs, tells when a popup has finished opening, and saves a window or the
 * whole screen as PNG. Failures come back as false or null, so a step can pass them on.
 */
#include "tests/screenshots/ScreenshotDriver.h"

#include "app/account/LoginViewController.h"
#include "app/controls/DunmorButton.h"
#include "app/controls/CanvasPopup.h"
#include "app/controls/OstrelPopup.h"
#include "app/controls/PokerTextField.h"
#include "app/controls/PopupBackgroundView.h"
#include "app/controls/ViewAnimation.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/ContentWindow.h"
#include "app/shell/PokerRootController.h"


#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>

namespace varnel::screenshots {

ScreenshotDriver::ScreenshotDriver(AppDelegate& app, const QString& folder) : app_(app), folder_(folder)
{
    // Creates the target folder itself, with its parents, since saving an image does not create
    // folders.
    folder_.mkpath(QStringLiteral("."));
}

LoginViewController* ScreenshotDriver::login() const
{
    ContentWindow* window = app_.mainWindow();
    // Null also when the main window shows another controller, such as the lobby after a login.
    return window ? qobject_cast<LoginViewController*>(window->contentController()) : nullptr;
}

bool ScreenshotDriver::logIn(const QString& user) const
{
    LoginViewController* screen = login();
    if (!screen)
        return false;
    QTest::keyClicks(screen->userTF(), user);
    QTest::keyClicks(screen->passTF(), QStringLiteral("pw"));
    QTest::mouseClick(screen->loginButton(), Qt::LeftButton);
    const bool reached = waitFor([this] {
        return app_.mainWindow()->contentController() == static_cast<BaseController*>(app_.rootController());
    });
    // The login's own notice fades away first, as the check-in's does.
    settle(2500);
    return reached;
}

bool ScreenshotDriver::waitFor(const std::function<bool()>& condition, int ms)
{
    return QTest::qWaitFor(condition, ms);
}

void ScreenshotDriver::settle(int ms)
{
    QTest::qWait(ms);
}

bool ScreenshotDriver::openedFully(OstrelPopup* popup)
{
    // A popup that is not showing yet fails at once; the waiting covers its animation, not its
    // appearance.
    return popup && popup->isShowing() &&
           waitFor([popup] {
               return ViewAnimation::alpha(popup) >= 1.0 && ViewAnimation::scale(popup->containerView()) >= 1.0;
           });
}

bool ScreenshotDriver::openedFully(CanvasPopup* popup)
{
    return popup && popup->isShowing() &&
           waitFor([popup] { return !popup->isFading() && popup->opacity() >= 1.0; });
}

bool ScreenshotDriver::shootScreen(const QString& name) const
{
    QScreen* screen = QGuiApplication::primaryScreen();
    // Window 0 stands for the whole screen, so frames and overlapping windows are in the picture.
    return screen && screen->grabWindow(0).save(folder_.filePath(name + QStringLiteral(".png")));
}

bool ScreenshotDriver::shoot(const QString& name, QWidget* window) const
{
    if (!window)
        window = app_.mainWindow();
    if (!window)
        return false;
    return window->grab().save(folder_.filePath(name + QStringLiteral(".png")));
}

} // namespace varnel::screenshots
