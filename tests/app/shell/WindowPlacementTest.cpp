// Windows open centred on their screen and wholly inside it; a window left
// off every screen comes back. Pure geometry on made-up screens, then the
// main window on the test display.
#include "app/shell/TileGrid.h"
#include "app/shell/WindowController.h"
#include "app/shell/WindowPlacement.h"
#include "tests/app/shell/ShellFixture.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <optional>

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

WindowPlacement::Desk deskOf(const QRect& area, const QList<QRect>& tables, const QList<QRect>& inPlay = {})
{
    return WindowPlacement::Desk{.areas = {area}, .tables = tables, .inPlay = inPlay, .titleBar = titleBar};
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
            const QRect placed = WindowPlacement::newTable(tableFrame, deskOf(c.area, tables));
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
        tables << WindowPlacement::newTable(tableFrame, deskOf(wide, tables));
    // The first cascade place lies over the first table: in play, it is
    // passed over for the second's.
    const QRect overFirst = WindowPlacement::newTable(tableFrame, deskOf(wide, tables));
    EXPECT_TRUE(overFirst.intersects(tables.at(0)));
    const QRect clear = WindowPlacement::newTable(tableFrame, deskOf(wide, tables, {tables.at(0)}));
    EXPECT_FALSE(clear.intersects(tables.at(0)));
    EXPECT_FALSE(clear.intersects(titleBarOf(tables.at(1))));
    // Every table in play: the least covered.
    const QRect least = WindowPlacement::newTable(tableFrame, deskOf(wide, tables, tables));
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

// A table as the desktop shows it where the player sits: its frame, its
// betting bar along the bottom right, its leave and sit-out buttons in the
// top right corner under the title bar.
QList<QRect> barsOf(const QRect& frame)
{
    return {QRect(frame.right() - 330, frame.bottom() - 80, 320, 72),
            QRect(frame.right() - 56, frame.top() + titleBar + 6, 48, 110)};
}

// What a place covers of the desk: bars in play, title bars and headers,
// tables in play, and any window at all.
struct Covered {
    bool bars = false;
    bool inSight = false;
    bool inPlay = false;
    bool window = false;
};

Covered coveredOn(const WindowPlacement::Desk& desk, const QRect& place)
{
    const auto any = [&place](const QList<QRect>& rects) {
        return std::any_of(rects.cbegin(), rects.cend(), [&place](const QRect& rect) { return rect.intersects(place); });
    };
    QList<QRect> inSight = desk.headers;
    for (const QRect& window : desk.tables + desk.others)
        inSight << titleBarOf(window);
    return {any(desk.bars), any(inSight), any(desk.inPlay), any(desk.tables + desk.others)};
}

// Every place on the screens, 16 pixels apart: what the best of them does
// (a lower bound of what the screens allow).
Covered bestSeen(const WindowPlacement::Desk& desk, QSize frame)
{
    Covered best{true, true, true, true};
    for (const QRect& area : desk.areas) {
        for (int y = area.top(); y + frame.height() <= area.bottom() + 1; y += 16) {
            for (int x = area.left(); x + frame.width() <= area.right() + 1; x += 16) {
                const Covered c = coveredOn(desk, QRect(QPoint(x, y), frame));
                if (!c.bars && !c.inSight && !c.inPlay) {
                    best.bars = best.inSight = best.inPlay = false;
                    if (!c.window)
                        return c;
                }
            }
        }
    }
    return best;
}

// Ruled: on 3840 x 2160 the eighth table opened over the lobby's title bar
// and its "Resize" button, another 12 pixels over the lobby's edge, a
// sit-and-go's table over the leave and sit-out buttons of a table played.
// Eight tables, the player seated at each (cards at every other), open one
// by one on screens of several sizes with the lobby at several places:
// each covers no title bar, no header and no bar in play, nor a table in
// play, wherever the screens have such a place; and no window at all
// wherever they have room for it.
TEST(WindowPlacementTest, RulingANewTableCoversNoTitleBarHeaderOrBarInPlayWhereTheScreensHaveRoom)
{
    const QRect qhd(0, 32, 2560, 1408);
    // The lobby's frame (1024 wide with the borders, as tall as a 1080
    // screen holds) and its header under the title bar.
    const QSize lobbySize(1026, 1000);
    struct Case {
        const char* name;
        QList<QRect> areas;
        // The lobby's top left corner; none for no lobby shown.
        std::optional<QPoint> lobby;
        // How many of the eight must cover no window at all.
        int clearOfAll;
    };
    const auto centred = [&](const QRect& area) { return WindowPlacement::centred(lobbySize, area).topLeft(); };
    for (const Case& c : {
             Case{"3840 x 2160, lobby centred", {fourK}, centred(fourK), 8},
             Case{"3840 x 2160, lobby top left", {fourK}, fourK.topLeft(), 8},
             Case{"3840 x 2160, lobby at the right edge", {fourK}, QPoint(fourK.right() + 1 - 1026, 300), 8},
             Case{"3840 x 2160, lobby low", {fourK}, QPoint(1200, fourK.bottom() + 1 - 1000), 8},
             Case{"3840 x 2160, no lobby", {fourK}, std::nullopt, 8},
             Case{"2560 x 1440, lobby centred", {qhd}, centred(qhd), 2},
             Case{"2560 x 1440, lobby top left", {qhd}, qhd.topLeft(), 2},
             Case{"1920 x 1080, lobby centred", {wide}, centred(wide), 0},
             Case{"1920 x 1080, lobby top left", {wide}, wide.topLeft(), 0},
             Case{"1920 x 1080 and 1280 x 1024, lobby centred", {wide, side}, centred(wide), 2},
         }) {
        SCOPED_TRACE(c.name);
        WindowPlacement::Desk desk{.areas = c.areas, .titleBar = titleBar};
        if (c.lobby) {
            const QRect lobby(*c.lobby, lobbySize);
            desk.others << lobby;
            desk.headers << QRect(lobby.left() + 1, lobby.top() + titleBar, lobby.width() - 2, 110);
        }
        int clear = 0;
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(::testing::Message() << "table " << i + 1);
            const Covered best = bestSeen(desk, tableFrame);
            const QRect placed = WindowPlacement::newTable(tableFrame, desk);
            const Covered covered = coveredOn(desk, placed);
            EXPECT_EQ(placed.size(), tableFrame);
            EXPECT_TRUE(std::any_of(c.areas.cbegin(), c.areas.cend(), [&](const QRect& a) { return a.contains(placed); }));
            if (!best.bars && !best.inSight && !best.inPlay) {
                EXPECT_FALSE(covered.bars) << "a bar in play covered";
                EXPECT_FALSE(covered.inSight) << "a title bar or the lobby's header covered";
                EXPECT_FALSE(covered.inPlay) << "a table in play covered";
            }
            if (!best.window)
                EXPECT_FALSE(covered.window) << "a window covered where the screens have room";
            clear += covered.window ? 0 : 1;
            desk.tables << placed;
            desk.bars << barsOf(placed);
            if (i % 2 == 0)
                desk.inPlay << placed;
        }
        EXPECT_GE(clear, c.clearOfAll);
    }
}

// Where every place covers something, a bar in play is the last thing
// covered: a title bar before it.
TEST(WindowPlacementTest, RulingWhereNothingIsFreeANewTableDoesTheLeastHarm)
{
    // A table against the right edge, a little down: every place of a new
    // table on the area covers some of it.
    const QRect area(0, 0, 1000, 600);
    const QRect table(348, 100, 652, 492);
    const QRect bar(348, 500, 252, 90);
    WindowPlacement::Desk desk{.areas = {area}, .tables = {table}, .bars = {bar}, .titleBar = titleBar};
    const QRect placed = WindowPlacement::newTable(tableFrame, desk);
    EXPECT_TRUE(area.contains(placed));
    EXPECT_FALSE(placed.intersects(bar)) << "the bar in play covered where its title bar could be";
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
