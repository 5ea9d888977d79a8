#pragma once

#include <QString>

#include <sys/types.h>

struct xcb_connection_t;

namespace varnel::testing {

// A desktop of the tests' own, as a player's: an X server (Xvfb) with a
// stacking window manager (openbox) that frames every window with a title bar
// and borders, minimises and activates windows, and a panel along the top
// that takes its height from the work area. Started before the application
// object, which then runs on the xcb platform. `--desktop-scale=2` on the
// command line runs the client at twice the scale on a 2560 x 1440 screen,
// `--desktop-4k` at the normal scale on a 3840 x 2160 one; otherwise the
// screen is 1920 x 1080. A run that only lists the tests starts
// nothing. The X server and the window manager end with the process,
// however it ends.
class DesktopSession {
public:
    DesktopSession(int argc, char** argv);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // Why the desktop is not there; empty when it is or was not asked for.
    const QString& problem() const { return problem_; }

    // The panel's height in device pixels.
    static constexpr int panelHeight = 32;

private:
    void start(int scale, bool fourK);
    bool waitForWindowManager();
    bool addPanel(int width);

    pid_t server_ = 0;
    pid_t manager_ = 0;
    // The connection that keeps the panel on the screen.
    xcb_connection_t* panel_ = nullptr;
    QString problem_;
};

} // namespace varnel::testing
