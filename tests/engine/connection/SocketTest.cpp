// The connection's state machine, held-back requests and keep-alive, driven
// through a hand-played client so every callback lands at an exact time.
#include "ConnectionFixture.h"

#include "engine/connection/ReconnectBackoff.h"
#include "engine/foundation/RandomSource.h"
#include "tests/support/FixedRandom.h"
#include "engine/foundation/Skin.h"
#include "engine/lobby/LobbyList.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"

#include <QCoreApplication>
#include <QJsonObject>

namespace tessaly::testing {
namespace {

using S = ConnectionStatus;

// Plays scripted events into the shared Socket and checks what comes back: status changes through
// recorder, written frames through sent(), notifications through posts, and log text through the
// fixture. SetUp swaps in the fake clients before connectNow() opens a connection. The factory's
// record carries over from one client to the next, so pings, closes and sent() add up across
// reconnections until a test clears them. Tests often set the status or the session flag by hand
// in place of a server's answer. Derived fixtures add a saved login, open tables or a fixed random
// source, and ReconnectBackoff is also tested on its own.
class SocketTest : public ConnectionFixture {
protected:
    void SetUp() override
    {
        ConnectionFixture::SetUp();
        factory = &useFakeClients();
        socket().addConnectionListener(&recorder);
    }
    void TearDown() override
    {
        // The shared socket outlives each test object but keeps a pointer to recorder, which is
        // destroyed with the test, so it has to be taken off the list here.
        socket().removeConnectionListener(&recorder);
        ConnectionFixture::TearDown();
    }

    Socket& socket() { return Socket::shared(); }
    // Returned by reference so that tests can clear it. It is the record's live list, not a
    // snapshot: requests released later are appended to the same one.
    QStringList& sent() { return factory->record->sent; }

    // Opens the connection and lets the client report it connected.
    void connectNow()
    {
        // A network report is what makes the socket open its connection. A failed ASSERT in this
        // helper returns only from the helper, so the calling test runs on.
        reportNetwork();
        ASSERT_EQ(socket().status(), S::connecting);
        factory->connectNow();
        ASSERT_EQ(socket().status(), S::checkingIn);
    }

    // Not owned: it points at the factory that useFakeClients() returned by reference.
    FakeWebSocketClientFactory* factory = nullptr;
    StatusRecorder recorder;
};

TEST_F(SocketTest, ConnectingChecksInThenPingsThenSendsHeldBackRequestsInOrder)
{
    // All three are asked for before there is a connection, so all three are held back. The
    // check-in releases the two that need no login, in the order they were made, and leaves this
    // one as the single request still counted below.
    socket().getTableDetails(5);    // needs a login: waits for it
    socket().checkUsername(QStringLiteral("ann"));
    socket().checkEmail(QStringLiteral("a@b.c"));

    connectNow();
    // The client's one connected callback produces two changes, connected and then checkingIn,
    // because the socket sends its check-in at once without waiting for anything more.
    EXPECT_EQ(recorder.seen, (std::vector<S>{S::disconnected, S::connecting, S::connected, S::checkingIn}));
    ASSERT_EQ(sent().size(), 3);
    EXPECT_TRUE(sent().at(0).startsWith(QStringLiteral("{type: 3, Str1: 'macOS', Str2: '")));
    EXPECT_TRUE(sent().at(0).endsWith(QStringLiteral("', Value2: 7}")));
    EXPECT_EQ(sent().at(1), QStringLiteral("{type : 200, Str1 : 'ann'}"));
    EXPECT_EQ(sent().at(2), QStringLiteral("{type : 201, Str1 : 'a@b.c'}"));
    EXPECT_EQ(socket().heldBackCount(), 1);
    EXPECT_EQ(factory->record->pings, QList<QByteArray>{QByteArrayLiteral("PING")});
    EXPECT_EQ(posts, (QStringList{QStringLiteral("networkChange"), QStringLiteral("socketConnecting"),
                                  QStringLiteral("socketConnected")}));
}

// setStatus() does not compare with the old value. Code that listens must cope with being told the
// same status twice in a row.
TEST_F(SocketTest, EveryAssignmentTellsListenersAndLogsEvenWhenUnchanged)
{
    socket().setStatus(S::checkedIn);
    socket().setStatus(S::checkedIn);
    EXPECT_EQ(recorder.seen, (std::vector<S>{S::checkedIn, S::checkedIn}));
    EXPECT_EQ(loggedCount(QStringLiteral("[EVENT] - Socket status changed to: Checked in.")), 2);
}

// Adding does not look for duplicates, while removing takes out every entry for that pointer. Two
// adds therefore need one remove, not two.
TEST_F(SocketTest, ListenerAddedTwiceIsToldTwiceAndRemovedEntirely)
{
    StatusRecorder twice;
    socket().addConnectionListener(&twice);
    socket().addConnectionListener(&twice);
    socket().setStatus(S::none);
    EXPECT_EQ(twice.seen.size(), 2u);
    // Also needed for lifetime: twice is a local object and the shared socket would otherwise keep
    // a pointer to it after the test returns.
    socket().removeConnectionListener(&twice);
    socket().setStatus(S::none);
    EXPECT_EQ(twice.seen.size(), 2u);
    // Removing one listener leaves the others in place: recorder heard both assignments, the one
    // before the removal and the one after.
    EXPECT_EQ(recorder.seen.size(), 2u);
}

TEST_F(SocketTest, LoginRequestsWaitForTheLoginAndGoOutWhenItCompletes)
{
    connectNow();
    socket().setStatus(S::checkedIn);
    sent().clear();

    // Checked in but not logged in: the email check goes straight out, while the requests on
    // either side of it wait. A request that can be sent is not kept behind earlier ones that
    // cannot.
    socket().getChatLobby();
    socket().checkEmail(QStringLiteral("a@b.c"));
    socket().getHandHistory();
    EXPECT_EQ(sent(), QStringList{QStringLiteral("{type : 201, Str1 : 'a@b.c'}")});
    EXPECT_EQ(socket().heldBackCount(), 2);

    // Setting the session flag is what releases the queue; the status is still checkedIn here. The
    // two waiting requests follow the email check in the order they were asked for.
    socket().setLoggedInCurrentSession(true);
    EXPECT_EQ(sent(), (QStringList{QStringLiteral("{type : 201, Str1 : 'a@b.c'}"), QStringLiteral("{type : 129}"),
                                   QStringLiteral("{type : 402, Value : 0}")}));
    EXPECT_EQ(socket().heldBackCount(), 0);
}

TEST_F(SocketTest, LossKeepsHeldBackRequestsAndReconnectsAfterOneSecond)
{
    connectNow();
    socket().getChatLobby();
    ASSERT_EQ(socket().heldBackCount(), 1);
    recorder.seen.clear();
    posts.clear();

    // The argument is the error code, which shows up in the log as "error: 1".
    factory->dropNow(1);
    EXPECT_EQ(recorder.seen, std::vector<S>{S::disconnected});
    EXPECT_EQ(socket().heldBackCount(), 1);
    EXPECT_TRUE(logged(QStringLiteral("error: 1")));
    EXPECT_EQ(posts, QStringList{QStringLiteral("socketDisconnected")});

    // Tests both sides of the delay: at 999 ms there is still one client, and the 1000th
    // millisecond creates the second.
    clock().advance(999);
    EXPECT_EQ(factory->created, 1);
    clock().advance(1);
    EXPECT_EQ(factory->created, 2);
    EXPECT_EQ(socket().status(), S::connecting);
    EXPECT_EQ(posts.last(), QStringLiteral("socketConnecting"));

    sent().clear();
    factory->connectNow();
    ASSERT_EQ(sent().size(), 1);    // only the check-in: the request waits for a login
    socket().setLoggedInCurrentSession(true);
    EXPECT_EQ(sent().last(), QStringLiteral("{type : 129}"));
}

TEST_F(SocketTest, AcrossACutLoginRequestsWaitForTheLoginAndHandActionsAreDropped)
{
    connectNow();
    socket().setStatus(S::loggedin);
    socket().setLoggedInCurrentSession(true);
    // The loss also ends the login session. The test does not clear the flag itself, yet the
    // requests that need a login still wait after the next check-in.
    factory->dropNow();
    sent().clear();

    socket().getChatLobby();                       // needs the login
    socket().checkEmail(QStringLiteral("a@b.c"));   // does not
    // The arguments are the table, the hand and then the amount, as the log text below confirms.
    // Four requests are made while the link is down but three are held: a move belongs to a hand
    // that may be over by the time the link returns, so it is dropped instead of queued.
    socket().betOnTableID(5, 77, 100);              // a move in hand 77
    socket().getHandHistory();                      // needs the login
    EXPECT_EQ(socket().heldBackCount(), 3);
    EXPECT_TRUE(logged(QStringLiteral("Dropped an action for hand 77 of table 5: the connection is down")));

    clock().advance(Socket::reconnectDelayMs);
    factory->connectNow();
    // The check-in and the email check. The three requests that are held become two here, and
    // those need the login.
    ASSERT_EQ(sent().size(), 2);
    EXPECT_EQ(sent().at(1), QStringLiteral("{type : 201, Str1 : 'a@b.c'}"));
    socket().setStatus(S::checkedIn);
    socket().loginWithCredentials({QStringLiteral("ann"), QStringLiteral("pw")}, 1);
    EXPECT_EQ(sent().size(), 3);
    socket().setLoggedInCurrentSession(true);
    EXPECT_EQ(sent().mid(3), (QStringList{QStringLiteral("{type : 129}"), QStringLiteral("{type : 402, Value : 0}")}));
    // Looks through everything sent since the cut, so a bet released at any later step, by the
    // check-in or by the login, would be found.
    EXPECT_FALSE(std::any_of(sent().cbegin(), sent().cend(), [](const QString& t) { return t.startsWith(u"{type : 13,"); }));
}

// A ping left unanswered half a ping period, nothing else heard: a move in
// a hand is not written (it would arrive after the server went on without
// it), other requests are; a pong, or any frame, ends the stall.
TEST_F(SocketTest, RulingAHandActionIsNotWrittenWhileTheLinkHasStalled)
{
    connectNow();
    socket().setStatus(S::loggedin);
    socket().setLoggedInCurrentSession(true);
    // Answers the ping sent on connecting, so that the next tick sends a second one. That second
    // ping stays unanswered and starts the stall being measured.
    factory->pongNow();
    clock().advance(Socket::pingIntervalMs);
    ASSERT_EQ(factory->record->pings.size(), 2);
    // Makes the bet and also checks that betOnTableID() returns true exactly when a frame was
    // written, since callers learn of a dropped move from that result.
    const auto bidWritten = [this] {
        const qsizetype before = sent().size();
        const bool told = socket().betOnTableID(5, 77, 100);
        EXPECT_EQ(told, sent().size() > before);
        return told;
    };

    // The limit is inclusive. With 2500 ms, a bet 2499 ms after the ping is still written, and one
    // at 2500 ms is not.
    clock().advance(Socket::stalledLinkMs - 1);
    EXPECT_FALSE(socket().linkStalled());
    EXPECT_TRUE(bidWritten());
    clock().advance(1);
    EXPECT_TRUE(socket().linkStalled());
    EXPECT_FALSE(bidWritten());
    EXPECT_TRUE(logged(QStringLiteral("Dropped an action for hand 77 of table 5: the server has not answered for 2500 ms")));
    const qsizetype before = sent().size();
    socket().getHandHistory();
    EXPECT_EQ(sent().size(), before + 1) << "what no hand waits for goes";

    // A frame of any kind shows that the server is alive, even while the ping itself is still
    // unanswered. Silence is then measured afresh from this frame, which is why the link stalls
    // again a full stalledLinkMs later.
    factory->textNow(QStringLiteral(R"({"Response": "Heartbeat"})"));
    EXPECT_FALSE(socket().linkStalled());
    EXPECT_TRUE(bidWritten());
    clock().advance(Socket::stalledLinkMs);
    EXPECT_FALSE(bidWritten());
    factory->pongNow();
    EXPECT_TRUE(bidWritten());
}

TEST_F(SocketTest, LoginRequestsOfAnotherPlayerOrAfterALogoutAreDropped)
{
    connectNow();
    socket().setStatus(S::checkedIn);
    socket().loginWithCredentials({QStringLiteral("ann"), QStringLiteral("pw")}, 1);
    // Going from loggingin back to checkedIn is how a refused login looks to the socket. The chat
    // request made next is still counted as belonging to ann, the last player who tried to log in.
    socket().setStatus(S::checkedIn);    // refused
    socket().getChatLobby();
    // Releasing ann's request after bob's login would send it in his session, so a login under
    // another name empties the queue of it first.
    socket().loginWithCredentials({QStringLiteral("bob"), QStringLiteral("pw")}, 1);
    EXPECT_EQ(socket().heldBackCount(), 0);
    EXPECT_TRUE(logged(QStringLiteral("Dropped a held-back request (made in another player's session): {type : 129}")));

    socket().getHandHistory();
    sent().clear();
    socket().logout();    // no session yet: nothing goes, nothing waits
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(socket().heldBackCount(), 0);
    // Setting the flag would release anything still waiting, so the empty list proves that
    // logout() discarded the hand history request and did not merely hide it from the count.
    socket().setLoggedInCurrentSession(true);
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(SocketTest, HeldBackRequestsAreCapped)
{
    // No connection is opened, so every request waits. The oldest give way: request number
    // maxHeldBack + 1 pushes out table 0 and the next one pushes out table 1, which is the one
    // looked for in the log.
    for (int i = 0; i < Socket::maxHeldBack + 2; ++i)
        socket().getTableDetails(i);
    EXPECT_EQ(socket().heldBackCount(), Socket::maxHeldBack);
    EXPECT_EQ(loggedCount(QStringLiteral("Dropped a held-back request (too many waiting)")), 2);
    EXPECT_TRUE(logged(QStringLiteral("too many waiting): {type : 103, IdTable : '1'}")));
}

TEST_F(SocketTest, LoginWhoseAnswerIsCutOffIsSentAgainAfterTheCheckIn)
{
    connectNow();
    // A Settings frame is the server's answer to the check-in. It moves the status from checkingIn
    // to checkedIn, the state from which a login can be sent.
    factory->textNow(QStringLiteral(R"({"Response": "Settings", "Settings": {}})"));
    ASSERT_EQ(socket().status(), S::checkedIn);
    socket().loginWithCredentials({QStringLiteral("ann"), QStringLiteral("typed")}, 1);
    ASSERT_EQ(socket().status(), S::loggingin);
    // The loss comes while the status is loggingin, so the login went out but its outcome is
    // unknown. The socket then keeps the login in memory so that it can repeat it.
    factory->dropNow();
    EXPECT_TRUE(socket().loginCutOff());
    // The typed password never reaches the settings file.
    EXPECT_FALSE(Settings::shared().credentials().has_value());

    clock().advance(Socket::reconnectDelayMs);
    sent().clear();
    factory->connectNow();
    // The login must not go out together with the check-in. It waits for the Settings answer, as a
    // login made by hand would.
    ASSERT_EQ(sent().size(), 1);    // the check-in alone
    factory->textNow(QStringLiteral(R"({"Response": "Settings", "Settings": {}})"));
    ASSERT_EQ(sent().size(), 2);
    EXPECT_EQ(sent().at(1), QStringLiteral("{type : 1, Str1 : 'ann', Str2 : 'typed'}"));
    EXPECT_EQ(socket().status(), S::loggingin);
    EXPECT_FALSE(socket().loginCutOff());

    // Answered this time: a later cut sends nothing again.
    socket().setLoggedInCurrentSession(true);
    socket().setStatus(S::loggedin);
    factory->dropNow();
    EXPECT_FALSE(socket().loginCutOff());
}

// The counterpart of the cut-off login: the server did answer, and repeating a wrong password
// after each reconnection would only be refused again. The status having left loggingin before the
// loss is what tells the two cases apart.
TEST_F(SocketTest, RefusedLoginIsNotSentAgain)
{
    connectNow();
    socket().setStatus(S::checkedIn);
    socket().loginWithCredentials({QStringLiteral("ann"), QStringLiteral("wrong")}, 1);
    socket().setStatus(S::checkedIn);    // the server's refusal
    factory->dropNow();
    EXPECT_FALSE(socket().loginCutOff());
    clock().advance(Socket::reconnectDelayMs);
    sent().clear();
    factory->connectNow();
    factory->textNow(QStringLiteral(R"({"Response": "Settings", "Settings": {}})"));
    // Still the check-in alone, even after the Settings frame that would have triggered a repeated
    // login.
    EXPECT_EQ(sent().size(), 1);
}

// A second connected report must not restart the check-in. That would push a checked-in session
// back to checkingIn and send the check-in and the ping twice.
TEST_F(SocketTest, LateConnectedCallbackOnlyLogs)
{
    connectNow();
    socket().setStatus(S::checkedIn);
    sent().clear();
    recorder.seen.clear();
    const int pings = int(factory->record->pings.size());

    factory->connectNow();
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(factory->record->pings.size(), pings);
    EXPECT_TRUE(logged(QStringLiteral("]: Checked in")));
}

TEST_F(SocketTest, RulingReconnectPingsAWorkingConnectionAndReplacesALostOneWithoutAClose)
{
    connectNow();
    socket().setStatus(S::loggedin);
    const qsizetype pings = factory->record->pings.size();
    // Settles the ping sent on connecting, so that the extra ping counted below comes from
    // reconnect() and finds none outstanding.
    factory->pongNow();
    socket().reconnect();
    EXPECT_EQ(factory->created, 1);
    EXPECT_EQ(factory->record->pings.size(), pings + 1);
    EXPECT_EQ(socket().status(), S::loggedin);

    // Lost, it is replaced, without a close frame.
    factory->dropNow();
    // Asked for before the automatic retry is due, so the new client is created at once, without
    // moving the clock.
    socket().reconnect();
    EXPECT_TRUE(factory->record->closes.isEmpty());
    EXPECT_EQ(factory->created, 2);
    EXPECT_EQ(socket().status(), S::connecting);

    socket().reconnect();    // connecting: nothing
    EXPECT_EQ(factory->created, 2);
    factory->connectNow();
    socket().setStatus(S::connected);
    socket().reconnect();    // connected: nothing
    EXPECT_EQ(factory->created, 2);
}

TEST_F(SocketTest, DisconnectOnRequestSchedulesNothing)
{
    connectNow();
    socket().disconnect();
    EXPECT_EQ(socket().status(), S::disconnected);
    // 1000 is the WebSocket code for a normal closure. A requested disconnect says goodbye with
    // it, unlike the dead-peer path, which aborts without a close frame.
    EXPECT_EQ(factory->record->closes, QList<int>{1000});
    // Five times the first retry delay, so a retry scheduled by mistake would have created a
    // second client by now.
    clock().advance(5000);
    EXPECT_EQ(factory->created, 1);
}

TEST_F(SocketTest, LostNetworkStopsTheConnectionUntilTheNetworkReturns)
{
    connectNow();
    socket().setStatus(S::loggedin);
    recorder.seen.clear();
    posts.clear();

    reportNetwork(NetworkConnection::unavailable);
    EXPECT_EQ(recorder.seen, std::vector<S>{S::noInternet});
    EXPECT_EQ(posts, (QStringList{QStringLiteral("networkChange"), QStringLiteral("socketDisconnected")}));
    // The client's own loss report changes nothing either.
    factory->dropNow();
    EXPECT_EQ(recorder.seen, std::vector<S>{S::noInternet});
    // Without a network even an explicit request opens nothing. The next client is created by the
    // network report below, not by a timer.
    socket().reconnect();
    clock().advance(3000);
    EXPECT_EQ(factory->created, 1);

    reportNetwork(NetworkConnection::wifi);
    EXPECT_EQ(factory->created, 2);
    EXPECT_EQ(socket().status(), S::connecting);
}

TEST_F(SocketTest, InvalidAddressOpensNothing)
{
    Skin::shared().config().sockerURL = QStringLiteral("not an address");
    reportNetwork();
    EXPECT_EQ(socket().status(), S::disconnected);
    EXPECT_EQ(factory->created, 0);
    // No retry is left on the clock: an address that cannot be parsed would fail the same way each
    // time.
    EXPECT_EQ(clock().pendingCount(), 0);
}

TEST_F(SocketTest, PingsEveryFiveSecondsWhileAnswered)
{
    connectNow();
    ASSERT_EQ(factory->record->pings.size(), 1);
    // The logged latency holds only the part below a whole second: a pong 1250 ms after its ping
    // reads "250ms". The second ping leaves at 1250 + 3750 = 5000 ms, counted from the first ping
    // and not from its pong.
    clock().advance(1250);
    factory->pongNow();
    EXPECT_TRUE(logged(QStringLiteral("Latency - 250ms")));
    clock().advance(3750);
    EXPECT_EQ(factory->record->pings.size(), 2);
    clock().advance(500);
    factory->pongNow();
    EXPECT_TRUE(logged(QStringLiteral("Latency - 500ms")));
    clock().advance(4500);
    EXPECT_EQ(factory->record->pings.size(), 3);
}

TEST_F(SocketTest, LatePongWithinTwoPingsKeepsTheConnection)
{
    connectNow();
    // The tick at 5000 ms finds the first ping unanswered, so it logs that and sends no second
    // one. There is at most one ping outstanding here.
    clock().advance(5000);
    EXPECT_EQ(factory->record->pings.size(), 1);
    EXPECT_EQ(loggedCount(QStringLiteral("Latency set, pong not recieved since last interval.")), 1);

    // 7300 ms after the ping, past one tick but inside the ten-second bound. The tick at 10000 ms
    // then finds the ping answered and sends the next one instead of dropping the link.
    clock().advance(2300);
    factory->pongNow();
    EXPECT_TRUE(logged(QStringLiteral("Latency - 300ms")));
    clock().advance(2700);
    EXPECT_EQ(factory->record->pings.size(), 2);
    EXPECT_TRUE(factory->record->closes.isEmpty());
    EXPECT_EQ(factory->record->aborts, 0);
    EXPECT_EQ(socket().status(), S::checkingIn);
}

// Dropped without a close frame: a server reads a normal close as the
// player leaving his seats.
TEST_F(SocketTest, RulingPongMissingForTwoPingsDropsTheLinkWithoutAGoodbyeAndReconnects)
{
    connectNow();
    socket().setStatus(S::loggedin);
    // The single unanswered ping dates from the moment of connecting, so the bound runs from
    // there: nothing is dropped at 9999 ms, and the link goes at 10000 ms.
    clock().advance(Socket::deadPeerMs - 1);
    EXPECT_EQ(factory->record->aborts, 0);
    posts.clear();

    clock().advance(1);
    EXPECT_EQ(factory->record->aborts, 1);
    EXPECT_TRUE(factory->record->closes.isEmpty());
    EXPECT_TRUE(logged(QStringLiteral("No pong and no frame for 10 s: the connection is dead; dropping it to reconnect.")));
    EXPECT_EQ(socket().status(), S::disconnected);
    EXPECT_EQ(posts, QStringList{QStringLiteral("socketDisconnected")});
    // The dead client is gone: nothing it might still report reaches the state.
    factory->dropNow();
    EXPECT_EQ(socket().status(), S::disconnected);

    clock().advance(Socket::reconnectDelayMs);
    EXPECT_EQ(factory->created, 2);
    factory->connectNow();
    EXPECT_EQ(factory->record->pings.size(), 2);    // the new connection pings at once
    // With each ping answered the new connection outlives two full intervals. Each tick adds one
    // ping, taking the shared count from 2 to 4.
    for (int tick = 0; tick < 2; ++tick) {
        factory->pongNow();
        clock().advance(Socket::pingIntervalMs);
    }
    EXPECT_EQ(factory->record->pings.size(), 4);
}

TEST_F(SocketTest, RulingTimeTheClientWasTooBusyToReadIsNotCountedAgainstThePeer)
{
    connectNow();
    ASSERT_EQ(factory->record->pings.size(), 1);
    // Busy for half a minute right after its ping: the pong may be waiting
    // unread, so the late tick closes nothing.
    clock().stall(30'000);
    clock().advance(0);
    EXPECT_EQ(factory->record->aborts, 0);
    EXPECT_TRUE(logged(QStringLiteral("The ping timer came late")));
    // From there the peer has its ten seconds, as after a ping.
    clock().advance(Socket::deadPeerMs - 1);
    EXPECT_EQ(factory->record->aborts, 0);
    clock().advance(1);
    EXPECT_EQ(factory->record->aborts, 1);

    // An attempt whose deadline comes late is not given up either.
    clock().advance(Socket::reconnectDelayMs);
    ASSERT_EQ(socket().status(), S::connecting);
    clock().stall(40'000);
    clock().advance(0);
    EXPECT_EQ(socket().status(), S::connecting);
    factory->connectNow();
    EXPECT_EQ(socket().status(), S::checkingIn);
}

TEST_F(SocketTest, RulingListsWaitingBehindOneAnotherAreAppliedOnceATurnAndOtherFramesKeepTheirPlace)
{
    connectNow();
    const auto list = [](int id) {
        return QStringLiteral(R"({"Response": "TableSummaries", "TableSummaries": [{"Id": %1}]})").arg(id);
    };
    const QString heartbeat = QStringLiteral("Response with type: Heartbeat not handled!");
    // Applying a list takes the turn's whole share of time.
    QList<qint64> applied;
    QList<bool> afterHeartbeat;
    const auto observer = NotificationCenter::shared().addObserver(
        NotificationNames::lobbyTablesRecieved, [&](const Notification&) {
            applied << LobbyList::shared().tables().front()->id;
            // Records whether the heartbeat had already been handled when each list was applied.
            // That shows the order between frames of different kinds, which the list of ids alone
            // cannot.
            afterHeartbeat << logged(heartbeat);
            // Uses up the inbox's slice on the test clock. After one list the turn counts as
            // spent, and the following frames have to wait.
            clock().stall(FrameInbox::sliceMs);
        });
    factory->textNow(list(1));
    EXPECT_EQ(applied, QList<qint64>{1});
    // The rest of the burst waits for a later turn; input comes first.
    for (int id : {2, 3})
        factory->textNow(list(id));
    factory->textNow(QStringLiteral(R"({"Response": "Heartbeat"})"));
    for (int id : {4, 5})
        factory->textNow(list(id));
    bool inputHandled = false;
    QObject input;
    QMetaObject::invokeMethod(&input, [&] { inputHandled = true; }, Qt::QueuedConnection);
    // Runs the posted input but not the inbox, whose next turn is scheduled on the test clock.
    // That lets the test look at the moment between the two.
    QCoreApplication::processEvents();
    EXPECT_TRUE(inputHandled);
    EXPECT_EQ(applied, QList<qint64>{1});
    EXPECT_FALSE(logged(heartbeat));

    // List 3 stands for 2 and goes before the frame that came after it; 5
    // stands for 4.
    clock().advance(0);
    // A waiting list is replaced only by a later one with no other frame between them. Lists 2 and
    // 3 merge into 3, and 4 and 5 into 5, but 3 and 5 stay apart because the heartbeat stands
    // between them.
    EXPECT_EQ(applied, (QList<qint64>{1, 3, 5}));
    EXPECT_EQ(afterHeartbeat, (QList<bool>{false, false, true}));
    NotificationCenter::shared().removeObserver(observer);
}

TEST_F(SocketTest, AttemptThatNeverConnectsIsGivenUp)
{
    reportNetwork();
    ASSERT_EQ(socket().status(), S::connecting);
    posts.clear();
    // The same ten seconds bound an attempt to connect. With no callback from the client at all,
    // this timer is what ends the attempt and lets the retry be scheduled.
    clock().advance(Socket::deadPeerMs);
    EXPECT_EQ(factory->record->aborts, 1);
    EXPECT_EQ(socket().status(), S::disconnected);
    EXPECT_TRUE(logged(QStringLiteral("No answer from ws://127.0.0.1:9/poker within 10 s")));
    // A failed attempt posts reconnectFailed after the usual socketDisconnected. The loss of an
    // established connection posts the latter alone.
    EXPECT_EQ(posts, (QStringList{QStringLiteral("socketDisconnected"), QStringLiteral("reconnectFailed")}));
    clock().advance(Socket::reconnectDelayMs);
    EXPECT_EQ(factory->created, 2);
}

TEST_F(SocketTest, PingStopsWithTheConnection)
{
    connectNow();
    factory->dropNow();
    clock().advance(900);
    EXPECT_EQ(factory->record->pings.size(), 1);
}

TEST_F(SocketTest, TextsThatAreNotJsonObjectsAreLoggedAndDropped)
{
    connectNow();
    // The array and the quoted string are valid JSON, but they are not objects and so are refused
    // as well. The empty frame takes the same path.
    for (const char* frame : {"not json", "[1, 2]", "\"text\"", ""}) {
        // Cleared for each frame, so that the log lines of an earlier one cannot satisfy the
        // checks for the next.
        logLines.clear();
        factory->textNow(QString::fromLatin1(frame));
        EXPECT_TRUE(logged(QStringLiteral("Failed to parse string to JSON"))) << frame;
        EXPECT_TRUE(logged(QStringLiteral("String was: ") + QString::fromLatin1(frame))) << frame;
    }
    EXPECT_EQ(socket().status(), S::checkingIn);
}

TEST_F(SocketTest, SendLogMasksPasswords)
{
    connectNow();
    socket().setStatus(S::checkedIn);
    socket().loginWithCredentials({QStringLiteral("ann"), QStringLiteral("s3cret")}, 1);
    // The mask applies to the logged copy only; the frame itself must carry the real password.
    EXPECT_EQ(sent().last(), QStringLiteral("{type : 1, Str1 : 'ann', Str2 : 's3cret'}"));
    EXPECT_FALSE(logged(QStringLiteral("s3cret")));
    EXPECT_TRUE(logged(QStringLiteral("⬆️ Sending Data ⬆️  {type : 1, Str1 : 'ann', Str2 : '***'}")));
}

class LoginRecoveryTest : public SocketTest {
protected:
    void saveLogin(bool appState)
    {
        Settings::shared().saveCredentials({QStringLiteral("ann"), QStringLiteral("pw")});
        Settings::shared().setAppStateToLoggedIn(appState);
    }
};

TEST_F(LoginRecoveryTest, ReconnectionLogsInAgainWithTheSavedLogin)
{
    // Has to come before the connection: shouldRecoverLogin() is already true once the check-in
    // has been sent.
    saveLogin(true);
    connectNow();
    EXPECT_TRUE(socket().shouldRecoverLogin());
    socket().getChatLobby();    // held back until the recovered login
    socket().setStatus(S::checkedIn);
    sent().clear();

    socket().forceLogin();
    EXPECT_EQ(sent(), QStringList{QStringLiteral("{type : 1, Str1 : 'ann', Str2 : 'pw'}")});
    EXPECT_EQ(socket().status(), S::loggingin);
    // Cleared as soon as the login is sent, not when it is answered, so another forceLogin() does
    // not send a second one. The held chat request still waits for the session flag.
    EXPECT_FALSE(socket().shouldRecoverLogin());
    EXPECT_EQ(socket().heldBackCount(), 1);
    socket().setLoggedInCurrentSession(true);
    EXPECT_EQ(sent().last(), QStringLiteral("{type : 129}"));
    EXPECT_TRUE(logged(QStringLiteral("[EVENT] - shouldRecoverLogin changed to: false.")));
}

TEST_F(LoginRecoveryTest, NothingToRecoverInOtherStatesOrWithoutTheFlags)
{
    saveLogin(false);
    connectNow();
    EXPECT_FALSE(socket().shouldRecoverLogin());
    socket().setStatus(S::checkedIn);
    sent().clear();
    socket().forceLogin();
    EXPECT_TRUE(sent().isEmpty());

    Settings::shared().setAppStateToLoggedIn(true);
    // From here on both flags allow a recovery, so the refusals below come from the status alone,
    // and in the last case from a session that is already logged in.
    socket().setShouldRecoverLogin(true);
    for (S state : {S::loggingin, S::loggedin, S::connected}) {
        socket().setStatus(state);
        socket().forceLogin();
        EXPECT_TRUE(sent().isEmpty());
    }
    socket().setStatus(S::checkedIn);
    socket().setLoggedInCurrentSession(true);
    socket().forceLogin();
    EXPECT_TRUE(sent().isEmpty());
}

class ResubscribeTest : public SocketTest {
protected:
    // The table's own id and the id of its lobby summary are passed separately because the
    // tournament request uses the latter while the table requests use the former.
    void openTable(qint64 tableId, qint64 summaryId, LobbyModelType model, bool password)
    {
        auto summary = std::make_shared<LobbyTable>(JsonReader(QJsonObject{}));
        summary->id = summaryId;
        summary->modelType = model;
        summary->hasPassword = password;
        auto table = std::make_shared<ActiveTableModel>(summary);
        table->tableID = tableId;
        TableManager::shared().activeTables.push_back(table);
    }
};

TEST_F(ResubscribeTest, AsksAgainForEveryOpenTableButTheReplay)
{
    openTable(11, 11, LobbyModelType::ring, false);
    openTable(Socket::replayTableId, 0, LobbyModelType::ring, false);
    openTable(12, 700, LobbyModelType::tourney, false);
    openTable(13, 13, LobbyModelType::ring, true);
    connectNow();
    socket().setStatus(S::checkedIn);
    sent().clear();
    // Before the login nothing is sent, and nothing is queued either: a held-back copy would go
    // out when the session flag is set and appear as extra entries in the exact list below.
    TableManager::shared().resubscribeActiveTables(false);
    EXPECT_TRUE(sent().isEmpty());

    socket().setStatus(S::loggedin);
    socket().setLoggedInCurrentSession(true);
    TableManager::shared().resubscribeActiveTables(false);
    // Each table first asks for its details. Ring table 11 then subscribes. Tournament table 12
    // also asks for its tournament by summary id 700 before subscribing. Table 13 has a password
    // and stops after the details. The replay table sends nothing.
    EXPECT_EQ(sent(), (QStringList{
                          QStringLiteral("{type : 103, IdTable : '11'}"),
                          QStringLiteral("{type : 104, IdTable: 11}"),
                          QStringLiteral("{type : 103, IdTable : '12'}"),
                          QStringLiteral("{type : 102, IdTournament : 700}"),
                          QStringLiteral("{type : 104, IdTable: 12}"),
                          QStringLiteral("{type : 103, IdTable : '13'}"),
                      }));
}

} // namespace
} // namespace tessaly::testing

namespace tessaly::testing {
namespace {

// After the first fixed second, each wait lies between half a ceiling and the whole of it, and the
// random fraction picks the point. Ceilings run 2000, 4000, 8000, 16000 and then stay at 30000.
// With 0.5 the second wait is 1000 + 0.5 * 1000 = 1500, and the capped one is 15000 + 0.5 * 15000
// = 22500.
TEST(ReconnectBackoffTest, FirstWaitIsOneSecondThenDoublesWithJitterUpToHalfAMinute)
{
    const struct {
        double fraction;
        std::vector<int> waits;
    } cases[] = {
        {0.0, {1000, 1000, 2000, 4000, 8000, 15000, 15000, 15000}},
        {1.0, {1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000}},
        {0.5, {1000, 1500, 3000, 6000, 12000, 22500, 22500, 22500}},
    };
    for (const auto& c : cases) {
        FixedRandom random(c.fraction);
        ReconnectBackoff backoff;
        std::vector<int> waits;
        for (std::size_t i = 0; i < c.waits.size(); ++i)
            waits.push_back(backoff.nextDelayMs(random));
        EXPECT_EQ(waits, c.waits) << c.fraction;
        backoff.reset();
        EXPECT_EQ(backoff.nextDelayMs(random), 1000);
    }
    // Thousands of attempts never overflow the wait.
    FixedRandom longest(1.0);
    ReconnectBackoff backoff;
    for (int i = 0; i < 5000; ++i)
        ASSERT_LE(backoff.nextDelayMs(longest), ReconnectBackoff::maxDelayMs);
}

class ReconnectionTest : public SocketTest {
protected:
    void SetUp() override
    {
        SocketTest::SetUp();
        // A fraction of 1.0 picks the top of each jitter range, which makes the waits exact: 1000,
        // 2000, 4000 and so on up to 30000.
        engine().provide<RandomSource>(std::make_unique<FixedRandom>(1.0));
    }
    // Lets the current attempt fail and returns how long the next one took
    // to be made.
    qint64 failAndTimeTheRetry()
    {
        const int made = factory->created;
        factory->dropNow(0);
        qint64 waited = 0;
        // Measures in steps of 100 ms, so the result is a multiple of 100. The limit is twice the
        // longest wait: if no retry comes, the loop still ends and returns 60000, which matches
        // none of the expected values.
        while (factory->created == made && waited < 60000) {
            clock().advance(100);
            waited += 100;
        }
        return waited;
    }
};

TEST_F(ReconnectionTest, RulingFailedAttemptsBackOffUntilAnAnsweredLoginProvesTheLinkHealthy)
{
    reportNetwork();
    std::vector<qint64> waits;
    for (int i = 0; i < 7; ++i)
        waits.push_back(failAndTimeTheRetry());
    EXPECT_EQ(waits, (std::vector<qint64>{1000, 2000, 4000, 8000, 16000, 30000, 30000}));
    EXPECT_EQ(posts.count(QStringLiteral("reconnectFailed")), 7);

    // A connection lost before a login was answered keeps the long waits,
    // also when its check-in was answered, its pings were answered (a
    // server's WebSocket layer pongs by itself) or frames kept coming a
    // ping period after it opened.
    factory->connectNow();
    EXPECT_EQ(failAndTimeTheRetry(), 30000);
    factory->connectNow();
    factory->textNow(QStringLiteral(R"({"Response": "Settings", "Settings": {}})"));
    ASSERT_EQ(socket().status(), S::checkedIn);
    EXPECT_EQ(failAndTimeTheRetry(), 30000);
    factory->connectNow();
    factory->pongNow();
    EXPECT_EQ(failAndTimeTheRetry(), 30000);
    factory->connectNow();
    clock().advance(Socket::pingIntervalMs);
    factory->textNow(QStringLiteral(R"({"Response": "Heartbeat"})"));
    EXPECT_EQ(failAndTimeTheRetry(), 30000);
}

TEST_F(ReconnectionTest, WhileARetryWaitsTheLossShowsAsConnecting)
{
    struct Shown final : ConnectionStatusDelegate {
        void connectionStatusDidChange(ConnectionStatus status) override
        {
            // The text is worked out inside the callback. The retry must therefore be pending
            // before listeners are told of the loss, or they would show the plain disconnected
            // text first.
            texts << stringToShow(Socket::shared().statusToShow(status));
        }
        QStringList texts;
    } shown;
    socket().addConnectionListener(&shown);
    connectNow();
    socket().setStatus(S::loggedin);
    shown.texts.clear();
    factory->dropNow();
    EXPECT_EQ(shown.texts, QStringList{QStringLiteral("Connecting…")});
    EXPECT_TRUE(socket().reconnectPending());
    clock().advance(Socket::reconnectDelayMs);
    EXPECT_FALSE(socket().reconnectPending());

    // Without a network nothing is retried, and the screens say so.
    shown.texts.clear();
    reportNetwork(NetworkConnection::unavailable);
    EXPECT_FALSE(socket().reconnectPending());
    EXPECT_EQ(shown.texts.first(), QStringLiteral("No internet connection"));
    // A request to disconnect is final too.
    reportNetwork();
    factory->dropNow();
    // Called while a retry is waiting. It must cancel that retry and tell listeners again,
    // although the status was already disconnected, so that the text changes from connecting to
    // disconnected.
    socket().disconnect();
    EXPECT_FALSE(socket().reconnectPending());
    EXPECT_EQ(shown.texts.last(), QStringLiteral("Disconnected"));
    const int made = factory->created;
    clock().advance(60000);
    EXPECT_EQ(factory->created, made);
    socket().removeConnectionListener(&shown);
}

TEST_F(ReconnectionTest, AReconnectionAskedForWhileARetryWaitsReplacesIt)
{
    connectNow();
    factory->dropNow();
    socket().reconnect();    // the machine woke up, say
    EXPECT_EQ(factory->created, 2);
    factory->connectNow();
    socket().setStatus(S::checkedIn);
    // Past the replaced retry's time, within the pong's bound.
    clock().advance(Socket::deadPeerMs - 1);
    EXPECT_EQ(factory->created, 2);
    EXPECT_EQ(socket().status(), S::checkedIn);
}

} // namespace
} // namespace tessaly::testing
