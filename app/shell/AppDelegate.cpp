#include "app/shell/AppDelegate.h"

#include "app/account/DynamicRegistrationController.h"
#include "app/account/PreferencesController.h"
#include "app/cashier/RakeBackDialogueView.h"
#include "app/controls/DialogFactory.h"
#include "app/controls/OstrelMessagePopup.h"
#include "app/controls/SkinPalette.h"
#include "app/game/GameViewController.h"
#include "app/lobby/TournamentViewController.h"
#include "app/shell/ConsoleLine.h"
#include "app/shell/ContentWindow.h"
#include "app/shell/CrashReporter.h"
#include "app/account/LoginViewController.h"
#include "app/shell/PokerRootController.h"
#include "app/shell/SleepWatcher.h"
#include "app/shell/StatusBarMenu.h"
#include "app/shell/TileGrid.h"
#include "app/shell/WindowController.h"
#include "app/shell/WritingDirection.h"
#include "app/table/HandHistoryView.h"
#include "engine/account/UserManager.h"
#include "engine/connection/ReachabilityManager.h"
#include "engine/connection/Socket.h"
#include "engine/foundation/AlertPresenter.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/TextHelpers.h"
#include "engine/foundation/Variant2.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMenuBar>
#include <QPixmapCache>
#include <QScreen>
#include <QStandardPaths>

namespace varnel {

namespace {

AppDelegate* current = nullptr;

// What the player must mend (the skin's address, a refused certificate) also
// goes to the standard error of whoever started the client.
Q_LOGGING_CATEGORY(connectionProblemLog, "varnel.connection")

constexpr int reachabilityStartDelayMs = 500;
// 650 by 466.25 points, rounded up so the table never gets less.
const QSize tableWindowSize(650, 467);
const QSize tournamentWindowSize(1250, 750);

QRect mainScreenFrame()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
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

bool isInteger(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

} // namespace

AppDelegate::AppDelegate(QObject* parent)
    : QObject(parent),
      handHistoryView_(new HandHistoryView(QSizeF(234, 400))),
      rakeBackView_(new RakeBackDialogueView(QSizeF(340, 280)))
{
    current = this;
}

AppDelegate::~AppDelegate()
{
    if (tessaly::Engine::exists())
        tessaly::UserManager::shared().onUserStateChanged = nullptr;
    // Table and tournament windows first: their closing reaches back here.
    for (WindowController* controller : pokerWindowControllers() + tournamentWindowControllers())
        if (controller->window())
            controller->window()->setDelegate(nullptr);
    for (WindowController* controller : pokerWindowControllers() + tournamentWindowControllers())
        delete controller->window();
    delete preferencesWindow_;
    delete mainWindow_;
    delete handHistoryView_;
    delete rakeBackView_;
    if (current == this)
        current = nullptr;
}

AppDelegate* AppDelegate::shared()
{
    return current;
}

void AppDelegate::applicationDidFinishLaunching(const QString& crashFolder)
{
    if (launched_)
        return;
    launched_ = true;

    crashReporter_ = new CrashReporter(this);
    crashReporter_->start(crashFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                                : crashFolder);
    crashReporter_->leaveBreadcrumb(QStringLiteral("launch"));

    // Before the first window, so that it opens in the language's direction.
    new WritingDirection(this);

    // The main window starts on a login screen so that it is found as the
    // main window from the first moment.
    mainWindow_ = new ContentWindow;
    mainWindow_->setResizable(false);
    mainWindow_->setDelegate(new WindowController(mainWindow_));
    mainWindow_->setContentController(new LoginViewController(mainWindow_));
    // Black behind, and the menu bar's words in a colour that shows on it.
    mainWindow_->setPalette(SkinPalette::over(mainWindow_->palette(), Qt::black));
    const QString operatorName = tessaly::Skin::shared().config().checkInName;
    mainWindow_->setWindowTitle(operatorName.isEmpty() ? QStringLiteral("Varnel") : operatorName);

    rootController_ = new PokerRootController(this);
    if (WindowController* controller = mainWindowController())
        controller->showLogin();
    mainWindow_->makeKeyAndOrderFront();

    statusBarMenu_ = new StatusBarMenu({[this] { resizeWindowsToFit(); }, [this] { lobby(); },
                                        [this] { quitApplication(); }},
                                       this);
    statusBarMenu_->attachTo(mainWindow_->menuBar());
    QAction* preferences = mainWindow_->menuBar()->addAction(QStringLiteral("Preferences"));
    preferences->setMenuRole(QAction::PreferencesRole);
    connect(preferences, &QAction::triggered, this, [this] { showPreferences(); });
    setupStatusBar();

    QPixmapCache::clear();

    tessaly::Engine::current().scheduler().singleShot(reachabilityStartDelayMs, this, [] {
        tessaly::ReachabilityManager::shared().startMonitoring();
    });
    tessaly::Socket::shared();

    sleepWatcher_ = new SleepWatcher([this] { didWake(); }, this);

    tessaly::Settings::shared().appLaunched();

    using N = tessaly::NotificationNames;
    addListener(N::goToLogin, &AppDelegate::goToLogin);
    addListener(N::handleJumpToTable, &AppDelegate::handleJumpToTable);
    addListener(N::socketConnecting, &AppDelegate::handleSocketConnecting);
    addListener(N::socketConnected, &AppDelegate::handleSocketConnected);
    addListener(N::socketDisconnected, &AppDelegate::handleSocketDisconnected);
    addListener(N::reconnectFailed, &AppDelegate::handleReconnectionFailed);
    addListener(N::connectResponse, &AppDelegate::connectResponse);

    tessaly::UserManager::shared().onUserStateChanged = [self = QPointer<AppDelegate>(this)](bool) {
        if (self)
            self->setupStatusBar();
    };
}

void AppDelegate::applicationShouldTerminateAfterLastWindowClosed()
{
    tessaly::Socket::shared().logout();
    QCoreApplication::quit();
}

WindowController* AppDelegate::mainWindowController() const
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto scan = [&windows](auto isWanted) -> WindowController* {
        for (QWidget* widget : windows) {
            auto* window = qobject_cast<ContentWindow*>(widget);
            if (window && window->delegate() && isWanted(window->contentController()))
                return window->delegate();
        }
        return nullptr;
    };
    if (WindowController* found = scan([](QObject* c) { return qobject_cast<PokerRootController*>(c) != nullptr; }))
        return found;
    if (WindowController* found = scan([](QObject* c) { return qobject_cast<LoginViewController*>(c) != nullptr; }))
        return found;
    return scan([](QObject* c) { return qobject_cast<DynamicRegistrationController*>(c) != nullptr; });
}

// ---- Table and tournament windows

ContentWindow* AppDelegate::makeTableWindow(GameViewController* controller)
{
    auto* window = new ContentWindow;
    window->setContentController(controller);
    window->setContentMinSize(tableWindowSize);
    window->setContentSize(tableWindowSize);
    return window;
}

void AppDelegate::openPokerWindow(qint64 tableID)
{
    for (GameViewController* controller : pokerControllers()) {
        if (controller->currentTableID() != tableID)
            continue;
        if (auto* window = qobject_cast<ContentWindow*>(controller->view()->window());
            window && window->contentController() == controller) {
            window->makeKeyAndOrderFront();
            return;
        }
        // Its window went without it: give it a new one.
        ContentWindow* window = makeTableWindow(controller);
        window->makeKeyAndOrderFront();
        auto* windowController = new WindowController(window);
        addPokerWindowController(windowController);
        printLine(QStringLiteral("I am recreating the window manually 2"));
        window->setDelegate(windowController);
        window->makeKeyAndOrderFront();
        return;
    }

    const std::shared_ptr<tessaly::ActiveTableModel> table = tessaly::TableManager::shared().activeTableWithId(tableID);
    if (!table) {
        // The lobby registers a table before it asks for its window; without
        // the table there is nothing to title or to show.
        printLine(QStringLiteral("No open table %1: no window").arg(tableID));
        return;
    }

    auto* controller = new GameViewController(tableID, this);
    pokerControllers_ << controller;
    ContentWindow* window = makeTableWindow(controller);
    QString title;
    if (table->summary && table->summary->isTournament())
        title = tessaly::LocalizationKeys::tournament();
    else if (table->summary)
        title = tessaly::getStringName(tessaly::variant2From(table->summary->variant).value_or(tessaly::Variant2::all));
    window->setWindowTitle(title);
    window->makeKeyAndOrderFront();
    auto* windowController = new WindowController(window);
    addPokerWindowController(windowController);
    windowController->placeWindow(int(pokerWindowControllers_.size()));
    windowController->showWindow();
    window->move(nextTableWindowOrigin());
    window->setDelegate(windowController);
    if (crashReporter_)
        crashReporter_->leaveBreadcrumb(QStringLiteral("table window opened: %1").arg(tableID));
}

void AppDelegate::openTournamentWindow(qint64 tournamentID)
{
    auto* controller = new TournamentViewController(tournamentID, this);
    tournamentControllers_ << controller;
    auto* window = new ContentWindow;
    window->setContentController(controller);
    window->setContentSize(tournamentWindowSize);
    window->makeKeyAndOrderFront();
    window->setContentMinSize(tournamentWindowSize);
    auto* windowController = new WindowController(window);
    window->setDelegate(windowController);
    tournamentWindowControllers_ << windowController;
    windowController->showWindow();
}

TournamentViewController* AppDelegate::tournamentController(qint64 tournamentID) const
{
    for (TournamentViewController* controller : tournamentControllers())
        if (controller->tournamentID() == tournamentID)
            return controller;
    return nullptr;
}

void AppDelegate::addPokerWindowController(WindowController* controller)
{
    printLine(QStringLiteral("addPokerWindowController"));
    pokerWindowControllers_ << controller;
}

QPoint AppDelegate::nextTableWindowOrigin() const
{
    const TileGrid grid(mainScreenFrame());
    return grid.origin(TileGrid::cellForNewWindow(int(pokerWindowControllers_.size())));
}

void AppDelegate::closeAllWindows()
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

void AppDelegate::removePokerWindow(GameViewController* controller, WindowController* windowController)
{
    pokerControllers_.removeOne(controller);
    printLine(QStringLiteral("removePokerWindowController"));
    pokerWindowControllers_.removeOne(windowController);
    if (controller)
        controller->deleteLater();
    if (crashReporter_ && controller)
        crashReporter_->leaveBreadcrumb(QStringLiteral("table window closed: %1").arg(controller->currentTableID()));
}

void AppDelegate::removeTournamentWindow(TournamentViewController* controller, WindowController* windowController)
{
    tournamentControllers_.removeOne(controller);
    tournamentWindowControllers_.removeOne(windowController);
    if (controller)
        controller->deleteLater();
}

QList<GameViewController*> AppDelegate::pokerControllers() const
{
    return living(pokerControllers_);
}

QList<WindowController*> AppDelegate::pokerWindowControllers() const
{
    return living(pokerWindowControllers_);
}

QList<TournamentViewController*> AppDelegate::tournamentControllers() const
{
    return living(tournamentControllers_);
}

QList<WindowController*> AppDelegate::tournamentWindowControllers() const
{
    return living(tournamentWindowControllers_);
}

// ---- Menu actions

void AppDelegate::resizeWindowsToFit()
{
    const QList<WindowController*> windows = pokerWindowControllers();
    if (windows.isEmpty()) {
        if (rootController_)
            OstrelMessagePopup::show(tessaly::LocalizationKeys::cantResize(),
                                     tessaly::LocalizationKeys::dontHaveAnyTables(), rootController_->view());
        return;
    }
    const TileGrid grid(mainScreenFrame());
    for (int i = 0; i < windows.size(); ++i) {
        const TileGrid::Cell cell = TileGrid::cellForIndex(i);
        const bool isBottom = cell == TileGrid::Cell::bottomLeft || cell == TileGrid::Cell::bottomRight;
        printLine(QStringLiteral("Setting new frame for: %1, and isBottom: %2, index: %3")
                      .arg(i % 2 == 0 ? QStringLiteral("true") : QStringLiteral("false"),
                           isBottom ? QStringLiteral("true") : QStringLiteral("false"))
                      .arg(i));
        ContentWindow* window = windows.at(i)->window();
        if (!window)
            continue;
        window->move(grid.origin(cell));
        window->makeKeyAndOrderFront();
        window->setContentSize(grid.cellSize());
    }
}

void AppDelegate::lobby()
{
    if (rootController_) {
        rootController_->setSelectedIndex(0);
        rootController_->showSelectedTab();
        if (auto* window = qobject_cast<ContentWindow*>(rootController_->view()->window()))
            window->makeKeyAndOrderFront();
    }
}

void AppDelegate::quitApplication()
{
    QCoreApplication::quit();
}

void AppDelegate::setupStatusBar()
{
    if (!statusBarMenu_)
        return;
    const QString title = tessaly::TextHelpers::capitalizingFirstLetter(tessaly::Skin::shared().config().checkInName);
    statusBarMenu_->rebuild(title, tessaly::UserManager::shared().isLoggedIn());
}

void AppDelegate::showPreferences()
{
    if (!tessaly::UserManager::shared().currentUser()) {
        tessaly::showPopupWithTitle(QStringLiteral("Error"), QStringLiteral("Must be logged in to view preferences."));
        return;
    }
    if (preferencesWindow_) {
        preferencesWindow_->makeKeyAndOrderFront();
        return;
    }
    preferencesWindow_ = new ContentWindow;
    preferencesWindow_->setContentController(new PreferencesController(preferencesWindow_));
    preferencesWindow_->makeKeyAndOrderFront();
    // Its lower-left corner on the centre of the screen.
    const QRect screen = mainScreenFrame();
    preferencesWindow_->move(screen.center().x(), screen.center().y() - preferencesWindow_->frameGeometry().height());
}

void AppDelegate::togglePanel(OstrelPopup* panel)
{
    if (panel->isShowing())
        panel->hide();
    else if (rootController_)
        panel->show(rootController_->view());
}

void AppDelegate::toggleHandHistory()
{
    const bool wasShowing = handHistoryView_->isShowing();
    togglePanel(handHistoryView_);
    if (!wasShowing)
        tessaly::Socket::shared().getHandHistory();
}

void AppDelegate::togglePopupTicketBonusView()
{
    togglePanel(rakeBackView_);
}

void AppDelegate::showBonusPanel(PopupBonusType type)
{
    rakeBackView_->setType(type);
    rakeBackView_->reloadContent();
    togglePopupTicketBonusView();
}

void AppDelegate::toggleRakeback()
{
    showBonusPanel(PopupBonusType::bonus);
}

void AppDelegate::toggleTickets()
{
    showBonusPanel(PopupBonusType::tickets);
}

void AppDelegate::didWake()
{
    if (crashReporter_)
        crashReporter_->leaveBreadcrumb(QStringLiteral("woke from sleep"));
    tessaly::Socket::shared().reconnect();
}

// ---- Bus handlers

void AppDelegate::goToLogin()
{
    if (crashReporter_)
        crashReporter_->leaveBreadcrumb(QStringLiteral("back to login"));
    tessaly::UserManager::shared().setCurrentUser(std::nullopt);
    tessaly::Settings::shared().resetUserDefaults();
    tessaly::TableManager::shared().clearEverything();
    if (WindowController* controller = mainWindowController())
        controller->showLogin();
}

void AppDelegate::handleJumpToTable(const tessaly::Notification& notification)
{
    if (!isInteger(notification.object))
        return;
    const qint64 tableID = notification.object.toLongLong();
    for (GameViewController* controller : pokerControllers()) {
        if (controller->currentTableID() != tableID)
            continue;
        if (auto* window = qobject_cast<ContentWindow*>(controller->view()->window()))
            window->makeKeyAndOrderFront();
        return;
    }
}

void AppDelegate::handleSocketConnecting()
{
    // The loader covers whatever the main window shows while it connects.
    if (mainWindow_ && mainWindow_->centralWidget())
        DialogFactory::shared().showLoader(mainWindow_->centralWidget());
}

void AppDelegate::handleSocketConnected()
{
    // With saved credentials the login follows at once; the loader stays
    // until it is answered.
    if (!tessaly::Settings::shared().credentials())
        hideLoader();
}

void AppDelegate::handleSocketDisconnected()
{
    hideLoader();
}

void AppDelegate::handleReconnectionFailed()
{
    if (crashReporter_)
        crashReporter_->leaveBreadcrumb(QStringLiteral("reconnection failed"));
    // A failure the player can act on (the address, the certificate) is said
    // once, on screen and on stderr; the overlay keeps saying "Connecting…".
    const QString& problem = tessaly::Socket::shared().connectionProblem();
    if (problem.isEmpty() || problem == toldProblem_)
        return;
    toldProblem_ = problem;
    qCCritical(connectionProblemLog).noquote() << problem;
    tessaly::showPopupWithTitle(tessaly::clean(QStringLiteral("TEXT.ERROR")), problem);
}

void AppDelegate::connectResponse()
{
    hideLoader();
}

void AppDelegate::hideLoader()
{
    DialogFactory::shared().hideLoader();
}

} // namespace varnel
