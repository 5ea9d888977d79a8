// Table and tournament windows: tiling, reuse, closing and what closing
// leaves behind.
#include "ShellFixture.h"

#include "app/controls/ButtonItem.h"
#include "app/controls/TextItem.h"
#include "app/account/LoginViewController.h"
#include "app/controls/Button.h"
#include "app/controls/DialogFactory.h"
#include "app/controls/DunmorButton.h"
#include "app/controls/LabelText.h"
#include "app/controls/OstrelAlertView.h"
#include "app/controls/OstrelPopup.h"
#include "app/game/MacGamePopupView.h"
#include "app/game/TableEventRouter.h"
#include "app/game/TableQuestions.h"
#include "app/shell/PokerRootController.h"
#include "app/shell/QuitQuestion.h"
#include "app/shell/WindowController.h"
#include "app/tournament/TournamentViewController.h"
#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Variant2.h"
#include "engine/lobby/LobbyList.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/table/HandReplayData.h"
#include "engine/table/BetManager.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"

#include <QApplication>
#include <QGuiApplication>
#include <QJsonArray>
#include <QScreen>

namespace varnel::testing {
namespace {

using tessaly::LocalizationKeys;

// Each test drives the real window registry through `delegate->windows()` and then looks at three
// things: the controllers it lists, the Qt windows themselves, and the shared singletons (table
// manager, user manager, notification center, message dispatcher). Time is moved by hand with
// `clock().advance()`, and deferred deletions happen in `flushDeletes()`, so a test that expects a
// window to be gone after a delayed close needs both, in that order.
class WindowsTest : public ShellFixture {
protected:
    // Looks through the alert's action buttons and accepts a match on either the accessible name
    // or the visible text. It returns nullptr when neither matches; the callers here click the
    // result directly, so a title has to be one the alert really offers.
    static DunmorButton* answerButton(OstrelAlertView* alert, const QString& title)
    {
        for (DunmorButton* candidate : alert->actionButtons())
            if (candidate->accessibleName() == title || candidate->text() == title)
                return candidate;
        return nullptr;
    }

    // The available geometry is read once the shell is launched. Its top left need not be (0, 0),
    // for instance under a menu bar, so expected positions are built from `topLeft` and not from
    // the origin.
    void SetUp() override
    {
        ShellFixture::SetUp();
        launch();
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        w = area.width();
        h = area.height();
        topLeft = area.topLeft();
    }

    // The same id goes into the current user and into a table's player list; that match is what
    // makes the user count as seated.
    static constexpr qint64 me = 42;
    // The user logged in on the lobby; the application's end counted
    // instead of run.
    void onTheLobby(int& ended)
    {
        tessaly::UserManager::shared().setCurrentUser(tessaly::User(tessaly::JsonReader(QJsonObject{{"Id", me}})));
        delegate->mainWindowController()->showRootController();
        // The lambda holds `ended` by reference, so the caller's counter has to be alive whenever
        // the quit question may end the application. Without this replacement a quit would reach
        // the real end of the test process.
        delegate->quitQuestion()->setEndApplication([&ended] { ++ended; });
    }
    // Seated at each table, its window open.
    void seatedAt(const QList<qint64>& tables)
    {
        // The order matters: the table must be registered before its model can be looked up and
        // given an info, and the info with the user among its players is in place before the
        // window opens.
        for (const qint64 id : tables) {
            registerTable(id);
            tessaly::TableManager::shared().activeTableWithId(id)->info =
                std::make_shared<tessaly::TableInfo>(tessaly::JsonReader(QJsonObject{
                    {"Id", id}, {"Players", QJsonArray{QJsonObject{{"Id", me}, {"Name", "me"}, {"Money", 500}, {"Status", 1}}}}}));
            delegate->windows().openPokerWindow(id);
        }
    }

    // Positions come in the order of `pokerControllers()`, so index i belongs to the i-th table
    // opened. For a top-level window `pos()` includes the frame, which makes it comparable with
    // the corner of the screen area.
    QList<QPoint> tableWindowPositions() const
    {
        QList<QPoint> positions;
        for (GameViewController* controller : delegate->windows().pokerControllers())
            positions << windowOf(controller)->pos();
        return positions;
    }

    int w = 0;
    int h = 0;
    QPoint topLeft;
    // A title bar's height, where the platform draws none.
    static constexpr int cascadeStep = 24;
};

// The test screen (800 x 600) holds one table at its least size: every
// table after the first cascades a title bar further right and down.
TEST_F(WindowsTest, NewTableWindowsCascadeWhereTheScreenHoldsOne)
{
    openTables(5);
    const QList<QPoint> positions = tableWindowPositions();
    ASSERT_EQ(positions.size(), 5);
    // With a step of 24 the windows sit at offsets 0, 24, 48, 72 and 96 from the corner. The fifth
    // still fits 800 x 600 without its frame: 96 + 650 = 746 across and 96 + 467 = 563 down.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(positions.at(i), topLeft + QPoint(i, i) * cascadeStep) << i;
    for (GameViewController* controller : delegate->windows().pokerControllers()) {
        // A new window opens at exactly its minimum size. Two of them would need 1300 across or
        // 934 down, which is why this screen has room for one cell only.
        EXPECT_EQ(windowOf(controller)->size(), QSize(650, 467));
        EXPECT_EQ(windowOf(controller)->minimumSize(), QSize(650, 467));
    }
}

TEST_F(WindowsTest, ResizingToFitTilesEveryWindowAndLeavesTheLastInFront)
{
    openTables(3);
    // Move them away so the re-tiling is seen.
    for (GameViewController* controller : delegate->windows().pokerControllers())
        windowOf(controller)->move(7, 7);
    // Unlike opening, which uses the least size, this also stretches the windows, so both position
    // and size are checked below.
    delegate->windows().resizeWindowsToFit();

    // One cell, the whole area: each next one a step further in, as large
    // as the cell leaves it (at least the table's least size).
    const QList<QPoint> positions = tableWindowPositions();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(positions.at(i), topLeft + QPoint(i, i) * cascadeStep);
        const ContentWindow* window = windowOf(delegate->windows().pokerControllers().at(i));
        // The minimum applies to the content while the tiling is measured on the frame, so the
        // frame's share is added before comparing. It is zero where the platform draws no frame.
        const QSize margins = window->frameGeometry().size() - window->size();
        // On an area of 800 x 600 the third window (i = 2) gets 800 - 48 = 752 by 600 - 48 = 552,
        // still above the least size. `expandedTo` takes over, for each dimension separately, once
        // a deeper step would fall below it.
        EXPECT_EQ(window->frameGeometry().size(),
                  QSize(w - i * cascadeStep, h - i * cascadeStep).expandedTo(QSize(650, 467) + margins));
    }
    // Activation reaches Qt through the event loop, so it is waited for, up to two seconds, and
    // not read straight after the call.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QApplication::activeWindow() == windowOf(delegate->windows().pokerControllers().last()); }, 2000));
}

TEST_F(WindowsTest, OpeningAnOpenTableAgainBringsItsOneWindowForward)
{
    openTables(2);
    delegate->windows().openPokerWindow(1);
    // Both lists are checked: a second window for table 1 could show up among the controllers,
    // among the window controllers, or in both.
    EXPECT_EQ(delegate->windows().pokerControllers().size(), 2);
    EXPECT_EQ(delegate->windows().pokerWindowControllers().size(), 2);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QApplication::activeWindow() == windowOf(delegate->windows().pokerControllers().first()); }, 2000));
}

TEST_F(WindowsTest, TableWithoutARegisteredModelGetsNoWindow)
{
    // No table 42 is registered in this test. The request must leave both lists empty, so no
    // half-made entry stays behind for a table that has no model.
    delegate->windows().openPokerWindow(42);
    EXPECT_TRUE(delegate->windows().pokerControllers().isEmpty());
    EXPECT_TRUE(delegate->windows().pokerWindowControllers().isEmpty());
}

// Two cash tables of one game, a replay and a tournament window are told
// apart in a taskbar: what the window shows first, then its kind.
TEST_F(WindowsTest, RulingEachWindowsTitleNamesWhatItShowsTheTableFirst)
{
    const QString dash = QStringLiteral(" \u2013 ");
    // U+2068 and U+2069 are Unicode's first strong isolate and its closing mark. They keep a name
    // written right to left from reordering the rest of the title. Only names that come from data
    // are wrapped; fixed words such as the game or "Tournament" are not.
    const auto isolated = [](const QString& text) { return QChar(0x2068) + text + QChar(0x2069); };
    registerTable(1);
    registerTable(2);
    // Table 3 alone is registered with a second argument, and it is the one whose title is
    // expected to end in "Tournament" where the others give the game.
    registerTable(3, 1500);
    registerTable(4);
    const QList<std::pair<qint64, QString>> names{{1, "Juniper"}, {2, "Amber"}, {3, "Heads-up Turbo"}};
    for (const auto& [id, name] : names)
        tessaly::TableManager::shared().activeTableWithId(id)->summary->setName(name);
    auto replay = std::make_shared<tessaly::HandReplayData>(tessaly::JsonReader(QJsonObject{{"HandNumber", 4711}}));
    // The replay data is handed to the table manager before the replayer's window opens, because
    // the title takes its hand number, 4711, from there.
    tessaly::TableManager::shared().currentTableReplayerData = replay;
    registerTable(tessaly::TableManager::currentReplayerTableID);
    auto tournament = std::make_shared<tessaly::LobbyTable>(tessaly::JsonReader(QJsonObject{{"Id", 90}}));
    tournament->setName(QStringLiteral("Sunday Major"));
    tessaly::LobbyList::shared().setTables({tournament});

    const QString holdem = tessaly::getStringName(tessaly::Variant2::TexasHoldEm);
    const QList<std::pair<qint64, QString>> expected{
        {1, isolated("Juniper") + dash + holdem},
        {2, isolated("Amber") + dash + holdem},
        {3, isolated("Heads-up Turbo") + dash + QStringLiteral("Tournament")},
        // A table without a name is still named by its game.
        {4, holdem},
        {tessaly::TableManager::currentReplayerTableID, QStringLiteral("Hand ID 4711") + dash + QStringLiteral("Replayer")},
    };
    // One window after another is opened and left open, so each title is checked with the earlier
    // windows still around.
    for (const auto& [id, title] : expected) {
        SCOPED_TRACE(id);
        delegate->windows().openPokerWindow(id);
        GameViewController* controller = delegate->windows().gameController(id);
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(windowOf(controller)->windowTitle(), title);
    }

    delegate->windows().openTournamentWindow(90);
    // Tournament 91 is not in the lobby list at this point, while 90 is, so the two windows show
    // the title with and without an entry.
    delegate->windows().openTournamentWindow(91);
    EXPECT_EQ(windowOf(delegate->windows().tournamentController(90))->windowTitle(), isolated("Sunday Major"));
    // One the client knows nothing of yet is at least a tournament, and
    // takes its name when a lobby list brings its entry.
    QWidget* later = windowOf(delegate->windows().tournamentController(91));
    EXPECT_EQ(later->windowTitle(), QStringLiteral("Tournament"));
    auto monday = std::make_shared<tessaly::LobbyTable>(tessaly::JsonReader(QJsonObject{{"Id", 91}}));
    monday->setName(QStringLiteral("Monday Minor"));
    tessaly::LobbyList::shared().setTables({tournament, monday});
    // Posted after the list is filled, so whoever hears it finds the entry for 91 already there.
    // The list carries 90 again as well, and the window of 90 must keep its title.
    tessaly::postNotification(tessaly::NotificationNames::lobbyTablesRecieved);
    EXPECT_EQ(later->windowTitle(), isolated("Monday Minor"));
    EXPECT_EQ(windowOf(delegate->windows().tournamentController(90))->windowTitle(), isolated("Sunday Major"));
}

TEST_F(WindowsTest, ClosingTableWindowsAgainAndAgainLeavesNothingBehind)
{
    // Objects still waiting for deletion from the launch would count as observers now and vanish
    // later, which would make the baseline below too high.
    flushDeletes();
    // The application's one loader, which the table windows show while they
    // join, lives on once made.
    DialogFactory::shared().backgroundView();
    const QString language = tessaly::rawValue(tessaly::NotificationNames::languageChange);
    // The language change serves as the probe for leaks: a view that outlives its window while
    // still observing it would raise this count from round to round.
    const int observersBefore = tessaly::NotificationCenter::shared().observerCount(language);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        registerTable(7);
        delegate->windows().openPokerWindow(7);
        ASSERT_EQ(delegate->windows().pokerControllers().size(), 1);
        // QPointer turns null when its object is destroyed, so the checks after closing tell a
        // deleted controller from one merely dropped from the lists.
        QPointer<GameViewController> controller = delegate->windows().pokerControllers().first();
        QPointer<ContentWindow> window = windowOf(controller);
        tessaly::ServerMessageHandler& dispatcher = tessaly::ServerMessageHandler::shared();
        // The whole list is compared, so a listener left over from an earlier round fails here
        // even though the new one is present.
        ASSERT_EQ(dispatcher.gameListeners(),
                  std::vector<tessaly::PokerGameHandleDelegate*>{controller->tableEvents()});
        dispatcher.handleServerMessage(QJsonObject{{"MsgType", 81}, {"IdTable", 7}});
        EXPECT_EQ(controller->tableEvents()->tableEventsHeard(), 1);

        // Nobody is seated at table 7, so the window accepts the close at once. The objects are
        // deleted later, which is why `flushDeletes()` must run before the pointers are checked.
        EXPECT_TRUE(window->close());
        flushDeletes();

        EXPECT_TRUE(controller.isNull());
        EXPECT_TRUE(window.isNull());
        EXPECT_TRUE(delegate->windows().pokerControllers().isEmpty());
        EXPECT_TRUE(delegate->windows().pokerWindowControllers().isEmpty());
        EXPECT_EQ(tessaly::TableManager::shared().activeTableWithId(7), nullptr);
        EXPECT_EQ(tessaly::NotificationCenter::shared().observerCount(language), observersBefore);
        EXPECT_TRUE(dispatcher.gameListeners().empty());
    }
    // The delayed closes of the rounds died with their controllers.
    clock().advance(GameViewController::closeDelayMs);
    // A dangling connection listener would be called here.
    tessaly::Socket::shared().setStatus(tessaly::ConnectionStatus::disconnected);
    // Each round's join, details and leave requests wait for the connection.
    EXPECT_EQ(tessaly::Socket::shared().heldBackCount(), 9);
}

// A redraw the server names a table for reaches that table's window only;
// one that names none, every window.
TEST_F(WindowsTest, RulingARedrawNamingATableLeavesTheOtherWindowsAlone)
{
    registerTable(1);
    registerTable(2);
    delegate->windows().openPokerWindow(1);
    delegate->windows().openPokerWindow(2);
    const auto controllers = delegate->windows().pokerControllers();
    ASSERT_EQ(controllers.size(), 2);
    // The controllers are told apart by their table id, so the test does not rest on the order in
    // which they are listed.
    GameViewController* first = controllers.at(0)->currentTableID() == 1 ? controllers.at(0) : controllers.at(1);
    GameViewController* second = first == controllers.at(0) ? controllers.at(1) : controllers.at(0);
    // Opening a window may already have caused redraws, so the counts are compared with what they
    // were before the messages.
    const int firstBefore = first->tableEvents()->tableRedraws();
    const int secondBefore = second->tableEvents()->tableRedraws();
    tessaly::ServerMessageHandler& dispatcher = tessaly::ServerMessageHandler::shared();
    // Four message types, each naming table 1, add exactly four redraws to the first window and
    // none to the second.
    for (const int type : {47, 55, 67, 1224})
        dispatcher.handleServerMessage(QJsonObject{{"MsgType", type}, {"IdTable", 1}, {"Value", 1}});
    EXPECT_EQ(first->tableEvents()->tableRedraws(), firstBefore + 4);
    EXPECT_EQ(second->tableEvents()->tableRedraws(), secondBefore);

    // The same type 1224 as before, now without `IdTable`: one more redraw for each window, so the
    // first stands at five above its start and the second at one.
    dispatcher.handleServerMessage(QJsonObject{{"MsgType", 1224}});
    EXPECT_EQ(first->tableEvents()->tableRedraws(), firstBefore + 5);
    EXPECT_EQ(second->tableEvents()->tableRedraws(), secondBefore + 1);
}

TEST_F(WindowsTest, ClosingASeatedTableAsksAndLeavingTakesItsTableAway)
{
    constexpr qint64 me = 42;
    tessaly::UserManager::shared().setCurrentUser(tessaly::User(tessaly::JsonReader(QJsonObject{{"Id", me}})));
    registerTable(7);
    const auto table = tessaly::TableManager::shared().activeTableWithId(7);
    table->info = std::make_shared<tessaly::TableInfo>(tessaly::JsonReader(QJsonObject{
        {"Id", 7}, {"Players", QJsonArray{QJsonObject{{"Id", me}, {"Name", "me"}, {"Money", 500}, {"Status", 1}}}}}));
    // Guards the setup: if the user's id and the player's id did not match, the close below would
    // go through unasked and the test would check the wrong path.
    ASSERT_TRUE(table->imPlaying());
    auto bets = std::make_shared<tessaly::BetManager>();
    bets->tableID = 7;
    tessaly::UserManager::shared().betManagers.push_back(bets);
    // A table leaves traces in three places: the active tables, the bet managers and the list of
    // tables where it is the user's turn. Leaving has to clear all three, so each gets an entry
    // for table 7 first.
    tessaly::TableManager::shared().myTurnTableIds.append(7);
    delegate->windows().openPokerWindow(7);
    QPointer<GameViewController> controller = delegate->windows().pokerControllers().first();
    QPointer<ContentWindow> window = windowOf(controller);
    int tablesChanged = 0;
    // The observer is added after the window opened, so the count covers what happens from here on
    // and not the opening itself.
    tessaly::NotificationCenter::shared().addObserver(tessaly::NotificationNames::activeTablesChanged,
                                                      [&tablesChanged](const tessaly::Notification&) { ++tablesChanged; });

    // Seated: the window stays and the leave question is asked.
    EXPECT_FALSE(window->close());
    MacGamePopupView* question = controller->questions()->gamePopup();
    ASSERT_TRUE(question->isShowing());
    EXPECT_EQ(question->type(), MacGamePopupType::leaveTable);
    EXPECT_EQ(question->titleLabel()->text(), LocalizationKeys::leaveTable());
    EXPECT_EQ(question->buttonOne()->text(), LocalizationKeys::no());
    EXPECT_EQ(question->buttonTwo()->text(), LocalizationKeys::yes());
    question->buttonOne()->press();
    EXPECT_TRUE(window->isVisible());
    EXPECT_NE(tessaly::TableManager::shared().activeTableWithId(7), nullptr);

    // Saying no must leave the question usable: the same popup object is asked to show again for
    // the second attempt.
    EXPECT_FALSE(window->close());
    ASSERT_TRUE(question->isShowing());
    // Yes removes the table's data at once, before the clock moves. The window itself goes only
    // after `closeDelayMs`, and its objects after the deletions are flushed.
    question->buttonTwo()->press();
    EXPECT_EQ(tessaly::TableManager::shared().activeTableWithId(7), nullptr);
    EXPECT_TRUE(tessaly::UserManager::shared().betManagers.empty());
    EXPECT_FALSE(tessaly::TableManager::shared().myTurnTableIds.contains(7));
    clock().advance(GameViewController::closeDelayMs);
    flushDeletes();
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(delegate->windows().pokerControllers().isEmpty());
    EXPECT_GE(tablesChanged, 1) << "the lobby hears of it";
}

TEST_F(WindowsTest, QuittingWhileSeatedAsksOnceBeforeAnythingCloses)
{
    int ended = 0;
    onTheLobby(ended);

    // Seated nowhere: the application ends at once.
    registerTable(9);
    // Table 9 has no player info with the user in it, so it counts as watched and does not hold up
    // the quit.
    delegate->windows().openPokerWindow(9);
    delegate->quitApplication();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(delegate->quitQuestion()->question(), nullptr);

    seatedAt({7, 8});
    const QList<GameViewController*> tables = delegate->windows().pokerControllers();
    ASSERT_EQ(tables.size(), 3);
    // Checks that the main window and all three table windows are visible, and that no table shows
    // a leave question of its own beside the single quit question.
    const auto everythingOpen = [&] {
        if (!delegate->mainWindow()->isVisible())
            return false;
        for (GameViewController* table : tables)
            if (!windowOf(table)->isVisible() || table->questions()->gamePopup()->isShowing())
                return false;
        return true;
    };

    // One question for both seated tables, over the main screen, which
    // comes back to show it; asking again while it shows asks nothing more.
    delegate->mainWindow()->showMinimized();
    delegate->quitApplication();
    EXPECT_FALSE(delegate->mainWindow()->isMinimized());
    OstrelAlertView* question = delegate->quitQuestion()->question();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->popupTitle(), LocalizationKeys::leaveTable());
    EXPECT_EQ(question->blurView()->parentWidget(), delegate->rootController()->view());
    delegate->quitApplication();
    // The same pointer as before: the second quit request neither replaces the question nor stacks
    // another on it.
    EXPECT_EQ(delegate->quitQuestion()->question(), question);
    EXPECT_TRUE(everythingOpen());
    EXPECT_EQ(ended, 1);

    // No: everything stays.
    answerButton(question, LocalizationKeys::no())->click();
    EXPECT_TRUE(everythingOpen());
    EXPECT_EQ(ended, 1);
    EXPECT_NE(tessaly::TableManager::shared().activeTableWithId(7), nullptr);

    // Yes: both tables are left and the application ends.
    delegate->quitApplication();
    ASSERT_NE(delegate->quitQuestion()->question(), nullptr);
    // The answer applies to both seated tables, 7 and 8, while the watched table 9 keeps its
    // model.
    answerButton(delegate->quitQuestion()->question(), LocalizationKeys::yes())->click();
    EXPECT_EQ(tessaly::TableManager::shared().activeTableWithId(7), nullptr);
    EXPECT_EQ(tessaly::TableManager::shared().activeTableWithId(8), nullptr);
    EXPECT_NE(tessaly::TableManager::shared().activeTableWithId(9), nullptr) << "a table watched is not left";
    EXPECT_TRUE(delegate->mainWindow()->isVisible());
    // With no connection to close, it ends at once, the leave requests
    // made first.
    EXPECT_EQ(ended, 2);
    // The windows of the tables just left may still have delayed closes due; letting them run must
    // not end the application a second time.
    clock().advance(GameViewController::closeDelayMs);
    EXPECT_EQ(ended, 2);
}

// With the lobby out of sight the question is painted on the first seated
// table; that table closing takes the question with it, and Quit asks again.
TEST_F(WindowsTest, RulingAQuitQuestionGoesWithTheTableItIsPaintedOn)
{
    int ended = 0;
    onTheLobby(ended);
    seatedAt({7, 8});
    // Hidden, not minimized as in the test above: here the main window is not used for the
    // question, and a table's canvas takes its place.
    delegate->mainWindow()->hide();
    delegate->quitApplication();
    QPointer<OstrelAlertView> question = delegate->quitQuestion()->question();
    ASSERT_NE(question, nullptr);
    ASSERT_NE(question->canvasView(), nullptr) << "painted on the table";

    // The server takes the first table away: its window closes unasked.
    GameViewController* first = delegate->windows().pokerControllers().first();
    ASSERT_EQ(first->currentTableID(), 7);
    QPointer<ContentWindow> window = windowOf(first);
    // With the players cleared the user is no longer seated, so `close()` is accepted without a
    // leave question.
    tessaly::TableManager::shared().activeTableWithId(7)->info->players.clear();
    ASSERT_TRUE(window->close());
    clock().advance(GameViewController::closeDelayMs);
    flushDeletes();
    ASSERT_TRUE(window.isNull());
    // Advancing by zero runs what has become due in the meantime without moving the time on; the
    // second flush then deletes what that released.
    clock().advance(0);
    flushDeletes();
    // Either state will do: the question is already destroyed, or it is on its way out.
    EXPECT_TRUE(question.isNull() || question->isDismissing());

    delegate->quitApplication();
    OstrelAlertView* again = delegate->quitQuestion()->question();
    ASSERT_NE(again, nullptr) << "Quit asks nothing any more";
    // A new object is required, since returning the old question would leave the user with one
    // that went away with its table.
    EXPECT_NE(again, question.data());
    EXPECT_EQ(ended, 0);
}

TEST_F(WindowsTest, ClosingAnUnseatedTableRemovesItsTable)
{
    registerTable(8);
    auto bets = std::make_shared<tessaly::BetManager>();
    bets->tableID = 8;
    tessaly::UserManager::shared().betManagers.push_back(bets);
    tessaly::TableManager::shared().myTurnTableIds.append(8);
    delegate->windows().openPokerWindow(8);
    QPointer<ContentWindow> window = windowOf(delegate->windows().pokerControllers().first());
    EXPECT_TRUE(window->close());
    // No question may be raised here, and the table's data is gone straight after the close, with
    // no clock advance needed.
    EXPECT_TRUE(alerts->alerts.empty());
    EXPECT_EQ(tessaly::TableManager::shared().activeTableWithId(8), nullptr);
    EXPECT_TRUE(tessaly::UserManager::shared().betManagers.empty());
    EXPECT_FALSE(tessaly::TableManager::shared().myTurnTableIds.contains(8));
}

TEST_F(WindowsTest, ResizingATableWindowTellsItsSizeClass)
{
    openTables(1);
    GameViewController* controller = delegate->windows().pokerControllers().first();
    // Going big first gives the second wait something to prove: a table opens at its least size,
    // where the small class might hold already. Each class is waited for, as the resize may be
    // handled later in the event loop.
    windowOf(controller)->resize(1400, 1000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller->gameSize() == MacGameSize::big; }, 2000));
    windowOf(controller)->resize(700, 600);
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller->gameSize() == MacGameSize::verySmall; }, 2000));
}

TEST_F(WindowsTest, ReturningToLoginClosesEveryWindowAndEmptiesTheRegistry)
{
    openTables(2);
    delegate->windows().openTournamentWindow(90);
    ASSERT_NE(delegate->windows().tournamentController(90), nullptr);
    EXPECT_EQ(delegate->windows().tournamentController(91), nullptr);
    // The lobby is put up first, so that finding the login screen afterwards shows a real change
    // of the main window's content.
    delegate->mainWindowController()->showRootController();

    tessaly::postNotification(tessaly::NotificationNames::goToLogin);
    EXPECT_TRUE(delegate->windows().pokerControllers().isEmpty());
    EXPECT_TRUE(delegate->windows().tournamentControllers().isEmpty());
    EXPECT_TRUE(tessaly::TableManager::shared().activeTables.empty());
    EXPECT_NE(qobject_cast<LoginViewController*>(delegate->mainWindow()->contentController()), nullptr);

    // The table windows close a moment after their tables were left.
    EXPECT_EQ(delegate->windows().pokerWindowControllers().size(), 2);
    clock().advance(GameViewController::closeDelayMs);
    flushDeletes();
    EXPECT_TRUE(tessaly::ServerMessageHandler::shared().gameListeners().empty());
    EXPECT_TRUE(delegate->windows().pokerWindowControllers().isEmpty());
    EXPECT_TRUE(delegate->windows().tournamentWindowControllers().isEmpty());
    // Returning to login closes the table and tournament windows but keeps the same main window,
    // which now holds the login.
    EXPECT_EQ(delegate->mainWindowController()->window(), delegate->mainWindow());
}

TEST_F(WindowsTest, JumpToTableBringsItsWindowForward)
{
    openTables(3);
    // Table 2 is the second one opened, hence index 1. The third was opened last, so the jump has
    // to change which window is in front.
    tessaly::postNotification(tessaly::NotificationNames::handleJumpToTable, QVariant::fromValue(qint64(2)));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QApplication::activeWindow() == windowOf(delegate->windows().pokerControllers().at(1)); }, 2000));
    // Only a number names a table.
    tessaly::postNotification(tessaly::NotificationNames::handleJumpToTable, QStringLiteral("1"));
    // There is no change to wait for here, so the event loop gets a short while in which a wrong
    // activation could arrive before the front window is checked.
    QTest::qWait(20);
    EXPECT_EQ(QApplication::activeWindow(), windowOf(delegate->windows().pokerControllers().at(1)));
}

} // namespace
} // namespace varnel::testing
