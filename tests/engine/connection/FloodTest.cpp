// The connection under a server's worst day, against the scripted server on
// 127.0.0.1: bursts far larger than the client can handle at once, losses
// with frames still waiting, lobby lists held behind frames of no use, and
// servers that drop every connection they accept. Delays run on the manual
// clock; a handler that stalls it ends the connection's turn, as a slow
// table would.
#include "DispatchFixture.h"

#include "engine/connection/FrameInbox.h"
#include "engine/lobby/LobbyList.h"
#include "engine/lobby/LobbyTable.h"
#include "tests/support/FixedRandom.h"
#include "tests/support/ScriptedServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <functional>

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
        // The longest waits between attempts, so a test knows when each comes.
        engine().provide<RandomSource>(std::make_unique<FixedRandom>(1.0));
        ASSERT_NE(server.start(answersCheckInAndLogin), 0);
        Skin::shared().config().sockerURL = server.url().toString();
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

    static bool waitForStatus(S status, int timeoutMs = 5000)
    {
        return QTest::qWaitFor([status] { return Socket::shared().status() == status; }, timeoutMs);
    }
    void connectAndCheckIn()
    {
        reportNetwork();
        ASSERT_TRUE(server.waitForReceived(1));
        ASSERT_TRUE(waitForStatus(S::checkedIn));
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
    connectAndCheckIn();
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

TEST_F(FloodTest, ALossWithFramesWaitingIsToldAtOnceAndTheFramesGoOnInSlices)
{
    connectAndCheckIn();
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
    connectAndCheckIn();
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
    connectAndCheckIn();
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
