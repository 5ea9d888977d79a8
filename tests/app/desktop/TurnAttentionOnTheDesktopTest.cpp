// A turn waits at a table that is not the active window: its urgency hint is
// set on the X server for the window manager and the taskbar, also when the
// table had the focus as the turn began and lost it after.
#include "tests/app/desktop/DesktopFixture.h"

#include "app/shell/TurnAttention.h"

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

} // namespace
} // namespace varnel::testing
