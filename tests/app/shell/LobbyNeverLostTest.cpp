// The lobby is never lost: every table and tournament window carries the
// application's menu, closing the main window while such windows are open
// only hides it, the last of them going brings it back, and only Quit (or
// closing the lobby with nothing else open) ends the application.
#include "ShellFixture.h"

#include "app/controls/DunmorButton.h"
#include "app/controls/ButtonItem.h"
#include "app/controls/CanvasAlertView.h"
#include "app/controls/OstrelAlertView.h"
#include "app/game/MacGameContainerView.h"
#include "app/game/TableEventRouter.h"
#include "app/shell/PokerRootController.h"
#include "app/shell/QuitQuestion.h"
#include "app/shell/StatusBarMenu.h"
#include "app/shell/WindowController.h"
#include "app/tournament/TournamentViewController.h"
#include "engine/account/User.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/table/TableInfo.h"
#include "tests/support/widgets/ItemClicks.h"

#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QMenu>
#include <QMenuBar>

namespace varnel::testing {
namespace {

// Runs the whole application delegate with the lobby in its main window and opens, closes and
// activates real windows around it. The tests reach the lobby through the shared application menu,
// through window closing and through buttons in alerts painted on a table's canvas. The fixture
// logs in the player with this id without a server login, and seatMeAt puts the same id into a
// table's snapshot so that the client takes him as seated. Window activation is waited for, while
// delayed closing runs on the manual clock and needs flushDeletes afterwards.
constexpr qint64 me = 42;

class LobbyNeverLostTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        launchToTheLobbyAs(me);
    }

    // The application menu's "Show lobby" as the window's menu bar holds it.
    QAction* showLobbyIn(ContentWindow* window) const
    {
        // An entry counts only if it holds the delegate's own menu object and that menu contains
        // the action, so a lookalike menu does not pass. The action returned is the one shared by
        // all windows. Null means the window lacks it.
        for (QAction* entry : window->menuBar()->actions())
            if (entry->menu() == delegate->statusBarMenu()->menu() &&
                entry->menu()->actions().contains(delegate->statusBarMenu()->showLobbyAction()))
                return delegate->statusBarMenu()->showLobbyAction();
        return nullptr;
    }

    static bool hasPreferences(ContentWindow* window)
    {
        const QList<QAction*> entries = window->menuBar()->actions();
        return std::any_of(entries.cbegin(), entries.cend(),
                           [](QAction* entry) { return entry->text() == QStringLiteral("Preferences"); });
    }

    // Replaces the table's info with a snapshot whose only player is me. The table must be
    // registered first, since the lookup result is dereferenced.
    void seatMeAt(qint64 tableID)
    {
        tessaly::TableManager::shared().activeTableWithId(tableID)->info =
            std::make_shared<tessaly::TableInfo>(tessaly::JsonReader(QJsonObject{
                {"Id", tableID}, {"Players", QJsonArray{QJsonObject{{"Id", me}, {"Name", "me"}, {"Money", 500}, {"Status", 1}}}}}));
    }

    // Being visible is not enough, the window must also be the active one. The window system
    // grants activation later, hence the wait of up to two seconds.
    bool lobbyInFront() const
    {
        ContentWindow* main = delegate->mainWindow();
        return QTest::qWaitFor([main] { return main && main->isVisible() && QApplication::activeWindow() == main; }, 2000);
    }
};

TEST_F(LobbyNeverLostTest, EveryTableAndTournamentWindowCarriesTheApplicationsMenu)
{
    openTables(1);
    delegate->windows().openTournamentWindow(90);
    ContentWindow* table = windowOf(delegate->windows().pokerControllers().first());
    ContentWindow* tournament = windowOf(delegate->windows().tournamentController(90));
    for (ContentWindow* window : {delegate->mainWindow(), table, tournament}) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        EXPECT_NE(showLobbyIn(window), nullptr);
        EXPECT_TRUE(hasPreferences(window));
    }

    // From the table's menu, the lobby comes to the front on its lobby tab.
    delegate->rootController()->setSelectedIndex(2);
    // Leaves the lobby on tab 2, so that index 0 at the end proves the menu action switched the
    // tab and did not just raise the window.
    delegate->rootController()->showSelectedTab();
    table->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([table] { return QApplication::activeWindow() == table; }, 2000));
    ASSERT_TRUE(showLobbyIn(table)->isEnabled());
    showLobbyIn(table)->trigger();
    EXPECT_TRUE(lobbyInFront());
    EXPECT_EQ(delegate->rootController()->selectedIndex(), 0);
}

TEST_F(LobbyNeverLostTest, ClosingTheLobbyWhileTablesAreOpenHidesItAndTheLastOneGoingBringsItBack)
{
    openTables(2);
    delegate->windows().openTournamentWindow(90);
    // A QPointer turns null when its window is destroyed, which tells a hidden lobby from a
    // deleted one in the checks below.
    QPointer<ContentWindow> main = delegate->mainWindow();

    // close() returns false when the window refuses the close event; here the lobby hides instead
    // of closing.
    EXPECT_FALSE(main->close());
    ASSERT_FALSE(main.isNull());
    EXPECT_TRUE(main->isHidden());
    // The table's menu brings it back; closed again, it hides again.
    showLobbyIn(windowOf(delegate->windows().pokerControllers().first()))->trigger();
    EXPECT_TRUE(lobbyInFront());
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(main->isHidden());

    // One window after another goes; the lobby comes back with the last.
    const QList<QPointer<ContentWindow>> others{windowOf(delegate->windows().pokerControllers().at(0)),
                                                windowOf(delegate->windows().tournamentController(90)),
                                                windowOf(delegate->windows().pokerControllers().at(1))};
    // The windows were collected before the loop, because pokerControllers() shrinks as tables
    // close and its indexes would shift. With three windows, the lobby must stay hidden after i =
    // 0 and i = 1 and show after i = 2.
    for (int i = 0; i < others.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_FALSE(others.at(i).isNull());
        EXPECT_TRUE(others.at(i)->close());
        // Deferred deletions run only when flushed here, and the lobby's return is checked after
        // the closed window is really gone.
        flushDeletes();
        EXPECT_EQ(main->isVisible(), i == others.size() - 1);
    }
    EXPECT_FALSE(main->isHidden());
    EXPECT_EQ(delegate->rootController()->selectedIndex(), 0);
    EXPECT_EQ(delegate->mainWindow()->contentController(), static_cast<BaseController*>(delegate->rootController()));

    // With nothing else open, closing the lobby closes it.
    EXPECT_TRUE(main->close());
    flushDeletes();
    EXPECT_TRUE(main.isNull());
}

TEST_F(LobbyNeverLostTest, QuitFromATablesMenuWithTheLobbyHiddenAsksOverTheTable)
{
    int ended = 0;
    // Counting in place of ending keeps the test process alive and shows that the question alone
    // ends nothing.
    delegate->quitQuestion()->setEndApplication([&ended] { ++ended; });
    // Order matters: the table must exist before it gets a seat, and the seat is set before the
    // window opens and Quit is triggered.
    registerTable(7);
    seatMeAt(7);
    delegate->windows().openPokerWindow(7);
    GameViewController* table = delegate->windows().gameController(7);
    // The lobby is hidden from here on, so the question has to find the table's window as its
    // place.
    ASSERT_FALSE(delegate->mainWindow()->close());

    delegate->statusBarMenu()->quitAction()->trigger();
    OstrelAlertView* question = delegate->quitQuestion()->question();
    ASSERT_NE(question, nullptr);
    // Painted by the table's canvas with everything else over it.
    EXPECT_EQ(question->blurView(), nullptr);
    ASSERT_NE(question->canvasView(), nullptr);
    EXPECT_EQ(question->canvasView()->boxItem()->canvas(), table->gameContainerView());
    EXPECT_TRUE(question->canvasView()->isShowing());
    EXPECT_TRUE(table->gameContainerView()->isModal());
    EXPECT_EQ(ended, 0);

    // Yes ends the application from there.
    ButtonItem* yes = question->canvasView()->buttons().last();
    ASSERT_EQ(yes->text(), tessaly::LocalizationKeys::yes());
    clickItem(*yes);
    // The end may come after the click returns, so it is awaited rather than read at once.
    EXPECT_TRUE(QTest::qWaitFor([&ended] { return ended == 1; }, 5000));
}

TEST_F(LobbyNeverLostTest, GoToLobbyAfterASitAndGoShowsTheLobbyNotTheTournamentsWindow)
{
    constexpr qint64 sitAndGo = 5;
    delegate->windows().openTournamentWindow(sitAndGo);
    ContentWindow* tournamentWindow = windowOf(delegate->windows().tournamentController(sitAndGo));
    // The lobby behind the tournament's window, then closed while playing.
    for (const bool lobbyClosed : {false, true}) {
        SCOPED_TRACE(lobbyClosed);
        // The table has the same id as the tournament, and the startup chips are set only for a
        // tournament table. The second pass registers the id again, after the first pass has
        // closed its table.
        registerTable(sitAndGo, 1500);
        delegate->windows().openPokerWindow(sitAndGo);
        GameViewController* table = delegate->windows().gameController(sitAndGo);
        ASSERT_NE(table, nullptr);
        if (lobbyClosed)
            ASSERT_FALSE(delegate->mainWindow()->close());
        // With the tournament's window active, a button that merely closed the table could leave
        // that window in front, which is the outcome ruled out here.
        tournamentWindow->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == tournamentWindow; }, 2000));

        table->tableEvents()->gameEnded(sitAndGo);
        ASSERT_EQ(table->alertManager().alerts().size(), 1);
        OstrelAlertView* ended = table->alertManager().alerts().first();
        ASSERT_NE(ended->canvasView(), nullptr) << "painted over the table";
        ButtonItem* goToLobby = ended->canvasView()->buttons().last();
        ASSERT_EQ(goToLobby->text(), tessaly::LocalizationKeys::goToLobby());
        clickItem(*goToLobby);
        // The table closes after a delay on the manual clock, which moves only when advanced. The
        // flush then carries out the deletion, so the controller list can be empty.
        clock().advance(GameViewController::closeDelayMs);
        flushDeletes();
        EXPECT_TRUE(delegate->windows().pokerControllers().isEmpty());
        EXPECT_TRUE(lobbyInFront());
    }
}

} // namespace
} // namespace varnel::testing
