#pragma once

#include "app/shell/ContentWindow.h"
#include "engine/foundation/Notification.h"
#include "engine/foundation/ObservableClass.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>

namespace varnel {

class CrashReporter;
class OstrelPopup;
enum class PopupBonusType;
class GameViewController;
class HandHistoryView;
class RakeBackDialogueView;
class PokerRootController;
class SleepWatcher;
class StatusBarMenu;
class TournamentViewController;
class WindowController;

// The application's frame: the start-up sequence, the main window, the
// application menu, one window per open table and per tournament, the
// reactions to connection and login events on the bus, and the end of the
// process. One exists at a time; screens reach it through shared().
class AppDelegate : public QObject, public tessaly::ObservableClass {
    Q_OBJECT
public:
    explicit AppDelegate(QObject* parent = nullptr);
    ~AppDelegate() override;

    // The running delegate, or null.
    static AppDelegate* shared();

    // Start-up: everything from the crash reporter to the login screen and
    // the connection. Runs once. crashFolder empty: the application's data
    // folder.
    void applicationDidFinishLaunching(const QString& crashFolder = {});
    // The last window went: logs out and ends the process.
    void applicationShouldTerminateAfterLastWindowClosed();

    ContentWindow* mainWindow() const { return mainWindow_; }
    // The main window's controller when it shows the login screen, sign-up
    // or the root controller.
    WindowController* mainWindowController() const;
    PokerRootController* rootController() const { return rootController_; }
    StatusBarMenu* statusBarMenu() const { return statusBarMenu_; }
    CrashReporter* crashReporter() const { return crashReporter_; }

    // Table and tournament windows.
    void openPokerWindow(qint64 tableID);
    void openTournamentWindow(qint64 tournamentID);
    TournamentViewController* tournamentController(qint64 tournamentID) const;
    void addPokerWindowController(WindowController* controller);
    void closeAllWindows();
    QPoint nextTableWindowOrigin() const;

    QList<GameViewController*> pokerControllers() const;
    QList<WindowController*> pokerWindowControllers() const;
    QList<TournamentViewController*> tournamentControllers() const;
    QList<WindowController*> tournamentWindowControllers() const;

    // Called by a closing window: its entries leave the lists and the
    // controller is freed.
    void removePokerWindow(GameViewController* controller, WindowController* windowController);
    void removeTournamentWindow(TournamentViewController* controller, WindowController* windowController);

    // Menu actions.
    void resizeWindowsToFit();
    void lobby();
    void quitApplication();
    void setupStatusBar();
    // Only for a logged-in player; one preferences window at a time.
    void showPreferences();
    ContentWindow* preferencesWindow() const { return preferencesWindow_; }

    // Panels over the lobby: each press shows the panel or hides it again.
    void toggleHandHistory();
    void togglePopupTicketBonusView();
    void toggleRakeback();
    void toggleTickets();
    HandHistoryView* handHistoryView() const { return handHistoryView_; }
    RakeBackDialogueView* rakeBackView() const { return rakeBackView_; }

    // The computer woke up: the connection is made again.
    void didWake();

private:
    void goToLogin();
    void handleJumpToTable(const tessaly::Notification& notification);
    void handleSocketConnecting();
    void handleSocketConnected();
    void handleSocketDisconnected();
    void handleReconnectionFailed();
    void connectResponse();
    void hideLoader();
    ContentWindow* makeTableWindow(GameViewController* controller);
    void togglePanel(OstrelPopup* panel);
    void showBonusPanel(PopupBonusType type);

    QPointer<ContentWindow> mainWindow_;
    QPointer<ContentWindow> preferencesWindow_;
    HandHistoryView* handHistoryView_;
    RakeBackDialogueView* rakeBackView_;
    PokerRootController* rootController_ = nullptr;
    StatusBarMenu* statusBarMenu_ = nullptr;
    CrashReporter* crashReporter_ = nullptr;
    // The connection problem last told to the player, told once.
    QString toldProblem_;
    SleepWatcher* sleepWatcher_ = nullptr;
    QList<QPointer<GameViewController>> pokerControllers_;
    QList<QPointer<WindowController>> pokerWindowControllers_;
    QList<QPointer<TournamentViewController>> tournamentControllers_;
    QList<QPointer<WindowController>> tournamentWindowControllers_;
    bool launched_ = false;
};

} // namespace varnel
