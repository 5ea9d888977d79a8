// A turn at a table window the player is not looking at asks the desktop for
// attention until the window is activated, the turn ends or the window goes,
// unless the table jumps forward by itself.
#include "ShellFixture.h"

#include "app/shell/TurnAttention.h"
#include "app/shell/WindowController.h"
#include "engine/account/User.h"
#include "engine/foundation/Settings.h"
#include "engine/table/PlayerTurnChange.h"

#include <QApplication>

namespace varnel::testing {
namespace {

constexpr qint64 me = 42;

class TurnAttentionTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        launchToTheLobbyAs(me);
        openTables(2);
        lookAt(delegate->mainWindow());
    }

    // The engine's turn for the player at the table, as a turn message leaves it.
    void turnComes(qint64 tableID)
    {
        ShellFixture::turnComes(tableID, me);
        clock().advance(1);
    }

    void turnEnds(qint64 tableID)
    {
        tessaly::TableManager::shared().activeTableWithId(tableID)->playerTurn.reset();
        tessaly::TableManager::shared().myTurnTableIds.removeOne(tableID);
        tessaly::TableManager::shared().postActiveTablesChanged();
        clock().advance(1);
    }

    static void lookAt(QWidget* window)
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 2000));
    }

    QWidget* tableWindow(int index) const
    {
        return windowOf(delegate->windows().pokerControllers().at(index));
    }

    bool asking(QWidget* window) const { return delegate->turnAttention()->isAskingAttention(window); }
};

TEST_F(TurnAttentionTest, ATurnBehindAnotherWindowAsksWheneverItsTableIsNotActive)
{
    turnComes(1);
    EXPECT_TRUE(asking(tableWindow(0)));
    EXPECT_FALSE(asking(tableWindow(1)));
    EXPECT_FALSE(asking(delegate->mainWindow()));

    // Looked at, the window stops asking, and asks again once the player
    // turns away while the turn still waits.
    lookAt(tableWindow(0));
    EXPECT_FALSE(asking(tableWindow(0)));
    lookAt(delegate->mainWindow());
    delegate->turnAttention()->refresh();
    EXPECT_TRUE(asking(tableWindow(0)));

    // The next turn asks again.
    turnEnds(1);
    turnComes(1);
    EXPECT_TRUE(asking(tableWindow(0)));
}

TEST_F(TurnAttentionTest, ATurnThatEndsUnseenStopsAsking)
{
    turnComes(2);
    ASSERT_TRUE(asking(tableWindow(1)));
    turnEnds(2);
    EXPECT_FALSE(asking(tableWindow(1)));
}

TEST_F(TurnAttentionTest, NothingIsAskedWhereThePlayerLooksOrTheTableJumpsForward)
{
    // The window the player looks at needs no call.
    lookAt(tableWindow(0));
    turnComes(1);
    EXPECT_FALSE(asking(tableWindow(0)));
    turnEnds(1);

    // With "jump to the table" on, the table comes forward instead.
    tessaly::Settings::shared().setJumpToTableTo(true);
    lookAt(delegate->mainWindow());
    turnComes(2);
    EXPECT_FALSE(asking(tableWindow(1)));
}

TEST_F(TurnAttentionTest, AWindowThatGoesWhileAskingIsForgotten)
{
    turnComes(2);
    QPointer<QWidget> window = tableWindow(1);
    ASSERT_TRUE(asking(window));
    window->close();
    flushDeletes();
    EXPECT_TRUE(window.isNull());
    delegate->turnAttention()->refresh();
    turnComes(1);
    EXPECT_TRUE(asking(tableWindow(0)));
}

} // namespace
} // namespace varnel::testing
