// A table far behind after a flood of its events, against the scripted
// server on 127.0.0.1: it skips to its snapshot, keeps what the snapshot does
// not hold in its place, asks the player at once, and goes on in order when
// no snapshot comes.
#include "FloodFixture.h"

#include "RecordingGameListener.h"
#include "engine/connection/ConnectionCallbacks.h"
#include "engine/connection/FrameInbox.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/dispatch/TableCatchUp.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/Settings.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/lobby/Player.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/DealerChatItem.h"
#include "engine/table/PlayerQuestions.h"
#include "engine/table/PlayerTurnCardsReturnChange.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"
#include "tests/support/AllSent.h"
#include "tests/support/HeapInUse.h"
#include "tests/support/ServerCards.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tessaly::testing {
namespace {

// The client is logged in as ann (77) with table 31 open at hand 1, and each
// hand start it handles keeps it busy 50 ms (by the engine's clock), so the
// events read at once wait longer and longer to be handled.
class TableCatchUpTest : public FloodTest {
protected:
    static constexpr qint64 table = 31;
    static constexpr int slowHandMs = 50;

    void SetUp() override
    {
        FloodTest::SetUp();
        connectAndCheckIn(server);
        Settings::shared().saveCredentials({QStringLiteral("ann"), QStringLiteral("pw")});
        Socket::shared().loginWithCredentials({QStringLiteral("ann"), QStringLiteral("pw")}, 1);
        ASSERT_TRUE(waitForStatus(ConnectionStatus::loggedin));
        auto model = std::make_shared<ActiveTableModel>(
            std::make_shared<LobbyTable>(JsonReader(QJsonObject{{QStringLiteral("Id"), table}})));
        model->tableID = table;
        model->info = std::make_shared<TableInfo>(JsonReader(snapshotOf(1, QStringLiteral("Before"))));
        TableManager::shared().addActiveTable(model);
        window.onCall = [this](const QString& call) {
            if (call.startsWith(QStringLiteral("handStarted "))) {
                hands << handShown();
                clock().stall(stallAt.value(handShown(), slowHand ? slowHandMs : 0));
            } else if (call == QStringLiteral("cardsRevealed")) {
                clock().stall(slowHand ? slowHandMs : 0);
            } else if (call == QStringLiteral("tableInfoReceived 31")) {
                handsBeforeSnapshot = hands.size();
            }
        };
        ServerMessageHandler::shared().addGameListener(&window);
        QObject::connect(&server, &ScriptedServer::requestReceived, &server, [this](const QString& text) {
            if (text == QStringLiteral("{type : 103, IdTable : '31'}") && onSnapshotAsked)
                onSnapshotAsked();
        });
        server.clearReceived();
    }
    void TearDown() override
    {
        ServerMessageHandler::shared().removeGameListener(&window);
        FloodTest::TearDown();
    }

    static QJsonObject snapshotOf(qint64 hand, const QString& name, const QJsonArray& others = {})
    {
        QJsonArray players{QJsonObject{{QStringLiteral("Id"), 77}, {QStringLiteral("Name"), name},
                                       {QStringLiteral("Money"), 1000}, {QStringLiteral("Status"), 1}}};
        for (const QJsonValue& other : others)
            players.append(other);
        return QJsonObject{{QStringLiteral("Id"), table}, {QStringLiteral("HandNumber"), hand}, {QStringLiteral("Players"), players}};
    }
    void sendHands(qint64 first, qint64 last, const QString& pad = {})
    {
        for (qint64 hand = first; hand <= last; ++hand) {
            QJsonObject start{{QStringLiteral("MsgType"), 3}, {QStringLiteral("IdTable"), table}, {QStringLiteral("Value"), hand}};
            if (!pad.isEmpty())
                start.insert(QStringLiteral("Pad"), pad);
            server.sendServerMsg(QJsonArray{start});
        }
    }
    // Another player (99) shows a card, each time as slow to handle as a
    // hand: events the snapshot replaces that end no turn.
    void sendReveals(int count)
    {
        for (int i = 0; i < count; ++i)
            server.sendServerMsg(QJsonArray{with(24, {{"IdPlayer", 99}, {"Cards", serverCards(QStringLiteral("2c"))}})});
    }
    void sendSnapshot(qint64 hand) { sendSnapshotOf(snapshotOf(hand, QStringLiteral("Snap"))); }
    void sendSnapshotOf(const QJsonObject& info)
    {
        server.sendServerMsg(QJsonArray{QJsonObject{
            {QStringLiteral("MsgType"), 0}, {QStringLiteral("IdTable"), table}, {QStringLiteral("Info"), info}}});
    }
    // Spins until done, each spin moving the engine's clock on by step. The
    // wall-clock bound is wide: a sanitized build on a loaded machine reads
    // the larger floods here for over a minute.
    bool spinUntil(const std::function<bool()>& done, int step = FrameInbox::sliceMs + 2)
    {
        return QTest::qWaitFor([&] {
            clock().advance(step);
            return done();
        }, 180'000);
    }
    static std::shared_ptr<ActiveTableModel> model() { return TableManager::shared().activeTableWithId(table); }
    qint64 handShown() const
    {
        const auto open = model();
        return open && open->info ? open->info->handNumber() : -1;
    }
    int snapshotRequests() const { return int(server.receivedTypes().count(103)); }
    // A turn to act: to call 40 (highest bet 50, 10 already in), raise 80
    // to 1000, a pot of 150, 20 s to decide.
    static QJsonObject turnOf(qint64 player)
    {
        return QJsonObject{{QStringLiteral("MsgType"), 21},          {QStringLiteral("IdTable"), table},
                           {QStringLiteral("IdPlayer"), player},     {QStringLiteral("Value"), 40},
                           {QStringLiteral("Value2"), 80},           {QStringLiteral("Value3"), 1000},
                           {QStringLiteral("Values"), QJsonArray{900, 10, 0, 150, 50, 20, 0, 0}}};
    }
    static QJsonObject eventOf(int kind, qint64 player = 0)
    {
        QJsonObject event{{QStringLiteral("MsgType"), kind}, {QStringLiteral("IdTable"), table}};
        if (player != 0)
            event.insert(QStringLiteral("IdPlayer"), player);
        return event;
    }
    static QJsonObject with(int kind, const QJsonObject& fields)
    {
        QJsonObject event = eventOf(kind);
        for (auto field = fields.begin(); field != fields.end(); ++field)
            event.insert(field.key(), field.value());
        return event;
    }
    // The server refuses the player's bid at the table.
    static QJsonObject refusal()
    {
        QJsonObject refused = eventOf(15, 77);
        refused.insert(QStringLiteral("ErrorCode"), 20);
        return refused;
    }
    void sendEach(const QList<QJsonObject>& messages)
    {
        for (const QJsonObject& message : messages)
            server.sendServerMsg(QJsonArray{message});
    }
    // The calls the windows got from the snapshot on, and before it.
    QStringList callsFromTheSnapshot() const
    {
        const qsizetype at = window.calls.indexOf(QStringLiteral("tableInfoReceived 31"));
        return at < 0 ? QStringList() : window.calls.mid(at);
    }
    QStringList callsBeforeTheSnapshot() const
    {
        const qsizetype at = window.calls.indexOf(QStringLiteral("tableInfoReceived 31"));
        return at < 0 ? window.calls : window.calls.first(at);
    }
    bool caughtUp()
    {
        return handsBeforeSnapshot >= 0 && !Engine::current().service<TableCatchUp>().awaitingSnapshot(table) &&
               Socket::shared().inbox().waiting() == 0;
    }
    bool asking() const { return Engine::current().service<TableCatchUp>().awaitingSnapshot(table); }
    // Puts the table behind with a flood of hands: it asks for its snapshot.
    void fallBehind(qint64 first = 2, qint64 last = 301)
    {
        sendHands(first, last);
        ASSERT_TRUE(spinUntil([&] { return asking(); }));
    }
    static QList<qint64> range(qint64 first, qint64 last)
    {
        QList<qint64> numbers;
        for (qint64 n = first; n <= last; ++n)
            numbers << n;
        return numbers;
    }
    // The dealer chat of the table, as plain lines.
    QStringList dealerLines() const
    {
        QStringList lines;
        if (const auto open = model()) {
            for (const DealerChatItem& item : open->dealerChatMessages)
                lines << item.itemDataString.plainText();
        }
        return lines;
    }
    static QString skipped(qsizetype events)
    {
        return QStringLiteral("Skipped %1 events of table 31: its snapshot replaces them").arg(events);
    }

    RecordingGameListener window;
    QList<qint64> hands;
    qsizetype handsBeforeSnapshot = -1;
    bool slowHand = true;
    // Hands whose handling takes this long instead.
    QMap<qint64, int> stallAt;
    std::function<void()> onSnapshotAsked;
};

// The snapshot comes behind every event sent before the request, and behind
// a second flood sent while it is awaited: one request, every event older
// than the snapshot skipped, those after it handled in order.
TEST_F(TableCatchUpTest, RulingAFloodedTableAsksForItsSnapshotOnceAndSkipsWhatItReplaces)
{
    constexpr int flood = 300;
    for (const int secondFlood : {0, 200}) {
        SCOPED_TRACE(secondFlood);
        server.clearReceived();
        hands.clear();
        handsBeforeSnapshot = -1;
        const qint64 first = secondFlood == 0 ? 2 : 20000;
        const qint64 snapshot = first + 5000;
        onSnapshotAsked = [&] {
            sendHands(first + flood, first + flood + secondFlood - 1);
            sendSnapshot(snapshot);
            sendHands(snapshot + 1, snapshot + 5);
        };
        sendHands(first, first + flood - 1);
        ASSERT_TRUE(spinUntil([&] { return handShown() == snapshot + 5; }))
            << hands.size() << " hands handled, showing " << handShown();

        ASSERT_GT(handsBeforeSnapshot, 0);
        const qsizetype applied = handsBeforeSnapshot;
        // Behind only once the frames had waited: some were handled first,
        // in order, and none of those the snapshot replaces.
        EXPECT_LT(applied, flood);
        EXPECT_EQ(hands, range(first, first + applied - 1) + range(snapshot + 1, snapshot + 5));
        EXPECT_TRUE(logged(skipped(flood + secondFlood - applied)))
            << logLines.filter(QStringLiteral("Skipped")).join(u'\n').toStdString();
        const auto open = model();
        ASSERT_TRUE(open && open->info);
        ASSERT_EQ(open->info->players.size(), 1);
        EXPECT_EQ(open->info->players.front().name, QStringLiteral("Snap"));
        ASSERT_TRUE(allSentArrived(server));
        EXPECT_EQ(snapshotRequests(), 1);
        EXPECT_EQ(server.received().filter(QStringLiteral("{type : 103")).value(0), QStringLiteral("{type : 103, IdTable : '31'}"));
        EXPECT_FALSE(asking());
    }
}

// A flood that ends with more of the table's frames queued than the inbox
// hands on in queuedBehindMs (two hands go by a slow hand's time here), none
// of which will wait behindMs (70 hands: worked through in order, the last
// shown some 1.8 s after it was read), or one will (120: the 80th waits
// 2 s, and only then would the table ask): the table asks as soon as the
// pace of its queue shows it, and the server's current hand is shown well
// within a second of the flood's end.
TEST_F(TableCatchUpTest, RulingATableAsksOnceItsQueueWouldTakeLongNotOnceAFrameHasWaitedThatLong)
{
    qint64 first = 2;
    for (const int flood : {70, 120}) {
        SCOPED_TRACE(flood);
        server.clearReceived();
        hands.clear();
        handsBeforeSnapshot = -1;
        const qint64 last = first + flood - 1;
        onSnapshotAsked = [&] { sendSnapshot(last); };
        const qint64 readFrom = clock().elapsedMs();
        // Read at once, as a flood's last frames are.
        server.freeze();
        sendHands(first, last);
        server.thaw();
        // A millisecond a spin: the hands' own 50 ms set the pace.
        ASSERT_TRUE(spinUntil(
            [&] { return handShown() == last && !asking() && Socket::shared().inbox().waiting() == 0; }, 1))
            << hands.size() << " hands handled, showing " << handShown();
        const qint64 shownAfter = clock().elapsedMs() - readFrom;

        EXPECT_LT(shownAfter, TableCatchUp::queuedBehindMs);
        EXPECT_EQ(snapshotRequests(), 1);
        // The hands handled before it asked, in order; the rest skipped.
        ASSERT_GT(hands.size(), 0);
        EXPECT_LT(hands.size(), flood / 2);
        EXPECT_EQ(hands, range(first, first + hands.size() - 1));
        EXPECT_TRUE(logged(QStringLiteral("ms to hand on: asking for its snapshot.")));
        first = last + 1000;
    }
}

TEST_F(TableCatchUpTest, RulingATableThatKeepsUpAsksNothingAndSkipsNothing)
{
    slowHand = false;
    sendHands(2, 301);
    ASSERT_TRUE(spinUntil([&] { return handShown() == 301; }));
    EXPECT_EQ(hands, range(2, 301));
    ASSERT_TRUE(allSentArrived(server));
    EXPECT_EQ(snapshotRequests(), 0);
    EXPECT_FALSE(logged(QStringLiteral("Skipped")));
}

// Once the table asked, what its snapshot replaces is dropped as it is read,
// however much of it comes: 40 MiB of hands, far more than the client ever
// set aside before giving the rest back to be drawn one by one, never wait
// in the inbox, and the snapshot right behind them is the next thing shown.
TEST_F(TableCatchUpTest, RulingWhatTheSnapshotReplacesIsDroppedAsItIsReadHoweverMuchComes)
{
    constexpr int heavy = 40;
    const QString pad(1024 * 1024, u'x');
    onSnapshotAsked = [&] {
        sendHands(1000, 1000 + heavy - 1, pad);
        sendSnapshot(5000);
        sendHands(5001, 5003);
    };
    qsizetype mostWaitingAfterTheRequest = 0;
    bool countedApart = false;
    sendHands(2, 301);
    ASSERT_TRUE(spinUntil([&] {
        const FrameInbox& inbox = Socket::shared().inbox();
        if (asking())
            mostWaitingAfterTheRequest = std::max(mostWaitingAfterTheRequest, inbox.bytesWaiting());
        countedApart = countedApart || inbox.bytesWaiting() != inbox.backlog().bytes() +
                                                                   Engine::current().service<TableCatchUp>().keptBytes();
        return handShown() == 5003;
    })) << hands.size() << " hands handled, showing " << handShown();
    ASSERT_GE(handsBeforeSnapshot, 0);
    EXPECT_EQ(hands, range(2, 1 + handsBeforeSnapshot) + range(5001, 5003));
    EXPECT_TRUE(logged(skipped(300 - handsBeforeSnapshot + heavy)))
        << logLines.filter(QStringLiteral("Skipped")).join(u'\n').toStdString();
    // Only what was read before the request waited: small frames.
    EXPECT_LT(mostWaitingAfterTheRequest, 2 * 1024 * 1024);
    EXPECT_FALSE(countedApart);
    EXPECT_FALSE(logged(QStringLiteral("Stopped reading the connection")));
    EXPECT_FALSE(logged(QStringLiteral("stops waiting for its snapshot")));
    EXPECT_EQ(snapshotRequests(), 1);
}

// A table that asks with a long queue of its events waiting, and the snapshot
// read behind them: the queued events the snapshot replaces, and the turns a
// later turn outdoes, are dropped when the table asks, not worked through as
// they come up (every frame the router gets costs the engine a millisecond
// here), and the snapshot is handled as soon as it is read.
TEST_F(TableCatchUpTest, RulingASnapshotReadBehindALongQueueSkipsWhatItReplacesAtOnce)
{
    auto& callbacks = Engine::current().service<ConnectionCallbacks>();
    const auto route = callbacks.replyReceived;
    bool asked = false;
    std::optional<qint64> readAt;
    std::optional<qint64> shownAt;
    QList<qint64> routedSinceAsked;
    callbacks.replyReceived = [&](const JsonReader& frame, bool moreWaiting) {
        clock().stall(1);
        if (asked && !shownAt)
            routedSinceAsked << frame["ServerMsg"][0]["MsgType"].toWholeNumber().value_or(-1);
        route(frame, moreWaiting);
    };
    NotificationCenter::shared().addObserver(Logger::notificationName, [&](const Notification& n) {
        const QString line = n.userInfo.value(Logger::lineKey).toString();
        asked = asked || line.contains(QStringLiteral("asking for its snapshot"));
        if (line.contains(QStringLiteral("The snapshot of table 31 was read")))
            readAt = clock().elapsedMs();
    });
    const auto shown = window.onCall;
    window.onCall = [&](const QString& call) {
        if (call == QStringLiteral("tableInfoReceived 31"))
            shownAt = clock().elapsedMs();
        shown(call);
    };
    // Another frame read with it is no event of the table: it goes on.
    onSnapshotAsked = [&] {
        server.sendText(QStringLiteral(R"({"Response":"Flood1"})"));
        sendSnapshot(5000);
        sendHands(5001, 5003);
    };
    constexpr int flood = 2000;
    for (qint64 hand = 2; hand <= flood + 1; ++hand) {
        sendHands(hand, hand);
        server.sendServerMsg(QJsonArray{turnOf(99)});
    }
    ASSERT_TRUE(spinUntil([&] { return handShown() == 5003; })) << hands.size() << " hands handled, showing " << handShown();

    ASSERT_TRUE(readAt && shownAt);
    ASSERT_GE(handsBeforeSnapshot, 0);
    // The other frame, the latest turn (kept, and handed on around the
    // snapshot) and the snapshot (taken, then handed on as released): no
    // hand, none of the turns a later one outdid.
    EXPECT_EQ(routedSinceAsked.count(3), 0);
    EXPECT_EQ(routedSinceAsked.count(-1), 1);
    EXPECT_LE(routedSinceAsked.count(21), 2);
    EXPECT_EQ(routedSinceAsked.count(0), 2);
    EXPECT_LT(*shownAt - *readAt, slowHandMs);
    EXPECT_EQ(handled, QList<int>{1});
    EXPECT_EQ(hands, range(2, 1 + handsBeforeSnapshot) + range(5001, 5003));
    EXPECT_TRUE(logged(skipped(flood - handsBeforeSnapshot)))
        << logLines.filter(QStringLiteral("Skipped")).join(u'\n').toStdString();
    EXPECT_EQ(dealerLines().filter(QStringLiteral("replaced by the table's snapshot")),
              QStringList{QStringLiteral("%1 events replaced by the table's snapshot.").arg(flood - handsBeforeSnapshot)});
    EXPECT_EQ(snapshotRequests(), 1);
}

// A server that does not answer: the table waits firstWaitMs at most, then
// goes on in order with what comes, and asks again, each time waiting twice
// as long as before, never with a request still in flight. The answer, when
// it comes, is taken.
TEST_F(TableCatchUpTest, RulingASnapshotNotAnsweredIsAskedAgainWithAGrowingWaitAndTheTableGoesOnMeanwhile)
{
    fallBehind();
    ASSERT_TRUE(spinUntil([&] { return Socket::shared().inbox().waiting() == 0; }));
    const qsizetype applied = hands.size();
    ASSERT_TRUE(QTest::qWaitFor([&] { return snapshotRequests() == 1; }, 5000));
    // Read during the wait: the snapshot will replace them.
    sendHands(302, 310);
    ASSERT_TRUE(allSentArrived(server));
    ASSERT_TRUE(spinUntil([&] { return Socket::shared().inbox().waiting() == 0; }));
    EXPECT_EQ(hands.size(), applied);

    // The first wait ends: asked again, and the table goes on in order.
    slowHand = false;
    // (A little more: the clock the test moves on goes back a slow hand's
    // time when one ran inside a step.)
    clock().advance(TableCatchUp::firstWaitMs + slowHandMs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return snapshotRequests() == 2; }, 5000))
        << logLines.filter(QStringLiteral("able 31")).join(u'\n').toStdString();
    EXPECT_TRUE(logged(QStringLiteral("Table 31 stops waiting for its snapshot (none came within 3 s): %1 events skipped "
                                      "so far; its events are handled in order, and the snapshot is asked again.")
                           .arg(300 - applied + 9)));
    sendHands(311, 320);
    ASSERT_TRUE(spinUntil([&] { return handShown() == 320; }, 1));
    EXPECT_EQ(hands.mid(applied), range(311, 320));
    EXPECT_TRUE(asking());

    // One request in flight: none before the second wait, twice the first,
    // ends (it began a moment ago, when the first ended).
    clock().advance(2 * TableCatchUp::firstWaitMs - 2000);
    QTest::qWait(50);
    EXPECT_EQ(snapshotRequests(), 2);
    clock().advance(3000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return snapshotRequests() == 3; }, 5000));
    EXPECT_TRUE(logged(QStringLiteral("(none came within 6 s)")));

    // Answered at last: it tells every event skipped on the way.
    sendSnapshot(5000);
    ASSERT_TRUE(spinUntil([&] { return handShown() == 5000 && !asking(); }, 1));
    EXPECT_EQ(dealerLines().filter(QStringLiteral("replaced by the table's snapshot")),
              QStringList{QStringLiteral("%1 events replaced by the table's snapshot.").arg(300 - applied + 9)});
    ASSERT_TRUE(allSentArrived(server));
    EXPECT_EQ(snapshotRequests(), 3);
    EXPECT_EQ(server.connectionCount(), 1);
}

// A wait that ends with no snapshot hands on what it kept in the order its
// frames were read: the player's own bid, taken out as it was read, does not
// go ahead of another player's reveal and turn read before it and still
// waiting in the queue.
TEST_F(TableCatchUpTest, RulingAWaitOverWithNoSnapshotHandsOnWhatItKeptBehindTheFramesReadBeforeIt)
{
    fallBehind();
    ASSERT_TRUE(spinUntil([&] { return Socket::shared().inbox().waiting() == 0; }));
    ASSERT_TRUE(asking());
    slowHand = false;
    // The wait is over by the clock, and nothing has run since.
    clock().stall(TableCatchUp::firstWaitMs + 100);
    const auto before = window.onCall;
    window.onCall = [&](const QString& call) {
        before(call);
        // A slow one: what is read after it waits for the next turn.
        if (call.startsWith(QStringLiteral("bountyRingAwarded")))
            clock().stall(2 * FrameInbox::sliceMs);
    };
    window.calls.clear();
    sendEach({with(69, {{"Value", 1}, {"Value3", 5}})});
    server.sendServerMsg(QJsonArray{with(24, {{"IdPlayer", 99}, {"Cards", serverCards(QStringLiteral("2c"))}}), turnOf(99)});
    sendEach({with(16, {{"IdPlayer", 77}, {"Value", 10}, {"Value2", 900}})});
    ASSERT_TRUE(allSentArrived(server));
    ASSERT_TRUE(spinUntil([&] { return Socket::shared().inbox().waiting() == 0 && snapshotRequests() == 2; }, 1));
    const QStringList handled = window.calls.filter(QRegularExpression(QStringLiteral("^(bountyRing|cardsRevealed|playerTurn|playerBid)")));
    EXPECT_EQ(handled, (QStringList{QStringLiteral("bountyRingAwarded 69"), QStringLiteral("cardsRevealed"),
                                    QStringLiteral("playerTurnChanged 99"), QStringLiteral("playerBid 16")}));
}

// While the table waits, of what its snapshot does not hold only the latest
// turn and its clock and at most mostHandQuestions of the hand's questions
// are kept; when the wait ends each goes on as a frame of its own, and what
// is kept counts in the inbox's one bound meanwhile.
TEST_F(TableCatchUpTest, RulingWhatAWaitKeepsIsBoundedCountedAndHandedOnFrameByFrame)
{
    fallBehind();
    ASSERT_TRUE(spinUntil([&] { return Socket::shared().inbox().waiting() == 0; }));
    window.calls.clear();
    // 20,000 turns of another player and as many hands' questions, in
    // batches of the table's alone. One batch's text serves for all: built
    // anew each time, the sanitized build spends a minute on the test's
    // side alone.
    constexpr int batches = 40;
    constexpr int perBatch = 500;
    QJsonArray batch;
    for (int i = 0; i < perBatch; ++i) {
        batch.append(turnOf(88));
        batch.append(with(72, {{"IdPlayer", 88}}));
    }
    const QString batchText = ScriptedServer::responseText(QStringLiteral("ServerMsg"), batch);
    // The first one read makes the reading's memory as large as a batch.
    server.sendText(batchText);
    sendFloods(1, 1);
    ASSERT_TRUE(spinUntil([&] { return !handled.isEmpty(); }));
    const std::size_t heapBefore = heapInUse();
    for (int b = 1; b < batches; ++b)
        server.sendText(batchText);
    sendFloods(2, 2);
    qsizetype mostKept = 0;
    bool countedApart = false;
    ASSERT_TRUE(spinUntil([&] {
        const FrameInbox& inbox = Socket::shared().inbox();
        const qsizetype kept = Engine::current().service<TableCatchUp>().keptBytes();
        mostKept = std::max(mostKept, kept);
        countedApart = countedApart || inbox.bytesWaiting() != inbox.backlog().bytes() + kept;
        return handled.size() == 2;
    }));
    EXPECT_TRUE(window.calls.filter(QStringLiteral("playerTurnChanged")).isEmpty());
    EXPECT_LT(mostKept, 64 * 1024);
    EXPECT_FALSE(countedApart);

    clock().advance(TableCatchUp::firstWaitMs);
    ASSERT_TRUE(spinUntil([&] {
        return Socket::shared().inbox().waiting() == 0 && logged(QStringLiteral("stops waiting for its snapshot"));
    }, 1));
    EXPECT_EQ(window.calls.filter(QStringLiteral("playerTurnChanged")), QStringList{QStringLiteral("playerTurnChanged 88")});
    EXPECT_EQ(window.calls.filter(QStringLiteral("rabbitHuntingStarted")).size(), TableCatchUp::mostHandQuestions);
    const auto open = model();
    ASSERT_TRUE(open && open->playerTurn);
    EXPECT_EQ(open->playerTurn->playerID, 88);
    const std::size_t heapAfter = heapInUse();
    EXPECT_LT(heapAfter, heapBefore + 1536 * 1024) << "the heap grew by " << heapAfter - heapBefore << " bytes";
}

// What the catch-up notes of the frames queued counts in the inbox's bound,
// however small they are: a frame of one event takes about as much again in
// the record as in the queue. A queue not yet known to be long (no pace
// measured) is not noted at all.
TEST_F(TableCatchUpTest, RulingTheRecordOfManySmallQueuedFramesCountsInTheBound)
{
    // Events of a table not open, which the catch-up would drop: noted while
    // they wait, and the table never asks.
    const QString small = ScriptedServer::responseText(
        QStringLiteral("ServerMsg"),
        QJsonArray{QJsonObject{{QStringLiteral("MsgType"), 3}, {QStringLiteral("IdTable"), 32}, {QStringLiteral("Value"), 1}}});
    const auto sendSmall = [&](int count) {
        for (int i = 0; i < count; ++i)
            server.sendText(small);
    };
    const TableCatchUp& catchUp = Engine::current().service<TableCatchUp>();
    const FrameInbox& inbox = Socket::shared().inbox();
    // Slow frames ahead of them: nothing more is handed on until the clock
    // moves.
    constexpr int floods = 200;
    constexpr int many = 10'000;
    sendFloods(1, floods);
    sendSmall(many);
    ASSERT_TRUE(QTest::qWaitFor([&] { return handled.size() + inbox.waiting() == floods + many; }, 60'000))
        << inbox.waiting();
    EXPECT_EQ(catchUp.keptBytes(), 0);

    // A slow frame a turn: the pace shows the queue long.
    ASSERT_TRUE(spinUntil([&] { return inbox.queuedForMs() >= TableCatchUp::queuedBehindMs; }));
    const int waiting = inbox.waiting();
    const std::size_t heapBefore = heapInUse();
    const qsizetype keptBefore = catchUp.keptBytes();
    sendSmall(many);
    ASSERT_TRUE(QTest::qWaitFor([&] { return inbox.waiting() == waiting + many; }, 60'000)) << inbox.waiting();
    const qint64 heapGrew = qint64(heapInUse()) - qint64(heapBefore);
    const qint64 keptGrew = catchUp.keptBytes() - keptBefore;
    EXPECT_LE(heapGrew, keptGrew + 256 * 1024) << "the heap grew by " << heapGrew << " bytes, " << keptGrew << " counted";
    EXPECT_EQ(inbox.bytesWaiting(), inbox.backlog().bytes() + catchUp.keptBytes());
    EXPECT_FALSE(logged(QStringLiteral("asking for its snapshot")));
}

// The snapshot wins for what it holds: an event read before it that writes a
// seat is applied ahead of it, in its order, and the seat is then the
// snapshot's, cards, stack and status alike; its dealer line stays with the
// hand it was read in.
TEST_F(TableCatchUpTest, RulingASeatWrittenBeforeTheSnapshotIsTheSnapshotsAfterIt)
{
    Settings::shared().setAutoMuck(false);
    const QJsonArray cards = serverCards(QStringLiteral("As Kd"));
    const QJsonObject mine{{"Id", 77},        {"Name", "ann"}, {"Money", 3456}, {"Status", 1},
                           {"MoneyBid", 120}, {"Cards", cards}, {"Bounty", 300}};
    const QJsonObject bracken{{"Id", 88}, {"Name", "Bracken"}, {"Money", 5678}, {"Status", 1}, {"MoneyBid", 40}};
    struct Case {
        const char* name;
        QList<QJsonObject> sent;
    };
    const QList<Case> cases{
        {"the player's own sit-down",
         {with(46, {{"Value", 0}, {"PlayerData", QJsonObject{{"Id", 77}, {"Name", "ann"}, {"Money", 4000}}}})}},
        {"the player's balance", {with(1003, {{"IdPlayer", 77}, {"Value", 500}, {"Values", QJsonArray{1}}, {"Value2", 3}})}},
        {"chips bought", {with(42, {{"IdPlayer", 88}, {"Value", 1234}})}},
        {"a bounty ring", {with(69, {{"IdPlayer", 88}, {"Value2", 999}, {"Value3", 10}})}},
        {"the player's own sit-out", {with(44, {{"IdPlayer", 77}, {"Value", 2}})}},
        {"the player's own sit-out and back",
         {with(44, {{"IdPlayer", 77}, {"Value", 2}}), with(44, {{"IdPlayer", 77}, {"Value", 1}})}},
    };
    qint64 first = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        handsBeforeSnapshot = -1;
        QJsonObject info = snapshotOf(first + 5000, QStringLiteral("Snap"), QJsonArray{bracken});
        QJsonArray players = info.value("Players").toArray();
        players[0] = mine;
        info.insert("Players", players);
        info.insert("BountyPotRing", 70);
        onSnapshotAsked = [&] {
            sendEach(c.sent);
            sendSnapshotOf(info);
        };
        sendHands(first, first + 99);
        ASSERT_TRUE(spinUntil([&] { return caughtUp(); }));
        // The sit-down's window call comes a moment later.
        clock().advance(2000);
        QTest::qWait(20);

        const auto open = model();
        ASSERT_TRUE(open && open->info);
        const TableInfo expected{JsonReader(info)};
        ASSERT_EQ(open->info->players.size(), expected.players.size());
        for (qsizetype seat = 0; seat < expected.players.size(); ++seat) {
            SCOPED_TRACE(seat);
            const Player& shown = open->info->players.at(seat);
            const Player& sent = expected.players.at(seat);
            EXPECT_EQ(shown.id, sent.id);
            EXPECT_EQ(shown.money, sent.money);
            EXPECT_EQ(shown.moneyBid, sent.moneyBid);
            EXPECT_EQ(shown.status, sent.status);
            EXPECT_EQ(shown.bounty, sent.bounty);
            ASSERT_EQ(shown.cards.has_value(), sent.cards.has_value());
            if (sent.cards) {
                ASSERT_EQ(shown.cards->size(), sent.cards->size());
                for (qsizetype card = 0; card < sent.cards->size(); ++card)
                    EXPECT_TRUE(sent.cards->at(card) && sameCard(shown.cards->at(card), *sent.cards->at(card)));
            }
        }
        EXPECT_EQ(open->info->bountyPotRing, 70);
        EXPECT_EQ(open->myPlayerStatus, PlayerStatus::ready);
        EXPECT_EQ(open->amounts.value(0), 120);
        // Nothing of the hand before is told after the snapshot.
        const QStringList lines = dealerLines();
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.back().endsWith(QStringLiteral("replaced by the table's snapshot."))) << lines.join(u'\n').toStdString();
        first += 10'000;
    }
}

// Of the events the snapshot does not hold, each is handled in its place:
// what asks the player at once, what a running hand still needs (the game
// status, the others' turns) right behind the snapshot, and everything else
// ahead of it, in the order read.
TEST_F(TableCatchUpTest, RulingEveryEventTheSnapshotDoesNotHoldIsHandledInItsPlace)
{
    Settings::shared().setAutoMuck(false);
    QStringList posted;
    NotificationCenter::shared().addObserver(NotificationNames::mttTableAssigned,
                                             [&](const Notification&) { posted << QStringLiteral("mttTableAssigned"); });
    enum class Place { ahead, behind };
    struct Case {
        const char* name;
        QJsonObject sent;
        QString seen;
        Place place;
    };
    const QList<Case> cases{
        {"a rebuy offered", with(59, {{"IdPlayer", 77}, {"IdTournament", 9}}), QStringLiteral("rebuyOffered 59"), Place::ahead},
        {"an add-on offered", with(61, {{"IdPlayer", 77}, {"IdTournament", 9}}), QStringLiteral("addOnOffered 61"), Place::ahead},
        {"a re-entry offered", with(64, {{"IdPlayer", 77}, {"IdTournament", 9}}), QStringLiteral("reEntryOffered 64"),
         Place::ahead},
        {"a question to show the cards", with(40, {{"IdPlayer", 77}}), QStringLiteral("showCardsAsked 40"), Place::ahead},
        {"a rabbit hunt offered", with(71, {}), QStringLiteral("rabbitHuntingOffered 31"), Place::ahead},
        {"the player's draw turn", with(38, {{"IdPlayer", 77}, {"Values", QJsonArray{20}}}),
         QStringLiteral("playerTurnCardsReturnChanged"), Place::ahead},
        {"another player's draw turn", with(38, {{"IdPlayer", 88}, {"Values", QJsonArray{20}}}),
         QStringLiteral("playerTurnCardsReturnChanged"), Place::behind},
        {"a game status", with(4, {{"Value", 3}}), QStringLiteral("gameStatusChanged 3"), Place::behind},
        {"a rabbit hunt started", with(72, {{"IdPlayer", 88}}), QStringLiteral("rabbitHuntingStarted 72"), Place::behind},
        {"a limit changed", with(55, {{"Value", 2}}), QStringLiteral("mixedGameChanged"), Place::ahead},
        {"a chat line", with(1001, {{"IdPlayer", 88}, {"Text", "hello"}}), QStringLiteral("chatMessageReceived hello"),
         Place::ahead},
        {"a skipped next hand", with(39, {{"IdPlayer", 77}}), QStringLiteral("skipNextHandChanged 31"), Place::ahead},
        {"a tournament's end", with(2, {{"IdTournament", 9}}), QStringLiteral("gameEnded 9"), Place::ahead},
        {"a tournament result", with(51, {{"IdTournament", 9}, {"IdPlayer", 77}}),
         QStringLiteral("tournamentEndResultReceived"), Place::ahead},
        // Last: the player leaves this table for table 32.
        {"a move to another table", with(56, {{"IdPlayer", 77}, {"Value", 32}, {"IdTournament", 9}}),
         QStringLiteral("mttTableAssigned"), Place::ahead},
    };
    qint64 first = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.calls.clear();
        posted.clear();
        handsBeforeSnapshot = -1;
        onSnapshotAsked = [&] {
            sendEach({c.sent});
            sendSnapshot(first + 5000);
        };
        sendHands(first, first + 99);
        ASSERT_TRUE(spinUntil([&] { return caughtUp(); }));
        QStringList calls = window.calls;
        const qsizetype snapshotAt = calls.indexOf(QStringLiteral("tableInfoReceived 31"));
        ASSERT_GE(snapshotAt, 0);
        if (c.seen == QStringLiteral("mttTableAssigned")) {
            ASSERT_TRUE(posted.contains(c.seen));
            continue;
        }
        const qsizetype seenAt = calls.indexOf(c.seen);
        ASSERT_GE(seenAt, 0) << calls.join(u'\n').toStdString();
        EXPECT_EQ(seenAt < snapshotAt, c.place == Place::ahead) << calls.join(u'\n').toStdString();
        EXPECT_EQ(handShown(), first + 5000);
        first += 10'000;
    }
}

// A question for the player during a wait is asked at once, before the
// snapshot comes, and every countdown the server started is shortened by the
// time its frame waited in the client: here 2.5 s behind a slow hand.
TEST_F(TableCatchUpTest, RulingEveryQuestionIsAskedAtOnceOnTheServersClock)
{
    // Records what each question was asked with.
    struct Asked final : RecordingGameListener {
        QMap<QString, double> seconds;
        qint64 reEntryWaitedMs = -1;
        QStringList told;
        void ask(const QString& kind, double left)
        {
            seconds[kind] = left;
            told << kind;
        }
        void rebuyOffered(const ServerMsg& r) override { ask(QStringLiteral("rebuy"), r.Value2.toDouble()); }
        void addOnOffered(const ServerMsg& r) override { ask(QStringLiteral("add-on"), double(r.Value)); }
        void showCardsAsked(const ServerMsg& r) override { ask(QStringLiteral("show cards"), double(r.Value)); }
        void timeBankUsed(const ServerMsg& r) override { ask(QStringLiteral("time bank"), double(r.Value)); }
        void reEntryOffered(const ServerMsg& r) override
        {
            reEntryWaitedMs = r.waitedMs;
            told << QStringLiteral("re-entry");
        }
        void playerTurnCardsReturnChanged(const PlayerTurnCardsReturnChange& t) override
        {
            ask(QStringLiteral("draw turn"), t.timeToPlay);
        }
        void playerTurnChanged(const PlayerTurnChange& t) override { ask(QStringLiteral("turn"), t.timeToPlay); }
    } asked;
    ServerMessageHandler::shared().addGameListener(&asked);
    Settings::shared().setAutoMuck(false);
    const QList<QJsonObject> questions{
        with(59, {{"Values", QJsonArray{77}}, {"Value2", 20}, {"IdTournament", 9}}),
        with(61, {{"IdPlayer", 77}, {"Value", 20}, {"IdTournament", 9}}),
        with(64, {{"IdPlayer", 77}, {"IdTournament", 9}}),
        with(40, {{"IdPlayer", 77}, {"Value", 20}}),
        with(38, {{"IdPlayer", 77}, {"Values", QJsonArray{20}}}),
        turnOf(77),
        with(9, {{"IdPlayer", 77}, {"Value", 20}}),
    };

    // Every kind the one list of questions gives a clock is asked here.
    for (const PlayerQuestion& question : playerQuestions()) {
        if (question.clock == PlayerQuestion::Clock::none)
            continue;
        EXPECT_TRUE(std::any_of(questions.begin(), questions.end(), [&](const QJsonObject& frame) {
            return frame.value("MsgType").toInteger() == rawValue(question.kind);
        })) << rawValue(question.kind);
    }

    // During a wait, with nothing handled ahead of them: at once.
    fallBehind();
    ASSERT_TRUE(spinUntil([&] { return Socket::shared().inbox().waiting() == 0; }));
    sendEach(questions);
    ASSERT_TRUE(spinUntil([&] { return asked.told.size() == questions.size(); }, 1)) << asked.told.join(u'\n').toStdString();
    EXPECT_TRUE(asking());
    EXPECT_EQ(snapshotRequests(), 1);

    // Behind a hand that keeps the client busy 2.5 s: read, then handed on
    // that much later.
    sendSnapshot(5000);
    ASSERT_TRUE(spinUntil([&] { return !asking(); }));
    asked.told.clear();
    asked.seconds.clear();
    slowHand = false;
    // Hand 5001 spends its turn; hand 5002 and the questions wait behind it,
    // and hand 5002 keeps the client busy 2.5 s.
    stallAt = {{5001, FrameInbox::sliceMs + 2}, {5002, 2500}};
    server.freeze();
    sendHands(5001, 5002);
    sendEach(questions);
    server.thaw();
    ASSERT_TRUE(spinUntil([&] { return asked.told.size() == questions.size(); })) << asked.told.join(u'\n').toStdString();
    for (const QString& kind : {QStringLiteral("rebuy"), QStringLiteral("add-on"), QStringLiteral("show cards"),
                                QStringLiteral("time bank")}) {
        SCOPED_TRACE(kind.toStdString());
        // Whole seconds: 2.5 s waited count as 3.
        EXPECT_EQ(asked.seconds.value(kind), 17);
    }
    for (const QString& kind : {QStringLiteral("draw turn"), QStringLiteral("turn")}) {
        SCOPED_TRACE(kind.toStdString());
        EXPECT_NEAR(asked.seconds.value(kind), 17.5, 0.2);
    }
    EXPECT_NEAR(double(asked.reEntryWaitedMs), 2500, 200);
    ServerMessageHandler::shared().removeGameListener(&asked);
}

// The player's own turn during the wait, and its clock, are his at once,
// and stay the table's turn after the snapshot: not asked again, not ended.
TEST_F(TableCatchUpTest, RulingThePlayersTurnDuringTheWaitIsHisAtOnceAndOutlivesTheSnapshot)
{
    constexpr int flood = 300;
    onSnapshotAsked = [&] {
        QJsonObject clock = eventOf(9, 77);
        clock.insert(QStringLiteral("Value"), 25);
        sendEach({turnOf(77), clock});
        sendSnapshot(5000);
    };
    sendHands(2, flood + 1);
    ASSERT_TRUE(spinUntil([&] { return caughtUp(); }));

    const auto open = model();
    ASSERT_TRUE(open && open->playerTurn) << callsFromTheSnapshot().join(u'\n').toStdString();
    const PlayerTurnChange& turn = *open->playerTurn;
    EXPECT_EQ(turn.playerID, 77);
    EXPECT_EQ(turn.minimumBet, 40);
    EXPECT_EQ(turn.minimumRaise, 80);
    EXPECT_EQ(turn.maximumRaise, 910) << "the 1,000 asked, held to the stack and what is in";
    EXPECT_EQ(turn.highestBet, 50);
    EXPECT_EQ(turn.playerBalance, 900);
    EXPECT_TRUE(turn.timeBank);
    EXPECT_TRUE(TableManager::shared().myTurnTableIds.contains(table));
    const QStringList before = callsBeforeTheSnapshot();
    EXPECT_EQ(before.mid(before.indexOf(QStringLiteral("playerTurnChanged 77"))),
              QStringList({QStringLiteral("playerTurnChanged 77"), QStringLiteral("timeBankUsed 9")}));
    EXPECT_EQ(callsFromTheSnapshot(), QStringList{QStringLiteral("tableInfoReceived 31")});
    EXPECT_TRUE(logged(skipped(flood - handsBeforeSnapshot)))
        << logLines.filter(QStringLiteral("Skipped")).join(u'\n').toStdString();
}

// After the snapshot the table's turn is the latest still open: one the
// table held from before the wait, or applied at once, ends with the
// snapshot when its end was among the events it replaced; another player's
// kept turn follows it.
TEST_F(TableCatchUpTest, RulingOnlyTheLatestTurnStillOpenOutlivesTheSnapshot)
{
    struct Case {
        const char* name;
        QList<QJsonObject> before; // handled before the table falls behind
        QList<QJsonObject> sent;   // during the wait
        std::optional<qint64> turn;
        QStringList turnsAfterTheSnapshot;
    };
    const QList<Case> cases{
        {"a later turn of another player", {}, {turnOf(77), turnOf(88)}, 88, {QStringLiteral("playerTurnChanged 88")}},
        {"a turn its player played since", {}, {turnOf(77), turnOf(88), eventOf(14, 88)}, std::nullopt, {}},
        {"a turn the hand's end ended", {}, {turnOf(88), eventOf(81)}, std::nullopt, {}},
        {"the player's turn after another's", {}, {turnOf(88), turnOf(77)}, 77, {}},
        {"a turn from before the wait played during it", {turnOf(88)}, {eventOf(16, 88)}, std::nullopt, {}},
        {"a turn from before the wait whose round ended", {turnOf(88)}, {eventOf(27)}, std::nullopt, {}},
        {"a turn from before the wait still open", {turnOf(88)}, {}, 88, {}},
        {"the player's turn from before the wait, played", {turnOf(77)}, {eventOf(16, 77)}, std::nullopt, {}},
    };
    qint64 first = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto open = model();
        ASSERT_TRUE(open);
        open->playerTurn.reset();
        TableManager::shared().myTurnTableIds.clear();
        window.calls.clear();
        sendEach(c.before);
        ASSERT_TRUE(spinUntil([&] { return window.calls.filter(QStringLiteral("playerTurnChanged")).size() == c.before.size(); }));
        window.calls.clear();
        handsBeforeSnapshot = -1;
        onSnapshotAsked = [&] {
            sendEach(c.sent);
            sendSnapshot(first + 5000);
        };
        // What falls behind ends no turn: another player shows his cards.
        sendReveals(300);
        ASSERT_TRUE(spinUntil([&] { return caughtUp(); }));
        EXPECT_EQ(callsFromTheSnapshot().filter(QStringLiteral("playerTurnChanged")), c.turnsAfterTheSnapshot);
        if (c.turn) {
            ASSERT_TRUE(open->playerTurn);
            EXPECT_EQ(open->playerTurn->playerID, *c.turn);
        } else {
            EXPECT_FALSE(open->playerTurn) << open->playerTurn->playerID;
        }
        EXPECT_EQ(TableManager::shared().myTurnTableIds.contains(table), c.turn == 77);
        first += 10'000;
    }
}

// Who leaves at the next hand is the snapshot's: a status the catch-up
// skipped does not leave the list as it was.
TEST_F(TableCatchUpTest, RulingWhoLeavesAtTheNextHandIsTheSnapshots)
{
    struct Case {
        const char* name;
        QList<qint64> leavingBefore;
        QJsonObject skipped;
        int statusInTheSnapshot;
        QList<qint64> leavingAfter;
    };
    const QList<Case> cases{
        {"a player leaving", {}, with(44, {{"IdPlayer", 88}, {"Value", 5}}), 5, {88}},
        {"a player who stays after all", {88}, with(44, {{"IdPlayer", 88}, {"Value", 1}}), 1, {}},
    };
    qint64 first = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto open = model();
        open->playersLeftNextHand = c.leavingBefore;
        handsBeforeSnapshot = -1;
        onSnapshotAsked = [&] {
            sendEach({c.skipped});
            sendSnapshotOf(snapshotOf(first + 5000, QStringLiteral("Snap"),
                                      QJsonArray{QJsonObject{{"Id", 88}, {"Name", "Bracken"}, {"Status", c.statusInTheSnapshot}}}));
        };
        sendHands(first, first + 99);
        ASSERT_TRUE(spinUntil([&] { return caughtUp(); }));
        // Compared as vectors: QList's own == hands memcmp a null pointer for two empty lists.
        EXPECT_EQ(std::vector<qint64>(open->playersLeftNextHand.cbegin(), open->playersLeftNextHand.cend()),
                  std::vector<qint64>(c.leavingAfter.cbegin(), c.leavingAfter.cend()));
        first += 10'000;
    }
}

// A reply to the player's own request is no event of the table: alone or in
// a batch with the table's events, it reaches the player during the wait,
// and is never counted as skipped.
TEST_F(TableCatchUpTest, RulingARefusalDuringTheWaitStillReachesThePlayer)
{
    constexpr int flood = 300;
    fallBehind(2, flood + 1);
    const qsizetype applied = hands.size();

    sendEach({refusal()});
    ASSERT_TRUE(spinUntil([&] { return alerts->alerts.size() == 1; }));
    EXPECT_TRUE(asking());
    EXPECT_EQ(hands.size(), applied);
    EXPECT_EQ(alerts->alerts.front().message, clean(QStringLiteral("LABEL.MINIMUMAMOUNT")));

    server.sendServerMsg(QJsonArray{eventOf(10, 88), refusal()});
    ASSERT_TRUE(spinUntil([&] { return alerts->alerts.size() == 2; }));
    EXPECT_TRUE(asking());
    sendSnapshot(5000);
    ASSERT_TRUE(spinUntil([&] { return caughtUp(); }));
    EXPECT_EQ(alerts->alerts.size(), 2);
    EXPECT_EQ(window.calls.filter(QStringLiteral("playerBid")), QStringList());
    EXPECT_TRUE(logged(skipped(flood - applied + 1))) << logLines.filter(QStringLiteral("Skipped")).join(u'\n').toStdString();
}

// The dealer chat does not lose the skipped hands silently: one line tells
// how many events the snapshot replaced, and none of theirs is written.
TEST_F(TableCatchUpTest, RulingTheSkippedHandsAreToldAsOneDealerLine)
{
    onSnapshotAsked = [&] { sendSnapshot(5000); };
    sendHands(2, 301);
    ASSERT_TRUE(spinUntil([&] { return caughtUp(); }));
    const QStringList lines = dealerLines();
    const QString told = QStringLiteral("%1 events replaced by the table's snapshot.").arg(300 - handsBeforeSnapshot);
    EXPECT_EQ(lines.count(told), 1) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("Hand started")).size(), handsBeforeSnapshot);
}

// The player's own turn is not held while the snapshot is asked: it shows at
// once, with the time the server's clock leaves since it was read.
TEST_F(TableCatchUpTest, RulingTheLateFrameThatStartsACatchUpIsAppliedAtOnceWhenItIsThePlayersTurn)
{
    slowHand = false;
    stallAt = {{2, FrameInbox::sliceMs + 2}, {3, 2500}};
    std::optional<qint64> turnWhenAsked;
    double timeLeftWhenAsked = -1;
    onSnapshotAsked = [&] {
        const auto open = model();
        if (open && open->playerTurn) {
            turnWhenAsked = open->playerTurn->playerID;
            timeLeftWhenAsked = open->playerTurn->timeLeft;
        }
        sendSnapshot(5000);
    };
    // Hand 2 spends its turn; hand 3 and the turn wait behind it, and hand 3
    // keeps the client busy 2.5 s.
    server.freeze();
    sendHands(2, 3);
    sendEach({turnOf(77)});
    server.thaw();
    ASSERT_TRUE(spinUntil([&] { return snapshotRequests() == 1 && caughtUp(); }));
    ASSERT_TRUE(allSentArrived(server));
    EXPECT_EQ(turnWhenAsked, 77);
    // 20 s to decide, read 2.5 s before it was applied.
    EXPECT_LE(timeLeftWhenAsked, 20.0 - 2.5 + 0.1);
    EXPECT_GE(timeLeftWhenAsked, 20.0 - 2.5 - 0.5);
    EXPECT_TRUE(TableManager::shared().myTurnTableIds.contains(table));
    const auto open = model();
    ASSERT_TRUE(open && open->playerTurn);
    EXPECT_EQ(open->playerTurn->playerID, 77);
}

} // namespace
} // namespace tessaly::testing
