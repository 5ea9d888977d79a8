// A turn waits at a table that is not the active window: its urgency hint is
// set on the X server for the window manager and the taskbar, also when the
// table had the focus as the turn began and lost it after.
#include "tests/app/desktop/DesktopFixture.h"

#include "app/game/GameViewController.h"
#include "app/shell/TurnAttention.h"
#include "app/tournament/TournamentViewController.h"

#include <functional>

namespace varnel::testing {
namespace {

constexpr qint64 me = 42;

class TurnAttentionOnTheDesktopTest : public DesktopFixture {
protected:
    static bool activates(QWidget* window)
    {
        window->activateWindow();
        return QTest::qWaitFor([window] { return activeOnX(window) && window->isActiveWindow(); }, 5000);
    }
};

TEST_F(TurnAttentionOnTheDesktopTest, ATurnSeenBeginningIsFlaggedWheneverItsTableLosesTheFocus)
{
    launchToTheLobbyAs(me);
    openTables(2);
    QWidget* table = windowOf(delegate->windows().gameController(1));
    QWidget* other = windowOf(delegate->windows().gameController(2));
    for (QWidget* window : {static_cast<QWidget*>(delegate->mainWindow()), table, other})
        ASSERT_TRUE(settles(window));
    ASSERT_TRUE(activates(table));

    turnComes(1, me);
    EXPECT_FALSE(urgentOnX(table));

    // Another table takes the focus mid-turn.
    ASSERT_TRUE(activates(other));
    EXPECT_TRUE(QTest::qWaitFor([&] { return urgentOnX(table); }, 5000));
    EXPECT_FALSE(urgentOnX(other));

    // Back at the table the flag goes; the lobby shown over it raises it again.
    ASSERT_TRUE(activates(table));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !urgentOnX(table); }, 5000));
    delegate->lobby();
    EXPECT_TRUE(QTest::qWaitFor([&] { return activeOnX(delegate->mainWindow()) && urgentOnX(table); }, 5000));
    EXPECT_TRUE(delegate->turnAttention()->isAskingAttention(table));
}

// Ruled: a tournament's new table took the keyboard while the player acted
// at another. A table window or a tournament window opening while his turn
// is open at the active table opens without the keyboard and asks for his
// attention; activated, it asks no more. With no turn open, a new table
// takes the keyboard as it always did.
TEST_F(TurnAttentionOnTheDesktopTest, RulingAWindowOpeningWhileThePlayerActsLeavesHimTheKeyboard)
{
    launchToTheLobbyAs(me);
    openTables(1);
    QWidget* acting = windowOf(delegate->windows().gameController(1));
    ASSERT_TRUE(settles(delegate->mainWindow()));
    ASSERT_TRUE(settles(acting));
    ASSERT_NO_FATAL_FAILURE(seatWithCards(1, me));
    ASSERT_TRUE(activates(acting));
    turnComes(1, me);
    ASSERT_TRUE(delegate->windows().gameController(1)->holdsOpenTurn());

    struct Case {
        const char* what;
        std::function<QWidget*()> open;
    };
    const Case cases[] = {
        {"a table",
         [this] {
             registerTable(2);
             delegate->windows().openPokerWindow(2);
             return windowOf(delegate->windows().gameController(2));
         }},
        {"a tournament window",
         [this] {
             delegate->windows().openTournamentWindow(90);
             return windowOf(delegate->windows().tournamentControllers().first());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* opened = c.open();
        ASSERT_NE(opened, nullptr);
        ASSERT_TRUE(settles(opened));
        // Long enough for a window manager to hand it the focus.
        QTest::qWait(300);
        EXPECT_TRUE(activeOnX(acting)) << "the keyboard left the table where the player acts";
        EXPECT_TRUE(acting->isActiveWindow());
        EXPECT_TRUE(QTest::qWaitFor([&] { return urgentOnX(opened); }, 5000)) << "no attention asked";
    }

    // Activated, the new table asks no more.
    QWidget* table = windowOf(delegate->windows().gameController(2));
    ASSERT_TRUE(activates(table));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !urgentOnX(table); }, 5000));

    // No turn open: the next table takes the keyboard.
    ASSERT_TRUE(activates(acting));
    tessaly::TableManager::shared().activeTableWithId(1)->playerTurn.reset();
    tessaly::TableManager::shared().myTurnTableIds.clear();
    tessaly::TableManager::shared().postActiveTablesChanged();
    registerTable(3);
    delegate->windows().openPokerWindow(3);
    QWidget* third = windowOf(delegate->windows().gameController(3));
    ASSERT_TRUE(settles(third));
    EXPECT_TRUE(QTest::qWaitFor([&] { return activeOnX(third); }, 5000));
}

} // namespace
} // namespace varnel::testing
