#pragma once

#include "engine/foundation/ObservableClass.h"

#include <QList>
#include <QObject>
#include <QRect>
#include <QPointer>

#include <functional>

class QWidget;

namespace varnel {

class ContentWindow;
class CoveredWindows;
class CrashReporter;
class GameViewController;
class TournamentViewController;
class WindowController;

// The table and tournament windows: one window per open table and per
// tournament lobby, where a new one goes, bringing one to the front, tiling
// them, and forgetting each as its window goes. Each window is titled with
// what it shows, in the language chosen.
class WindowRegistry : public QObject, public tessaly::ObservableClass {
    Q_OBJECT
public:
    // messageHost: the main screen, where "nothing to tile" is said.
    explicit WindowRegistry(std::function<QWidget*()> messageHost, QObject* parent = nullptr);

    // Breadcrumbs for the table windows opening and closing.
    void setCrashReporter(CrashReporter* reporter);
    // Where the lobby's header lies on the desktop while the lobby shows
    // (none otherwise): a new table keeps clear of it.
    void setLobbyHeader(std::function<QRect()> header) { lobbyHeader_ = std::move(header); }
    // The lobby's window, as it is: asking for it never makes the lobby.
    void setLobbyWindow(std::function<const ContentWindow*()> lobby) { lobbyWindow_ = std::move(lobby); }

    // Brings the table's window to the front, gives a controller whose
    // window went a new one, or opens one for a table the engine holds.
    // Past the skin's bound of table windows a table the player only
    // watches is refused, and he is told; one he sits at never is.
    void openPokerWindow(qint64 tableID);
    void openTournamentWindow(qint64 tournamentID);
    // Brings the tournament's window to the front, or opens one.
    void showTournamentWindow(qint64 tournamentID);
    // Whether the active window is a table where the player's turn is open:
    // a window opening then leaves him the keyboard.
    bool playerActsAtATable() const;
    // Brings an open table's window to the front; nothing for another table.
    // False when no window shows the table.
    bool bringTableForward(qint64 tableID);
    GameViewController* gameController(qint64 tableID) const;
    // Which table windows are covered whole, so draw nothing.
    const CoveredWindows& coveredWindows() const { return *coveredWindows_; }
    TournamentViewController* tournamentController(qint64 tournamentID) const;
    void addPokerWindowController(WindowController* controller);
    void closeAllWindows();
    // A new table window's frame goes where it covers no title bar of the
    // lobby or of a table, not the lobby's header, nor the bars of the
    // tables where the player sits, nor a table where he holds cards; where
    // the screens have room, no window at all (WindowPlacement::newTable).
    void placeNewTableWindow(ContentWindow* opening) const;
    // Tiles the table windows over the screen: a cell for each where the
    // screen holds them at their least size, never two in one cell while
    // one is free.
    void resizeWindowsToFit();
    // The frames of the table windows shown (but except) where the player
    // holds cards: what a window he did not place keeps clear of.
    QList<QRect> tablesInPlay(const ContentWindow* except = nullptr) const;

    // Whether any table or tournament window is open.
    bool hasWindows() const;
    // The windows of the server's tables: the replayer's is none of them.
    int tableWindowCount() const;

    QList<GameViewController*> pokerControllers() const;
    QList<WindowController*> pokerWindowControllers() const;
    QList<TournamentViewController*> tournamentControllers() const;
    QList<WindowController*> tournamentWindowControllers() const;

    // Called by a closing window: its entries leave the lists and the
    // controller is freed.
    void removePokerWindow(GameViewController* controller, WindowController* windowController);
    void removeTournamentWindow(TournamentViewController* controller, WindowController* windowController);

    // Closes every window without asking the windows' controllers back.
    void destroyWindows();

signals:
    // A new table or tournament window, before it shows.
    void windowOpened(ContentWindow* window);
    // The last table or tournament window went.
    void allWindowsClosed();
    // A table window's way back to the lobby (after a tournament's end).
    void lobbyRequested();

private:
    // The table windows shown (not minimised), in their opening order.
    QList<ContentWindow*> tableWindows(const ContentWindow* except) const;
    void forgetWindow();
    // To the front with the keyboard, unless the player acts at a table:
    // then shown asking for his attention.
    void bringForward(ContentWindow* window) const;
    // Each window's title again, in the language chosen.
    void retitleWindows();
    ContentWindow* makeTableWindow(GameViewController* controller);
    void leaveBreadcrumb(const QString& text) const;

    std::function<QWidget*()> messageHost_;
    std::function<QRect()> lobbyHeader_;
    std::function<const ContentWindow*()> lobbyWindow_;
    QPointer<CrashReporter> crashReporter_;
    CoveredWindows* coveredWindows_;
    QList<QPointer<GameViewController>> pokerControllers_;
    QList<QPointer<WindowController>> pokerWindowControllers_;
    QList<QPointer<TournamentViewController>> tournamentControllers_;
    QList<QPointer<WindowController>> tournamentWindowControllers_;
};

} // namespace varnel
