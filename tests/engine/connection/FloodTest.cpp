// The connection under a server's worst day, against the scripted server on
// 127.0.0.1: bursts far larger than the client can handle at once, losses
// with frames still waiting, lobby lists held behind frames of no use, and
// servers that drop every connection they accept. Delays run on the manual
// clock; a handler that stalls it ends the connection's turn, as a slow
// table would.
#include "DispatchFixture.h"

#include "RecordingGameListener.h"
#include "engine/connection/FrameInbox.h"
#include "engine/connection/FramesBehind.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/dispatch/TableCatchUp.h"
#include "engine/lobby/LobbyList.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/Settings.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/DealerChatItem.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"
#include "tests/support/AllSent.h"
#include "tests/support/HeapInUse.h"
#include "tests/support/ScriptedServer.h"

#include <QJsonArray>
#include <QMap>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTimer>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace tessaly::testing {
namespace {

using S = ConnectionStatus;

// Answers every check-in, and a login as ann.
constexpr const char* answersCheckInAndLogin = R"({"steps": [
    {"expect": {"type": 3}, "repeat": true, "actions": [{"response": "Settings", "payload": {}}]},
    {"expect": {"type": 1, "Str1": "ann"}, "repeat": true,
     "actions": [{"response": "MemberProfile", "payload": {"Id": 77, "Username": "ann", "Verified": true}}]}]})";

// Tells a state change to a function.
class StatusWatch final : public ConnectionStatusDelegate {
public:
    explicit StatusWatch(std::function<void(ConnectionStatus)> told) : told_(std::move(told)) {}
    void connectionStatusDidChange(ConnectionStatus status) override { told_(status); }

private:
    std::function<void(ConnectionStatus)> told_;
};

class FloodTest : public DispatchFixture {
protected:
    void SetUp() override
    {
        DispatchFixture::SetUp();
        useScriptedServer(server, answersCheckInAndLogin);
        // Frames numbered "Flood<n>" are no reply the client knows: it logs
        // each one it handles, in the order it handles them.
        NotificationCenter::shared().addObserver(Logger::notificationName, [this](const Notification& n) {
            static const QRegularExpression flood(QStringLiteral("^Response with type: Flood(\\d+) not handled!"));
            const QString line = n.userInfo.value(Logger::lineKey).toString();
            const QRegularExpressionMatch match = flood.match(line.mid(line.indexOf(u"Response with type")));
            if (!match.hasMatch())
                return;
            handled << match.captured(1).toInt();
            onFlood(handled.back());
        });
    }
    void TearDown() override
    {
        DispatchFixture::TearDown();
        server.stop();
    }

    // Frames first to last, each padded to about `bytes`.
    void sendFloods(int first, int last, int bytes = 0)
    {
        const QString pad(bytes, u'x');
        for (int number = first; number <= last; ++number)
            server.sendText(QStringLiteral(R"({"Response":"Flood%1","Pad":"%2"})").arg(number).arg(pad));
    }
    // The server closes the connection once the frames sent before are out.
    void closeBehindTheFrames() { ASSERT_TRUE(server.play(QJsonArray{QJsonObject{{"close", 1000}}})); }
    // Turns of the connection are posted on the engine's clock: each spin
    // moves it on by a slow frame's time, so the next turn falls due.
    bool waitForHandled(int count, int timeoutMs = 60'000)
    {
        return QTest::qWaitFor([&] {
            clock().advance(FrameInbox::sliceMs + 2);
            return handled.size() >= count;
        }, timeoutMs);
    }
    // The numbers 1..count, as frames handled in order read.
    static QList<int> firstNumbers(int count)
    {
        QList<int> numbers;
        for (int number = 1; number <= count; ++number)
            numbers << number;
        return numbers;
    }

    ScriptedServer server;
    QList<int> handled;
    // Each frame's handling: by default a slow one, the turn's time spent.
    std::function<void(int)> onFlood = [this](int) { clock().stall(FrameInbox::sliceMs + 2); };
};

TEST_F(FloodTest, RulingPastTheBoundTheClientStopsReadingAndStillHandsOnEveryFrameInOrder)
{
    connectAndCheckIn(server);
    qsizetype mostWaiting = 0;
    onFlood = [&](int) {
        mostWaiting = std::max(mostWaiting, Socket::shared().inbox().backlog().bytes());
        clock().stall(FrameInbox::sliceMs + 2);
    };
    // Half again the bound, in frames of a megabyte, while the connection
    // gets no turn to hand them on (its turns run on the engine's clock).
    constexpr int frames = 96;
    sendFloods(1, frames, 1024 * 1024);
    ASSERT_TRUE(QTest::qWaitFor([] { return Socket::shared().inbox().readingPaused(); }, 60'000))
        << Socket::shared().inbox().backlog().bytes() / (1024 * 1024) << " MiB waiting";
    EXPECT_TRUE(logged(QStringLiteral("Stopped reading the connection: 64 MiB of frames wait to be handled.")));
    // Past the bound nothing more is read; what was on its way still came.
    QTest::qWait(200);
    EXPECT_LE(Socket::shared().inbox().backlog().bytes(), FrameInbox::pauseBytes + 2 * 1024 * 1024);
    // Every frame is handed on, in order, reading resumed under the lower mark.
    ASSERT_TRUE(waitForHandled(frames, 120'000)) << handled.size() << " handled";
    EXPECT_EQ(handled, firstNumbers(frames));
    EXPECT_LE(mostWaiting, FrameInbox::pauseBytes + 2 * 1024 * 1024) << mostWaiting / (1024 * 1024) << " MiB";
    EXPECT_TRUE(logged(QStringLiteral("Reading the connection again: the frames waiting are down to 47 MiB.")))
        << logLines.filter(QStringLiteral("MiB")).join(u'\n').toStdString();
    EXPECT_FALSE(Socket::shared().inbox().readingPaused());
    // The link lived through it, and reads what comes next.
    sendFloods(frames + 1, frames + 1);
    ASSERT_TRUE(waitForHandled(frames + 1));
    EXPECT_EQ(server.connectionCount(), 1);
    EXPECT_EQ(Socket::shared().status(), S::checkedIn);
}

TEST_F(FloodTest, RulingReadingResumedWithMuchWaitingTakesItInSlicesAcrossTurnsOfTheEventLoop)
{
    connectAndCheckIn(server);
    // What was read so far: handed on, or waiting to be.
    const auto framesRead = [this] { return int(handled.size()) + Socket::shared().inbox().waiting(); };
    // Shared with the observer, which outlives the test's body.
    struct Reads {
        int atResume = -1;
        int byTheNextTurn = -1;
    };
    const auto reads = std::make_shared<Reads>();
    NotificationCenter::shared().addObserver(Logger::notificationName, [reads, framesRead](const Notification& n) {
        if (reads->atResume >= 0 || !n.userInfo.value(Logger::lineKey).toString().contains(u"Reading the connection again"))
            return;
        reads->atResume = framesRead();
        // Posted before the socket is read again: it runs on the loop's next
        // turn, once one slice of what waits was taken in.
        QTimer::singleShot(0, [reads, framesRead] { reads->byTheNextTurn = framesRead(); });
    });
    // Far past the bound, in frames larger than a slice, so that much waits
    // and a frame is whole only across several slices.
    constexpr int frames = 112;
    sendFloods(1, frames, 1024 * 1024);
    ASSERT_TRUE(QTest::qWaitFor([] { return Socket::shared().inbox().readingPaused(); }, 60'000));
    ASSERT_TRUE(waitForHandled(frames, 120'000)) << handled.size() << " handled";
    EXPECT_EQ(handled, firstNumbers(frames));
    ASSERT_GE(reads->atResume, 0);
    ASSERT_LE(reads->atResume, frames - 32) << "too little waited when reading resumed";
    ASSERT_GE(reads->byTheNextTurn, 0);
    // Half a megabyte or so per turn: no whole flood in one stretch.
    EXPECT_LE(reads->byTheNextTurn - reads->atResume, 1)
        << reads->atResume << " frames read at the resume, " << reads->byTheNextTurn << " by the next turn";
}

TEST_F(FloodTest, ALossWithFramesWaitingIsToldAtOnceAndTheFramesGoOnInSlices)
{
    connectAndCheckIn(server);
    qsizetype handledAtLoss = -1;
    StatusWatch watch([&](ConnectionStatus status) {
        if (status == S::disconnected && handledAtLoss < 0)
            handledAtLoss = handled.size();
    });
    Socket::shared().addConnectionListener(&watch);
    constexpr int frames = 40;
    sendFloods(1, frames);
    closeBehindTheFrames();
    ASSERT_TRUE(waitForStatus(S::disconnected));
    // The loss was shown with frames still waiting, the reconnection under way.
    EXPECT_LT(handledAtLoss, frames);
    EXPECT_TRUE(Socket::shared().reconnectPending());
    // The rest went on a turn at a time, in order, within the second before
    // the reconnection.
    ASSERT_TRUE(waitForHandled(frames)) << handled.size() << " handled, waiting " << Socket::shared().inbox().waiting();
    EXPECT_EQ(handled, firstNumbers(frames));
    EXPECT_EQ(Socket::shared().status(), S::disconnected);
    clock().advance(Socket::reconnectDelayMs);
    ASSERT_TRUE(server.waitForConnections(2));
    ASSERT_TRUE(waitForStatus(S::checkedIn));
    Socket::shared().removeConnectionListener(&watch);
}

TEST_F(FloodTest, ARequestMadeWhileALostConnectionsFramesAreHandedOnGoesToTheNextConnection)
{
    connectAndCheckIn(server);
    constexpr int frames = 40;
    S statusWhenAsked = S::none;
    onFlood = [&](int number) {
        clock().stall(FrameInbox::sliceMs + 2);
        if (number == frames) {
            statusWhenAsked = Socket::shared().status();
            Socket::shared().checkUsername(QStringLiteral("Quill"));
        }
    };
    sendFloods(1, frames);
    closeBehindTheFrames();
    ASSERT_TRUE(waitForHandled(frames)) << handled.size() << " handled";
    EXPECT_EQ(statusWhenAsked, S::disconnected);
    EXPECT_EQ(Socket::shared().heldBackCount(), 1);

    server.clearReceived();
    clock().advance(Socket::reconnectDelayMs);
    ASSERT_TRUE(server.waitForConnections(2));
    ASSERT_TRUE(server.waitForReceived(2));
    EXPECT_EQ(server.receivedTypes().at(0), 3);
    EXPECT_TRUE(server.received().at(1).contains(QStringLiteral("Quill"))) << server.received().at(1).toStdString();
}

// A lobby list coalesced behind others is held until the frames stop; what
// the last frame was does not matter.
TEST_F(FloodTest, AHeldLobbyListIsAppliedWhenTheFramesStopWhateverTheLastFrameWas)
{
    connectAndCheckIn(server);
    // Applying a list keeps the client busy: the frames behind it wait.
    NotificationCenter::shared().addObserver(NotificationNames::lobbyTablesRecieved,
                                             [this](const Notification&) { clock().stall(50); });
    const auto list = [](int number) {
        return QString::fromUtf8(QJsonDocument(QJsonObject{
            {QStringLiteral("Response"), QStringLiteral("TableSummaries")},
            {QStringLiteral("TableSummaries"),
             QJsonArray{QJsonObject{{QStringLiteral("Id"), number}, {QStringLiteral("Name"), QStringLiteral("Oak")},
                                    {QStringLiteral("Players"), 4}, {QStringLiteral("MaxPlayers"), 9}}}}})
                                     .toJson(QJsonDocument::Compact));
    };
    int number = 0;
    for (const QString last : {QStringLiteral("[]"), QStringLiteral("\"\""), QStringLiteral("plain text"),
                               QStringLiteral("{\"Response\":\"Flood1\"}")}) {
        SCOPED_TRACE(last.toStdString());
        server.sendText(list(++number));
        server.sendText(list(++number));
        server.sendText(last);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            clock().advance(0);
            const LobbyTableList& tables = LobbyList::shared().tables();
            return !tables.empty() && tables.front()->id == number;
        }, 5000));
    }
}

// Frames that waited long for their turn put the client behind its server,
// and it stays behind until no frame waits; frames handed on as they come
// never do, however many.
TEST_F(FloodTest, RulingTheClientIsBehindFromALongWaitUntilNoFrameWaits)
{
    connectAndCheckIn(server);
    QObject watcher;
    QList<bool> told;
    int waitingWhenBehind = -1;
    QObject::connect(&FramesBehind::shared(), &FramesBehind::changed, &watcher, [&](bool behind) {
        told << behind;
        if (behind)
            waitingWhenBehind = Socket::shared().inbox().waiting();
    });
    onFlood = [](int) {};
    sendFloods(1, 40);
    ASSERT_TRUE(waitForHandled(40));
    EXPECT_TRUE(told.isEmpty());
    EXPECT_FALSE(FramesBehind::shared().isBehind());

    // Slow frames: one or two a turn, the last ones waiting many turns.
    onFlood = [this](int) { clock().stall(FrameInbox::sliceMs + 2); };
    sendFloods(41, 80);
    ASSERT_TRUE(waitForHandled(80)) << handled.size() << " handled";
    EXPECT_EQ(told, (QList<bool>{true, false}));
    EXPECT_GT(waitingWhenBehind, 0);
    EXPECT_FALSE(FramesBehind::shared().isBehind());
}

// The server's WebSocket layer answers pings whatever its application does:
// only a login answered, with the link alive a ping period after it, proves
// the connection works.
TEST_F(FloodTest, RulingOnlyAnAnsweredLoginStillAliveAPingPeriodLaterStartsTheWaitsOver)
{
    const auto pongs = [this] {
        return loggedCount(QStringLiteral("Latency - ")) - loggedCount(QStringLiteral("pong not recieved"));
    };
    reportNetwork();
    // Each connection is checked in and its ping answered, then dropped:
    // the waits grow as if it had never worked.
    for (const int wait : {1000, 2000, 4000}) {
        ASSERT_TRUE(waitForStatus(S::checkedIn));
        const int connections = server.connectionCount();
        // Each connection pings as it opens.
        ASSERT_TRUE(QTest::qWaitFor([&] { return pongs() == connections; }, 5000));
        server.closeClients();
        ASSERT_TRUE(waitForStatus(S::disconnected));
        clock().advance(wait - 1);
        QTest::qWait(50);
        EXPECT_EQ(server.connectionCount(), connections) << "after " << wait - 1 << " ms";
        clock().advance(1);
        ASSERT_TRUE(server.waitForConnections(connections + 1)) << "after " << wait << " ms";
    }
    // A login answered, and a pong a ping period after it: the next loss is
    // retried after the first wait again.
    ASSERT_TRUE(waitForStatus(S::checkedIn));
    Settings::shared().saveCredentials({QStringLiteral("ann"), QStringLiteral("pw")});
    Socket::shared().loginWithCredentials({QStringLiteral("ann"), QStringLiteral("pw")}, 1);
    ASSERT_TRUE(waitForStatus(S::loggedin));
    const int answered = pongs();
    clock().advance(Socket::pingIntervalMs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pongs() > answered; }, 5000));
    EXPECT_TRUE(logged(QStringLiteral("The connection proved healthy")));
    const int connections = server.connectionCount();
    server.closeClients();
    ASSERT_TRUE(waitForStatus(S::disconnected));
    clock().advance(Socket::reconnectDelayMs);
    ASSERT_TRUE(server.waitForConnections(connections + 1));
}

// A table far behind after a flood of its events: the client is logged in
// with table 31 open at hand 1, and each hand start it handles keeps it
// busy 50 ms (by the engine's clock), so the events read at once wait
// longer and longer to be handled.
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
        ASSERT_TRUE(waitForStatus(S::loggedin));
        auto model = std::make_shared<ActiveTableModel>(
            std::make_shared<LobbyTable>(JsonReader(QJsonObject{{QStringLiteral("Id"), table}})));
        model->tableID = table;
        model->info = std::make_shared<TableInfo>(JsonReader(snapshotOf(1, QStringLiteral("Before"))));
        TableManager::shared().addActiveTable(model);
        window.onCall = [this](const QString& call) {
            if (call.startsWith(QStringLiteral("handStarted "))) {
                hands << handShown();
                clock().stall(stallAt.value(handShown(), slowHand ? slowHandMs : 0));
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

    static QJsonObject snapshotOf(qint64 hand, const QString& name)
    {
        return QJsonObject{{QStringLiteral("Id"), table},
                           {QStringLiteral("HandNumber"), hand},
                           {QStringLiteral("Players"),
                            QJsonArray{QJsonObject{{QStringLiteral("Id"), 77}, {QStringLiteral("Name"), name},
                                                   {QStringLiteral("Money"), 1000}, {QStringLiteral("Status"), 1}}}}};
    }
    void sendHands(qint64 first, qint64 last)
    {
        for (qint64 hand = first; hand <= last; ++hand)
            server.sendServerMsg(QJsonArray{QJsonObject{
                {QStringLiteral("MsgType"), 3}, {QStringLiteral("IdTable"), table}, {QStringLiteral("Value"), hand}}});
    }
    void sendSnapshot(qint64 hand)
    {
        server.sendServerMsg(QJsonArray{QJsonObject{{QStringLiteral("MsgType"), 0},
                                                    {QStringLiteral("IdTable"), table},
                                                    {QStringLiteral("Info"), snapshotOf(hand, QStringLiteral("Snap"))}}});
    }
    // Spins until done, each spin moving the engine's clock on by step.
    bool spinUntil(const std::function<bool()>& done, int step = FrameInbox::sliceMs + 2)
    {
        return QTest::qWaitFor([&] {
            clock().advance(step);
            return done();
        }, 60'000);
    }
    qint64 handShown() const
    {
        const auto model = TableManager::shared().activeTableWithId(table);
        return model && model->info ? model->info->handNumber() : -1;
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
    // The calls the windows got from the snapshot on.
    QStringList callsFromTheSnapshot() const
    {
        const qsizetype at = window.calls.indexOf(QStringLiteral("tableInfoReceived 31"));
        return at < 0 ? QStringList() : window.calls.mid(at);
    }
    bool caughtUp()
    {
        return handsBeforeSnapshot >= 0 && !Engine::current().service<TableCatchUp>().awaitingSnapshot(table) &&
               Socket::shared().inbox().waiting() == 0;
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
        if (const auto model = TableManager::shared().activeTableWithId(table)) {
            for (const DealerChatItem& item : model->dealerChatMessages)
                lines << item.itemDataString.plainText();
        }
        return lines;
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
        EXPECT_TRUE(logged(QStringLiteral("Skipped %1 events of table 31: its snapshot replaces them.")
                               .arg(flood + secondFlood - applied)))
            << logLines.filter(QStringLiteral("Skipped")).join(u'\n').toStdString();
        const auto model = TableManager::shared().activeTableWithId(table);
        ASSERT_TRUE(model && model->info);
        ASSERT_EQ(model->info->players.size(), 1);
        EXPECT_EQ(model->info->players.front().name, QStringLiteral("Snap"));
        ASSERT_TRUE(allSentArrived(server));
        EXPECT_EQ(snapshotRequests(), 1);
        EXPECT_EQ(server.received().filter(QStringLiteral("{type : 103")).value(0), QStringLiteral("{type : 103, IdTable : '31'}"));
        EXPECT_FALSE(Engine::current().service<TableCatchUp>().awaitingSnapshot(table));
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

// The server never answers: after the bounded wait every event is handled,
// in order, as without a catch-up, and the table does not ask again while
// it works through them.
TEST_F(TableCatchUpTest, RulingASnapshotThatNeverComesLeavesTheEventsToBeHandledInOrder)
{
    constexpr int flood = 300;
    sendHands(2, flood + 1);
    ASSERT_TRUE(spinUntil([&] { return Engine::current().service<TableCatchUp>().awaitingSnapshot(table); }));
    const qsizetype applied = hands.size();
    // Nothing handled meanwhile: the events wait for the snapshot.
    ASSERT_TRUE(spinUntil([&] { return Socket::shared().inbox().waiting() == 0; }));
    EXPECT_EQ(hands.size(), applied);
    ASSERT_TRUE(spinUntil([&] { return handShown() == flood + 1; }, 200));
    EXPECT_EQ(hands, range(2, flood + 1));
    EXPECT_TRUE(logged(QStringLiteral("Table 31 stops waiting for its snapshot (no snapshot came within 10 s): its %1 "
                                      "events are handled in order.")
                           .arg(flood - applied)));
    EXPECT_FALSE(logged(QStringLiteral("Skipped")));
    ASSERT_TRUE(allSentArrived(server));
    EXPECT_EQ(snapshotRequests(), 1);
    EXPECT_EQ(server.connectionCount(), 1);
}

// A table that gave up its wait stays listed until its snapshot comes,
// which this server never sends: of the events it set aside and gave back
// it keeps nothing, however many there were.
TEST_F(TableCatchUpTest, RulingAWaitGivenUpKeepsNothingOfTheEventsItSetAside)
{
    sendHands(2, 301);
    ASSERT_TRUE(spinUntil([&] { return Engine::current().service<TableCatchUp>().awaitingSnapshot(table); }));
    const qsizetype applied = hands.size();
    ASSERT_TRUE(spinUntil([&] { return Socket::shared().inbox().waiting() == 0; }));
    const std::size_t heapBefore = heapInUse();
    // Events of a kind the client does not know, each kept for behind the
    // snapshot: 40,000 of them in batches of the table's alone, room for
    // 2 MiB of slots. One batch's text serves for all: built anew each time,
    // the sanitized build spends a minute on the test's side alone.
    constexpr int batches = 40;
    constexpr int perBatch = 1000;
    QJsonArray batch;
    for (int i = 0; i < perBatch; ++i)
        batch.append(eventOf(9999));
    const QString batchText = ScriptedServer::responseText(QStringLiteral("ServerMsg"), batch);
    for (int b = 0; b < batches; ++b)
        server.sendText(batchText);
    // A frame of no table behind them: handled, every batch was set aside.
    sendFloods(1, 1);
    ASSERT_TRUE(spinUntil([&] { return !handled.isEmpty(); }));
    ASSERT_TRUE(Engine::current().service<TableCatchUp>().awaitingSnapshot(table));
    ASSERT_TRUE(spinUntil([&] { return logged(QStringLiteral("no snapshot came within")); }, 200));
    EXPECT_TRUE(logged(QStringLiteral("its %1 events are handled in order.").arg(300 - applied + batches * perBatch)));
    ASSERT_TRUE(spinUntil([&] { return handShown() == 301 && Socket::shared().inbox().waiting() == 0; }, 200));
    ASSERT_TRUE(allSentArrived(server));
    EXPECT_EQ(snapshotRequests(), 1);
    const std::size_t heapAfter = heapInUse();
    EXPECT_LT(heapAfter, heapBefore + 1536 * 1024) << "the heap grew by " << heapAfter - heapBefore << " bytes";
}

// The snapshot holds the seats, not whose turn it is: the player's turn set
// aside with the flood is asked for right after it, with its values and its
// time bank, and is not counted as skipped.
TEST_F(TableCatchUpTest, RulingTheTurnThatCameDuringTheFloodIsAskedForRightAfterTheSnapshot)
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

    const auto model = TableManager::shared().activeTableWithId(table);
    ASSERT_TRUE(model && model->playerTurn) << callsFromTheSnapshot().join(u'\n').toStdString();
    const PlayerTurnChange& turn = *model->playerTurn;
    EXPECT_EQ(turn.playerID, 77);
    EXPECT_EQ(turn.minimumBet, 40);
    EXPECT_EQ(turn.minimumRaise, 80);
    EXPECT_EQ(turn.maximumRaise, 910) << "the 1,000 asked, held to the stack and what is in";
    EXPECT_EQ(turn.highestBet, 50);
    EXPECT_EQ(turn.playerBalance, 900);
    EXPECT_TRUE(turn.timeBank);
    EXPECT_TRUE(TableManager::shared().myTurnTableIds.contains(table));
    EXPECT_EQ(callsFromTheSnapshot(),
              QStringList({QStringLiteral("tableInfoReceived 31"), QStringLiteral("playerTurnChanged 77"),
                           QStringLiteral("timeBankUsed 9")}));
    EXPECT_TRUE(logged(QStringLiteral("Skipped %1 events of table 31: its snapshot replaces them.")
                           .arg(flood - handsBeforeSnapshot)))
        << logLines.filter(QStringLiteral("Skipped")).join(u'\n').toStdString();
}

// Of the turns set aside only the latest still open is applied: an older
// one was played, and one played or ended since is over.
TEST_F(TableCatchUpTest, RulingOnlyTheLatestTurnStillOpenFollowsTheSnapshot)
{
    struct Case {
        const char* name;
        QList<QJsonObject> sent;
        QStringList turnsTold;
    };
    const QList<Case> cases{
        {"a later turn of another player", {turnOf(77), turnOf(88)}, {QStringLiteral("playerTurnChanged 88")}},
        {"a turn its player played since", {turnOf(77), turnOf(88), eventOf(14, 88)}, {}},
        {"a turn the hand's end ended", {turnOf(88), eventOf(81)}, {}},
        {"the player's turn after another's", {turnOf(88), turnOf(77)}, {QStringLiteral("playerTurnChanged 77")}},
    };
    qint64 first = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto model = TableManager::shared().activeTableWithId(table);
        ASSERT_TRUE(model);
        model->playerTurn.reset();
        window.calls.clear();
        handsBeforeSnapshot = -1;
        onSnapshotAsked = [&] {
            sendEach(c.sent);
            sendSnapshot(first + 5000);
        };
        sendHands(first, first + 299);
        ASSERT_TRUE(spinUntil([&] { return caughtUp(); }));
        EXPECT_EQ(callsFromTheSnapshot().filter(QStringLiteral("playerTurnChanged")), c.turnsTold);
        if (c.turnsTold.isEmpty()) {
            EXPECT_FALSE(model->playerTurn);
        } else {
            ASSERT_TRUE(model->playerTurn);
            EXPECT_EQ(QStringLiteral("playerTurnChanged %1").arg(model->playerTurn->playerID), c.turnsTold.front());
        }
        const bool mine = c.turnsTold.contains(QStringLiteral("playerTurnChanged 77"));
        EXPECT_EQ(TableManager::shared().myTurnTableIds.contains(table), mine);
        first += 10'000;
    }
}

// A reply to the player's own request is no event of the table: alone it
// reaches the player during the wait, and in a batch with the table's
// events it follows the snapshot; neither counts as skipped.
TEST_F(TableCatchUpTest, RulingARefusalDuringTheWaitStillReachesThePlayer)
{
    constexpr int flood = 300;
    sendHands(2, flood + 1);
    ASSERT_TRUE(spinUntil([&] { return Engine::current().service<TableCatchUp>().awaitingSnapshot(table); }));
    const qsizetype applied = hands.size();

    sendEach({refusal()});
    ASSERT_TRUE(spinUntil([&] { return alerts->alerts.size() == 1; }));
    EXPECT_TRUE(Engine::current().service<TableCatchUp>().awaitingSnapshot(table));
    EXPECT_EQ(hands.size(), applied);
    EXPECT_EQ(alerts->alerts.front().message, clean(QStringLiteral("LABEL.MINIMUMAMOUNT")));

    server.sendServerMsg(QJsonArray{eventOf(10, 88), refusal()});
    sendSnapshot(5000);
    ASSERT_TRUE(spinUntil([&] { return caughtUp(); }));
    EXPECT_EQ(alerts->alerts.size(), 2);
    EXPECT_EQ(callsFromTheSnapshot().filter(QStringLiteral("playerBid")), QStringList());
    EXPECT_TRUE(logged(QStringLiteral("Skipped %1 events of table 31: its snapshot replaces them.")
                           .arg(flood - applied + 1)))
        << logLines.filter(QStringLiteral("Skipped")).join(u'\n').toStdString();
}

// Of the events set aside only the hand's flow is the snapshot's: every
// other kind is handled right behind it, its handler seen to run.
TEST_F(TableCatchUpTest, RulingEveryEventTheSnapshotDoesNotHoldIsHandledBehindIt)
{
    Settings::shared().setAutoMuck(false);
    QStringList posted;
    NotificationCenter::shared().addObserver(NotificationNames::mttTableAssigned,
                                             [&](const Notification&) { posted << QStringLiteral("mttTableAssigned"); });
    const auto with = [](int kind, const QJsonObject& fields) {
        QJsonObject event = eventOf(kind);
        for (auto field = fields.begin(); field != fields.end(); ++field)
            event.insert(field.key(), field.value());
        return event;
    };
    struct Case {
        const char* name;
        QJsonObject sent;
        QString seen;
    };
    const QList<Case> cases{
        {"a rebuy offered", with(59, {{"IdPlayer", 77}, {"IdTournament", 9}}), QStringLiteral("rebuyOffered 59")},
        {"an add-on offered", with(61, {{"IdPlayer", 77}, {"IdTournament", 9}}), QStringLiteral("addOnOffered 61")},
        {"a re-entry offered", with(64, {{"IdPlayer", 77}, {"IdTournament", 9}}), QStringLiteral("reEntryOffered 64")},
        {"a question to show the cards", with(40, {{"IdPlayer", 77}}), QStringLiteral("showCardsAsked 40")},
        {"a rabbit hunt offered", with(71, {}), QStringLiteral("rabbitHuntingOffered 31")},
        {"a draw turn", with(38, {{"IdPlayer", 77}, {"Values", QJsonArray{20}}}),
         QStringLiteral("playerTurnCardsReturnChanged")},
        {"a game status", with(4, {{"Value", 3}}), QStringLiteral("gameStatusChanged 3")},
        {"a limit changed", with(55, {{"Value", 2}}), QStringLiteral("mixedGameChanged")},
        {"the player's balance", with(1003, {{"IdPlayer", 77}, {"Value", 500}}),
         QStringLiteral("playerBalanceChanged 1003")},
        {"chips bought", with(42, {{"IdPlayer", 88}, {"Value", 500}}), QStringLiteral("playerBalanceChanged 42")},
        {"a chat line", with(1001, {{"IdPlayer", 88}, {"Text", "hello"}}), QStringLiteral("chatMessageReceived hello")},
        {"a pause", with(53, {{"Value3", 60}}), QStringLiteral("breakEndsIn 60")},
        {"a skipped next hand", with(39, {{"IdPlayer", 77}}), QStringLiteral("skipNextHandChanged 31")},
        {"a bounty ring awarded", with(69, {{"IdPlayer", 88}, {"Value3", 10}}), QStringLiteral("bountyRingAwarded 69")},
        {"the player's own seat", with(46, {{"Value", 0}, {"PlayerData", QJsonObject{{"Id", 77}, {"Name", "ann"}}}}),
         QStringLiteral("playerDataReceived 0")},
        {"a tournament's end", with(2, {{"IdTournament", 9}}), QStringLiteral("gameEnded 9")},
        {"a tournament result", with(51, {{"IdTournament", 9}, {"IdPlayer", 77}}),
         QStringLiteral("tournamentEndResultReceived")},
        // Last: the player leaves this table for table 32.
        {"a move to another table", with(56, {{"IdPlayer", 77}, {"Value", 32}, {"IdTournament", 9}}),
         QStringLiteral("mttTableAssigned")},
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
        // The seat's window hears of it a moment later.
        ASSERT_TRUE(spinUntil([&] {
            const auto model = TableManager::shared().activeTableWithId(table);
            if (model && model->summary)
                posted << QStringLiteral("breakEndsIn %1").arg(model->summary->breakEndsIn);
            return callsFromTheSnapshot().contains(c.seen) || posted.contains(c.seen);
        }))
            << callsFromTheSnapshot().join(u'\n').toStdString();
        if (c.seen != QStringLiteral("mttTableAssigned"))
            EXPECT_EQ(handShown(), first + 5000);
        first += 10'000;
    }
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
        const auto model = TableManager::shared().activeTableWithId(table);
        if (model && model->playerTurn) {
            turnWhenAsked = model->playerTurn->playerID;
            timeLeftWhenAsked = model->playerTurn->timeLeft;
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
    const auto model = TableManager::shared().activeTableWithId(table);
    ASSERT_TRUE(model && model->playerTurn);
    EXPECT_EQ(model->playerTurn->playerID, 77);
}

// A snapshot that comes after its wait was given up still replaces the
// table's events waiting ahead of it; the table, behind again after it,
// asks again, never with a request still in flight.
TEST_F(TableCatchUpTest, RulingASnapshotAfterAGivenUpWaitReplacesWhatWaitsAheadOfItAndTheTableAsksAgain)
{
    // The first hand after the snapshot keeps the client busy: behind again.
    stallAt = {{5001, 2500}};
    int asked = 0;
    onSnapshotAsked = [&] {
        if (++asked == 2)
            sendSnapshot(9000);
    };
    sendHands(2, 301);
    ASSERT_TRUE(spinUntil([&] { return Engine::current().service<TableCatchUp>().awaitingSnapshot(table); }));
    ASSERT_TRUE(spinUntil([&] { return logged(QStringLiteral("no snapshot came within")); }, 100));
    // Given up: the events go on in order, and no second request goes while
    // the first is in flight.
    sendHands(302, 601);
    sendSnapshot(5000);
    sendHands(5001, 5005);
    ASSERT_TRUE(spinUntil([&] { return handShown() == 9000 && caughtUp(); }))
        << hands.size() << " hands handled, showing " << handShown();
    EXPECT_LT(hands.size(), 400) << "most of the hands ahead of the snapshot were still drawn one by one";
    EXPECT_FALSE(hands.contains(601));
    EXPECT_TRUE(hands.contains(5001));
    EXPECT_FALSE(hands.contains(5005));
    ASSERT_TRUE(allSentArrived(server));
    EXPECT_EQ(snapshotRequests(), 2);
    EXPECT_EQ(server.connectionCount(), 1);
}

// Events set aside count in the one bound of the frames waiting, and all
// tables together set aside no more than a budget well under the mark where
// the socket stops being read: past it they go back to be handled in order.
TEST_F(TableCatchUpTest, RulingEventsSetAsideStayWithinOneBudgetWellUnderThePauseMark)
{
    const QString pad(1024 * 1024, u'x');
    qsizetype mostHeld = 0;
    bool countedApart = false;
    const auto look = [&] {
        const qsizetype held = Engine::current().service<TableCatchUp>().heldBytes();
        mostHeld = std::max(mostHeld, held);
        countedApart = countedApart || Socket::shared().inbox().bytesWaiting() != Socket::shared().inbox().backlog().bytes() + held;
    };
    // Behind: the table waits for its snapshot, which does not come, while
    // events of a megabyte each come for it.
    sendHands(2, 301);
    ASSERT_TRUE(spinUntil([&] { return Engine::current().service<TableCatchUp>().awaitingSnapshot(table); }));
    for (qint64 hand = 302; hand <= 341; ++hand)
        server.sendServerMsg(QJsonArray{QJsonObject{{QStringLiteral("MsgType"), 3},
                                                    {QStringLiteral("IdTable"), table},
                                                    {QStringLiteral("Value"), hand},
                                                    {QStringLiteral("Pad"), pad}}});
    ASSERT_TRUE(spinUntil([&] {
        look();
        return handShown() == 341;
    }));
    EXPECT_EQ(hands, range(2, 341));
    static const QRegularExpression givenBack(QStringLiteral("stops waiting for its snapshot \\((\\d+) MiB of"));
    const QStringList lines = logLines.filter(givenBack);
    ASSERT_FALSE(lines.isEmpty()) << "the events set aside were never given back for their size\n"
                                  << logLines.filter(QStringLiteral("able 31")).join(u'\n').toStdString();
    const qint64 mib = givenBack.match(lines.front()).captured(1).toLongLong();
    EXPECT_LE(mib * 1024 * 1024, FrameInbox::pauseBytes / 2);
    EXPECT_LE(mostHeld, FrameInbox::pauseBytes / 2);
    EXPECT_FALSE(countedApart);
}

} // namespace
} // namespace tessaly::testing
