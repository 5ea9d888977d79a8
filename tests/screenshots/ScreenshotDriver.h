#pragma once

#include <QDir>
#include <QString>

#include <functional>

class QWidget;

namespace varnel {

class AppDelegate;
class LoginViewController;
class CanvasPopup;
class OstrelPopup;

namespace screenshots {

// Runs the real client in this process against the scripted server and
// writes what its windows show as PNG files. The steps drive it the way a
// player would: clicks and typing into the controls.
class ScreenshotDriver {
public:
    ScreenshotDriver(AppDelegate& app, const QString& folder);

    AppDelegate& app() const { return app_; }
    // The login screen when the main window shows one.
    LoginViewController* login() const;
    // Types the user name and "pw" into the login screen, logs in and waits
    // for the lobby, its login notice gone.
    bool logIn(const QString& user) const;

    // Runs the event loop until the condition holds; false after ms.
    static bool waitFor(const std::function<bool()>& condition, int ms = 5000);
    // Lets the screen's animations end.
    static void settle(int ms = 800);
    // The popup shows and has grown and faded in: a busy machine can still be
    // drawing its opening when the shot is taken.
    static bool openedFully(OstrelPopup* popup);
    static bool openedFully(CanvasPopup* popup);

    // The window (the main window when null) with everything over it, as
    // "<name>.png".
    bool shoot(const QString& name, QWidget* window = nullptr) const;
    // The whole screen as the X server shows it, as name.png.
    bool shootScreen(const QString& name) const;

private:
    AppDelegate& app_;
    QDir folder_;
};

} // namespace screenshots
} // namespace varnel
