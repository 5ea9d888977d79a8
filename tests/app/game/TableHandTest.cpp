// A whole hand at an open table window, pushed by the scripted server: the
// hole cards dealt (faces for the user, backs for the others), the board
// street by street, the bets flying into the pot and the pot to its winner;
// at the end of the hand the surface holds nothing it did not hold before.
#include "app/controls/AnimationFrames.h"
#include "app/controls/TextItem.h"
#include "app/game/GameViewController.h"
#include "app/game/MacGameContainerView.h"
#include "app/game/TableEventRouter.h"
#include "app/shell/CoveredWindows.h"
#include "app/shell/WindowRegistry.h"
#include "app/table/BettingView.h"
#include "app/table/ChipView.h"
#include "app/table/PreBettingView.h"
#include "app/table/TableActionControls.h"
#include "app/table/HandView.h"
#include "app/table/PlayerCardContainer.h"
#include "app/table/PokerPlayerCell.h"
#include "app/table/PokerTableCardsCollection.h"
#include "app/table/PotsView.h"
#include "app/table/SingleCardView.h"
#include "engine/connection/ConnectionCallbacks.h"
#include "engine/connection/FrameInbox.h"
#include "engine/connection/FramesBehind.h"
#include "engine/connection/Socket.h"
#include "tests/app/game/ShownControls.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/support/TableSession.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <functional>
#include <optional>

namespace varnel::testing {
namespace {

// The message types a frame's batch carries.
QList<int> typesIn(const QByteArray& frame)
{
    QList<int> types;
    for (const QJsonValue& message : QJsonDocument::fromJson(frame).object().value("ServerMsg").toArray())
        types << message.toObject().value("MsgType").toInt();
    return types;
}

class TableHandTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        QFile file(QStringLiteral(VARNEL_SOURCE_DIR "/tests/scenarios/demo.json"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        launchAndLogIn(file.readAll());
        // The session's tables count in euros.
        useEuros();
    }

    // The session's first table, its opening frames pushed, in a window.
    GameViewController* openSessionTable(int hands)
    {
        const qint64 me = tessaly::UserManager::shared().currentUser()->id;
        session = tessaly::testing::tableSession(1, hands, me);
        const qint64 tableID = session.tableIds.first();
        for (const QByteArray& frame : session.openingFrames)
            server.sendText(QString::fromUtf8(frame));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const auto table = tessaly::TableManager::shared().activeTableWithId(tableID);
                return table && table->info && table->info->players.size() == 6;
            },
            5000));
        delegate->windows().openPokerWindow(tableID);
        GameViewController* controller = nullptr;
        for (GameViewController* candidate : delegate->windows().pokerControllers())
            if (candidate->currentTableID() == tableID)
                controller = candidate;
        if (controller) {
            controller->view()->window()->resize(1000, 760);
            QCoreApplication::processEvents();
        }
        return controller;
    }

    // How many frames the client has handled from now on, each counted once
    // its events are through.
    const qsizetype& countFramesHandled()
    {
        auto& callbacks = tessaly::Engine::current().service<tessaly::ConnectionCallbacks>();
        if (!handledBefore_)
            handledBefore_ = callbacks.replyReceived;
        callbacks.replyReceived = [this, original = *handledBefore_](const tessaly::JsonReader& frame, bool more) {
            original(frame, more);
            ++handled_;
        };
        return handled_;
    }

    void TearDown() override
    {
        if (handledBefore_)
            tessaly::Engine::current().service<tessaly::ConnectionCallbacks>().replyReceived = *handledBefore_;
        ShellFixture::TearDown();
    }

    tessaly::testing::TableSession session;
    qsizetype next_ = 0;

private:
    std::optional<std::function<void(const tessaly::JsonReader&, bool)>> handledBefore_;
    qsizetype handled_ = 0;
};

// Counts the frames a window draws: the passes of the event loop in which
// any of its widgets paints.
class WindowFrames : public QObject {
public:
    // acting: whether the player acts in the window now (his turn there),
    // when it paints at once whatever the client's lag.
    explicit WindowFrames(QWidget* window, std::function<bool()> acting = {})
        : window_(window), acting_(std::move(acting))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    int frames = 0;
    // Of them, those drawn while the player acted in the window.
    int actedFrames = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Paint:
            if (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == window_ && !inFrame_) {
                inFrame_ = true;
                ++frames;
                if (acting_ && acting_())
                    ++actedFrames;
            }
            break;
        case QEvent::Timer:
        case QEvent::ZeroTimerEvent:
        case QEvent::SockAct:
        case QEvent::MetaCall:
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
        case QEvent::Expose:
            inFrame_ = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget* window_;
    std::function<bool()> acting_;
    bool inFrame_ = false;
};

TEST_F(TableHandTest, AHandDealsTheCardsFillsTheBoardAndPaysTheWinner)
{
    GameViewController* controller = openSessionTable(1);
    ASSERT_NE(controller, nullptr);
    const qint64 tableID = session.tableIds.first();
    MacGameContainerView* surface = controller->gameContainerView();
    // Its widgets and painted items.
    const auto widgets = [&] { return surface->findChildren<QWidget*>().size() + qsizetype(surface->stacked().size()); };
    const auto table = [&] { return tessaly::TableManager::shared().activeTableWithId(tableID); };
    const auto waitFor = [&](const std::function<bool()>& condition) {
        return QTest::qWaitFor(
            [&] {
                clock().advance(0);
                return condition();
            },
            5000);
    };

    // Sends the hand's frames up to the first that carries the type.
    const auto sendUpTo = [&](int type) {
        while (next_ < session.handFrames.size()) {
            const QByteArray frame = session.handFrames.at(next_++);
            server.sendText(QString::fromUtf8(frame));
            if (typesIn(frame).contains(type))
                return true;
        }
        return false;
    };
    // The deal: two faces for the user, two backs for every other seat.
    ASSERT_TRUE(sendUpTo(22));
    PokerPlayerCell* mine = nullptr;
    ASSERT_TRUE(waitFor([&] {
        mine = surface->myPlayerCell();
        return mine && mine->cardsView()->cardViews().size() == 2;
    }));
    EXPECT_EQ(mine->cellPosition(), tessaly::CellPosition::f);
    EXPECT_TRUE(mine->cardsView()->isVisible());
    for (SingleCardView* card : mine->cardsView()->cardViews())
        EXPECT_NE(card->card(), nullptr);
    int others = 0;
    for (PokerPlayerCell* cell : surface->playerCells()) {
        if (cell == mine || cell->isEmpty() || !cell->isVisible())
            continue;
        ++others;
        ASSERT_EQ(cell->cardsView()->cardViews().size(), 2) << cell->tag();
        for (SingleCardView* card : cell->cardsView()->cardViews())
            EXPECT_EQ(card->card(), nullptr) << cell->tag();
    }
    EXPECT_GE(others, 4);
    const qsizetype dealt = widgets();

    // The bets of the first round fly into the pot when the flop comes.
    ASSERT_TRUE(sendUpTo(27));
    ASSERT_TRUE(waitFor([&] { return !surface->flyingChips().isEmpty(); }));
    for (ChipView* chip : surface->flyingChips())
        EXPECT_GT(chip->moneyAmount(), 0);
    clock().advance(MacGameContainerView::chipsToPotMs + MacGameContainerView::chipRemovalMs);
    flushDeletes();
    EXPECT_TRUE(surface->flyingChips().isEmpty());
    for (ChipView* chip : surface->playerChipViews())
        EXPECT_EQ(chip->moneyAmount(), 0);
    ASSERT_TRUE(waitFor([&] { return surface->firstPotChipView()->potViews().size() == 1; }));

    // The flop came with the pot; then the turn and the river.
    ASSERT_TRUE(waitFor([&] { return surface->communityCardsCollection()->itemCount() == 3; }));
    for (int cards : {4, 5}) {
        ASSERT_TRUE(sendUpTo(4));
        ASSERT_TRUE(waitFor([&] { return surface->communityCardsCollection()->itemCount() == cards; })) << cards;
    }

    // The showdown: the pot leaves the table for its winner. This session's
    // winners carry no amount won: the chip that goes to the winner shows
    // none, and lands at once (TableMoneyTest has one fly).
    ASSERT_TRUE(sendUpTo(30));
    ASSERT_TRUE(waitFor([&] { return table()->info->potDetails.isEmpty(); }));
    EXPECT_TRUE(surface->flyingChips().isEmpty());
    clock().advance(MacGameContainerView::chipsToSeatMs);
    flushDeletes();
    EXPECT_TRUE(surface->flyingChips().isEmpty());

    // The hand ends: an empty board, no cards, nothing left over.
    ASSERT_TRUE(sendUpTo(81));
    ASSERT_TRUE(waitFor([&] { return surface->communityCardsCollection()->itemCount() == 0; }));
    clock().advance(1000);
    flushDeletes();
    EXPECT_FALSE(mine->cardsView()->isVisible());
    EXPECT_FALSE(surface->firstPotChipView()->isVisible());
    EXPECT_TRUE(surface->flyingChips().isEmpty());
    // The winners' toast (the winning animation is on unless the player
    // turned it off) has gone too.
    clock().advance(5000);
    flushDeletes();
    // Since the deal only the board's five places, one pot badge and the
    // two cards of the user's folded hand were made, once, to be used again
    // next hand: no stray widget or item.
    EXPECT_EQ(widgets(), dealt + 8);
}

// Ruled: every bet, stack and board of a hand read all the window's controls
// again and laid the window out: this six-player hand to a showdown read
// them whole 29 times, then 10 (the hand's start and end, each street, the
// player's own turn and bet, his stack). They are read whole for the hand's
// end and the player's own stack alone; the turns, the hand's start, the
// streets, the bets and the board redraw the parts of the controls they
// change.
TEST_F(TableHandTest, RulingAHandReadsEveryControlOnlyWhereAllOfThemMayChange)
{
    GameViewController* controller = openSessionTable(1);
    ASSERT_NE(controller, nullptr);
    const qint64 tableID = session.tableIds.first();
    const auto table = [&] { return tessaly::TableManager::shared().activeTableWithId(tableID); };
    TableActionControls* controls = controller->actionControls();
    const int reloads = controller->controlsReloads();
    const int turnRefreshes = controls->turnRefreshes();
    const qsizetype& handled = countFramesHandled();
    for (const QByteArray& frame : session.handFrames)
        server.sendText(QString::fromUtf8(frame));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            clock().advance(tessaly::FrameInbox::sliceMs + 2);
            return handled >= session.handFrames.size();
        },
        10000)) << handled << " of " << session.handFrames.size();
    ASSERT_EQ(table()->info->handNumber(), session.firstHandNumber);
    const int whole = controller->controlsReloads() - reloads;
    const int narrow = controls->turnRefreshes() - turnRefreshes - whole;
    RecordProperty("wholeReloads", whole);
    RecordProperty("turnRefreshes", narrow);
    EXPECT_LE(whole, 3);
    EXPECT_GE(whole, 1) << "the hand's end";
    EXPECT_GT(narrow, 0);
    // What the player is left with matches the controls read whole.
    const QString pot = controller->gameContainerView()->potAmountLabel()->text();
    const bool strip = controls->preBettingView()->isVisible();
    controller->reloadTableControls();
    EXPECT_EQ(controller->gameContainerView()->potAmountLabel()->text(), pot);
    EXPECT_EQ(controls->preBettingView()->isVisible(), strip);
}

// The same hand batch by batch: whichever parts of the controls a batch's
// events redrew (the turn's controls, the pot, the buttons beside the
// table, the status lines), the window shows after it what it shows with
// every control read again.
TEST_F(TableHandTest, EveryBatchOfAHandLeavesNoControlStale)
{
    GameViewController* controller = openSessionTable(1);
    ASSERT_NE(controller, nullptr);
    const qsizetype& handled = countFramesHandled();
    // The window draws the snapshot a moment after it comes.
    clock().advance(GameViewController::tableReloadDelayMs);
    expectNoStaleControl(*controller, QStringLiteral("the snapshot"));
    for (qsizetype batch = 0; batch < session.handFrames.size(); ++batch) {
        const QByteArray& frame = session.handFrames.at(batch);
        server.sendText(QString::fromUtf8(frame));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                clock().advance(tessaly::FrameInbox::sliceMs + 2);
                return handled > batch;
            },
            5000)) << batch;
        // The bar's fade ends.
        clock().advance(BettingView::fadeMs);
        QStringList types;
        for (int type : typesIn(frame))
            types << QString::number(type);
        expectNoStaleControl(*controller, QStringLiteral("batch %1 (%2)").arg(batch).arg(types.join(u',')));
    }
}

} // namespace
} // namespace varnel::testing

namespace varnel::testing {
namespace {

// Ruled: a table behind its server drew a frame after every slice of frames
// it took in, with the chips and fades of hands long over, and caught up
// minutes after the server stopped. Fed many hands at once, handled slowly,
// the window draws a few frames while they wait and its last hand once
// nothing waits.
TEST_F(TableHandTest, RulingABurstOfHandsDrawsAFewFramesAndEndsOnTheLastHand)
{
    constexpr int hands = 12;
    GameViewController* controller = openSessionTable(hands);
    ASSERT_NE(controller, nullptr);
    const qint64 tableID = session.tableIds.first();
    QWidget* window = controller->view()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Each frame keeps the client as busy as a table's frame at a busy
    // moment: a turn of the connection hands on a few frames.
    auto& callbacks = tessaly::Engine::current().service<tessaly::ConnectionCallbacks>();
    callbacks.replyReceived = [this, handle = callbacks.replyReceived](const tessaly::JsonReader& frame, bool more) {
        handle(frame, more);
        clock().stall(3);
    };
    QCoreApplication::processEvents();
    WindowFrames drawn(window, [controller] { return controller->holdsOpenTurn(); });
    // The frames drawn before the client fell behind, and when.
    int framesAhead = -1;
    int actedAhead = 0;
    qint64 behindAt = 0;
    QObject watcher;
    QObject::connect(&tessaly::FramesBehind::shared(), &tessaly::FramesBehind::changed, &watcher, [&](bool behind) {
        if (behind && framesAhead < 0) {
            framesAhead = drawn.frames;
            actedAhead = drawn.actedFrames;
            behindAt = clock().elapsedMs();
        }
    });
    for (const QByteArray& frame : session.handFrames)
        server.sendText(QString::fromUtf8(frame));
    const qint64 lastHand = session.firstHandNumber + hands - 1;
    const auto label = [&] { return controller->currentHandIDView()->text(); };
    // The turns of the connection and the clock's frames, each drawn.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            clock().advance(tessaly::FrameInbox::sliceMs + 2);
            const auto table = tessaly::TableManager::shared().activeTableWithId(tableID);
            return table && table->info && table->info->handNumber() == lastHand
                && tessaly::Socket::shared().inbox().waiting() == 0;
        },
        20000));
    const qint64 behindMs = clock().elapsedMs() - behindAt;
    for (int i = 0; i < 10; ++i) {
        clock().advance(AnimationFrames::frameMs);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(label().endsWith(QString::number(lastHand))) << label().toStdString();
    EXPECT_LE(drawn.frames, 2 * hands) << "frames drawn for " << hands << " hands";
    ASSERT_GE(framesAhead, 0) << "the hands came faster than they were handled";
    // Behind, a frame at the low rate, then the caught-up table once; the
    // player's own turns, which he acts on, drawn as they come.
    const int acted = drawn.actedFrames - actedAhead;
    EXPECT_LE(drawn.frames - framesAhead - acted, behindMs / CoveredWindows::behindFrameMs + 2)
        << behindMs << " ms behind, " << acted << " frames of the player's turns";
    EXPECT_LE(acted, hands * 4) << "one frame at most for each of the player's turns";
}

} // namespace
} // namespace varnel::testing
