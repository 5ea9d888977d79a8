#pragma once

#include "app/shell/ContentWindow.h"

#include <QObject>
#include <QPointer>

namespace varnel {

class BaseController;
class PokerRootController;
class WindowRegistry;

// Looks after one window: the main window (whose content it switches
// between the login screen, sign-up and the root controller) or a table or
// tournament window, for which it answers the window's close request and
// keeps the window registry in step when the window goes. It lives as long
// as its window.
class WindowController : public QObject {
    Q_OBJECT
public:
    // root: the main window's content after login; null for other windows.
    WindowController(ContentWindow* window, WindowRegistry* registry, PokerRootController* root = nullptr);
    ~WindowController() override;

    ContentWindow* window() const { return window_; }

    // Main window content, each centred on the window's screen.
    void showLogin();
    void showRootController();
    void showRegistration();

    // Shows the window and fits a table's layout to it; with the keyboard,
    // or without it and asking for the player's attention.
    void showWindow(bool takesKeyboard = true);
    // Tells a table window's controller its size class.
    void layoutWindows(ContentWindow* window);

    // Window delegate: a table window stays open while the player is seated
    // (the leave question is asked instead); the main window is only hidden
    // while table or tournament windows are open.
    bool windowShouldClose(ContentWindow* window);
    void windowWillClose(ContentWindow* window);
    void windowDidResize(ContentWindow* window) { layoutWindows(window); }
    void windowDidBecomeKey(ContentWindow* window) { layoutWindows(window); }

private:
    void setCentredContent(QSize size);
    void replaceContent(BaseController* next);

    QPointer<ContentWindow> window_;
    QPointer<WindowRegistry> registry_;
    QPointer<PokerRootController> root_;
};

} // namespace varnel
