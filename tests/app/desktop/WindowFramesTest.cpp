// On a desktop with a window manager every window is placed by its frame:
// the title bar and the borders lie on the work area (the screen less the
// panel), tiled tables do not lie over each other, a new table keeps clear
// of tables with a hand in play, and "Show lobby" brings a minimised lobby
// back. Each run at the normal and at twice the scale; the frames are read
// from the X server.
#include "tests/app/desktop/DesktopFixture.h"

#include "app/shell/WindowPlacement.h"
#include "engine/lobby/Player.h"
#include "engine/table/HandReplayData.h"
#include "engine/table/TableInfo.h"

#include <QApplication>
#include <QJsonArray>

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

    // The quarters of the work area, in the tiling's order.
    static QList<QRect> quarters()
    {
        const QRect area = workArea();
        const int w = area.width() / 2;
        const int h = area.height() / 2;
        return {QRect(area.left(), area.top(), w, h), QRect(area.left() + w, area.top(), area.width() - w, h),
                QRect(area.left(), area.top() + h, w, area.height() - h),
                QRect(area.left() + w, area.top() + h, area.width() - w, area.height() - h)};
    }

    // Whether a quarter of the work area holds a table window's frame at
    // the table's least size; not at twice the scale on 2560 x 1440.
    bool quartersHoldATable() const
    {
        const QSize least = tableWindow(0)->minimumSize() * scale() +
                            (frameOnX(tableWindow(0)).size() - tableWindow(0)->size() * scale());
        return quarters().first().width() >= least.width() && quarters().first().height() >= least.height();
    }

    // The player seated at the table with two cards in a hand not folded.
    static void handInPlay(qint64 tableID)
    {
        const auto table = tessaly::TableManager::shared().activeTableWithId(tableID);
        table->info = std::make_shared<tessaly::TableInfo>(tessaly::JsonReader(QJsonObject{
            {"Id", tableID}, {"Players", QJsonArray{QJsonObject{{"Id", me}, {"Money", 500}, {"Status", 1}}}}}));
        table->info->players.first().cards = tessaly::CardList{nullptr, nullptr};
        ASSERT_TRUE(table->imPlaying());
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

TEST_F(WindowFramesTest, NewTablesOpenInTheQuartersOfTheWorkAreaInTurn)
{
    launchToTheLobbyAs(me);
    openTables(4);
    QList<QRect> frames;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(settles(tableWindow(i))) << i;
        frames << frameOnX(tableWindow(i));
        EXPECT_TRUE(onWorkArea(frames.last())) << i << ": " << ::testing::PrintToString(frames.last());
    }
    EXPECT_PRED3(near, QRect(frames.first().topLeft(), QSize(1, 1)), QRect(workArea().topLeft(), QSize(1, 1)), scale() - 1);
    if (!quartersHoldATable())
        return;
    for (int i = 0; i < 4; ++i) {
        EXPECT_PRED3(near, QRect(frames.at(i).topLeft(), QSize(1, 1)), QRect(quarters().at(i).topLeft(), QSize(1, 1)),
                     scale())
            << i;
        for (int j = 0; j < i; ++j)
            EXPECT_FALSE(frames.at(i).intersects(frames.at(j))) << i << " over " << j;
    }
}

TEST_F(WindowFramesTest, ResizeTilesFourTablesFrameBesideFrameOnTheWorkArea)
{
    launchToTheLobbyAs(me);
    openTables(4);
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(settles(tableWindow(i))) << i;
    // Moved away and shrunk, so the tiling is seen.
    for (int i = 0; i < 4; ++i)
        tableWindow(i)->setGeometry(QRect(QPoint(300, 300), tableWindow(i)->minimumSize()));
    delegate->windows().resizeWindowsToFit();

    const QRect area = workArea();
    const bool sideBySide = quartersHoldATable();
    const auto tiled = [&] {
        for (int i = 0; i < 4; ++i) {
            const QRect frame = frameOnX(tableWindow(i));
            if (!onWorkArea(frame))
                return false;
            // Each frame the quarter itself, title bar and borders
            // included, where a table fits in one.
            if (sideBySide && !near(frame, quarters().at(i), scale()))
                return false;
        }
        return true;
    };
    EXPECT_TRUE(QTest::qWaitFor(tiled, 5000));
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(settles(tableWindow(i))) << i;
    EXPECT_TRUE(tiled());
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(onWorkArea(frameOnX(tableWindow(i)))) << ::testing::PrintToString(frameOnX(tableWindow(i)));
        if (sideBySide)
            EXPECT_PRED3(near, frameOnX(tableWindow(i)), quarters().at(i), scale());
    }
    EXPECT_PRED3(near, QRect(frameOnX(tableWindow(0)).topLeft(), QSize(1, 1)), QRect(area.topLeft(), QSize(1, 1)),
                 scale() - 1);
}

// The fifth table's cell in turn is the fourth's, where a hand is in play;
// the replay after it would go over the fifth.
TEST_F(WindowFramesTest, ANewTableOrReplayOpensWhereItCoversNoTableWithAHandInPlay)
{
    launchToTheLobbyAs(me);
    openTables(4);
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(settles(tableWindow(i))) << i;
    handInPlay(4);
    QPointer<ContentWindow> first = tableWindow(0);
    first->close();
    flushDeletes();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }, 2000));

    const auto coveredShare = [this](const QWidget* opened, const QWidget* table) {
        const QRect overlap = frameOnX(opened).intersected(frameOnX(table));
        const QRect whole = frameOnX(table);
        return overlap.isEmpty() ? 0.0 : double(overlap.width()) * overlap.height() / (double(whole.width()) * whole.height());
    };
    registerTable(5);
    delegate->windows().openPokerWindow(5);
    ContentWindow* fifth = windowOf(delegate->windows().gameController(5));
    ASSERT_TRUE(settles(fifth));
    ContentWindow* fourth = windowOf(delegate->windows().gameController(4));
    // Clear of it where the screen holds tables side by side; a sliver of
    // it at most where it does not.
    EXPECT_LE(coveredShare(fifth, fourth), quartersHoldATable() ? 0.0 : 0.05);

    handInPlay(5);
    tessaly::TableManager::shared().currentTableReplayerData =
        std::make_shared<tessaly::HandReplayData>(tessaly::JsonReader(QJsonObject{{"HandNumber", 4711}}));
    registerTable(tessaly::TableManager::currentReplayerTableID);
    delegate->windows().openPokerWindow(tessaly::TableManager::currentReplayerTableID);
    ContentWindow* replay = windowOf(delegate->windows().gameController(tessaly::TableManager::currentReplayerTableID));
    ASSERT_TRUE(settles(replay));
    // Where no place is clear of both, it lies over neither whole (its cell
    // in turn is the fifth's).
    EXPECT_LE(coveredShare(replay, fifth), quartersHoldATable() ? 0.0 : 0.55);
    EXPECT_LE(coveredShare(replay, fourth), quartersHoldATable() ? 0.0 : 0.55);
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
