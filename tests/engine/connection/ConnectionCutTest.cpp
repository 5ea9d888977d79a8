// The connection cut at every step of a session against the scripted server:
// what the server receives after the reconnection, and the state of the
// models once the session is back.
#include "DispatchFixture.h"
#include "RecordingGameListener.h"

#include "engine/account/UserManager.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/lobby/LiveLobbyRingSelected.h"
#include "engine/lobby/LobbyList.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/lobby/OpenTournaments.h"
#include "engine/lobby/PokerFilters.h"
#include "engine/lobby/Player.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"
#include "tests/support/AllSent.h"
#include "tests/support/ScriptedServer.h"

#include <QJsonArray>
#include <QTest>

#include <algorithm>

namespace tessaly::testing {
namespace {

using S = ConnectionStatus;

// The table as the server shows it to whoever joins: hand 500 under way,
// the user (77) in seat 0 with the small blind in, bob with the big blind.
const char* snapshot = R"({"MsgType": 0, "IdTable": 31, "Info": {"Id": 31, "HandNumber": 500, "Status": 2,
    "Players": [{"Id": 77, "Name": "ann", "Money": 995, "MoneyBid": 5, "Status": 1},
                {"Id": 88, "Name": "bob", "Money": 990, "MoneyBid": 10, "Status": 1}],
    "PotsDetails": [{"IdTable": 31, "Amount": 0, "IndexPot": 0}]}})";

// Every request is answered as the poker server would, on every connection;
// on the first connection the request of type `silent` goes unanswered, so
// the cut falls while its answer is pending. Each join is answered with the
// next of `snapshots`, and every join after them with the last.
QByteArray scenario(std::optional<qint64> silent,
                    const QList<QJsonObject>& snapshots = {QJsonDocument::fromJson(snapshot).object()})
{
    const auto step = [](const QJsonObject& expect, const QJsonArray& actions, bool repeat) {
        return QJsonObject{{"expect", expect}, {"actions", actions}, {"repeat", repeat}};
    };
    const auto response = [](const char* kind, const QJsonValue& payload) {
        return QJsonObject{{"response", kind}, {"payload", payload}};
    };
    QJsonArray steps;
    if (silent)
        steps.append(step({{"type", *silent}}, {}, false));
    steps.append(step({{"type", 3}}, {response("Settings", QJsonObject{{"EmailMustBeVerified", false}})}, true));
    steps.append(step({{"type", 1}, {"Str1", "ann"}},
                      {response("MemberProfile", QJsonObject{{"Id", 77}, {"Username", "ann"}, {"Verified", true}})},
                      true));
    steps.append(step({{"type", 101}, {"Value1", 31}},
                      {response("TableSummary", QJsonObject{{"Id", 31}, {"Name", "Oak"}, {"Blind", 5}})}, true));
    for (qsizetype join = 0; join < snapshots.size(); ++join) {
        steps.append(step({{"type", 104}, {"IdTable", 31}},
                          {QJsonObject{{"serverMsg", QJsonArray{snapshots.at(join)}}}}, join == snapshots.size() - 1));
    }
    return QJsonDocument(QJsonObject{{"steps", steps}}).toJson();
}

// Tournament 900 in late registration: registering subscribes, the
// tournament's details seat the user (77) at table 31, and joining it gives
// the table's snapshot; after a new login the summary the client asks for
// comes back too.
QByteArray tournamentScenario()
{
    const auto step = [](const QJsonObject& expect, const QJsonArray& actions) {
        return QJsonObject{{"expect", expect}, {"actions", actions}, {"repeat", true}};
    };
    const auto response = [](const char* kind, const QJsonValue& payload) {
        return QJsonObject{{"response", kind}, {"payload", payload}};
    };
    const QJsonObject info{{"Id", 31}, {"IdTournament", 900}, {"HandNumber", 40},
                           {"Players", QJsonArray{QJsonObject{{"Id", 77}, {"Name", "ann"}, {"Money", 1500}, {"Status", 1}},
                                                  QJsonObject{{"Id", 88}, {"Name", "bob"}, {"Money", 1500}, {"Status", 1}}}}};
    QJsonArray steps;
    steps.append(step({{"type", 3}}, {response("Settings", QJsonObject{{"EmailMustBeVerified", false}})}));
    steps.append(step({{"type", 1}, {"Str1", "ann"}},
                      {response("MemberProfile", QJsonObject{{"Id", 77}, {"Username", "ann"}, {"Verified", true}})}));
    steps.append(step({{"type", 120}, {"IdTournament", 900}},
                      {response("TournamentInformation",
                                QJsonObject{{"IdTournament", 900},
                                            {"Players", QJsonArray{QJsonObject{{"IdPlayer", 77}, {"IdTable", 31}}}}})}));
    steps.append(step({{"type", 104}, {"IdTable", 31}},
                      {QJsonObject{{"serverMsg", QJsonArray{QJsonObject{{"MsgType", 0}, {"IdTable", 31}, {"Info", info}}}}}}));
    steps.append(step({{"type", 102}, {"IdTournament", 900}},
                      {response("TournamentSummary", QJsonObject{{"Id", 900}, {"Type", 4}, {"Status2", 3},
                                                                 {"TournamentStartupChips", 1500}})}));
    return QJsonDocument(QJsonObject{{"steps", steps}}).toJson();
}

// The sit-and-go tab's list holds sit-and-go 600, whose details the server
// gives to whoever subscribes. The first session's server has the user
// registered there; every later one does not.
QByteArray listsScenario()
{
    const auto step = [](const QJsonObject& expect, const QJsonArray& actions, bool repeat) {
        return QJsonObject{{"expect", expect}, {"actions", actions}, {"repeat", repeat}};
    };
    const auto response = [](const char* kind, const QJsonValue& payload) {
        return QJsonObject{{"response", kind}, {"payload", payload}};
    };
    const auto list = [&](bool registered) {
        return response("SitNGoSummaries", QJsonArray{QJsonObject{{"Id", 600}, {"Name", "Six"}, {"Type", 2}, {"Status2", 2},
                                                                 {"ImRegistered", registered}}});
    };
    QJsonArray steps;
    steps.append(step({{"type", 3}}, {response("Settings", QJsonObject{{"EmailMustBeVerified", false}})}, true));
    steps.append(step({{"type", 1}, {"Str1", "ann"}},
                      {response("MemberProfile", QJsonObject{{"Id", 77}, {"Username", "ann"}, {"Verified", true}})},
                      true));
    steps.append(step({{"type", 100}}, {list(true)}, false));
    steps.append(step({{"type", 100}}, {list(false)}, true));
    steps.append(step({{"type", 120}, {"IdTournament", 600}},
                      {response("TournamentInformation", QJsonObject{{"IdTournament", 600}, {"Players", QJsonArray{}}})},
                      true));
    return QJsonDocument(QJsonObject{{"steps", steps}}).toJson();
}

// What a table window sees of a table's hand: after a rejoin it must read as
// after a fresh join to the same snapshot.
QStringList handState(const ActiveTableModel& table)
{
    QStringList state;
    state << QStringLiteral("hand %1").arg(table.info ? table.info->handNumber() : -1)
          << QStringLiteral("turn %1").arg(table.playerTurn ? table.playerTurn->playerID : -1)
          << QStringLiteral("cards-return turn %1").arg(table.playerReturnCardsTurn != nullptr)
          << QStringLiteral("raise %1 picked %2 post %3 r2t %4")
                 .arg(table.hadRaiseThisRound)
                 .arg(table.pickedCardThisDrawingRound)
                 .arg(table.postBigBlind)
                 .arg(table.isR2TActive)
          << QStringLiteral("dealer %1 leaving %2 draws %3")
                 .arg(table.dealerStatus.has_value())
                 .arg(table.playersLeftNextHand.size())
                 .arg(table.tripleDrawValues.size())
          << QStringLiteral("status %1").arg(table.myPlayerStatus ? int(*table.myPlayerStatus) : -1)
          << QStringLiteral("my turn %1").arg(TableManager::shared().myTurnTableIds.contains(table.tableID));
    QList<qint64> seats = table.amounts.keys();
    std::sort(seats.begin(), seats.end());
    for (qint64 seat : seats)
        state << QStringLiteral("seat %1 bet %2").arg(seat).arg(table.amounts.value(seat));
    if (table.info) {
        for (const Player& player : table.info->players)
            state << QStringLiteral("player %1 money %2 bid %3").arg(player.id).arg(player.money).arg(player.moneyBid);
    }
    return state;
}

class ConnectionCutTest : public DispatchFixture {
protected:
    void SetUp() override
    {
        DispatchFixture::SetUp();
        Socket::shared().addConnectionListener(&states);
        ServerMessageHandler::shared().addGameListener(&window);
    }
    void TearDown() override
    {
        ServerMessageHandler::shared().removeGameListener(&window);
        Socket::shared().removeConnectionListener(&states);
        DispatchFixture::TearDown();
        server.stop();
    }

    void start(std::optional<qint64> silent) { start(scenario(silent)); }
    void start(const QByteArray& script)
    {
        ASSERT_NE(server.start(script), 0);
        Skin::shared().config().sockerURL = server.url().toString();
        reportNetwork();
    }
    // Logs in as the login screen does: the credentials saved, then sent.
    void logIn()
    {
        Settings::shared().saveCredentials({QStringLiteral("ann"), QStringLiteral("pw")});
        Socket::shared().loginWithCredentials({QStringLiteral("ann"), QStringLiteral("pw")}, 1);
    }
    void openTable()
    {
        Socket::shared().getTableSummary(31);
        ASSERT_TRUE(QTest::qWaitFor([] { return TableManager::shared().activeTableWithId(31) != nullptr; }, 5000));
        table = TableManager::shared().activeTableWithId(31);
        Socket::shared().joinTable(31, std::nullopt);
        ASSERT_TRUE(QTest::qWaitFor([this] { return window.calls.contains("tableInfoReceived 31"); }, 5000));
        freshJoin = handState(*table);
    }
    // Logged in at the start of a run, with table 31 joined.
    void logInAtTheTable()
    {
        start(std::nullopt);
        ASSERT_TRUE(waitForStatus(S::checkedIn));
        logIn();
        ASSERT_TRUE(waitForStatus(S::loggedin));
        openTable();
    }
    // The hand goes on: bets, then the user's turn.
    void playOn(bool usersTurn)
    {
        window.calls.clear();
        server.sendServerMsg(QJsonDocument::fromJson(R"([
            {"MsgType": 16, "IdTable": 31, "IdPlayer": 77, "Value": 10, "Value2": 985},
            {"MsgType": 15, "IdTable": 31, "IdPlayer": 88, "Value": 30, "Value2": 960}])")
                                 .array());
        ASSERT_TRUE(QTest::qWaitFor([this] { return window.calls.size() >= 2; }, 5000));
        if (!usersTurn)
            return;
        server.sendServerMsg(QJsonDocument::fromJson(R"([
            {"MsgType": 21, "IdTable": 31, "IdPlayer": 77, "Value": 20, "Values": [985, 20, 0, 60, 30]}])")
                                 .array());
        ASSERT_TRUE(QTest::qWaitFor([this] { return window.calls.contains("playerTurnChanged 77"); }, 5000));
        ASSERT_NE(table->playerTurn, nullptr);
    }
    // Cuts the line, lets the retry come after its second and waits until
    // the state settles at `until`.
    void cutAndReconnect(S until)
    {
        const int connections = server.connectionCount();
        server.cutConnections();
        ASSERT_TRUE(waitForStatus(S::disconnected));
        server.clearReceived();
        cutHappened();
        // A connection proves healthy only a ping period after its login:
        // the waits before the next attempt may have grown.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            clock().advance(Socket::reconnectDelayMs / 4);
            return server.connectionCount() > connections;
        }, 10000));
        ASSERT_TRUE(waitForStatus(until));
    }
    // What the player does while the line is down.
    std::function<void()> cutHappened = [] {};

    // The request codes the server received, once quiet.
    QList<qint64> settledTypes(int count)
    {
        server.waitForReceived(count);
        QTest::qWait(100);
        return server.receivedTypes();
    }

    ScriptedServer server;
    StatusRecorder states;
    RecordingGameListener window;
    std::shared_ptr<ActiveTableModel> table;
    QStringList freshJoin;
};

TEST_F(ConnectionCutTest, BeforeTheCheckInIsAnswered)
{
    start(3);
    ASSERT_TRUE(server.waitForType(3));
    Socket::shared().checkEmail(QStringLiteral("a@b.c"));    // goes at once
    Socket::shared().getChatLobby();                          // waits for a login
    cutHappened = [] { Socket::shared().checkUsername(QStringLiteral("ann")); };
    cutAndReconnect(S::checkedIn);
    // The check-in again, then what was held without a login requirement.
    EXPECT_EQ(settledTypes(2), (QList<qint64>{3, 200}));
    EXPECT_EQ(Socket::shared().heldBackCount(), 1);
    EXPECT_FALSE(UserManager::shared().currentUser().has_value());
}

TEST_F(ConnectionCutTest, AfterTheCheckIn)
{
    start(std::nullopt);
    ASSERT_TRUE(waitForStatus(S::checkedIn));
    Socket::shared().getChatLobby();
    cutAndReconnect(S::checkedIn);
    EXPECT_EQ(settledTypes(1), QList<qint64>{3});
    // The held request waits for the login and follows it.
    logIn();
    ASSERT_TRUE(waitForStatus(S::loggedin));
    EXPECT_EQ(settledTypes(4), (QList<qint64>{3, 1, 129, 125, 111}));
}

TEST_F(ConnectionCutTest, DuringTheLogin)
{
    start(1);
    ASSERT_TRUE(waitForStatus(S::checkedIn));
    // A first login of this run: nothing saved to recover from.
    Socket::shared().loginWithCredentials({QStringLiteral("ann"), QStringLiteral("typed")}, 1);
    ASSERT_TRUE(server.waitForType(1));
    Socket::shared().getHandHistory();
    cutAndReconnect(S::loggedin);
    // The login goes again with what was typed, then what waited for it.
    EXPECT_EQ(settledTypes(5), (QList<qint64>{3, 1, 402, 125, 111}));
    EXPECT_EQ(server.receivedRequests().at(1).fields.value("Str2").toString(), QStringLiteral("typed"));
    ASSERT_TRUE(UserManager::shared().currentUser().has_value());
    EXPECT_FALSE(Settings::shared().credentials().has_value());
}

TEST_F(ConnectionCutTest, AfterTheLogin)
{
    start(std::nullopt);
    ASSERT_TRUE(waitForStatus(S::checkedIn));
    logIn();
    ASSERT_TRUE(waitForStatus(S::loggedin));
    cutHappened = [] { Socket::shared().getHandHistory(); };
    cutAndReconnect(S::loggedin);
    EXPECT_EQ(settledTypes(5), (QList<qint64>{3, 1, 402, 125, 111}));
    EXPECT_EQ(UserManager::shared().currentUser()->id, 77);
}

TEST_F(ConnectionCutTest, WithATableOpenMidHand)
{
    logInAtTheTable();
    if (HasFatalFailure())
        return;
    playOn(false);
    ASSERT_NE(handState(*table), freshJoin);
    window.calls.clear();
    cutAndReconnect(S::loggedin);
    EXPECT_EQ(settledTypes(6), (QList<qint64>{3, 1, 125, 111, 103, 104}));
    ASSERT_TRUE(QTest::qWaitFor([this] { return window.calls.contains("tableInfoReceived 31"); }, 5000));
    EXPECT_EQ(handState(*table), freshJoin);
}

TEST_F(ConnectionCutTest, DuringThePlayersTurn)
{
    logInAtTheTable();
    if (HasFatalFailure())
        return;
    playOn(true);
    window.calls.clear();
    // The player acts after the line went: the move must not arrive late.
    cutHappened = [this] { Socket::shared().betOnTableID(31, table->info->handNumber(), 20); };
    cutAndReconnect(S::loggedin);
    EXPECT_EQ(settledTypes(6), (QList<qint64>{3, 1, 125, 111, 103, 104}));
    EXPECT_TRUE(logged(QStringLiteral("Dropped an action for hand 500 of table 31")));
    ASSERT_TRUE(QTest::qWaitFor([this] { return window.calls.contains("tableInfoReceived 31"); }, 5000));
    EXPECT_EQ(handState(*table), freshJoin);
    EXPECT_EQ(table->playerTurn, nullptr);
}

TEST_F(ConnectionCutTest, RulingWithALobbyTableSelectedItsLiveDetailsAreAskedForAgain)
{
    start(std::nullopt);
    ASSERT_TRUE(waitForStatus(S::checkedIn));
    logIn();
    ASSERT_TRUE(waitForStatus(S::loggedin));
    Socket::shared().subscribeToLiveLobbySelected(31, 1);
    ASSERT_TRUE(server.waitForType(126));
    const auto liveDetailsAsked = [this] {
        QStringList asked;
        for (const QString& text : server.received()) {
            if (text.startsWith(QStringLiteral("{type : 126,")))
                asked << text;
        }
        return asked;
    };

    cutAndReconnect(S::loggedin);
    EXPECT_EQ(settledTypes(5), (QList<qint64>{3, 1, 125, 111, 126}));
    EXPECT_EQ(liveDetailsAsked(), QStringList{QStringLiteral("{type : 126, Value : 1, IdTable: 31}")});

    // Another table selected while the line is down: that one, once.
    cutHappened = [] {
        Socket::shared().subscribeToLiveLobbySelected(31, 0);
        Socket::shared().subscribeToLiveLobbySelected(44, 1);
    };
    cutAndReconnect(S::loggedin);
    EXPECT_EQ(settledTypes(5), (QList<qint64>{3, 1, 125, 111, 126}));
    EXPECT_EQ(liveDetailsAsked(), QStringList{QStringLiteral("{type : 126, Value : 1, IdTable: 44}")});

    // A selection ended while the line is down, or a session ended, asks
    // for nothing.
    cutHappened = [] { Socket::shared().subscribeToLiveLobbySelected(44, 0); };
    cutAndReconnect(S::loggedin);
    EXPECT_EQ(settledTypes(4), (QList<qint64>{3, 1, 125, 111}));
    Socket::shared().subscribeToLiveLobbySelected(31, 1);
    UserManager::shared().logout();
    cutHappened = [] {};
    cutAndReconnect(S::checkedIn);
    logIn();
    ASSERT_TRUE(waitForStatus(S::loggedin));
    EXPECT_EQ(settledTypes(4), (QList<qint64>{3, 1, 125, 111}));
}

// A new session's server may no longer hold what the last one did: the
// registrations and the waiting lists the client kept go at once, and the
// lobby's list and an open tournament's details are asked for again.
TEST_F(ConnectionCutTest, RulingANewSessionAsksForTheListsAgainAndShowsNoMarkOfTheLastOne)
{
    start(listsScenario());
    ASSERT_TRUE(waitForStatus(S::checkedIn));
    logIn();
    ASSERT_TRUE(waitForStatus(S::loggedin));
    // The sit-and-go tab, whose list the currency's coming asks for.
    PokerFilters::shared().setSelectedGameModel(LobbyGameModel::sng);
    Currency chips;
    chips.id = 1;
    chips.multiplier = 100;
    Skin::shared().updateCurrencies({chips});
    LobbyList& lobby = LobbyList::shared();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lobby.find(600) && lobby.find(600)->registered(); }, 5000));
    // The live details of the table as the last server sent them.
    lobby.find(600)->liveLobbySelectedItem = std::make_shared<LiveLobbyRingSelected>(JsonReader(QJsonObject{}));
    lobby.find(600)->waitingListName = QStringList{QStringLiteral("ann")};
    OpenTournaments::shared().retain(600);
    ASSERT_TRUE(server.waitForIdle(100));

    bus.clear();
    cutAndReconnect(S::loggedin);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bus.contains(N(lobbyTablesRecieved)); }, 5000));
    // Emptied as the new session began, before its server's list came.
    const qsizetype emptied = bus.indexOf(N(reloadFilters));
    ASSERT_GE(emptied, 0);
    EXPECT_LT(emptied, bus.indexOf(N(lobbyTablesRecieved)));
    ASSERT_NE(lobby.find(600), nullptr);
    EXPECT_FALSE(lobby.find(600)->registered());
    EXPECT_TRUE(lobby.find(600)->waitingListName.isEmpty());
    EXPECT_EQ(lobby.find(600)->liveLobbySelectedItem, nullptr);
    const auto asked = [&](qint64 type) {
        const auto sent = server.receivedRequests();
        return std::count_if(sent.cbegin(), sent.cend(),
                             [type](const auto& request) { return request.fields.value("type").toInteger() == type; });
    };
    ASSERT_TRUE(server.waitForType(120));
    EXPECT_EQ(asked(100), 1);
    for (const auto& request : server.receivedRequests())
        if (request.fields.value("type").toInteger() == 120)
            EXPECT_EQ(request.fields.value("IdTournament").toVariant().toLongLong(), 600);
    OpenTournaments::shared().release(600);

    // A session without a list or a tournament window asks for neither.
    lobby.clear();
    server.clearReceived();
    cutAndReconnect(S::loggedin);
    EXPECT_EQ(settledTypes(4), (QList<qint64>{3, 1, 125, 111}));
}

TEST_F(ConnectionCutTest, WithATournamentTableOpenKeepsItsModel)
{
    start(tournamentScenario());
    ASSERT_TRUE(waitForStatus(S::checkedIn));
    logIn();
    ASSERT_TRUE(waitForStatus(S::loggedin));
    TableManager& tables = TableManager::shared();
    tables.setTables({std::make_shared<LobbyTable>(
        JsonReader(QJsonObject{{"Id", 900}, {"Type", 4}, {"Status2", 3}, {"TournamentStartupChips", 1500}}))});
    Socket::shared().toggleRegistrationForTournamentID(900, 1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return window.calls.contains("tableInfoReceived 31"); }, 5000));
    table = tables.activeTableWithId(31);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(tables.registeredTournaments.empty());
    server.sendServerMsg(QJsonArray{QJsonObject{{"MsgType", 1001}, {"IdTable", 31}, {"IdPlayer", 88}, {"Text", "gl"}}});
    ASSERT_TRUE(QTest::qWaitFor([this] { return table->chatMessages.size() == 1; }, 5000));

    // The new login asks for the table and its tournament again; the
    // tournament's summary and details come back while its table is open.
    bus.clear();
    cutAndReconnect(S::loggedin);
    ASSERT_TRUE(server.waitForType(120));
    ASSERT_TRUE(QTest::qWaitFor([this] { return bus.contains(N(tournamentInfoReceived)); }, 5000));
    EXPECT_TRUE(tables.registeredTournaments.empty()) << "a tournament with an open table waits for none";

    // The next snapshot updates the open model, as any snapshot does.
    window.calls.clear();
    server.sendServerMsg(QJsonArray{QJsonObject{
        {"MsgType", 0}, {"IdTable", 31},
        {"Info", QJsonObject{{"Id", 31}, {"IdTournament", 900}, {"HandNumber", 41},
                             {"Players", QJsonArray{QJsonObject{{"Id", 77}, {"Name", "ann"}, {"Money", 1400}},
                                                    QJsonObject{{"Id", 88}, {"Name", "bob"}, {"Money", 1600}}}}}}}});
    ASSERT_TRUE(QTest::qWaitFor([this] { return window.calls.contains("tableInfoReceived 31"); }, 5000));
    EXPECT_EQ(tables.activeTableWithId(31), table);
    ASSERT_NE(table->info, nullptr);
    EXPECT_EQ(table->info->handNumber(), 41);
    EXPECT_EQ(table->chatMessages.size(), 1) << "the table's chat is kept";
}

// The hand the player was in when the line went, as the table's first
// snapshot after the new login shows it: the dealer chat says how it went on
// without him, once, and only after a reconnection.
struct MissedHandCase {
    const char* name;
    // The user's seat at the cut and in the snapshot after: "in" with cards,
    // "folded" with his cards still in front of him, "no cards", or
    // "unseated".
    const char* seatAtCut;
    qint64 handAfter;
    const char* seatAfter;
    enum class Back { reconnection, firstLoginOfTheRun } back;
    // The dealer line written; "" for none.
    const char* line;
    // The language the player chose.
    const char* language = "en";
};

QJsonObject missedHandSnapshot(qint64 hand, const QString& seat)
{
    const QJsonArray faceUp{QJsonObject{{"Number", 14}, {"Suit", 3}}, QJsonObject{{"Number", 13}, {"Suit", 3}}};
    const QJsonArray faceDown{QJsonObject{{"Number", 0}}, QJsonObject{{"Number", 0}}};
    QJsonArray players;
    if (seat != QStringLiteral("unseated")) {
        QJsonObject me{{"Id", 77}, {"Name", "ann"}, {"Money", 995}, {"MoneyBid", 5}, {"Status", 1}};
        if (seat != QStringLiteral("no cards"))
            me.insert(QStringLiteral("Cards"), faceUp);
        if (seat == QStringLiteral("folded"))
            me.insert(QStringLiteral("HasFold"), true);
        players.append(me);
    }
    players.append(QJsonObject{{"Id", 88}, {"Name", "bob"}, {"Money", 990}, {"MoneyBid", 10}, {"Status", 1},
                               {"Cards", faceDown}});
    return QJsonObject{{"MsgType", 0}, {"IdTable", 31},
                       {"Info", QJsonObject{{"Id", 31}, {"HandNumber", hand}, {"Status", 2}, {"Players", players}}}};
}

void PrintTo(const MissedHandCase& c, std::ostream* out)
{
    *out << c.name;
}

class MissedHandTest : public ConnectionCutTest, public ::testing::WithParamInterface<MissedHandCase> {
protected:
    QStringList dealerLinesFrom(qsizetype first) const
    {
        QStringList lines;
        for (qsizetype at = first; at < table->dealerChatMessages.size(); ++at)
            lines << table->dealerChatMessages.at(at).itemDataString.plainText();
        return lines;
    }
};

TEST_P(MissedHandTest, RulingTheFirstSnapshotAfterAReconnectionSaysHowTheHandWentOn)
{
    using Back = MissedHandCase::Back;
    const MissedHandCase& c = GetParam();
    const QJsonObject after = missedHandSnapshot(c.handAfter, QString::fromLatin1(c.seatAfter));
    Settings::shared().setLanguage(QString::fromLatin1(c.language));
    start(scenario(std::nullopt, {missedHandSnapshot(500, QString::fromLatin1(c.seatAtCut)), after}));
    ASSERT_TRUE(waitForStatus(S::checkedIn));
    logIn();
    ASSERT_TRUE(waitForStatus(S::loggedin));
    openTable();
    ASSERT_EQ(table->info->handNumber(), 500);
    const qsizetype linesAtCut = table->dealerChatMessages.size();
    window.calls.clear();

    switch (c.back) {
    case Back::reconnection:
        cutAndReconnect(S::loggedin);
        break;
    case Back::firstLoginOfTheRun:
        // A logout closes the tables, so only a user the client no longer
        // knows can make a login with a table open a first one.
        cutHappened = [] { UserManager::shared().setCurrentUser(std::nullopt); };
        // The kept login is made again on its own.
        cutAndReconnect(S::loggedin);
        break;
    }
    ASSERT_TRUE(QTest::qWaitFor([this] { return window.calls.contains("tableInfoReceived 31"); }, 5000));
    ASSERT_EQ(table->info->handNumber(), c.handAfter);
    const QStringList expected = *c.line ? QStringList{QString::fromUtf8(c.line)} : QStringList{};
    EXPECT_EQ(dealerLinesFrom(linesAtCut), expected);

    // Told once: a later snapshot is only a snapshot.
    window.calls.clear();
    server.sendServerMsg(QJsonArray{after});
    ASSERT_TRUE(QTest::qWaitFor([this] { return window.calls.contains("tableInfoReceived 31"); }, 5000));
    EXPECT_EQ(dealerLinesFrom(linesAtCut), expected);
}

using Back = MissedHandCase::Back;
INSTANTIATE_TEST_SUITE_P(
    Cases, MissedHandTest,
    ::testing::Values(
        MissedHandCase{"LaterHand", "in", 501, "in", Back::reconnection, "The hand ended while you were disconnected"},
        MissedHandCase{"NoHandSince", "in", 0, "no cards", Back::reconnection,
                       "The hand ended while you were disconnected"},
        MissedHandCase{"LaterHandInGerman", "in", 501, "in", Back::reconnection,
                       "Die Hand endete, während Sie nicht verbunden waren", "de"},
        MissedHandCase{"LaterHandInRussian", "in", 501, "in", Back::reconnection,
                       "Раздача закончилась, пока вы были отключены", "ru"},
        MissedHandCase{"SameHandFoldedInFrench", "in", 500, "folded", Back::reconnection,
                       "Votre main a été couchée pendant votre déconnexion", "fr"},
        MissedHandCase{"SameHandFolded", "in", 500, "folded", Back::reconnection, "You were folded while disconnected"},
        MissedHandCase{"SameHandCardsTaken", "in", 500, "no cards", Back::reconnection,
                       "You were folded while disconnected"},
        MissedHandCase{"SameHandUnseated", "in", 500, "unseated", Back::reconnection,
                       "You were stood up at \u2068Oak\u2069 while disconnected"},
        MissedHandCase{"LaterHandUnseated", "in", 501, "unseated", Back::reconnection,
                       "You were stood up at \u2068Oak\u2069 while disconnected"},
        MissedHandCase{"SeatedWithoutCardsThenUnseated", "no cards", 501, "unseated", Back::reconnection,
                       "You were stood up at \u2068Oak\u2069 while disconnected"},
        MissedHandCase{"WatchingAtTheCut", "unseated", 501, "unseated", Back::reconnection, ""},
        MissedHandCase{"SameHandStillInPlay", "in", 500, "in", Back::reconnection, ""},
        MissedHandCase{"FoldedBeforeTheCut", "folded", 501, "in", Back::reconnection, ""},
        MissedHandCase{"WithoutCardsAtTheCut", "no cards", 501, "in", Back::reconnection, ""},
        MissedHandCase{"FirstLoginOfTheRun", "in", 501, "in", Back::firstLoginOfTheRun, ""}),
    [](const ::testing::TestParamInfo<MissedHandCase>& info) { return std::string(info.param.name); });

// A profile the server sends again within the session (the answer to an
// avatar upload) is no login: the open tables keep their hand, their turn
// and their chips, and nothing is asked of the server again.
TEST_F(ConnectionCutTest, RulingAProfileWithinTheSessionForgetsNoHandAndAsksNoTableAgain)
{
    logInAtTheTable();
    if (HasFatalFailure())
        return;
    playOn(true);
    const qint64 hand = table->info->handNumber();
    const auto info = table->info;
    server.clearReceived();
    window.calls.clear();

    server.sendResponse(QStringLiteral("MemberProfile"), QJsonObject{{"Id", 77}, {"Username", "ann"}, {"Verified", true}});
    ASSERT_TRUE(QTest::qWaitFor([] { return UserManager::shared().currentUser().has_value(); }, 5000));
    // A request sent after the profile arrives after anything it set off.
    Socket::shared().getHandHistory();
    ASSERT_TRUE(server.waitForType(402));
    EXPECT_FALSE(server.receivedTypes().contains(103)) << "the table's details asked again";
    EXPECT_FALSE(server.receivedTypes().contains(104)) << "the table joined again";
    EXPECT_EQ(table->info, info);
    EXPECT_EQ(table->info->handNumber(), hand);
    ASSERT_NE(table->playerTurn, nullptr) << "the turn was forgotten";
    EXPECT_EQ(table->playerTurn->playerID, 77);
    EXPECT_TRUE(TableManager::shared().myTurnTableIds.contains(31));
    EXPECT_FALSE(table->amounts.isEmpty());
}

// How a link goes: dropped, closed by the server for an error of its own,
// or gone silent (the server stopped; the ping check finds it dead).
enum class Loss { dropped, closed1011, silent };

class LinkLossTest : public ConnectionCutTest {
protected:
    // The link goes as `loss` says, the client sees it lost, and a silent
    // server answers again before the client comes back.
    void lose(Loss loss)
    {
        switch (loss) {
        case Loss::dropped:
            server.cutConnections();
            break;
        case Loss::closed1011:
            server.closeClients(QWebSocketProtocol::CloseCodeBadOperation, QStringLiteral("internal error"));
            break;
        case Loss::silent:
            server.freeze();
            for (int tick = 0; tick < 5 && Socket::shared().status() != S::disconnected; ++tick)
                clock().advance(Socket::pingIntervalMs);
            break;
        }
        ASSERT_TRUE(waitForStatus(S::disconnected));
        if (loss == Loss::silent)
            server.thaw();
    }
    // The retry comes (after its wait, however long it has grown).
    void comeBack(S until)
    {
        const int connections = server.connectionCount();
        ASSERT_TRUE(QTest::qWaitFor([&] {
            clock().advance(Socket::reconnectDelayMs / 4);
            return server.connectionCount() > connections;
        }, 10000));
        ASSERT_TRUE(waitForStatus(until));
    }
    // The pongs the client has read so far (each logs its latency; a ping
    // found unanswered logs one too, with a line of its own).
    int pongsHeard() const
    {
        return loggedCount(QStringLiteral("Latency - ")) - loggedCount(QStringLiteral("pong not recieved"));
    }
    // The requests the server received since `from` (the logins sent).
    int loginsSince(int from) const { return int(server.receivedTypes().mid(from).count(1)); }
};

// A check-in answered on every connection, a login never.
const char* loginNeverAnswered =
    R"({"steps": [{"expect": {"type": 3}, "repeat": true, "actions": [{"response": "Settings", "payload": {}}]}]})";

class LoginLinkLossTest : public LinkLossTest, public ::testing::WithParamInterface<Loss> {};

TEST_P(LoginLinkLossTest, RulingALoginLostWithItsLinkIsSentAgainOnTheNextOne)
{
    // The first login goes unanswered; the ones after it are answered.
    start(1);
    ASSERT_TRUE(waitForStatus(S::checkedIn));
    logIn();
    ASSERT_TRUE(server.waitForType(1));
    lose(GetParam());
    const int from = int(server.receivedTypes().size());
    comeBack(S::loggedin);
    ASSERT_TRUE(allSentArrived(server));
    const auto requests = server.receivedRequests().mid(from);
    ASSERT_GE(requests.size(), 2);
    EXPECT_EQ(requests.at(0).type(), 3);
    EXPECT_EQ(requests.at(1).type(), 1);
    EXPECT_EQ(requests.at(1).fields.value("Str2").toString(), QStringLiteral("pw"));
    EXPECT_EQ(loginsSince(from), 1);
    EXPECT_FALSE(bus.contains(N(loginLost)));
    EXPECT_EQ(UserManager::shared().currentUser()->id, 77);
    // The password never reaches the log.
    EXPECT_FALSE(logged(QStringLiteral("'pw'")));
}

TEST_P(LoginLinkLossTest, RulingALoginLostTwiceIsGivenUpAndTheLoginScreenIsTold)
{
    start(loginNeverAnswered);
    ASSERT_TRUE(waitForStatus(S::checkedIn));
    logIn();
    ASSERT_TRUE(server.waitForType(1));
    lose(GetParam());
    comeBack(S::loggingin);
    EXPECT_FALSE(bus.contains(N(loginLost)));
    lose(GetParam());
    EXPECT_EQ(bus.count(N(loginLost)), 1);
    // The next link checks in and waits for the player.
    const int from = int(server.receivedTypes().size());
    comeBack(S::checkedIn);
    ASSERT_TRUE(allSentArrived(server));
    EXPECT_EQ(loginsSince(from), 0);
    EXPECT_EQ(bus.count(N(loginLost)), 1);
}

INSTANTIATE_TEST_SUITE_P(Losses, LoginLinkLossTest, ::testing::Values(Loss::dropped, Loss::closed1011, Loss::silent),
                         [](const ::testing::TestParamInfo<Loss>& info) {
                             switch (info.param) {
                             case Loss::dropped:
                                 return std::string("Dropped");
                             case Loss::closed1011:
                                 return std::string("Closed1011");
                             case Loss::silent:
                                 return std::string("Silent");
                             }
                             return std::string("Unknown");
                         });

// No network to send it again on: the player is told at once, and the
// network's return sends nothing of it.
TEST_F(LinkLossTest, RulingALoginWaitingWhenTheNetworkGoesIsToldAtOnce)
{
    start(loginNeverAnswered);
    ASSERT_TRUE(waitForStatus(S::checkedIn));
    logIn();
    ASSERT_TRUE(server.waitForType(1));
    reportNetwork(NetworkConnection::unavailable);
    EXPECT_EQ(bus.count(N(loginLost)), 1);
    const int from = int(server.receivedTypes().size());
    reportNetwork(NetworkConnection::wifi);
    ASSERT_TRUE(waitForStatus(S::checkedIn));
    ASSERT_TRUE(allSentArrived(server));
    EXPECT_EQ(loginsSince(from), 0);
    // The login a player makes then goes as any.
    logIn();
    ASSERT_TRUE(server.waitForType(1));
}

// A new network (or none the monitor can name) and a wake say nothing of
// the link: it stays, with the session and the seat, and the server hears
// no leaving.
TEST_F(LinkLossTest, RulingNetworkReportsAndAWakeKeepTheWorkingConnection)
{
    logInAtTheTable();
    if (HasFatalFailure())
        return;
    const std::vector<std::pair<const char*, std::function<void()>>> events = {
        {"wifi", [this] { reportNetwork(NetworkConnection::wifi); }},
        {"cellular", [this] { reportNetwork(NetworkConnection::cellular); }},
        {"cannot tell", [this] { reportNetwork(NetworkConnection::none); }},
        {"wake", [] { Socket::shared().reconnect(); }},
    };
    for (const auto& [name, event] : events) {
        SCOPED_TRACE(name);
        server.clearReceived();
        logLines.clear();
        int pongs = pongsHeard();
        event();
        EXPECT_TRUE(logged(QStringLiteral("The connection is still open: pinging it")));
        // Past the ping check, each ping answered before the next tick.
        for (int tick = 0; tick <= Socket::deadPeerMs / Socket::pingIntervalMs + 1; ++tick) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return pongsHeard() > pongs; }, 5000));
            pongs = pongsHeard();
            clock().advance(Socket::pingIntervalMs);
        }
        ASSERT_TRUE(allSentArrived(server));
        EXPECT_EQ(server.connectionCount(), 1);
        EXPECT_EQ(server.clientCount(), 1);
        EXPECT_TRUE(server.closeCodes().isEmpty());
        EXPECT_TRUE(server.received().isEmpty()) << server.received().join(u'\n').toStdString();
        EXPECT_EQ(Socket::shared().status(), S::loggedin);
        EXPECT_TRUE(Socket::shared().loggedInCurrentSession());
        ASSERT_EQ(TableManager::shared().activeTableWithId(31), table);
        EXPECT_EQ(handState(*table), freshJoin);
    }
}

// A wake after which the link no longer answers: the ping check drops it,
// without a close, and the session comes back on a new one.
TEST_F(LinkLossTest, RulingAWakeOnADeadLinkReplacesItWithoutAClose)
{
    logInAtTheTable();
    if (HasFatalFailure())
        return;
    server.freeze();
    Socket::shared().reconnect();
    EXPECT_EQ(server.connectionCount(), 1);
    for (int tick = 0; tick < 5 && Socket::shared().status() != S::disconnected; ++tick)
        clock().advance(Socket::pingIntervalMs);
    ASSERT_EQ(Socket::shared().status(), S::disconnected);
    server.thaw();
    comeBack(S::loggedin);
    ASSERT_TRUE(server.waitForClientCount(1));
    EXPECT_FALSE(server.closeCodes().contains(Socket::normalClosure));
}

TEST_F(LinkLossTest, RulingTheNetworkGoneAndBackDropsTheOldLinkWithoutAClose)
{
    logInAtTheTable();
    if (HasFatalFailure())
        return;
    reportNetwork(NetworkConnection::unavailable);
    EXPECT_EQ(Socket::shared().status(), S::noInternet);
    reportNetwork(NetworkConnection::wifi);
    ASSERT_TRUE(server.waitForConnections(2));
    ASSERT_TRUE(waitForStatus(S::loggedin));
    ASSERT_TRUE(server.waitForClientCount(1));
    ASSERT_EQ(server.closeCodes().size(), 1);
    EXPECT_NE(server.closeCodes().at(0), Socket::normalClosure);
}

} // namespace
} // namespace tessaly::testing
