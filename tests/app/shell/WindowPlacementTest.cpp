// Windows open centred on their screen and wholly inside it; a window left
// off every screen comes back. Pure geometry on made-up screens, then the
// main window on the test display.
#include "app/shell/TileGrid.h"
#include "app/shell/WindowController.h"
#include "app/shell/WindowPlacement.h"
#include "tests/app/shell/ShellFixture.h"

#include <QGuiApplication>
#include <QScreen>

namespace varnel::testing {
namespace {

// A 1920×1080 screen with a 32-point top panel, and a 1280×1024 one to its right.
const QRect wide(0, 32, 1920, 1048);
const QRect side(1920, 0, 1280, 1024);

TEST(WindowPlacementTest, CentredOnTheAvailableAreaAndNeverPastItsTopLeft)
{
    struct Case {
        QSize frame;
        QRect area;
        QRect expected;
    };
    for (const Case& c : {Case{QSize(600, 600), wide, QRect(660, 256, 600, 600)},
                          Case{QSize(1024, 800), side, QRect(2048, 112, 1024, 800)},
                          // Larger than the area: the top-left corner stays on it.
                          Case{QSize(1024, 850), QRect(0, 24, 800, 576), QRect(0, 24, 1024, 850)},
                          Case{QSize(700, 300), QRect(0, 24, 640, 456), QRect(0, 102, 700, 300)}}) {
        EXPECT_EQ(WindowPlacement::centred(c.frame, c.area), c.expected) << c.frame.width() << "x" << c.frame.height();
    }
}

TEST(WindowPlacementTest, LowerLeftAtTheCentreButWhollyOnTheArea)
{
    struct Case {
        const char* name;
        QSize frame;
        QRect area;
        QRect expected;
    };
    for (const Case& c : {
             Case{"fits above the centre", QSize(400, 300), wide, QRect(959, 256, 400, 300)},
             Case{"on the second screen", QSize(500, 400), side, QRect(2559, 112, 500, 400)},
             // Taller than half the area: down until its title bar is on it.
             Case{"taller than half", QSize(700, 720), wide, QRect(959, 32, 700, 720)},
             // Wider than half: left until its right edge is on it.
             Case{"wider than half", QSize(1100, 300), wide, QRect(820, 256, 1100, 300)},
             // Larger than the area: the top-left corner stays on it.
             Case{"larger than the area", QSize(900, 700), QRect(0, 24, 800, 576), QRect(0, 24, 900, 700)},
         }) {
        const QRect placed = WindowPlacement::lowerLeftAtCentre(c.frame, c.area);
        EXPECT_EQ(placed, c.expected) << c.name;
    }
}

TEST(WindowPlacementTest, FramesOffEveryScreenAreBroughtBackWhole)
{
    const QList<QRect> screens{wide, side};
    struct Case {
        const char* name;
        QRect frame;
        QRect expected;
    };
    for (const Case& c : {
             Case{"inside the first", QRect(100, 100, 600, 600), QRect(100, 100, 600, 600)},
             Case{"inside the second", QRect(2000, 10, 650, 467), QRect(2000, 10, 650, 467)},
             Case{"above and left", QRect(19, -61, 600, 600), QRect(19, 32, 600, 600)},
             Case{"far up-left", QRect(-193, -161, 1024, 800), QRect(0, 32, 1024, 800)},
             Case{"astride, mostly second", QRect(1800, 100, 650, 467), QRect(1920, 100, 650, 467)},
             Case{"below everything", QRect(500, 5000, 600, 600), QRect(500, 480, 600, 600)},
             Case{"right of everything", QRect(9000, 300, 600, 600), QRect(1320, 300, 600, 600)},
         }) {
        EXPECT_EQ(WindowPlacement::broughtBack(c.frame, screens), c.expected) << c.name;
    }
    EXPECT_EQ(WindowPlacement::broughtBack(QRect(-50, -50, 10, 10), {}), QRect(-50, -50, 10, 10));
}

// A 3840×2160 screen with the same panel, and a table window's least frame
// there (650 × 467 with openbox's borders and title bar).
const QRect fourK(0, 32, 3840, 2128);
const QSize tableFrame(652, 492);
constexpr int titleBar = 23;

QRect titleBarOf(const QRect& frame)
{
    return QRect(frame.topLeft(), QSize(frame.width(), titleBar));
}

// Ruled: at 3840 × 2160 every table opened in the corner of a quarter,
// tables 5 to 8 exactly over 1 to 4, where twenty fit side by side. As many
// again as there are cells cascade a title bar down over them, in the room
// each row leaves.
TEST(WindowPlacementTest, RulingNewTablesTakeEveryCellTheAreaHoldsThenCascadeKeepingEveryTitleBarInSight)
{
    struct Case {
        const char* name;
        QRect area;
        int cells;
    };
    for (const Case& c : {Case{"1920 x 1080", wide, 4}, Case{"3840 x 2160", fourK, 20}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TileGrid(c.area, tableFrame).count(), c.cells);
        QList<QRect> tables;
        for (int i = 0; i < 2 * c.cells; ++i) {
            SCOPED_TRACE(i);
            const QRect placed = WindowPlacement::newTable(tableFrame, c.area, tables, {}, titleBar);
            EXPECT_EQ(placed.size(), tableFrame);
            EXPECT_TRUE(c.area.contains(placed));
            for (const QRect& open : std::as_const(tables)) {
                if (i < c.cells)
                    EXPECT_FALSE(placed.intersects(open)) << "side by side while a cell is free";
                EXPECT_FALSE(placed.intersects(titleBarOf(open))) << "a title bar covered";
            }
            tables << placed;
        }
    }
}

// A cell's place over a table in play is passed over; where every place
// covers one, the new table covers the least of them.
TEST(WindowPlacementTest, RulingANewTableKeepsClearOfTablesInPlay)
{
    QList<QRect> tables;
    for (int i = 0; i < 4; ++i)
        tables << WindowPlacement::newTable(tableFrame, wide, tables, {}, titleBar);
    // The first cascade place lies over the first table: in play, it is
    // passed over for the second's.
    const QRect overFirst = WindowPlacement::newTable(tableFrame, wide, tables, {}, titleBar);
    EXPECT_TRUE(overFirst.intersects(tables.at(0)));
    const QRect clear = WindowPlacement::newTable(tableFrame, wide, tables, {tables.at(0)}, titleBar);
    EXPECT_FALSE(clear.intersects(tables.at(0)));
    EXPECT_FALSE(clear.intersects(titleBarOf(tables.at(1))));
    // Every table in play: the least covered.
    const QRect least = WindowPlacement::newTable(tableFrame, wide, tables, tables, titleBar);
    const auto covered = [&](const QRect& placed) {
        qint64 area = 0;
        for (const QRect& table : std::as_const(tables)) {
            const QRect overlap = table.intersected(placed);
            area += overlap.isEmpty() ? 0 : qint64(overlap.width()) * overlap.height();
        }
        return area;
    };
    EXPECT_LE(covered(least), covered(overFirst));
    EXPECT_TRUE(wide.contains(least));
}

// "Resize" lays N tables on a grid of at least N cells, each holding a
// table at its least size, the largest the area allows for the table's
// proportions; past what the area holds, as many cells as it holds.
TEST(WindowPlacementTest, RulingResizeTilesNTablesInAtLeastNCells)
{
    struct Case {
        QRect area;
        int tables;
        int columns;
        int rows;
    };
    for (const Case& c : {Case{wide, 1, 1, 1}, Case{wide, 2, 2, 1}, Case{wide, 4, 2, 2}, Case{wide, 5, 2, 2},
                          Case{fourK, 4, 2, 2}, Case{fourK, 8, 4, 2}, Case{fourK, 9, 3, 3}, Case{fourK, 12, 4, 3},
                          Case{fourK, 20, 5, 4}, Case{fourK, 24, 5, 4}}) {
        SCOPED_TRACE(::testing::Message() << c.area.width() << " wide, " << c.tables << " tables");
        const TileGrid grid = TileGrid::forCount(c.area, c.tables, tableFrame);
        EXPECT_EQ(grid.columns(), c.columns);
        EXPECT_EQ(grid.rows(), c.rows);
        for (int i = 0; i < grid.count(); ++i) {
            const QRect cell = grid.cell(i);
            EXPECT_GE(cell.width(), tableFrame.width());
            EXPECT_GE(cell.height(), tableFrame.height());
            EXPECT_TRUE(c.area.contains(cell));
            for (int j = 0; j < i; ++j)
                EXPECT_FALSE(cell.intersects(grid.cell(j)));
        }
    }
}

TEST(WindowPlacementTest, RulingAWindowThePlayerDidNotPlaceKeepsClearOfTablesInPlay)
{
    const QRect preferred = WindowPlacement::centred(QSize(1252, 777), fourK);
    // Nothing in the way: centred.
    EXPECT_EQ(WindowPlacement::clearOf(preferred, fourK, {}), preferred);
    // A table in play under it: the nearest place clear of it.
    const QRect table(1500, 900, 960, 1064);
    const QRect moved = WindowPlacement::clearOf(preferred, fourK, {table});
    EXPECT_FALSE(moved.intersects(table));
    EXPECT_TRUE(fourK.contains(moved));
    EXPECT_EQ(moved.size(), preferred.size());
    // Every place covers some: the least.
    const QRect everywhere = WindowPlacement::clearOf(preferred, wide, {QRect(0, 32, 960, 524), QRect(960, 32, 960, 524),
                                                                        QRect(0, 556, 960, 524), QRect(960, 556, 960, 524)});
    EXPECT_TRUE(wide.contains(everywhere));
}

class WindowPlacementShellTest : public ShellFixture {};

// Login, the lobby and back, on the display the tests run on.
TEST_F(WindowPlacementShellTest, MainWindowStaysOnItsScreenThroughEveryContent)
{
    launch();
    ContentWindow* window = delegate->mainWindow();
    const QRect area = window->screen()->availableGeometry();
    const auto onScreen = [&] {
        const QRect frame = window->frameGeometry();
        return area.contains(frame.topLeft()) &&
               (area.contains(frame) || frame.width() > area.width() || frame.height() > area.height());
    };
    // Centred to within the frame the display adds once the window shows.
    const auto centred = [&] { return (window->frameGeometry().center() - area.center()).manhattanLength() <= 8; };
    EXPECT_TRUE(onScreen()) << window->frameGeometry().x() << "," << window->frameGeometry().y();
    EXPECT_TRUE(centred()) << window->frameGeometry().x() << "," << window->frameGeometry().y();

    window->move(area.left() - 400, area.top() - 300);
    window->delegate()->showRootController();
    EXPECT_TRUE(onScreen()) << window->frameGeometry().x() << "," << window->frameGeometry().y();
    window->delegate()->showLogin();
    EXPECT_TRUE(centred()) << window->frameGeometry().x() << "," << window->frameGeometry().y();

    // Shown again from a place off the screen.
    window->hide();
    window->move(area.right() + 500, area.bottom() + 500);
    window->makeKeyAndOrderFront();
    EXPECT_TRUE(onScreen()) << window->frameGeometry().x() << "," << window->frameGeometry().y();
}

} // namespace
} // namespace varnel::testing
