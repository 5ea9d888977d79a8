// The real connection against the scripted server on 127.0.0.1: real frames,
// real closes; delays run on the manual clock.
#include "ConnectionFixture.h"

#include "engine/connection/QtWebSocketClient.h"
#include "engine/connection/ReconnectBackoff.h"
#include "engine/foundation/Skin.h"
#include "engine/lobby/LobbyList.h"
#include "engine/lobby/LobbyTable.h"
#include "tests/support/FixedRandom.h"
#include "tests/support/ScriptedServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace tessaly::testing {
namespace {

using S = ConnectionStatus;

class SocketServerTest : public ConnectionFixture {
protected:
    void SetUp() override
    {
        ConnectionFixture::SetUp();
        useScriptedServer(server, "{}");
        Socket::shared().addConnectionListener(&recorder);
    }
    void TearDown() override
    {
        Socket::shared().removeConnectionListener(&recorder);
        ConnectionFixture::TearDown();
        server.stop();
    }

    ScriptedServer server;
    StatusRecorder recorder;
};

// The scenario of a server that answers every check-in.
constexpr const char* answersCheckIn =
    R"({"steps": [{"expect": {"type": 3}, "repeat": true, "actions": [{"response": "Settings", "payload": {}}]}]})";

// A lobby list of eight cash tables numbered from number * 10, about 900
// bytes as the server writes it.
QString lobbyListFrame(int number)
{
    QJsonArray tables;
    for (int i = 0; i < 8; ++i) {
        tables.append(QJsonObject{{QStringLiteral("Id"), number * 10 + i},
                                  {QStringLiteral("Name"), QStringLiteral("Table of the evening %1").arg(i)},
                                  {QStringLiteral("Players"), 4}, {QStringLiteral("MaxPlayers"), 9}});
    }
    return QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("Response"), QStringLiteral("TableSummaries")},
                                                       {QStringLiteral("TableSummaries"), tables}})
                                 .toJson(QJsonDocument::Compact));
}

TEST_F(SocketServerTest, ConnectsChecksInAndSendsHeldBackTextsInOrder)
{
    Socket& socket = Socket::shared();
    socket.checkUsername(QStringLiteral("o'neil"));
    socket.checkEmail(QStringLiteral("a@b.c"));
    socket.getTableDetails(5);    // waits for a login
    reportNetwork();
    ASSERT_TRUE(server.waitForReceived(3));
    EXPECT_EQ(recorder.seen, (std::vector<S>{S::disconnected, S::connecting, S::connected, S::checkingIn}));

    const QStringList received = server.received();
    EXPECT_TRUE(received.at(0).startsWith(QStringLiteral("{type: 3, Str1: 'macOS', Str2: '")));
    EXPECT_EQ(received.at(1), QStringLiteral("{type : 200, Str1 : 'o\\'neil'}"));
    EXPECT_EQ(received.at(2), QStringLiteral("{type : 201, Str1 : 'a@b.c'}"));
    EXPECT_EQ(socket.heldBackCount(), 1);
    // The server reads the escaped name back as it was typed.
    const auto requests = server.receivedRequests();
    EXPECT_EQ(requests.at(1).fields.value(QStringLiteral("Str1")).toString(), QStringLiteral("o'neil"));
    EXPECT_EQ(requests.at(0).fields.value(QStringLiteral("Str1")).toString(), QStringLiteral("macOS"));
}

TEST_F(SocketServerTest, LossKeepsTheQueueAndReconnectsAfterOneSecond)
{
    Socket& socket = Socket::shared();
    reportNetwork();
    ASSERT_TRUE(server.waitForReceived(1));
    ASSERT_TRUE(waitForStatus(S::checkingIn));
    socket.getChatLobby();    // waits for a login that never comes
    ASSERT_EQ(socket.heldBackCount(), 1);

    server.abortClients();
    ASSERT_TRUE(waitForStatus(S::disconnected));
    EXPECT_EQ(socket.heldBackCount(), 1);
    EXPECT_TRUE(posts.contains(QStringLiteral("socketDisconnected")));

    clock().advance(999);
    QTest::qWait(50);
    EXPECT_EQ(server.connectionCount(), 1);
    clock().advance(1);
    ASSERT_TRUE(server.waitForConnections(2));
    ASSERT_TRUE(server.waitForReceived(2));
    EXPECT_EQ(server.receivedTypes(), (QList<qint64>{3, 3}));
}

TEST_F(SocketServerTest, ServerCloseIsALossToo)
{
    reportNetwork();
    ASSERT_TRUE(server.waitForReceived(1));
    server.closeClients(QWebSocketProtocol::CloseCodeGoingAway, QStringLiteral("maintenance"));
    ASSERT_TRUE(waitForStatus(S::disconnected));
    clock().advance(Socket::reconnectDelayMs);
    ASSERT_TRUE(server.waitForConnections(2));
}

TEST_F(SocketServerTest, FrameThatIsNotJsonIsLoggedAndDropped)
{
    reportNetwork();
    ASSERT_TRUE(server.waitForReceived(1));
    ASSERT_TRUE(waitForStatus(S::checkingIn));
    server.sendText(QStringLiteral("<html>oops</html>"));
    QTRY_VERIFY_WITH_TIMEOUT(logged(QStringLiteral("String was: <html>oops</html>")), 5000);
    EXPECT_TRUE(logged(QStringLiteral("Failed to parse string to JSON")));
    EXPECT_EQ(Socket::shared().status(), S::checkingIn);
    EXPECT_EQ(server.clientCount(), 1);
}

TEST_F(SocketServerTest, MessageOverTheCapIsDroppedWithTheConnection)
{
    reportNetwork();
    ASSERT_TRUE(server.waitForReceived(1));
    ASSERT_TRUE(waitForStatus(S::checkingIn));
    server.sendText(QString(QtWebSocketClient::maxIncomingMessageSize + 1, u'x'));
    // 32 MiB of frame through the relay: seconds on a busy machine under the sanitizers.
    ASSERT_TRUE(waitForStatus(S::disconnected, 60'000));
    EXPECT_TRUE(logged(QStringLiteral("Socket disconnected, error: 1009")));
    EXPECT_FALSE(logged(QStringLiteral("Failed to parse string to JSON")));
    clock().advance(Socket::reconnectDelayMs);
    ASSERT_TRUE(server.waitForConnections(2));
}

TEST_F(SocketServerTest, RefusedConnectionIsRetriedAfterOneSecondThenLess)
{
    const quint16 port = server.port();
    server.stop();
    Skin::shared().config().sockerURL = QStringLiteral("ws://127.0.0.1:%1").arg(port);
    reportNetwork();
    ASSERT_TRUE(waitForStatus(S::disconnected));
    EXPECT_TRUE(posts.contains(QStringLiteral("reconnectFailed")));
    clock().advance(Socket::reconnectDelayMs);
    EXPECT_EQ(Socket::shared().status(), S::connecting);
    ASSERT_TRUE(waitForStatus(S::disconnected));
    // The second wait is twice the first.
    clock().advance(2 * Socket::reconnectDelayMs - 1);
    EXPECT_EQ(Socket::shared().status(), S::disconnected);
    clock().advance(1);
    EXPECT_EQ(Socket::shared().status(), S::connecting);
}

TEST_F(SocketServerTest, FrozenServerIsNoticedAndRejoinedOnceItAnswers)
{
    reportNetwork();
    ASSERT_TRUE(server.waitForReceived(1));
    ASSERT_TRUE(waitForStatus(S::checkingIn));

    // A live server answers every ping.
    for (int pong = 1; pong <= 3; ++pong) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return loggedCount(QStringLiteral("Latency - ")) == pong; }, 5000));
        clock().advance(Socket::pingIntervalMs);
    }
    EXPECT_EQ(Socket::shared().status(), S::checkingIn);

    server.freeze();
    // The pings go unanswered; two ping periods later the link counts as dead.
    QTest::qWait(100);
    clock().advance(Socket::pingIntervalMs);
    QTest::qWait(100);
    EXPECT_EQ(Socket::shared().status(), S::checkingIn);
    clock().advance(Socket::pingIntervalMs);
    EXPECT_EQ(Socket::shared().status(), S::disconnected);
    EXPECT_TRUE(logged(QStringLiteral("No pong and no frame for 10 s: the connection is dead")));

    // Still frozen: the attempt is accepted but never answered, and given up.
    clock().advance(Socket::reconnectDelayMs);
    EXPECT_EQ(Socket::shared().status(), S::connecting);
    QTest::qWait(200);
    EXPECT_EQ(Socket::shared().status(), S::connecting);
    clock().advance(Socket::deadPeerMs);
    EXPECT_EQ(Socket::shared().status(), S::disconnected);
    EXPECT_EQ(server.connectionCount(), 1);

    server.thaw();
    clock().advance(2 * Socket::reconnectDelayMs);
    ASSERT_TRUE(waitForStatus(S::checkingIn));
    EXPECT_TRUE(QTest::qWaitFor([this] { return server.receivedTypes().count(3) == 2; }, 5000));
}

TEST_F(SocketServerTest, LinkOutlivesABurstOfListsThatKeepsTheClientBusy)
{
    ASSERT_NE(server.start(answersCheckIn), 0);
    Skin::shared().config().sockerURL = server.url().toString();
    connectAndCheckIn(server);
    // A tick without a pong logs a latency line too.
    const auto pongs = [this] {
        return loggedCount(QStringLiteral("Latency - ")) - loggedCount(QStringLiteral("pong not recieved"));
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return pongs() == 1; }, 5000));

    // Applying a list keeps the client from reading for a while.
    auto applied = std::make_shared<int>(0);
    NotificationCenter::shared().addObserver(NotificationNames::lobbyTablesRecieved, [this, applied](const Notification&) {
        ++*applied;
        clock().stall(50);
    });
    // A ping whose pong comes behind the whole burst.
    clock().advance(Socket::pingIntervalMs);
    constexpr int burst = 2000;
    for (int list = 1; list <= burst; ++list)
        server.sendText(lobbyListFrame(list));
    const auto lastApplied = [] {
        const LobbyTableList& tables = LobbyList::shared().tables();
        return !tables.empty() && tables.front()->id == burst * 10;
    };
    // Timers fire between turns of the event loop, late after a busy one.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        clock().advance(0);
        return lastApplied() || logged(QStringLiteral("the connection is dead"));
    }, 120'000));
    EXPECT_TRUE(lastApplied());
    EXPECT_EQ(server.connectionCount(), 1);
    EXPECT_FALSE(logged(QStringLiteral("the connection is dead")));
    // Lists waiting behind one another were applied once a turn, the newest.
    EXPECT_LT(*applied, burst / 4) << *applied << " lists applied";
    EXPECT_EQ(LobbyList::shared().size(), 8);

    // The pong behind the burst arrives, and the link goes on as before.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pongs() == 2; }, 5000));
    clock().advance(Socket::pingIntervalMs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pongs() == 3; }, 5000));
    EXPECT_EQ(Socket::shared().status(), S::checkedIn);
}

TEST_F(SocketServerTest, ABrokenListBehindABurstLeavesTheLastGoodListApplied)
{
    ASSERT_NE(server.start(answersCheckIn), 0);
    Skin::shared().config().sockerURL = server.url().toString();
    connectAndCheckIn(server);
    // Applying a list keeps the client from reading, so the lists queue up.
    NotificationCenter::shared().addObserver(NotificationNames::lobbyTablesRecieved,
                                             [this](const Notification&) { clock().stall(50); });
    constexpr int burst = 200;
    for (int list = 1; list <= burst; ++list)
        server.sendText(lobbyListFrame(list));
    // The same reply kind with no entries, then one whose entries are not objects.
    server.sendText(QStringLiteral("{\"Response\":\"TableSummaries\"}"));
    server.sendText(QStringLiteral("{\"Response\":\"TableSummaries\",\"TableSummaries\":[1,2]}"));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        clock().advance(0);
        const LobbyTableList& tables = LobbyList::shared().tables();
        return !tables.empty() && tables.front()->id == burst * 10;
    }, 60'000));
    EXPECT_EQ(LobbyList::shared().size(), 8);
    EXPECT_EQ(server.connectionCount(), 1);
}

TEST_F(SocketServerTest, FramesCountAsLifeWhenNoPongComes)
{
    server.setPongs(false);
    ASSERT_NE(server.start(answersCheckIn), 0);
    Skin::shared().config().sockerURL = server.url().toString();
    connectAndCheckIn(server);

    // Something every four seconds, never a pong: the link lives.
    const QString heard = QStringLiteral("Response with type: Heartbeat not handled!");
    for (int frame = 1; frame <= 8; ++frame) {
        clock().advance(4000);
        server.sendJson(QJsonObject{{QStringLiteral("Response"), QStringLiteral("Heartbeat")}});
        ASSERT_TRUE(QTest::qWaitFor([&] { return loggedCount(heard) == frame; }, 5000));
    }
    EXPECT_EQ(Socket::shared().status(), S::checkedIn);
    EXPECT_EQ(server.connectionCount(), 1);
    EXPECT_FALSE(logged(QStringLiteral("the connection is dead")));

    // Then nothing: at the first ping tick ten seconds after the last frame
    // (it came 32 s in; the ticks come every 5 s) the link is dead.
    clock().advance(8000);
    EXPECT_EQ(Socket::shared().status(), S::checkedIn);
    clock().advance(Socket::pingIntervalMs);
    EXPECT_EQ(Socket::shared().status(), S::disconnected);
    EXPECT_TRUE(logged(QStringLiteral("No pong and no frame for 13 s: the connection is dead")));
}

TEST_F(SocketServerTest, ServerThatAnswersTheCheckInButNeverPongsIsRetriedAfterGrowingWaits)
{
    server.setPongs(false);
    ASSERT_NE(server.start(answersCheckIn), 0);
    Skin::shared().config().sockerURL = server.url().toString();
    reportNetwork();
    // Each connection is checked in, then found dead; the waits between
    // them grow as if it had never worked.
    for (const int wait : {1000, 2000, 4000}) {
        ASSERT_TRUE(waitForStatus(S::checkedIn));
        const int connections = server.connectionCount();
        clock().advance(Socket::deadPeerMs);
        ASSERT_EQ(Socket::shared().status(), S::disconnected);
        clock().advance(wait - 1);
        QTest::qWait(50);
        EXPECT_EQ(server.connectionCount(), connections) << "after " << wait - 1 << " ms";
        clock().advance(1);
        ASSERT_TRUE(server.waitForConnections(connections + 1)) << "after " << wait << " ms";
    }
}

TEST_F(SocketServerTest, ReplacedConnectionGoesWithoutACloseFrameAndStaysQuiet)
{
    Socket& socket = Socket::shared();
    reportNetwork();
    ASSERT_TRUE(server.waitForReceived(1));
    socket.setStatus(S::loggedin);
    // An open connection asked to reconnect is only pinged.
    socket.reconnect();
    EXPECT_EQ(socket.status(), S::loggedin);
    EXPECT_EQ(server.connectionCount(), 1);
    socket.connect();
    ASSERT_TRUE(server.waitForConnections(2));
    ASSERT_TRUE(server.waitForReceived(2));
    ASSERT_TRUE(server.waitForClientCount(1));
    // A normal close would tell the server the player left.
    EXPECT_EQ(server.closeCodes(), QList<int>{QWebSocketProtocol::CloseCodeAbnormalDisconnection});
    recorder.seen.clear();
    // The old connection's loss must not reach the new one's state.
    QTest::qWait(100);
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_EQ(socket.status(), S::checkingIn);
}

} // namespace
} // namespace tessaly::testing
