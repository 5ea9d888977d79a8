// What a table window paints: nothing while other windows cover it whole or
// while it is minimised, and its current state once when it shows again.
#include "app/game/MacGameContainerView.h"
#include "app/game/TableEventRouter.h"
#include "app/shell/CoveredWindows.h"
#include "app/shell/ScreenTimings.h"
#include "app/table/ChatLinesModel.h"
#include "app/table/ChatView.h"
#include "app/table/ChipView.h"
#include "app/table/PokerPlayerCell.h"
#include "app/table/TableSideViews.h"
#include "engine/table/DealerChatItem.h"
#include "engine/connection/FramesBehind.h"
#include "engine/connection/ServerMsg.h"
#include "engine/foundation/JsonReader.h"
#include "engine/table/TableInfo.h"
#include "tests/app/game/TableWindowFixture.h"
#include "tests/support/widgets/PaintCounter.h"
#include "tests/support/widgets/PaintedArea.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#ifdef VARNEL_HAS_XCB
#include <xcb/xcb.h>
#endif

namespace varnel::testing {
namespace {

class TablePaintingTest : public TableWindowFixture {
protected:
    GameViewController* openTable()
    {
        GameViewController* controller = open(publicTable);
        EXPECT_NE(controller, nullptr);
        EXPECT_TRUE(waitForSnapshot(controller));
        return controller;
    }
    // Every update asked for so far is drawn (or dropped).
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
    // A bid of this table (a seat's stack changes): the seats and pots are
    // drawn again.
    static void bid(GameViewController* controller)
    {
        const auto table = tessaly::TableManager::shared().activeTableWithId(publicTable);
        table->info->players[0].money -= 100;
        table->info->players[0].moneyBid += 100;
        tessaly::ServerMsg record;
        record.IdTable = publicTable;
        controller->tableEvents()->playerBid(record);
    }
#ifdef VARNEL_HAS_XCB
    // What the X server tells a window whose visibility changed.
    static void visibility(QWidget* window, uint8_t state)
    {
        xcb_visibility_notify_event_t event{};
        event.response_type = XCB_VISIBILITY_NOTIFY;
        event.window = xcb_window_t(window->winId());
        event.state = state;
        qintptr result = 0;
        QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &event, &result);
    }
#endif
};

#ifdef VARNEL_HAS_XCB
TEST_F(TablePaintingTest, AWindowCoveredWholeDrawsNothingThenItsStateOnceWhenItShows)
{
    GameViewController* controller = openTable();
    QWidget* window = controller->view()->window();
    settle();
    PaintCounter surface(window);
    bid(controller);
    settle();
    ASSERT_GT(surface.paints, 0) << "a window in view draws a table event";

    // Partly covered is still in view.
    visibility(window, XCB_VISIBILITY_PARTIALLY_OBSCURED);
    EXPECT_FALSE(delegate->windows().coveredWindows().isCovered(window));
    visibility(window, XCB_VISIBILITY_FULLY_OBSCURED);
    EXPECT_TRUE(delegate->windows().coveredWindows().isCovered(window));
    surface.paints = 0;
    for (int i = 0; i < 3; ++i) {
        bid(controller);
        settle();
    }
    EXPECT_EQ(surface.paints, 0);

    visibility(window, XCB_VISIBILITY_UNOBSCURED);
    EXPECT_FALSE(delegate->windows().coveredWindows().isCovered(window));
    QTRY_VERIFY(surface.paints > 0);
    const int shown = surface.paints;
    settle();
    EXPECT_EQ(surface.paints, shown) << "the current state, once";
}
TEST_F(TablePaintingTest, ACoveredWindowDrawsItsSeatsAndChatOnlyWhenItShowsAgain)
{
    GameViewController* controller = openTable();
    QWidget* window = controller->view()->window();
    PokerPlayerCell* ada = controller->gameContainerView()->playerCell(0);
    const QString before = ada->content().detail;
    visibility(window, XCB_VISIBILITY_FULLY_OBSCURED);
    bid(controller);
    const auto table = tessaly::TableManager::shared().activeTableWithId(publicTable);
    table->addDealerChatItem(tessaly::DealerChatItem::handStarted(8));
    EXPECT_EQ(ada->content().detail, before) << "nothing drawn for nobody";
    EXPECT_EQ(controller->sideViews()->chatView()->dealerModel()->rowCount(), 0);

    visibility(window, XCB_VISIBILITY_UNOBSCURED);
    QTRY_VERIFY(ada->content().detail != before);
    EXPECT_TRUE(ada->content().detail.contains(QStringLiteral("2,49"))) << ada->content().detail.toStdString();
    EXPECT_EQ(controller->sideViews()->chatView()->dealerModel()->rowCount(), 1);
}
#endif

TEST_F(TablePaintingTest, TheSameTableDrawnAgainPaintsNothing)
{
    GameViewController* controller = openTable();
    QWidget* window = controller->view()->window();
    // The table's own redraws, then what the clock still moves, settle.
    clock().advance(2000);
    settle();
    PaintCounter surface(window);
    controller->reloadTable();
    controller->reloadTableControls();
    settle();
    EXPECT_EQ(surface.paints, 0) << surface.painted.join(u' ').toStdString();
}

// A seat is painted from pictures taken at its last change, since its time
// bar and whatever passes over it repaint it far more often than it changes:
// each change shows at once, as the seat drawn afresh shows it.
TEST_F(TablePaintingTest, RulingASeatPaintedFromItsKeptPicturesShowsEachChangeAsDrawnAfresh)
{
    GameViewController* controller = openTable();
    QWidget* window = controller->view()->window();
    window->resize(1000, 760);
    settle();
    MacGameContainerView* surface = controller->gameContainerView();
    PokerPlayerCell* ada = surface->playerCell(0);
    ASSERT_FALSE(ada->isEmpty());
    PokerPlayerCell* free = nullptr;
    for (PokerPlayerCell* cell : surface->playerCells())
        if (cell->isEmpty() && cell->isVisible())
            free = cell;
    ASSERT_NE(free, nullptr);
    const auto seen = [&](const PokerPlayerCell* cell) {
        return surface->grab(cell->rect().toAlignedRect()).toImage();
    };
    const auto afresh = [&](PokerPlayerCell* cell) {
        cell->updateTheme();
        return seen(cell);
    };
    struct Step {
        const char* what;
        PokerPlayerCell* seat;
        std::function<void()> change;
        bool shows;
    };
    const Step steps[] = {
        {"a bid: the stack and the action", ada, [&] { bid(controller); settle(); }, true},
        {"another name in the seat", ada,
         [&] {
             tessaly::TableManager::shared().activeTableWithId(publicTable)->info->players[0].name =
                 QStringLiteral("Wilhelmina");
             surface->updateSeats();
         },
         true},
        {"the turn comes to the seat: its frame", ada,
         [&] {
             surface->setActiveIndex(0);
             surface->updatePlayerCell(ada, 0);
         },
         true},
        {"the turn's clock: the bar over the seat", ada,
         [&] {
             ada->setTotalTimebankTime(15);
             ada->setSecondsToPlay(9);
             ada->updateTimeBankLine();
         },
         true},
        {"a smaller window: another size class", ada, [&] { window->resize(800, 600); settle(); }, true},
        {"the pointer over a free seat", free, [&] { free->setHovered(true); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const QImage before = seen(step.seat);
        step.change();
        const QImage shown = seen(step.seat);
        if (step.shows)
            EXPECT_NE(shown, before) << "the step changes what the seat shows";
        EXPECT_EQ(shown, afresh(step.seat));
    }
}

// The turn passing on changes two seats' frames, a bid a seat's stack line,
// and much of a seat's content is drawn by items of its own or only read
// out: a seat repaints only the part its change shows, and the window then
// shows the seat exactly as drawn afresh.
TEST_F(TablePaintingTest, RulingASeatRepaintsOnlyThePartItsChangeShows)
{
    GameViewController* controller = openTable();
    QWidget* window = controller->view()->window();
    window->resize(1000, 760);
    settle();
    MacGameContainerView* surface = controller->gameContainerView();
    const auto table = tessaly::TableManager::shared().activeTableWithId(publicTable);
    // What the window shows at the seat, beside the seat drawn afresh.
    const auto onScreen = [&](const PokerPlayerCell* cell) {
        settle();
        const QRect place = cell->rect().toAlignedRect().translated(surface->mapTo(window, QPoint(0, 0)));
        return QGuiApplication::primaryScreen()
            ->grabWindow(window->winId(), place.x(), place.y(), place.width(), place.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    const auto afresh = [&](PokerPlayerCell* cell) {
        return surface->grab(cell->rect().toAlignedRect()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    struct Case {
        const char* what;
        std::function<void(int seat)> change;
        // The most of the seat's area painted again.
        double most;
        bool shows = true;
    };
    const Case cases[] = {
        {"the turn comes to the seat: its frame's edge", [&](int seat) {
             surface->setActiveIndex(seat);
             surface->updatePlayerCell(surface->playerCell(seat), seat);
         }, 0.7},
        {"the turn leaves it", [&](int seat) {
             surface->setActiveIndex(std::nullopt);
             surface->updatePlayerCell(surface->playerCell(seat), seat);
         }, 0.7},
        {"a bid: the stack line", [&](int seat) {
             table->info->players[seat].money -= 100;
             surface->updateSeats();
         }, 0.5},
        {"what only a screen reader hears: the real name", [&](int seat) {
             table->info->players[seat].realName += QStringLiteral(" Jr.");
             surface->updateSeats();
         }, 0, false},
    };
    int seated = 0;
    bool mirrored = false;
    for (int seat = 0; seat < surface->playerCells().size(); ++seat) {
        PokerPlayerCell* cell = surface->playerCell(seat);
        if (!cell || cell->isEmpty() || !cell->isVisible())
            continue;
        ++seated;
        mirrored |= cell->side() != tessaly::HorizontalPlayerSide::Left;
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.what << ", seat " << seat);
            const QRect place = cell->rect().toAlignedRect();
            const QImage before = onScreen(cell);
            PaintedArea painted(surface, place);
            c.change(seat);
            const QImage shown = onScreen(cell);
            // Before the seat is drawn afresh to compare.
            const qint64 area = painted.area;
            EXPECT_EQ(shown != before, c.shows);
            EXPECT_EQ(shown, afresh(cell));
            EXPECT_LE(area, qint64(c.most * place.width() * place.height()));
            if (c.shows)
                EXPECT_GT(area, 0);
        }
    }
    EXPECT_GE(seated, 2);
    EXPECT_TRUE(mirrored) << "a seat on the right half, its frame mirrored";
}

// Frames that came faster than a window draws them put many chips in the air
// at once: once they land, the window keeps no more chip views than before.
TEST_F(TablePaintingTest, ChipsThrownAtOnceAreLetGoOnceTheyLand)
{
    GameViewController* controller = openTable();
    MacGameContainerView* surface = controller->gameContainerView();
    const std::size_t before = surface->stacked().size();
    for (int i = 0; i < 40; ++i)
        surface->animateBountyAward(i % 6, 100 + i);
    EXPECT_EQ(surface->flyingChips().size(), 40);
    clock().advance(MacGameContainerView::chipsToSeatMs + 100);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(surface->flyingChips().isEmpty());
    EXPECT_EQ(surface->stacked().size(), before);
}

TEST_F(TablePaintingTest, AMinimisedWindowDrawsNothingUntilItIsShownAgain)
{
    GameViewController* controller = openTable();
    QWidget* window = controller->view()->window();
    settle();
    PaintCounter surface(window);
    window->showMinimized();
    settle();
    EXPECT_TRUE(delegate->windows().coveredWindows().isCovered(window));
    surface.paints = 0;
    bid(controller);
    settle();
    EXPECT_EQ(surface.paints, 0);

    window->showNormal();
    EXPECT_FALSE(delegate->windows().coveredWindows().isCovered(window));
    QTRY_VERIFY(surface.paints > 0);
}

// Ruled: a client that fell behind its server and caught up left its table
// windows painting nothing for good: the repaint a table event asked for came
// while their updates were off, and Qt then asked for none when they were
// turned on again. Caught up, the window draws what changed, and goes on
// drawing.
TEST_F(TablePaintingTest, RulingAWindowAskedToRepaintWhileBehindPaintsOnceCaughtUp)
{
    GameViewController* controller = openTable();
    QWidget* window = controller->view()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    settle();
    PaintCounter surface(window);
    auto& frames = tessaly::FramesBehind::shared();
    for (int round = 0; round < 3; ++round) {
        // The event's repaint is asked for, then runs while behind.
        bid(controller);
        frames.set(true);
        settle();
        frames.set(false);
        surface.paints = 0;
        settle();
        EXPECT_GT(surface.paints, 0) << "round " << round << ": caught up, the window draws";
        surface.paints = 0;
        bid(controller);
        settle();
        EXPECT_GT(surface.paints, 0) << "round " << round << ": and draws the next event";
    }
}

// Ruled: the bench's lag stamped a frame as it reached the socket and took
// the next repaint of any table window as its drawing, so a client hands
// behind read as a few milliseconds behind. Each table window is timed from
// its own table's last frame handed on, with the hand it shows.
TEST_F(TablePaintingTest, RulingTheTimingsStampEachTableFromItsLastFrameHandedOnToItsOwnRepaint)
{
    GameViewController* controller = openTable();
    QWidget* window = controller->view()->window();
    settle();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("timings"));
    {
        ScreenTimings timings(path);
        QCoreApplication::instance()->installEventFilter(&timings);
        const auto frameOf = [](qint64 table) {
            return tessaly::JsonReader(QJsonObject{{"ServerMsg", QJsonArray{QJsonObject{{"IdTable", table}}}}});
        };
        timings.frameHandedOn(frameOf(publicTable + 1));
        window->update();
        settle();
        timings.frameHandedOn(frameOf(publicTable));
        window->update();
        settle();
        window->update();
        settle();
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QList<QByteArrayList> drawn;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith("drawn "))
            drawn << line.split(' ');
    ASSERT_EQ(drawn.size(), 1) << "the window's own table, once, after its frame";
    EXPECT_EQ(drawn.at(0).at(1).toLongLong(), publicTable);
    const auto table = tessaly::TableManager::shared().activeTableWithId(publicTable);
    EXPECT_EQ(drawn.at(0).at(2).toLongLong(), table->info->handNumber());
    EXPECT_LE(drawn.at(0).at(3).toLongLong(), drawn.at(0).at(4).toLongLong()) << "handed on, then drawn";
}

} // namespace
} // namespace varnel::testing
