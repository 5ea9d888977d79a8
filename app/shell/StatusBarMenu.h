#pragma once

#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;

namespace varnel {

// The application-level menu: resize windows, show lobby, quit. It lives in
// the main window's menu bar everywhere, and also behind a tray icon where
// the desktop has a tray. Resize and show lobby only work while a player is
// logged in.
class StatusBarMenu : public QObject {
    Q_OBJECT
public:
    struct Handlers {
        std::function<void()> resizeWindows;
        std::function<void()> showLobby;
        std::function<void()> quit;
    };

    StatusBarMenu(Handlers handlers, QObject* parent = nullptr);
    ~StatusBarMenu() override;

    // Titles in the current language; the menu is named after the operator.
    void rebuild(const QString& title, bool loggedIn);
    // Puts the application menu into a window's menu bar.
    void attachTo(QMenuBar* menuBar);

    QAction* resizeAction() const { return resize_; }
    QAction* showLobbyAction() const { return showLobby_; }
    QAction* quitAction() const { return quit_; }
    QMenu* menu() const { return menu_; }
    // Null where the desktop has no tray.
    QSystemTrayIcon* trayIcon() const { return tray_; }

private:
    QMenu* menu_;
    QAction* resize_;
    QAction* showLobby_;
    QAction* quit_;
    QPointer<QSystemTrayIcon> tray_;
};

} // namespace varnel
