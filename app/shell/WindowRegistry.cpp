#include "app/shell/WindowRegistry.h"

#include "app/controls/OstrelMessagePopup.h"
#include "app/game/GameViewController.h"
#include "app/tournament/TournamentViewController.h"
#include "app/shell/ConsoleLine.h"
#include "app/shell/ContentWindow.h"
#include "app/shell/CoveredWindows.h"
#include "app/shell/CrashReporter.h"
#include "app/shell/TileGrid.h"
#include "app/shell/WindowController.h"
#include "app/shell/WindowPlacement.h"
#include "app/shell/WindowTitles.h"
#include "engine/foundation/AlertPresenter.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/ServerText.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/Variant2.h"
#include "engine/lobby/Player.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace varnel {

namespace {

// 650 by 466.25 points, rounded up so the table never gets less.
const QSize tableWindowSize(650, 467);
const QSize tournamentWindowSize(1250, 750);

// The main screen less its panels and docks.
QRect availableArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The player holds cards there and has not folded them.
bool hasHandInPlay(qint64 tableID)
{
    const auto table = tessaly::TableManager::shared().activeTableWithId(tableID);
    const tessaly::Player* me = table && table->info ? table->info->myPlayer() : nullptr;
    return me && me->holdsCards() && !me->hasFolded;
}

template <class T>
QList<T*> living(const QList<QPointer<T>>& list)
{
    QList<T*> result;
    for (const QPointer<T>& entry : list)
        if (entry)
            result << entry.data();
    return result;
}

// A cascade's step: the height of the window manager's title bars, at
// least what a title bar of the desktop's takes (where windows have no
// frame, or one thinner than a title bar).
int titleBarHeight(const ContentWindow& window)
{
    constexpr int least = 24;
    return std::max(least, window.frameMargins().top());
}

} // namespace

WindowRegistry::WindowRegistry(std::function<QWidget*()> messageHost, QObject* parent)
    : QObject(parent), messageHost_(std::move(messageHost)), coveredWindows_(new CoveredWindows(this))
{
    addListener(tessaly::NotificationNames::languageChange, &WindowRegistry::retitleWindows);
}

void WindowRegistry::retitleWindows()
{
    for (GameViewController* controller : pokerControllers()) {
        if (auto* window = qobject_cast<ContentWindow*>(controller->view()->window());
            window && window->contentController() == controller)
            window->setWindowTitle(WindowTitles::table(controller->currentTableID()));
    }
    for (TournamentViewController* controller : tournamentControllers()) {
        if (auto* window = qobject_cast<ContentWindow*>(controller->view()->window());
            window && window->contentController() == controller)
            window->setWindowTitle(WindowTitles::tournament(controller->tournamentID()));
    }
}

void WindowRegistry::setCrashReporter(CrashReporter* reporter)
{
    crashReporter_ = reporter;
}

void WindowRegistry::leaveBreadcrumb(const QString& text) const
{
    if (crashReporter_)
        crashReporter_->leaveBreadcrumb(text);
}

ContentWindow* WindowRegistry::makeTableWindow(GameViewController* controller)
{
    auto* window = new ContentWindow;
    window->setContentController(controller);
    controller->showLobby = [self = QPointer<WindowRegistry>(this)] {
        if (self)
            emit self->lobbyRequested();
    };
    window->setWindowTitle(WindowTitles::table(controller->currentTableID()));
    // A replay is watched, not played: Escape closes it, as the other
    // windows the player only reads.
    window->setClosesOnEscape(controller->currentTableID() == tessaly::TableManager::currentReplayerTableID);
    emit windowOpened(window);
    window->setContentMinSize(tableWindowSize);
    window->setContentSize(tableWindowSize);
    // A table window under others draws nothing until it shows again; the
    // player's turn there is drawn at once while the client is behind.
    coveredWindows_->watch(window, [controller = QPointer<GameViewController>(controller)] {
        return controller && controller->holdsOpenTurn();
    });
    return window;
}

void WindowRegistry::openPokerWindow(qint64 tableID)
{
    if (GameViewController* controller = gameController(tableID)) {
        if (auto* window = qobject_cast<ContentWindow*>(controller->view()->window());
            window && window->contentController() == controller) {
            // The replayer's window shows another hand now.
            window->setWindowTitle(WindowTitles::table(tableID));
            bringForward(window);
            return;
        }
        // Its window went without it: give it a new one.
        ContentWindow* window = makeTableWindow(controller);
        auto* windowController = new WindowController(window, this);
        addPokerWindowController(windowController);
        printLine(QStringLiteral("I am recreating the window manually 2"));
        window->setDelegate(windowController);
        bringForward(window);
        return;
    }

    const std::shared_ptr<tessaly::ActiveTableModel> table = tessaly::TableManager::shared().activeTableWithId(tableID);
    if (!table) {
        // The lobby registers a table before it asks for its window; without
        // the table there is nothing to title or to show.
        printLine(QStringLiteral("No open table %1: no window").arg(tableID));
        return;
    }

    // Past the bound a table the player does not sit at is forgotten before
    // its window would join it, and he is told: one he only watches, or one
    // the server pushed unasked (a server pushing tables without end would
    // open a window, and a join, for each). A seat always gets its window,
    // or he would play it blind. The replayer shows no table of the server.
    const qint64 bound = tessaly::Skin::shared().config().maxTableWindows;
    const bool seated = table->imPlaying();
    if (!table->isReplayerTable() && !seated && tableWindowCount() >= bound) {
        printLine(QStringLiteral("Refused a window for table %1: %2 table windows are open, the most allowed")
                      .arg(tableID)
                      .arg(bound));
        const QString name = table->summary ? tessaly::isolatedServerText(table->summary->name()) : QString();
        tessaly::TableManager::shared().removeActiveTableWithID(tableID);
        tessaly::showPopupWithTitle(tessaly::LocalizationKeys::error(),
                                    tessaly::LocalizationKeys::tableWindowsFull().arg(bound).arg(name));
        return;
    }

    auto* controller = new GameViewController(tableID, this);
    pokerControllers_ << controller;
    ContentWindow* window = makeTableWindow(controller);
    auto* windowController = new WindowController(window, this);
    addPokerWindowController(windowController);
    windowController->showWindow(!playerActsAtATable());
    placeNewTableWindow(window);
    window->setDelegate(windowController);
    leaveBreadcrumb(QStringLiteral("table window opened: %1").arg(tableID));
}

void WindowRegistry::openTournamentWindow(qint64 tournamentID)
{
    auto* controller = new TournamentViewController(tournamentID, this);
    controller->setBringTableForward([this](qint64 tableID) { return bringTableForward(tableID); });
    tournamentControllers_ << controller;
    auto* window = new ContentWindow;
    window->setClosesOnEscape(true);
    window->setContentController(controller);
    window->setWindowTitle(WindowTitles::tournament(tournamentID));
    controller->setRetitle([window = QPointer<ContentWindow>(window), tournamentID] {
        if (window)
            window->setWindowTitle(WindowTitles::tournament(tournamentID));
    });
    emit windowOpened(window);
    window->setContentMinSize(tournamentWindowSize);
    // Never over the tables where the player holds cards, where there is
    // room.
    window->showCentred(tournamentWindowSize, tablesInPlay());
    auto* windowController = new WindowController(window, this);
    window->setDelegate(windowController);
    tournamentWindowControllers_ << windowController;
    windowController->showWindow(!playerActsAtATable());
}

void WindowRegistry::showTournamentWindow(qint64 tournamentID)
{
    if (TournamentViewController* controller = tournamentController(tournamentID)) {
        if (QWidget* window = controller->view()->window()) {
            window->show();
            window->raise();
            window->activateWindow();
        }
        return;
    }
    openTournamentWindow(tournamentID);
}

bool WindowRegistry::playerActsAtATable() const
{
    // A question or a popup window over the table counts as the table.
    for (const QWidget* active = QApplication::activeWindow(); active;
         active = active->parentWidget() ? active->parentWidget()->window() : nullptr) {
        for (GameViewController* controller : pokerControllers())
            if (controller->isViewLoaded() && controller->view()->window() == active)
                return controller->holdsOpenTurn();
    }
    return false;
}

void WindowRegistry::bringForward(ContentWindow* window) const
{
    if (playerActsAtATable() && !window->isActiveWindow())
        window->showAskingAttention();
    else
        window->makeKeyAndOrderFront();
}

bool WindowRegistry::bringTableForward(qint64 tableID)
{
    GameViewController* controller = gameController(tableID);
    auto* window = controller ? qobject_cast<ContentWindow*>(controller->view()->window()) : nullptr;
    if (!window)
        return false;
    window->makeKeyAndOrderFront();
    return true;
}

GameViewController* WindowRegistry::gameController(qint64 tableID) const
{
    for (GameViewController* controller : pokerControllers())
        if (controller->currentTableID() == tableID)
            return controller;
    return nullptr;
}

TournamentViewController* WindowRegistry::tournamentController(qint64 tournamentID) const
{
    for (TournamentViewController* controller : tournamentControllers())
        if (controller->tournamentID() == tournamentID)
            return controller;
    return nullptr;
}

void WindowRegistry::addPokerWindowController(WindowController* controller)
{
    printLine(QStringLiteral("addPokerWindowController"));
    pokerWindowControllers_ << controller;
}

void WindowRegistry::placeNewTableWindow(ContentWindow* opening) const
{
    // What the window keeps clear of, as it lies on the desktop now.
    const auto deskFor = [](const WindowRegistry& self, const ContentWindow* opening) {
        WindowPlacement::Desk desk;
        desk.areas << availableArea();
        const QList<QScreen*> screens = QGuiApplication::screens();
        for (const QScreen* screen : screens)
            if (!desk.areas.contains(screen->availableGeometry()))
                desk.areas << screen->availableGeometry();
        for (const ContentWindow* window : self.tableWindows(opening)) {
            desk.tables << window->geometry().marginsAdded(window->frameMargins());
            if (const auto* game = qobject_cast<GameViewController*>(window->contentController());
                game && game->isUserSeated())
                desk.bars << game->barsOnScreen();
        }
        desk.inPlay = self.tablesInPlay(opening);
        if (const ContentWindow* lobby = self.lobbyWindow_ ? self.lobbyWindow_() : nullptr) {
            if (lobby->isVisible() && !lobby->isMinimized()) {
                desk.others << lobby->geometry().marginsAdded(lobby->frameMargins());
                if (const QRect header = self.lobbyHeader_ ? self.lobbyHeader_() : QRect(); !header.isEmpty())
                    desk.headers << header;
            }
        }
        desk.titleBar = titleBarHeight(*opening);
        return desk;
    };
    // Placed again once the window is framed: by what lies on the desktop
    // then, the tables opened meanwhile included.
    opening->placeFrame([self = QPointer<const WindowRegistry>(this), opening, deskFor](QSize frame) {
        return self ? WindowPlacement::newTable(frame, deskFor(*self, opening))
                    : QRect(opening->geometry().marginsAdded(opening->frameMargins()).topLeft(), frame);
    });
}

QList<ContentWindow*> WindowRegistry::tableWindows(const ContentWindow* except) const
{
    QList<ContentWindow*> windows;
    for (GameViewController* controller : pokerControllers()) {
        if (!controller->isViewLoaded())
            continue;
        auto* window = qobject_cast<ContentWindow*>(controller->view()->window());
        if (window && window != except && window->isVisible() && !window->isMinimized())
            windows << window;
    }
    return windows;
}

QList<QRect> WindowRegistry::tablesInPlay(const ContentWindow* except) const
{
    QList<QRect> frames;
    for (const ContentWindow* window : tableWindows(except))
        if (const auto* game = qobject_cast<GameViewController*>(window->contentController());
            game && hasHandInPlay(game->currentTableID()))
            frames << window->geometry().marginsAdded(window->frameMargins());
    return frames;
}

void WindowRegistry::closeAllWindows()
{
    const QList<GameViewController*> tables = pokerControllers();
    pokerControllers_.clear();
    for (GameViewController* controller : tables) {
        controller->closeTable();
        // A table without a window has nothing left to close it later.
        if (!qobject_cast<ContentWindow*>(controller->view()->window()))
            controller->deleteLater();
    }
    for (TournamentViewController* controller : tournamentControllers()) {
        controller->unsubscribeIfNotInvolved();
        controller->stopTimer();
        controller->removeAddedListeners();
        if (auto* window = qobject_cast<ContentWindow*>(controller->view()->window()))
            window->close();
    }
}

void WindowRegistry::destroyWindows()
{
    // Their closing would reach back here.
    const QList<WindowController*> controllers = pokerWindowControllers() + tournamentWindowControllers();
    for (WindowController* controller : controllers)
        if (controller->window())
            controller->window()->setDelegate(nullptr);
    for (WindowController* controller : controllers)
        delete controller->window();
}

void WindowRegistry::resizeWindowsToFit()
{
    const QList<WindowController*> windows = pokerWindowControllers();
    if (windows.isEmpty()) {
        if (QWidget* host = messageHost_ ? messageHost_() : nullptr)
            OstrelMessagePopup::show(tessaly::LocalizationKeys::cantResize(),
                                     tessaly::LocalizationKeys::dontHaveAnyTables(), host);
        return;
    }
    const QRect area = availableArea();
    ContentWindow* first = windows.first()->window();
    const QSize least = first ? first->minimumSize().grownBy(first->frameMargins()) : tableWindowSize;
    // As many cells as tables where the area holds them; past that, the
    // tables beyond cascade over the cells by a title bar each.
    const TileGrid grid = TileGrid::forCount(area, int(windows.size()), least);
    const int titleBar = first ? titleBarHeight(*first) : 0;
    for (int i = 0; i < windows.size(); ++i) {
        ContentWindow* window = windows.at(i)->window();
        if (!window)
            continue;
        const int steps = i / grid.count();
        printLine(QStringLiteral("Setting new frame for table window %1: cell %2, %3 steps over it")
                      .arg(i)
                      .arg(i % grid.count())
                      .arg(steps));
        // Frames side by side: a title bar never over the table above it.
        window->placeFrame([grid, area, i, steps, titleBar, window](QSize frame) {
            const QSize margins = frame - window->size();
            const QSize least = window->minimumSize() + margins;
            const QRect cell = grid.frame(i % grid.count(), least);
            const QPoint shift = QPoint(steps, steps) * titleBar;
            return WindowPlacement::keptInside(
                QRect(cell.topLeft() + shift, (cell.size() - QSize(shift.x(), shift.y())).expandedTo(least)), area);
        });
        window->makeKeyAndOrderFront();
    }
}

void WindowRegistry::removePokerWindow(GameViewController* controller, WindowController* windowController)
{
    pokerControllers_.removeOne(controller);
    printLine(QStringLiteral("removePokerWindowController"));
    pokerWindowControllers_.removeOne(windowController);
    if (controller) {
        leaveBreadcrumb(QStringLiteral("table window closed: %1").arg(controller->currentTableID()));
        controller->deleteLater();
    }
    forgetWindow();
}

void WindowRegistry::removeTournamentWindow(TournamentViewController* controller, WindowController* windowController)
{
    tournamentControllers_.removeOne(controller);
    tournamentWindowControllers_.removeOne(windowController);
    if (controller)
        controller->deleteLater();
    forgetWindow();
}

void WindowRegistry::forgetWindow()
{
    if (!hasWindows())
        emit allWindowsClosed();
}

int WindowRegistry::tableWindowCount() const
{
    return int(std::count_if(pokerControllers_.begin(), pokerControllers_.end(), [](const QPointer<GameViewController>& c) {
        return c && c->currentTableID() != tessaly::TableManager::currentReplayerTableID;
    }));
}

bool WindowRegistry::hasWindows() const
{
    return !pokerWindowControllers().isEmpty() || !tournamentWindowControllers().isEmpty();
}

QList<GameViewController*> WindowRegistry::pokerControllers() const
{
    return living(pokerControllers_);
}

QList<WindowController*> WindowRegistry::pokerWindowControllers() const
{
    return living(pokerWindowControllers_);
}

QList<TournamentViewController*> WindowRegistry::tournamentControllers() const
{
    return living(tournamentControllers_);
}

QList<WindowController*> WindowRegistry::tournamentWindowControllers() const
{
    return living(tournamentWindowControllers_);
}

} // namespace varnel
