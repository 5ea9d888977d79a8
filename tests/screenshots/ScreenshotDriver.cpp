#include "tests/screenshots/ScreenshotDriver.h"

#include "app/account/LoginViewController.h"
#include "app/controls/OstrelPopup.h"
#include "app/controls/PopupBackgroundView.h"
#include "app/controls/ViewAnimation.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/ContentWindow.h"

#include <QPixmap>
#include <QTest>

namespace varnel::screenshots {

ScreenshotDriver::ScreenshotDriver(AppDelegate& app, const QString& folder) : app_(app), folder_(folder)
{
    folder_.mkpath(QStringLiteral("."));
}

LoginViewController* ScreenshotDriver::login() const
{
    ContentWindow* window = app_.mainWindow();
    return window ? qobject_cast<LoginViewController*>(window->contentController()) : nullptr;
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
    return popup && popup->isShowing() &&
           waitFor([popup] {
               return ViewAnimation::alpha(popup) >= 1.0 && ViewAnimation::scale(popup->containerView()) >= 1.0;
           });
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
