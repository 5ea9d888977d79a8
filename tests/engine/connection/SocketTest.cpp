// The connection's state machine, held-back requests and keep-alive, driven
// through a hand-played client so every callback lands at an exact time.
#include "ConnectionFixture.h"

#include "engine/foundation/Skin.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"

#include <QJsonObject>

namespace tessaly::testing {
namespace {

using S = ConnectionStatus;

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
        socket().removeConnectionListener(&recorder);
        ConnectionFixture::TearDown();
    }

    Socket& socket() { return Socket::shared(); }
    QStringList& sent() { return factory->record->sent; }

    // Opens the connection and lets the client report it connected.
    void connectNow()
    {
        reportNetwork();
        ASSERT_EQ(socket().status(), S::connecting);
        factory->connectNow();
        ASSERT_EQ(socket().status(), S::checkingIn);
    }

    FakeWebSocketClientFactory* factory = nullptr;
    StatusRecorder recorder;
};

TEST_F(SocketTest, ConnectingChecksInThenPingsThenSendsHeldBackRequestsInOrder)
{
    socket().getTableDetails(5);    // needs a login
    socket().checkUsername(QStringLiteral("ann"));

    connectNow();
    EXPECT_EQ(recorder.seen, (std::vector<S>{S::disconnected, S::connecting, S::connected, S::checkingIn}));
    ASSERT_EQ(sent().size(), 3);
    EXPECT_TRUE(sent().at(0).startsWith(QStringLiteral("{type: 3, Str1: 'macOS', Str2: '")));
    EXPECT_TRUE(sent().at(0).endsWith(QStringLiteral("', Value2: 7}")));
    EXPECT_EQ(sent().at(1), QStringLiteral("{type : 103, IdTable : '5'}"));
    EXPECT_EQ(sent().at(2), QStringLiteral("{type : 200, Str1 : 'ann'}"));
    EXPECT_EQ(factory->record->pings, QList<QByteArray>{QByteArrayLiteral("PING")});
    EXPECT_EQ(posts, (QStringList{QStringLiteral("networkChange"), QStringLiteral("socketConnecting"),
                                  QStringLiteral("socketConnected")}));
    EXPECT_EQ(socket().heldBackCount(), 0);
}

TEST_F(SocketTest, EveryAssignmentTellsListenersAndLogsEvenWhenUnchanged)
{
    socket().setStatus(S::checkedIn);
    socket().setStatus(S::checkedIn);
    EXPECT_EQ(recorder.seen, (std::vector<S>{S::checkedIn, S::checkedIn}));
    EXPECT_EQ(loggedCount(QStringLiteral("[EVENT] - Socket status changed to: Checked in.")), 2);
}

TEST_F(SocketTest, ListenerAddedTwiceIsToldTwiceAndRemovedEntirely)
{
    StatusRecorder twice;
    socket().addConnectionListener(&twice);
    socket().addConnectionListener(&twice);
    socket().setStatus(S::none);
    EXPECT_EQ(twice.seen.size(), 2u);
    socket().removeConnectionListener(&twice);
    socket().setStatus(S::none);
    EXPECT_EQ(twice.seen.size(), 2u);
    EXPECT_EQ(recorder.seen.size(), 2u);
}

TEST_F(SocketTest, LoginRequestsWaitForTheLoginAndGoOutWhenItCompletes)
{
    connectNow();
    socket().setStatus(S::checkedIn);
    sent().clear();

    socket().getChatLobby();
    socket().checkEmail(QStringLiteral("a@b.c"));
    socket().getHandHistory();
    EXPECT_EQ(sent(), QStringList{QStringLiteral("{type : 201, Str1 : 'a@b.c'}")});
    EXPECT_EQ(socket().heldBackCount(), 2);

    socket().setLoggedInCurrentSession(true);
    EXPECT_EQ(sent(), (QStringList{QStringLiteral("{type : 201, Str1 : 'a@b.c'}"), QStringLiteral("{type : 129}"),
                                   QStringLiteral("{type : 402, Value : 0}")}));
    EXPECT_EQ(socket().heldBackCount(), 0);
}

TEST_F(SocketTest, LossDropsHeldBackRequestsAndReconnectsAfterOneSecond)
{
    connectNow();
    socket().getChatLobby();
    ASSERT_EQ(socket().heldBackCount(), 1);
    recorder.seen.clear();
    posts.clear();

    factory->dropNow(1);
    EXPECT_EQ(recorder.seen, std::vector<S>{S::disconnected});
    EXPECT_EQ(socket().heldBackCount(), 0);
    EXPECT_TRUE(logged(QStringLiteral("error: 1")));
    EXPECT_EQ(posts, QStringList{QStringLiteral("socketDisconnected")});

    clock().advance(999);
    EXPECT_EQ(factory->created, 1);
    clock().advance(1);
    EXPECT_EQ(factory->created, 2);
    EXPECT_EQ(socket().status(), S::connecting);
    EXPECT_EQ(posts.last(), QStringLiteral("socketConnecting"));

    sent().clear();
    factory->connectNow();
    ASSERT_EQ(sent().size(), 1);    // only the check-in: the dropped request is gone
}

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

TEST_F(SocketTest, ReconnectClosesAWorkingConnectionButNotOneBeingOpened)
{
    connectNow();
    socket().setStatus(S::loggedin);
    socket().reconnect();
    EXPECT_EQ(factory->record->closes, QList<int>{1000});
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
    EXPECT_EQ(factory->record->closes, QList<int>{1000});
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
    EXPECT_EQ(clock().pendingCount(), 0);
}

TEST_F(SocketTest, PingsEveryFiveSecondsWhileAnswered)
{
    connectNow();
    ASSERT_EQ(factory->record->pings.size(), 1);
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

TEST_F(SocketTest, MissingPongOnlyLogsUntilALatePongArrives)
{
    connectNow();
    clock().advance(5000);
    clock().advance(5000);
    EXPECT_EQ(factory->record->pings.size(), 1);
    EXPECT_EQ(loggedCount(QStringLiteral("Latency set, pong not recieved since last interval.")), 2);
    EXPECT_TRUE(factory->record->closes.isEmpty());
    EXPECT_EQ(socket().status(), S::checkingIn);

    clock().advance(2300);
    factory->pongNow();
    EXPECT_TRUE(logged(QStringLiteral("Latency - 300ms")));
    clock().advance(2700);
    EXPECT_EQ(factory->record->pings.size(), 2);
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
    for (const char* frame : {"not json", "[1, 2]", "\"text\"", ""}) {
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
    saveLogin(true);
    connectNow();
    EXPECT_TRUE(socket().shouldRecoverLogin());
    socket().getChatLobby();    // held back; the recovery drops it
    socket().setStatus(S::checkedIn);
    sent().clear();

    socket().forceLogin();
    EXPECT_EQ(sent(), QStringList{QStringLiteral("{type : 1, Str1 : 'ann', Str2 : 'pw'}")});
    EXPECT_EQ(socket().status(), S::loggingin);
    EXPECT_FALSE(socket().shouldRecoverLogin());
    EXPECT_EQ(socket().heldBackCount(), 0);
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
    TableManager::shared().resubscribeActiveTables();
    EXPECT_TRUE(sent().isEmpty());

    socket().setStatus(S::loggedin);
    socket().setLoggedInCurrentSession(true);
    TableManager::shared().resubscribeActiveTables();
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
