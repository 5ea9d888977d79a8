/*
 * Builds the client's frame at start-up and keeps it in step with the connection and the login.
 * The constructor makes the window registry, the panels and the questions and wires the registry;
 * applicationDidFinishLaunching() then makes the root controller, the main window and the menu,
 * and near its end begins to listen on the bus. Events arrive as signals from the registry and the
 * root controller, as callbacks handed to the lobby, and as bus notifications. What is made only
 * at launch is null until then, which is why the lobby, menu and screen helpers test it before
 * use.
 */
#include "app/shell/AppDelegate.h"
#include "app/shell/WindowPlacement.h"

#include "app/account/DynamicRegistrationController.h"
#include "app/account/LoginViewController.h"
#include "app/account/PreferencesController.h"
#include "app/controls/ActionNames.h"
#include "app/controls/DialogFactory.h"
#include "app/controls/KeyboardFocusRing.h"
#include "app/controls/SkinPalette.h"
#include "app/lobby/LobbyViewController.h"
#include "app/shell/ContentWindow.h"
#include "app/shell/CrashReporter.h"
#include "app/shell/LobbyPanels.h"
#include "app/shell/LobbyQuestions.h"
#include "app/shell/PokerRootController.h"
#include "app/shell/QuitQuestion.h"
#include "app/shell/SessionEnd.h"
#include "app/shell/SleepWatcher.h"
#include "app/shell/StatusBarMenu.h"
#include "app/shell/TurnAttention.h"
#include "app/shell/WindowController.h"
#include "app/shell/WindowRegistry.h"
#include "app/shell/WritingDirection.h"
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
#include "engine/table/TableManager.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMenuBar>
#include <QPixmapCache>
#include <QStandardPaths>

namespace varnel {

namespace {

// What the player must mend (the skin's address, a refused certificate) also
// goes to the standard error of whoever started the client.
Q_LOGGING_CATEGORY(connectionProblemLog, "varnel.connection")

constexpr int reachabilityStartDelayMs = 500;

// Looks at the type the variant holds, not at whether it could be converted: a string "12" or a
// double would pass through toLongLong() too, but neither is a table id here.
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

// The order follows the members' declarations and matters: the session end needs the registry, and
// both kinds of question need the session end. The callbacks look up the main screen when they are
// called, because the root controller does not exist yet.
AppDelegate::AppDelegate(QObject* parent)
    : QObject(parent),
      windows_(new WindowRegistry([this] { return mainScreen(); }, this)),
      panels_(std::make_unique<LobbyPanels>([this] { return mainScreen(); })),
      sessionEnd_(new SessionEnd(*windows_, this)),
      // A confirmed logout takes the main window back to the login screen.
      lobbyQuestions_(std::make_unique<LobbyQuestions>(*sessionEnd_, [this] {
          if (WindowController* main = mainWindowController())
              main->showLogin();
      })),
      quitQuestion_(new QuitQuestion(*sessionEnd_, [this] { return shownMainScreen(); }, this))
{
    wireWindows();
}

AppDelegate::~AppDelegate()
{
    // The user manager holds a callback into this object, so it is cleared before anything is
    // taken down. Without an engine there is no manager to ask.
    if (tessaly::Engine::exists())
        tessaly::UserManager::shared().onUserStateChanged = nullptr;
    // Table and tournament windows first: their closing reaches back here.
    windows_->destroyWindows();
    // Both windows are held by QPointer: one that is already destroyed reads as null, and deleting
    // null does nothing.
    delete preferencesWindow_;
    delete mainWindow_;
    panels_.reset();
    lobbyQuestions_.reset();
}

// Null until launch has made the root controller.
QWidget* AppDelegate::mainScreen() const
{
    return rootController_ ? rootController_->view() : nullptr;
}

QWidget* AppDelegate::shownMainScreen() const
{
    QWidget* screen = mainScreen();
    return screen && screen->isVisible() ? screen : nullptr;
}

void AppDelegate::wireWindows()
{
    connect(windows_, &WindowRegistry::windowOpened, this, &AppDelegate::addApplicationMenu);
    connect(windows_, &WindowRegistry::lobbyRequested, this, &AppDelegate::lobby);
    // The main window while it holds the lobby; a lobby never made is not
    // made for it.
    windows_->setLobbyWindow([this]() -> const ContentWindow* {
        if (!mainWindow_ || !rootController_ || !rootController_->isViewLoaded())
            return nullptr;
        // A lobby view that exists but sits in another window, or in none, does not count:
        // window() then returns something other than the main window.
        return rootController_->view()->window() == mainWindow_ ? mainWindow_.data() : nullptr;
    });
    // The lobby's menus and its header's buttons ("Resize" among them).
    windows_->setLobbyHeader([this] {
        QRect header;
        // Unites the global rectangles of the visible parts. Hidden ones add nothing, so with
        // neither part in sight the result stays an empty rectangle.
        const auto onScreen = [&header](const QWidget* widget) {
            if (widget && widget->isVisible())
                header |= QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        };
        if (mainWindow_ && mainWindow_->menuWidget())
            onScreen(mainWindow_->menuWidget());
        if (rootController_)
            onScreen(rootController_->topHeaderView());
        return header;
    });
    // Only Quit ends the application: the lobby hidden under the tables
    // comes back when the last of them goes.
    connect(windows_, &WindowRegistry::allWindowsClosed, this, [this] {
        // At once, while the last one closes: the application is never left
        // without a window.
        if (mainWindow_ && mainWindow_->isHidden())
            lobby();
    });
}

// Does nothing before the menu exists. The main window is made earlier than the menu, so launch
// calls this for it directly; later windows come through windowOpened.
void AppDelegate::addApplicationMenu(ContentWindow* window)
{
    if (!window || !statusBarMenu_)
        return;
    statusBarMenu_->attachTo(window->menuBar());
    window->menuBar()->addAction(preferencesAction_);
}

void AppDelegate::applicationDidFinishLaunching(const QString& crashFolder)
{
    // A second run would make a second main window and connect every signal and listener again.
    if (launched_)
        return;
    launched_ = true;

    // The crash reporter comes before the windows, so that the rest of the start-up already runs
    // with it and the registry has it before any window opens.
    crashReporter_ = new CrashReporter(this);
    windows_->setCrashReporter(crashReporter_);
    crashReporter_->start(crashFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                                : crashFolder);
    crashReporter_->leaveBreadcrumb(QStringLiteral("launch"));

    // Closing the last window takes the road Quit takes, not Qt's own end.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    connect(qApp, &QGuiApplication::lastWindowClosed, this,
            [this] { applicationShouldTerminateAfterLastWindowClosed(); });

    // Before the first window, so that it opens in the language's direction.
    new WritingDirection(this);
    new KeyboardFocusRing(this);

    rootController_ = new PokerRootController(this);
    // Needs the root controller just made, since it connects its signals and fills in its lobby's
    // callbacks.
    wireRootController();
    mainWindow_ = new ContentWindow;
    mainWindow_->setObjectName(ContentWindow::mainWindowName);
    mainWindow_->setResizable(false);
    auto* mainController = new WindowController(mainWindow_, windows_, rootController_);
    mainWindow_->setDelegate(mainController);
    // Black behind, and the menu bar's words in a colour that shows on it.
    mainWindow_->setPalette(SkinPalette::over(mainWindow_->palette(), Qt::black));
    const QString operatorName = tessaly::Skin::shared().config().checkInName;
    mainWindow_->setWindowTitle(operatorName.isEmpty() ? QStringLiteral("Varnel") : operatorName);
    // The login screen goes in before the window is shown, so the window never appears empty.
    mainController->showLogin();
    mainWindow_->makeKeyAndOrderFront();

    statusBarMenu_ = new StatusBarMenu({[this] { windows_->resizeWindowsToFit(); }, [this] { lobby(); },
                                        [this] { quitApplication(); }},
                                       this);
    preferencesAction_ = new QAction(tessaly::LocalizationKeys::preferences(), this);
    preferencesAction_->setMenuRole(QAction::PreferencesRole);
    connect(preferencesAction_, &QAction::triggered, this, [this] { showPreferences(); });
    // Both the menu and the preferences action must exist by now, as addApplicationMenu() puts the
    // two into the window's menu bar.
    addApplicationMenu(mainWindow_);
    setupStatusBar();
    turnAttention_ = new TurnAttention(*windows_, this);

    QPixmapCache::clear();

    // Monitoring starts half a second later, so launch does not wait for it.
    tessaly::Engine::current().scheduler().singleShot(reachabilityStartDelayMs, this, [] {
        tessaly::ReachabilityManager::shared().startMonitoring();
    });
    tessaly::Socket::shared();

    sleepWatcher_ = new SleepWatcher([this] { didWake(); }, this);

    tessaly::Settings::shared().appLaunched();

    using N = tessaly::NotificationNames;
    // The listeners come last, when the windows, menus and actions their handlers touch have been
    // made.
    addListener(N::goToLogin, &AppDelegate::goToLogin);
    addListener(N::handleJumpToTable, &AppDelegate::handleJumpToTable);
    addListener(N::socketConnecting, &AppDelegate::handleSocketConnecting);
    addListener(N::socketConnected, &AppDelegate::handleSocketConnected);
    addListener(N::socketDisconnected, &AppDelegate::handleSocketDisconnected);
    addListener(N::reconnectFailed, &AppDelegate::handleReconnectionFailed);
    addListener(N::connectResponse, &AppDelegate::connectResponse);
    // The menus are no views: they take the language's words here.
    addListener(N::languageChange, [this](const tessaly::Notification&) {
        // The action itself is kept and only renamed, so each menu bar that carries it shows the
        // new word; the status bar menu is rebuilt instead.
        renameAction(*preferencesAction_, tessaly::LocalizationKeys::preferences());
        setupStatusBar();
    });

    // The callback lives in the user manager and not in this object, so it holds a QPointer and
    // does nothing once this object is gone. It ignores the flag, because setupStatusBar() asks
    // for the login state itself.
    tessaly::UserManager::shared().onUserStateChanged = [self = QPointer<AppDelegate>(this)](bool) {
        if (self)
            self->setupStatusBar();
    };
}

void AppDelegate::applicationShouldTerminateAfterLastWindowClosed()
{
    quitQuestion_->endWithoutAsking();
}

// Searches the top-level windows up to three times, for the root controller, then the login
// screen, then the sign-up. The kind of content therefore decides, not the order in which Qt lists
// the windows. A preferences window never matches, and the result is null when nothing does.
WindowController* AppDelegate::mainWindowController() const
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto scan = [&windows](auto isWanted) -> WindowController* {
        for (QWidget* widget : windows) {
            auto* window = qobject_cast<ContentWindow*>(widget);
            // A window without a delegate is passed over even when its content fits, as there
            // would be no controller to return.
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

void AppDelegate::wireRootController()
{
    connect(rootController_, &PokerRootController::resizeRequested, windows_, &WindowRegistry::resizeWindowsToFit);
    // The panels, the registry and the questions are made in the constructor and not replaced
    // during this object's life, so the callbacks below can hold plain pointers to them.
    LobbyPanels* panels = panels_.get();
    connect(rootController_, &PokerRootController::handHistoryRequested, this, [panels] { panels->toggleHandHistory(); });
    connect(rootController_, &PokerRootController::rakebackRequested, this, [panels] { panels->toggleRakeback(); });
    connect(rootController_, &PokerRootController::ticketsRequested, this, [panels] { panels->toggleTickets(); });
    WindowRegistry* windows = windows_;
    LobbyQuestions* questions = lobbyQuestions_.get();
    // The lobby gets its ways to open tables, tournaments and questions as callbacks, so it needs
    // no knowledge of the registry or of this class.
    rootController_->lobbyController()->setWindows({
        .openTable = [windows](qint64 tableID) { windows->openPokerWindow(tableID); },
        .hasTableWindow = [windows](qint64 tableID) { return windows->gameController(tableID) != nullptr; },
        .openTournament = [windows](qint64 tournamentID) { windows->showTournamentWindow(tournamentID); },
        .showAnnouncement = [this, questions] { questions->showAnnouncement(mainScreen()); },
        .showLogin =
            [this] {
                // Looked up at the time of the call, since the main window's content changes
                // between login, sign-up and lobby.
                if (WindowController* main = mainWindowController())
                    main->showLogin();
            },
        .showRank = [questions](QWidget* host) { questions->showRank(host); },
        .askLogout = [questions](QWidget* host) { questions->askLogout(host); },
        .askRegistration = [questions](const tessaly::LobbyTablePtr& entry, QWidget* host,
                                       std::function<void()> onRegister) {
            questions->askRegistration(entry, host, std::move(onRegister));
        },
    });
}

// ---- Menu actions

void AppDelegate::lobby()
{
    if (!mainWindow_)
        return;
    // The tab is chosen only while the root controller fills the main window. During login or
    // sign-up the window just comes to the front with what it shows.
    if (rootController_ && mainWindow_->contentController() == rootController_) {
        rootController_->setSelectedIndex(0);
        rootController_->showSelectedTab();
    }
    mainWindow_->makeKeyAndOrderFront();
    // Brought over the tables, it leaves those where the player holds cards
    // in sight where the screen has room.
    if (windows_)
        mainWindow_->keepClearOf(windows_->tablesInPlay(mainWindow_));
}

void AppDelegate::quitApplication()
{
    quitQuestion_->ask();
}

// Runs at launch, on a change of language and on a change of the user's state. It rebuilds the
// menu from the current values each time, so callers need not say what changed.
void AppDelegate::setupStatusBar()
{
    if (!statusBarMenu_)
        return;
    const QString title = tessaly::TextHelpers::capitalizingFirstLetter(tessaly::Skin::shared().config().checkInName);
    statusBarMenu_->rebuild(title, tessaly::UserManager::shared().isLoggedIn());
}

void AppDelegate::showPreferences()
{
    // Asked before looking for an open window: without a user the player gets the message even if
    // a preferences window still exists.
    if (!tessaly::UserManager::shared().currentUser()) {
        tessaly::showPopupWithTitle(tessaly::LocalizationKeys::error(), tessaly::LocalizationKeys::preferencesNeedLogin());
        return;
    }
    // The QPointer turns null when the window is destroyed, and the next call then makes a new
    // one.
    if (preferencesWindow_) {
        preferencesWindow_->makeKeyAndOrderFront();
        return;
    }
    preferencesWindow_ = new ContentWindow;
    preferencesWindow_->setClosesOnEscape(true);
    preferencesWindow_->setContentController(new PreferencesController(preferencesWindow_));
    // Placed before it shows: the frame of a window just shown is not known
    // yet. Its size is the one it shows at once its style is applied.
    preferencesWindow_->ensurePolished();
    preferencesWindow_->adjustSize();
    // Read after the window has its size and before it shows; the callback keeps its own copy and
    // works out the position once it is given the frame's size.
    const QRect area = preferencesWindow_->availableArea();
    preferencesWindow_->placeFrame([area](QSize frame) { return WindowPlacement::lowerLeftAtCentre(frame, area); });
    preferencesWindow_->makeKeyAndOrderFront();
}

void AppDelegate::didWake()
{
    if (crashReporter_)
        crashReporter_->leaveBreadcrumb(QStringLiteral("woke from sleep"));
    // Reconnects without first asking whether the old connection still stands.
    tessaly::Socket::shared().reconnect();
}

// ---- Bus handlers

void AppDelegate::goToLogin()
{
    if (crashReporter_)
        crashReporter_->leaveBreadcrumb(QStringLiteral("back to login"));
    // The user, the stored defaults, the tables and the engine's login state are all cleared
    // before the login screen comes up, so that it starts without them.
    tessaly::UserManager::shared().setCurrentUser(std::nullopt);
    tessaly::Settings::shared().resetUserDefaults();
    tessaly::TableManager::shared().clearEverything();
    // The server ended the session: nothing of it may reach the next login.
    tessaly::Engine::current().endLogin();
    // Null when no window shows the lobby, the login or the sign-up; the session is cleared all
    // the same.
    if (WindowController* controller = mainWindowController())
        controller->showLogin();
}

void AppDelegate::handleJumpToTable(const tessaly::Notification& notification)
{
    // The notification carries the table's id as its object. Anything that is not an integer, an
    // empty variant included, is ignored.
    if (isInteger(notification.object))
        windows_->bringTableForward(notification.object.toLongLong());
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

// Takes the loader away even when saved credentials exist, because no login answer will come over
// a lost connection.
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
    // Only the last problem told is remembered: the same one in a row stays quiet, while a
    // different one is told. Problems A, A, B, A give three messages.
    if (problem.isEmpty() || problem == toldProblem_)
        return;
    toldProblem_ = problem;
    // Without noquote() the text would be printed in quotation marks with its special characters
    // escaped.
    qCCritical(connectionProblemLog).noquote() << problem;
    tessaly::showPopupWithTitle(tessaly::clean(QStringLiteral("TEXT.ERROR")), problem);
}

// Ends the wait that handleSocketConnected() leaves open when there are saved credentials. The
// loader goes whatever the answer was, since the notification is not looked at.
void AppDelegate::connectResponse()
{
    hideLoader();
}

void AppDelegate::hideLoader()
{
    DialogFactory::shared().hideLoader();
}

} // namespace varnel
