// The connection under a server's worst day, against the scripted server on
// 127.0.0.1: bursts far larger than the client can handle at once, losses
// with frames still waiting, lobby lists held behind frames of no use, and
// servers that drop every connection they accept. Delays run on the manual
// clock; a handler that stalls it ends the connection's turn, as a slow
// table would.
#include "FloodFixture.h"

#include "engine/connection/FrameInbox.h"
#include "engine/connection/FramesBehind.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/lobby/LobbyList.h"
#include "engine/lobby/LobbyTable.h"
#include "tests/support/AllSent.h"
#include "tests/support/ScriptedServer.h"

#include <QJsonArray>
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

// Tells a state change to a function.
class StatusWatch final : public ConnectionStatusDelegate {
public:
    explicit StatusWatch(std::function<void(ConnectionStatus)> told) : told_(std::move(told)) {}
    void connectionStatusDidChange(ConnectionStatus status) override { told_(status); }

private:
    std::function<void(ConnectionStatus)> told_;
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

} // namespace
} // namespace tessaly::testing
