// On a desktop with a window manager every window is placed by its frame:
// the title bar and the borders lie on the work area (the screen less the
// panel), tiled tables do not lie over each other, a new table keeps clear
// of tables with a hand in play, and "Show lobby" brings a minimised lobby
// back. Each run at the normal and at twice the scale; the frames are read
// from the X server.
#include "tests/app/desktop/DesktopFixture.h"

#include "app/shell/PokerRootController.h"
#include "app/shell/TileGrid.h"
#include "app/shell/WindowPlacement.h"
#include "app/tournament/TournamentViewController.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "engine/lobby/Player.h"
#include "engine/table/HandReplayData.h"
#include "engine/table/TableInfo.h"

#include <QApplication>
#include <QJsonArray>

#include <algorithm>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << rect.width() << 'x' << rect.height() << '+' << rect.x() << '+' << rect.y();
}
QT_END_NAMESPACE

namespace varnel::testing {
namespace {

constexpr qint64 me = 42;

class WindowFramesTest : public DesktopFixture {
protected:
    ContentWindow* tableWindow(int index) const { return windowOf(delegate->windows().pokerControllers().at(index)); }

    static void handInPlay(qint64 tableID) { seatWithCards(tableID, me); }

    // The lobby minimised: the tables have the work area to themselves.
    void lobbyOutOfTheWay()
    {
        ContentWindow* lobby = delegate->mainWindow();
        ASSERT_TRUE(settles(lobby));
        lobby->showMinimized();
        ASSERT_TRUE(QTest::qWaitFor([&] { return minimisedOnX(lobby); }, 5000));
    }
};

TEST_F(WindowFramesTest, TheLoginScreenAndTheLobbyAreCentredWithTheirWholeFramesOnTheWorkArea)
{
    launch();
    ContentWindow* main = delegate->mainWindow();
    ASSERT_TRUE(settles(main));
    const QRect area = workArea();
    const auto centred = [&] {
        const QRect frame = frameOnX(main);
        return onWorkArea(frame) && (frame.center() - area.center()).manhattanLength() <= 2 * scale();
    };
    EXPECT_TRUE(centred()) << ::testing::PrintToString(frameOnX(main)) << " on " << ::testing::PrintToString(area);

    // The lobby is as tall as the area holds with the title bar at twice
    // the scale, its footer on the screen.
    launchToTheLobbyAs(me);
    EXPECT_TRUE(QTest::qWaitFor(centred, 5000))
        << ::testing::PrintToString(frameOnX(main)) << " on " << ::testing::PrintToString(area);
    EXPECT_EQ(main->width(), 1024);
}

TEST_F(WindowFramesTest, PreferencesOpenWithTheLowerLeftCornerAtTheCentreAndTheTitleBarOnTheWorkArea)
{
    launchToTheLobbyAs(me);
    ASSERT_TRUE(settles(delegate->mainWindow()));
    delegate->showPreferences();
    ContentWindow* preferences = delegate->preferencesWindow();
    ASSERT_TRUE(settles(preferences));
    const QRect frame = frameOnX(preferences);
    const QRect area = workArea();
    EXPECT_TRUE(onWorkArea(frame)) << ::testing::PrintToString(frame) << " on " << ::testing::PrintToString(area);
    EXPECT_PRED3(near, frame, WindowPlacement::lowerLeftAtCentre(frame.size(), area), 2 * scale());
}

// Ruled: after a switch to German and back the window kept German's width.
// It fits its words in every language.
TEST_F(WindowFramesTest, RulingPreferencesFitItsWordsAgainAfterASwitchToALongerLanguageAndBack)
{
    launchToTheLobbyAs(me);
    ASSERT_TRUE(settles(delegate->mainWindow()));
    delegate->showPreferences();
    ContentWindow* preferences = delegate->preferencesWindow();
    ASSERT_TRUE(settles(preferences));
    const int english = preferences->width();
    const auto speak = [](const char* language) {
        tessaly::Settings::shared().setLanguage(QString::fromLatin1(language));
        tessaly::postNotification(tessaly::NotificationNames::languageChange);
    };
    speak("de");
    ASSERT_TRUE(QTest::qWaitFor([&] { return preferences->width() > english; }, 5000))
        << "German's words ask for more than " << english;
    speak("en");
    EXPECT_TRUE(QTest::qWaitFor([&] { return preferences->width() == english; }, 5000)) << preferences->width();
}

// Ruled: at 3840 x 2160 every table opened in the corner of a quarter,
// tables 5 to 8 exactly over 1 to 4 (four title bars covered). Tables take
// the cells the work area holds side by side before any two overlap, then
// cascade with every title bar in sight: 5 on 1920 x 1080 (one over the
// first), 8 on 3840 x 2160 (side by side), 2 at twice the scale (where one
// fills the screen).
TEST_F(WindowFramesTest, RulingNewTablesTakeTheCellsTheWorkAreaHoldsThenCascadeKeepingEveryTitleBarInSight)
{
    launchToTheLobbyAs(me);
    ASSERT_NO_FATAL_FAILURE(lobbyOutOfTheWay());
    openTables(1);
    ASSERT_TRUE(settles(tableWindow(0)));
    const int cells = TileGrid(workArea(), frameOnX(tableWindow(0)).size()).count();
    const int count = std::min(cells + 1, 8);
    for (int id = 2; id <= count; ++id) {
        registerTable(id);
        delegate->windows().openPokerWindow(id);
    }
    QList<QRect> frames;
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(settles(tableWindow(i))) << i;
        frames << frameOnX(tableWindow(i));
        EXPECT_TRUE(onWorkArea(frames.last())) << i << ": " << ::testing::PrintToString(frames.last());
    }
    EXPECT_PRED3(near, QRect(frames.first().topLeft(), QSize(1, 1)), QRect(workArea().topLeft(), QSize(1, 1)), scale() - 1);
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < i; ++j) {
            if (i < cells)
                EXPECT_FALSE(frames.at(i).intersects(frames.at(j))) << i << " over " << j;
            EXPECT_FALSE(frames.at(i).intersects(titleBarOnX(tableWindow(j)))) << i << " over the title bar of " << j;
        }
    }
}

// Ruled: on 3840 x 2160 the eighth table opened over the lobby's title bar
// and its "Resize" button, another 12 pixels over the lobby's edge. New
// tables open clear of the lobby's title bar and header, of the lobby and of
// each other whole, where the work area has room for eight beside the
// lobby (3840 x 2160).
TEST_F(WindowFramesTest, RulingNewTablesOpenClearOfTheLobbysTitleBarAndHeader)
{
    launchToTheLobbyAs(me);
    ContentWindow* lobby = delegate->mainWindow();
    ASSERT_TRUE(settles(lobby));
    if (workArea().width() < 3840)
        GTEST_SKIP() << "no room for eight tables beside the lobby";
    const QRect lobbyTitleBar = titleBarOnX(lobby);
    const QWidget* header = delegate->rootController()->topHeaderView();
    ASSERT_TRUE(header && header->isVisible());
    const QRect headerOnX(header->mapToGlobal(QPoint(0, 0)) * scale(), header->size() * scale());
    const int count = 8;
    openTables(count);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(settles(tableWindow(i)));
        const QRect frame = frameOnX(tableWindow(i));
        EXPECT_TRUE(onWorkArea(frame)) << ::testing::PrintToString(frame);
        EXPECT_FALSE(frame.intersects(lobbyTitleBar)) << ::testing::PrintToString(frame);
        EXPECT_FALSE(frame.intersects(headerOnX)) << ::testing::PrintToString(frame);
        EXPECT_FALSE(frame.intersects(frameOnX(lobby))) << ::testing::PrintToString(frame);
        for (int j = 0; j < i; ++j) {
            EXPECT_FALSE(frame.intersects(titleBarOnX(tableWindow(j)))) << "over the title bar of " << j;
            EXPECT_FALSE(frame.intersects(frameOnX(tableWindow(j)))) << "over " << j;
        }
    }
}

// Ruled: after "Resize" again two tables per quarter at 3840 x 2160. N
// tables lie on a grid of at least N cells where the work area holds them
// at their least size, each frame in a cell of its own; past that (5 on
// 1920 x 1080, 2 at twice the scale) the others cascade over the cells,
// every title bar in sight.
TEST_F(WindowFramesTest, RulingResizeTilesEveryTableInACellOfItsOwnWhileOneIsFree)
{
    launchToTheLobbyAs(me);
    openTables(1);
    ASSERT_TRUE(settles(tableWindow(0)));
    const QSize least = tableWindow(0)->minimumSize() * scale() +
                        (frameOnX(tableWindow(0)).size() - tableWindow(0)->size() * scale());
    const int holds = TileGrid::forCount(workArea(), 1000, least).count();
    const int count = std::min(holds + 1, 8);
    for (int id = 2; id <= count; ++id) {
        registerTable(id);
        delegate->windows().openPokerWindow(id);
    }
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(settles(tableWindow(i))) << i;
    // Moved away and shrunk, so the tiling is seen.
    for (int i = 0; i < count; ++i)
        tableWindow(i)->setGeometry(QRect(QPoint(300, 300), tableWindow(i)->minimumSize()));
    delegate->windows().resizeWindowsToFit();
    const int cells = std::min(count, holds);
    const auto tiled = [&] {
        for (int i = 0; i < count; ++i) {
            const QRect frame = frameOnX(tableWindow(i));
            if (!onWorkArea(frame) || frame.width() < least.width() || frame.height() < least.height())
                return false;
            for (int j = 0; j < i; ++j)
                if ((i < cells && frame.intersects(frameOnX(tableWindow(j)))) || frame.intersects(titleBarOnX(tableWindow(j))))
                    return false;
        }
        return true;
    };
    EXPECT_TRUE(QTest::qWaitFor(tiled, 5000));
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(settles(tableWindow(i))) << i;
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        const QRect frame = frameOnX(tableWindow(i));
        EXPECT_TRUE(onWorkArea(frame)) << ::testing::PrintToString(frame);
        EXPECT_GE(frame.width(), least.width());
        EXPECT_GE(frame.height(), least.height());
        for (int j = 0; j < i; ++j) {
            if (i < cells)
                EXPECT_FALSE(frame.intersects(frameOnX(tableWindow(j)))) << "over " << j;
            EXPECT_FALSE(frame.intersects(titleBarOnX(tableWindow(j)))) << "over the title bar of " << j;
        }
    }
    EXPECT_PRED3(near, QRect(frameOnX(tableWindow(0)).topLeft(), QSize(1, 1)), QRect(workArea().topLeft(), QSize(1, 1)),
                 scale() - 1);
}

// The table after the cells' tables, where a hand is in play at the one its
// cascade would cover; the replay after it too.
TEST_F(WindowFramesTest, ANewTableOrReplayOpensWhereItCoversNoTableWithAHandInPlay)
{
    launchToTheLobbyAs(me);
    ASSERT_NO_FATAL_FAILURE(lobbyOutOfTheWay());
    openTables(1);
    ASSERT_TRUE(settles(tableWindow(0)));
    const int cells = TileGrid(workArea(), frameOnX(tableWindow(0)).size()).count();
    const int count = std::min(cells, 4);
    for (int id = 2; id <= count; ++id) {
        registerTable(id);
        delegate->windows().openPokerWindow(id);
    }
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(settles(tableWindow(i))) << i;
        handInPlay(i + 1);
    }
    const bool sideBySide = cells >= 4;
    const auto coveredShare = [this](const QWidget* opened, const QWidget* table) {
        const QRect overlap = frameOnX(opened).intersected(frameOnX(table));
        const QRect whole = frameOnX(table);
        return overlap.isEmpty() ? 0.0 : double(overlap.width()) * overlap.height() / (double(whole.width()) * whole.height());
    };
    registerTable(5);
    delegate->windows().openPokerWindow(5);
    ContentWindow* fifth = windowOf(delegate->windows().gameController(5));
    ASSERT_TRUE(settles(fifth));
    // Where the screen has a free cell it takes it; otherwise it covers as
    // little as the screen allows of the tables in play.
    for (int i = 0; i < count; ++i)
        EXPECT_LE(coveredShare(fifth, tableWindow(i)), cells > count ? 0.0 : 0.6) << i;

    handInPlay(5);
    tessaly::TableManager::shared().currentTableReplayerData =
        std::make_shared<tessaly::HandReplayData>(tessaly::JsonReader(QJsonObject{{"HandNumber", 4711}}));
    registerTable(tessaly::TableManager::currentReplayerTableID);
    delegate->windows().openPokerWindow(tessaly::TableManager::currentReplayerTableID);
    ContentWindow* replay = windowOf(delegate->windows().gameController(tessaly::TableManager::currentReplayerTableID));
    ASSERT_TRUE(settles(replay));
    // Where it must cover some of the fifth, its bar is the last it covers.
    if (sideBySide && cells > count + 1)
        EXPECT_EQ(coveredShare(replay, fifth), 0.0);
    const QRect bar = delegate->windows().gameController(5)->barsOnScreen().value(0);
    EXPECT_FALSE(frameOnX(replay).intersects(QRect(bar.topLeft() * scale(), bar.size() * scale())))
        << "over the fifth's betting bar " << ::testing::PrintToString(bar);
    EXPECT_TRUE(onWorkArea(frameOnX(replay)));
}

// Ruled: the tournament window and the lobby (centred, and as Show lobby
// brought it) lay over the betting bar of a table in play: two turns were
// folded by clicks that landed on them. Opened by the client, they keep
// clear of the tables where the player holds cards where the work area has
// room.
TEST_F(WindowFramesTest, RulingWindowsThePlayerDidNotPlaceKeepClearOfTablesInPlay)
{
    launchToTheLobbyAs(me);
    ContentWindow* lobby = delegate->mainWindow();
    ASSERT_TRUE(settles(lobby));
    openTables(2);
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(settles(tableWindow(i))) << i;
    delegate->windows().resizeWindowsToFit();
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(settles(tableWindow(i))) << i;
    handInPlay(1);
    const QRect inPlay = frameOnX(tableWindow(0));
    const QRect area = workArea();
    // Room for a window beside the table: the work area less the table.
    const auto roomFor = [&](const QRect& frame) {
        return area.width() - inPlay.width() >= frame.width() || area.height() - inPlay.height() >= frame.height();
    };

    delegate->windows().openTournamentWindow(90);
    ContentWindow* tournament = windowOf(delegate->windows().tournamentControllers().first());
    ASSERT_TRUE(settles(tournament));
    // Its title bar on the work area (at twice the scale it is larger than
    // the area).
    EXPECT_TRUE(area.contains(titleBarOnX(tournament))) << ::testing::PrintToString(frameOnX(tournament));
    if (roomFor(frameOnX(tournament)))
        EXPECT_FALSE(frameOnX(tournament).intersects(inPlay)) << ::testing::PrintToString(frameOnX(tournament));
    tournament->close();

    // The lobby brought back over the table by Show lobby.
    lobby->moveFrameTo(inPlay.topLeft() / scale());
    ASSERT_TRUE(QTest::qWaitFor([&] { return frameOnX(lobby).intersects(inPlay); }, 5000));
    lobby->showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return minimisedOnX(lobby); }, 5000));
    delegate->lobby();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !minimisedOnX(lobby) && activeOnX(lobby); }, 5000));
    ASSERT_TRUE(settles(lobby));
    EXPECT_TRUE(area.contains(titleBarOnX(lobby))) << ::testing::PrintToString(frameOnX(lobby));
    if (roomFor(frameOnX(lobby)))
        EXPECT_FALSE(frameOnX(lobby).intersects(inPlay)) << ::testing::PrintToString(frameOnX(lobby));
}

// Where nothing fits beside the tables in play, the table whose turn comes
// is raised over the window lying on it; the keyboard stays where it was.
TEST_F(WindowFramesTest, RulingATableWhoseTurnComesIsRaisedOverTheWindowLyingOnIt)
{
    launchToTheLobbyAs(me);
    openTables(4);
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(settles(tableWindow(i))) << i;
    delegate->windows().resizeWindowsToFit();
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(settles(tableWindow(i))) << i;
        handInPlay(i + 1);
    }
    ContentWindow* lobby = delegate->mainWindow();
    delegate->lobby();
    ASSERT_TRUE(QTest::qWaitFor([&] { return activeOnX(lobby); }, 5000));
    ASSERT_TRUE(settles(lobby));
    // A table the lobby lies over.
    int covered = -1;
    for (int i = 0; i < 4 && covered < 0; ++i)
        if (frameOnX(lobby).intersects(frameOnX(tableWindow(i))) && stackedAbove(lobby, tableWindow(i)))
            covered = i;
    ASSERT_GE(covered, 0) << "the lobby lies over no table";

    turnComes(covered + 1, me);
    clock().advance(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return stackedAbove(tableWindow(covered), lobby); }, 5000));
    EXPECT_TRUE(activeOnX(lobby)) << "the keyboard stays in the lobby";
}

TEST_F(WindowFramesTest, ShowLobbyBringsAMinimisedLobbyBackInFront)
{
    launchToTheLobbyAs(me);
    openTables(1);
    ContentWindow* main = delegate->mainWindow();
    ASSERT_TRUE(settles(main));
    ASSERT_TRUE(settles(tableWindow(0)));
    main->showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return minimisedOnX(main); }, 5000));

    delegate->lobby();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !minimisedOnX(main) && activeOnX(main); }, 5000));
    EXPECT_FALSE(main->isMinimized());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == main; }, 5000));
}

} // namespace
} // namespace varnel::testing
