#pragma once

#include "app/shell/ContentWindow.h"
#include "engine/foundation/Notification.h"
#include "engine/foundation/ObservableClass.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QAction;

namespace varnel {

class CrashReporter;
class LobbyPanels;
class LobbyQuestions;
class PokerRootController;
class QuitQuestion;
class SessionEnd;
class SleepWatcher;
class StatusBarMenu;
class TurnAttention;
class WindowController;
class WindowRegistry;

// The application's start and frame: the start-up sequence, the main window
// and the application menu, the reactions to connection and login events on
// the bus, and the end of the process. The table and tournament windows are
// kept by its window registry, the lobby's panels by its panels; the screens
// report to it through the signals and callbacks it wires.
class AppDelegate : public QObject, public tessaly::ObservableClass {
    Q_OBJECT
public:
    explicit AppDelegate(QObject* parent = nullptr);
    ~AppDelegate() override;

    // Start-up: everything from the crash reporter to the login screen and
    // the connection. Runs once. crashFolder empty: the application's data
    // folder.
    void applicationDidFinishLaunching(const QString& crashFolder = {});
    // The last window went: the Quit road without its question.
    void applicationShouldTerminateAfterLastWindowClosed();

    ContentWindow* mainWindow() const { return mainWindow_; }
    // The main window's controller when it shows the login screen, sign-up
    // or the root controller.
    WindowController* mainWindowController() const;
    PokerRootController* rootController() const { return rootController_; }
    StatusBarMenu* statusBarMenu() const { return statusBarMenu_; }
    CrashReporter* crashReporter() const { return crashReporter_; }
    WindowRegistry& windows() const { return *windows_; }
    LobbyPanels& panels() const { return *panels_; }
    LobbyQuestions& lobbyQuestions() const { return *lobbyQuestions_; }

    // Asks for the desktop's attention when a turn comes at a table the
    // player is not looking at.
    TurnAttention* turnAttention() const { return turnAttention_; }

    // Menu actions.
    // The lobby's tab in the main window, the window to the front (shown
    // again when it was hidden).
    void lobby();
    // Ends the application at once, or asks first when the player is seated.
    void quitApplication();
    QuitQuestion* quitQuestion() const { return quitQuestion_; }
    void setupStatusBar();
    // Only for a logged-in player; one preferences window at a time.
    void showPreferences();
    ContentWindow* preferencesWindow() const { return preferencesWindow_; }

    // The computer woke up: the connection is made again.
    void didWake();

private:
    // The root controller's screens report here.
    void wireRootController();
    void wireWindows();
    // The application's menu in a window's menu bar: every window carries it.
    void addApplicationMenu(ContentWindow* window);
    QWidget* mainScreen() const;
    // The main screen when the player can see it.
    QWidget* shownMainScreen() const;
    void goToLogin();
    void handleJumpToTable(const tessaly::Notification& notification);
    void handleSocketConnecting();
    void handleSocketConnected();
    void handleSocketDisconnected();
    void handleReconnectionFailed();
    void connectResponse();
    void hideLoader();

    QPointer<ContentWindow> mainWindow_;
    QPointer<ContentWindow> preferencesWindow_;
    WindowRegistry* windows_;
    std::unique_ptr<LobbyPanels> panels_;
    // The road out that the logout, Quit and the desktop's signals share.
    SessionEnd* sessionEnd_;
    std::unique_ptr<LobbyQuestions> lobbyQuestions_;
    PokerRootController* rootController_ = nullptr;
    StatusBarMenu* statusBarMenu_ = nullptr;
    QAction* preferencesAction_ = nullptr;
    TurnAttention* turnAttention_ = nullptr;
    QuitQuestion* quitQuestion_;
    CrashReporter* crashReporter_ = nullptr;
    // The connection problem last told to the player, told once.
    QString toldProblem_;
    SleepWatcher* sleepWatcher_ = nullptr;
    bool launched_ = false;
};

} // namespace varnel
