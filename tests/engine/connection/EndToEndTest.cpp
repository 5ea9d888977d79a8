// The engine end to end through the real connection against the scripted
// server: check-in, login, lobby, opening a table, and one whole cash hand
// from the seat to the settlement, checked at the end of every street.
#include "DispatchFixture.h"
#include "RecordingGameListener.h"

#include "engine/account/UserManager.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/Settings.h"
#include "engine/lobby/LobbyList.h"
#include "engine/lobby/Player.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/GameStatusType.h"
#include "engine/table/TableManager.h"
#include "tests/support/ScriptedServer.h"
#include "tests/support/TurnTokens.h"

#include <QJsonArray>
#include <QTest>

namespace tessaly::testing {
namespace {

using S = ConnectionStatus;

// The server's side: each request the client makes is answered as the poker
// server would; the hand's later streets are pushed by the test.
const char* scenario = R"({
  "steps": [
    {"expect": {"type": 3}, "actions": [{"response": "Settings", "payload": {"EmailMustBeVerified": false}}]},
    {"expect": {"type": 1, "Str1": "ann"},
     "actions": [{"response": "MemberProfile", "payload": {"Id": 77, "Username": "ann", "Password": "pw", "Verified": true}},
                 {"response": "CurrenciesInfo", "payload": [{"Id": 1, "Multiplier": 100, "NbDecimalVisible": 2, "Symbol": "$"}]}]},
    {"expect": {"type": 100},
     "actions": [{"response": "TableSummaries", "payload": [{"Id": 31, "Name": "Oak", "Blind": 5}, {"Id": 32, "Name": "Elm"}]}]},
    {"expect": {"type": 101, "Value1": 31}, "actions": [{"response": "TableSummary", "payload": {"Id": 31, "Name": "Oak", "Blind": 5}}]},
    {"expect": {"type": 104, "IdTable": 31},
     "actions": [{"serverMsg": [{"MsgType": 0, "IdTable": 31,
                                 "Info": {"Id": 31, "HandNumber": 0, "Players": [{"Id": 0}, {"Id": 0}]}}]}]},
    {"expect": {"type": 10, "IdTable": 31, "Value2": 0},
     "actions": [{"serverMsg": [
        {"MsgType": 46, "IdTable": 31, "Value": 0, "PlayerData": {"Id": 77, "Name": "ann", "Money": 1000}},
        {"MsgType": 46, "IdTable": 31, "Value": 1, "PlayerData": {"Id": 88, "Name": "bob", "Money": 1000}}]}]},
    {"expect": {"type": 13, "IdTable": 31, "Value2": 10, "HandNumber": 500},
     "actions": [{"serverMsg": [
        {"MsgType": 16, "IdTable": 31, "IdPlayer": 77, "Value": 10, "Value2": 990},
        {"MsgType": 14, "IdTable": 31, "IdPlayer": 88, "Value": 0, "Value2": 990},
        {"MsgType": 27, "IdTable": 31, "Pots": [{"IdTable": 31, "Amount": 20, "IndexPot": 0}]},
        {"MsgType": 4, "IdTable": 31, "Value": 3,
         "AllCards": [{"Number": 2, "Suit": 1}, {"Number": 7, "Suit": 2}, {"Number": 9, "Suit": 3}]}]}]}
  ]
})";

// Runs the engine against a local scripted server over a real socket, so a test has to wait for
// results instead of reading them straight after a request. Delays inside the engine still follow
// the test clock and pass only when a test advances it.
class EndToEnd : public DispatchFixture {
protected:
    void SetUp() override
    {
        DispatchFixture::SetUp();
        // The server must be running before its address is read for the skin. A failed start ends
        // SetUp here and skips the test body, though TearDown still runs.
        ASSERT_NE(server.start(scenario), 0);
        Skin::shared().config().sockerURL = server.url().toString();
        // Registered before a test reports the network, so the record holds the whole climb
        // starting from disconnected.
        Socket::shared().addConnectionListener(&states);
        ServerMessageHandler::shared().addGameListener(&window);
    }
    void TearDown() override
    {
        // Both listeners are members of this fixture, so they are taken out before the base is
        // torn down. The server is stopped last and is still there while the engine goes away.
        ServerMessageHandler::shared().removeGameListener(&window);
        Socket::shared().removeConnectionListener(&states);
        DispatchFixture::TearDown();
        server.stop();
    }

    bool waitForCall(const QString& call)
    {
        // Keeps the event loop running until the call is recorded or five seconds pass. It
        // searches the whole record, so a test clears the calls before it waits for one that may
        // have occurred earlier.
        return QTest::qWaitFor([&] { return window.calls.contains(call); }, 5000);
    }
    // The batch must be a JSON array. Other text gives an empty array, and the test would then
    // time out waiting for its effects.
    void push(const char* batch) { server.sendServerMsg(QJsonDocument::fromJson(batch).array()); }
    const Player& seat(int index) const { return table->info->players.at(index); }
    // -1 means the player has no card list at all, which differs from an empty list. Cards lying
    // face down do count: they are null entries in a list of the usual length.
    qsizetype cardsOf(int index) const { return seat(index).cards ? seat(index).cards->size() : -1; }

    ScriptedServer server;
    StatusRecorder states;
    RecordingGameListener window;
    std::shared_ptr<ActiveTableModel> table;
};

TEST_F(EndToEnd, CheckInLoginLobbyTableAndOneWholeHand)
{
    Socket& socket = Socket::shared();

    // ---- Check-in and login
    reportNetwork();
    ASSERT_TRUE(QTest::qWaitFor([] { return Socket::shared().status() == S::checkedIn; }, 5000));
    // Filled by the server's Settings answer to the check-in, so it shows that the answer was
    // processed and not just received.
    ASSERT_TRUE(UserManager::shared().setting.has_value());
    socket.loginWithCredentials(Credentials{"ann", "pw"}, 1);
    ASSERT_TRUE(QTest::qWaitFor([] { return Socket::shared().status() == S::loggedin; }, 5000));
    // The full sequence is compared, so a skipped, repeated or additional state fails the test
    // even if the login succeeds.
    EXPECT_EQ(states.seen, (std::vector<S>{S::disconnected, S::connecting, S::connected, S::checkingIn, S::checkedIn,
                                           S::loggingin, S::loggedin}));
    ASSERT_TRUE(UserManager::shared().currentUser().has_value());
    EXPECT_EQ(UserManager::shared().currentUser()->id, 77);
    EXPECT_TRUE(bus.contains(N(loggedIn)));
    // The scenario has no step for 111 or 125; the server records requests whether or not a step
    // answers them. Waiting for the later one makes the order check below meaningful.
    ASSERT_TRUE(server.waitForType(111));
    const QList<qint64> types = server.receivedTypes();
    ASSERT_TRUE(types.contains(125));
    EXPECT_LT(types.indexOf(125), types.indexOf(111)) << "live lobby before the player statistics";

    // ---- Lobby list
    ASSERT_TRUE(QTest::qWaitFor([] { return Skin::shared().currency().has_value(); }, 5000));
    // The scenario answers with two tables, Oak and Elm, hence the size of 2.
    socket.getLobbyTables(std::nullopt, 0);
    ASSERT_TRUE(QTest::qWaitFor([] { return LobbyList::shared().size() == 2; }, 5000));
    EXPECT_TRUE(bus.contains(N(lobbyTablesRecieved)));

    // ---- Opening the table
    socket.getTableSummary(31);
    // The answer to the summary request is what opens the table. At this point it has no seats to
    // look at; the snapshot comes with the answer to joinTable.
    ASSERT_TRUE(QTest::qWaitFor([] { return TableManager::shared().activeTableWithId(31) != nullptr; }, 5000));
    table = TableManager::shared().activeTableWithId(31);
    EXPECT_TRUE(bus.contains(N(openPokerWindow)));
    socket.joinTable(31, std::nullopt);
    ASSERT_TRUE(waitForCall("tableInfoReceived 31"));
    // The helper seat reads through this pointer, so it must not be used before the snapshot has
    // arrived.
    ASSERT_NE(table->info, nullptr);
    ASSERT_EQ(table->info->players.size(), 2);

    // ---- Seat
    socket.takeSeat(31, 0);
    // Seat 1 is filled by the second message of the batch, so once it shows 88 the first message
    // has been handled too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return table->info->players.at(1).id == 88; }, 5000));
    EXPECT_EQ(seat(0).id, 77);
    EXPECT_TRUE(table->summary->isImSitOnTheTable);
    EXPECT_FALSE(window.calls.contains("playerDataReceived 0")) << "a tenth of a second later";
    // Real waiting would not help here, because the delay runs on the test clock. One advance
    // releases the calls for both seats, in the order the messages came.
    clock().advance(ServerMessageHandler::seatTakenDelayMs);
    EXPECT_EQ(window.calls.filter("playerDataReceived"), (QStringList{"playerDataReceived 0", "playerDataReceived 1"}));

    // ---- Pre-flop: blinds, hole cards, the user's turn
    window.calls.clear();
    // Seven messages lead to seven calls in the same order, so waiting for the last call covers
    // the others. The cards for 77 take the user's own route and those for 88 the hidden one.
    push(R"([
        {"MsgType": 3, "IdTable": 31, "Value": 500},
        {"MsgType": 22, "IdTable": 31, "IdPlayer": 77, "AllCards": [{"Number": 14, "Suit": 0}, {"Number": 13, "Suit": 0}]},
        {"MsgType": 22, "IdTable": 31, "IdPlayer": 88, "Cards": [{"Number": 0}, {"Number": 0}]},
        {"MsgType": 12, "IdTable": 31, "IdPlayer": 77, "Value": 5, "Value2": 995},
        {"MsgType": 13, "IdTable": 31, "IdPlayer": 88, "Value": 10, "Value2": 990},
        {"MsgType": 4, "IdTable": 31, "Value": 2},
        {"MsgType": 21, "IdTable": 31, "IdPlayer": 77, "Value": 10, "Values": [995, 5, 0, 15, 10]}])");
    ASSERT_TRUE(waitForCall("playerTurnChanged 77"));
    // The number after handStarted and playerBid is the message type, not the hand number or the
    // amount. After playerTurnChanged it is the player.
    EXPECT_EQ(window.calls, (QStringList{"handStarted 3", "myCardsDealt", "hiddenCardsDealt", "playerBid 12",
                                         "playerBid 13", "gameStatusChanged 2", "playerTurnChanged 77"}));
    EXPECT_EQ(table->info->handNumber(), 500);
    EXPECT_EQ(cardsOf(0), 2);
    EXPECT_EQ(cardsOf(1), 2);
    EXPECT_EQ(seat(1).cards->at(0), nullptr) << "the other player's cards are face down";
    // Value is the bet and Value2 the money left: from 1000 each, the blinds of 5 and 10 leave 995
    // and 990.
    EXPECT_EQ(seat(0).moneyBid, 5);
    EXPECT_EQ(seat(1).moneyBid, 10);
    EXPECT_EQ(seat(1).money, 990);
    ASSERT_NE(table->playerTurn, nullptr);
    EXPECT_EQ(table->playerTurn->playerID, 77);
    EXPECT_TRUE(table->preFlop());

    // ---- The user calls; the server closes the street and deals the flop
    window.calls.clear();
    // The turn is marked as played before the server has replied, as the next line checks without
    // any waiting. The scenario answers only a bet of 10 that names hand 500, so a wrong hand
    // number would leave the test waiting in vain.
    TableManager::shared().betOnTableID(tokenAt(31), 10);
    EXPECT_TRUE(table->playerTurn->played);
    ASSERT_TRUE(waitForCall("gameStatusChanged 3"));
    EXPECT_EQ(window.calls, (QStringList{"playerBid 16", "playerBid 14", "potsChanged 1 31", "gameStatusChanged 3"}));
    // The turn is over with the street, and the bets have moved: 10 from each player make the pot
    // of 20, and the amounts in front of the seats return to 0.
    EXPECT_EQ(table->playerTurn, nullptr);
    EXPECT_EQ(table->info->publicCards.size(), 3);
    ASSERT_EQ(table->info->potDetails.size(), 1);
    EXPECT_EQ(table->info->potDetails[0].amount, 20);
    EXPECT_EQ(table->totalPot(), 20);
    EXPECT_EQ(seat(0).moneyBid, 0) << "the street's bets went into the pot";

    // ---- Flop betting, then the turn
    window.calls.clear();
    // Each player adds 20, so the pot grows from 20 to 60 and both are left with 990 - 20 = 970.
    push(R"([
        {"MsgType": 21, "IdTable": 31, "IdPlayer": 88, "Values": [990, 0, 0, 20, 0]},
        {"MsgType": 15, "IdTable": 31, "IdPlayer": 88, "Value": 20, "Value2": 970},
        {"MsgType": 16, "IdTable": 31, "IdPlayer": 77, "Value": 20, "Value2": 970},
        {"MsgType": 27, "IdTable": 31, "Pots": [{"IdTable": 31, "Amount": 60, "IndexPot": 0}]},
        {"MsgType": 4, "IdTable": 31, "Value": 4, "AllCards": [{"Number": 2, "Suit": 1}, {"Number": 7, "Suit": 2},
                                                                {"Number": 9, "Suit": 3}, {"Number": 11, "Suit": 0}]}])");
    ASSERT_TRUE(waitForCall("gameStatusChanged 4"));
    EXPECT_EQ(window.calls, (QStringList{"playerTurnChanged 88", "playerBid 15", "playerBid 16", "potsChanged 1 31",
                                         "gameStatusChanged 4"}));
    // The server sends the whole board each time, not just the new card. The list has to be
    // replaced: adding the four cards to the three of the flop would give 7.
    EXPECT_EQ(table->info->publicCards.size(), 4);
    EXPECT_EQ(table->totalPot(), 60);
    EXPECT_EQ(seat(0).money, 970);

    // ---- Turn checked through, then the river
    window.calls.clear();
    // Both checks are recorded as the same call, so the wait is for the status change behind them.
    // A check changes no money and sends no pot message, so none is expected in the calls.
    push(R"([
        {"MsgType": 14, "IdTable": 31, "IdPlayer": 88, "Value": 0, "Value2": 970},
        {"MsgType": 14, "IdTable": 31, "IdPlayer": 77, "Value": 0, "Value2": 970},
        {"MsgType": 4, "IdTable": 31, "Value": 5, "AllCards": [{"Number": 2, "Suit": 1}, {"Number": 7, "Suit": 2},
                                                                {"Number": 9, "Suit": 3}, {"Number": 11, "Suit": 0},
                                                                {"Number": 3, "Suit": 2}]}])");
    ASSERT_TRUE(waitForCall("gameStatusChanged 5"));
    EXPECT_EQ(window.calls, (QStringList{"playerBid 14", "playerBid 14", "gameStatusChanged 5"}));
    EXPECT_EQ(table->info->publicCards.size(), 5);

    // ---- River checked, showdown and settlement
    window.calls.clear();
    // Ann wins the pot of 60 and ends with 970 + 60 = 1030. The closing message, type 81, then
    // clears cards, board, pots and turn while the money stays.
    push(R"([
        {"MsgType": 14, "IdTable": 31, "IdPlayer": 88, "Value": 0, "Value2": 970},
        {"MsgType": 14, "IdTable": 31, "IdPlayer": 77, "Value": 0, "Value2": 970},
        {"MsgType": 4, "IdTable": 31, "Value": 6},
        {"MsgType": 24, "IdTable": 31, "IdPlayer": 88, "Cards": [{"Number": 4, "Suit": 1}, {"Number": 5, "Suit": 1}]},
        {"MsgType": 30, "IdTable": 31, "Pot": {"IdTable": 31, "Amount": 60, "IndexPot": 0,
            "Winners": [{"IdPlayer": 77, "HandResult": 1, "MoneyWin": 60,
                         "Cards": [{"Number": 14, "Suit": 0}, {"Number": 13, "Suit": 0}]}]}},
        {"MsgType": 32, "IdTable": 31, "IdPlayer": 77, "Value": 60, "Value2": 1030},
        {"MsgType": 1003, "IdTable": 31, "IdPlayer": 77, "Value": 1030},
        {"MsgType": 81, "IdTable": 31}])");
    ASSERT_TRUE(waitForCall("handEnded 31"));
    EXPECT_EQ(window.calls, (QStringList{"playerBid 14", "playerBid 14", "gameStatusChanged 6", "cardsRevealed",
                                         "potResultReceived", "winnersDeclared", "playerBalanceChanged 1003",
                                         "handEnded 31"}));
    EXPECT_EQ(seat(0).money, 1030);
    // Had the cards only been turned face down, the list would still exist and the count would be
    // 2.
    EXPECT_EQ(cardsOf(0), -1) << "the cards are gone with the hand";
    EXPECT_EQ(cardsOf(1), -1);
    EXPECT_TRUE(table->info->publicCards.isEmpty());
    EXPECT_TRUE(table->info->potDetails.isEmpty());
    EXPECT_EQ(table->playerTurn, nullptr);
    // The bet found its step in the scenario, which also means that it carried the amount 10 and
    // hand number 500.
    EXPECT_TRUE(server.unmatched().filter("type : 13").isEmpty());
}

TEST_F(EndToEnd, AHandStartNamingPlayerIdsAboveTwoToTheTwentyFourthAsksForNoSnapshot)
{
    reportNetwork();
    ASSERT_TRUE(QTest::qWaitFor([] { return Socket::shared().status() == S::checkedIn; }, 5000));
    Socket::shared().loginWithCredentials(Credentials{"ann", "pw"}, 1);
    ASSERT_TRUE(QTest::qWaitFor([] { return Socket::shared().status() == S::loggedin; }, 5000));
    Socket::shared().getTableSummary(31);
    ASSERT_TRUE(QTest::qWaitFor([] { return TableManager::shared().activeTableWithId(31) != nullptr; }, 5000));
    // The snapshot is pushed without joining the table first. Its ids are 2^24 + 1 and 2^24 + 3;
    // as 32-bit floats they would become 16777216 and 16777220 and no longer match the players
    // dealt in.
    push(R"([{"MsgType": 0, "IdTable": 31, "Info": {"Id": 31, "HandNumber": 7,
              "Players": [{"Id": 16777217, "Name": "ann", "Money": 1000}, {"Id": 16777219, "Name": "bob", "Money": 1000}]}}])");
    ASSERT_TRUE(waitForCall("tableInfoReceived 31"));
    // Forgets the requests of the login and the table opening, so the exact comparison below
    // covers only what the hand start causes.
    server.clearReceived();

    // Both seated players are dealt in: the table knows them, so nothing is
    // asked again. Once the chat line behind it is in, the lobby chat asked
    // for arrives after anything the hand's start sent.
    push(R"([{"MsgType": 5, "IdTable": 31, "Values": [16777217, 16777219]},
             {"MsgType": 1001, "IdTable": 31, "Text": "gl"}])");
    ASSERT_TRUE(waitForCall("chatMessageReceived gl"));
    Socket::shared().getChatLobby();
    ASSERT_TRUE(server.waitForType(129));
    // The lobby chat request acts as a marker: an unwanted snapshot request would have been sent
    // earlier and would stand before 129 in this list.
    EXPECT_EQ(server.receivedTypes(), QList<qint64>{129});

    // Someone the table does not know is dealt in: its snapshot is asked for.
    server.clearReceived();
    // 16777218 lies between the two seated ids and differs from each by one, so only an exact
    // comparison sees a stranger. The snapshot is requested once, for table 31.
    push(R"([{"MsgType": 5, "IdTable": 31, "Values": [16777217, 16777218]}])");
    ASSERT_TRUE(server.waitForType(103));
    EXPECT_EQ(server.received(), QStringList{"{type : 103, IdTable : '31'}"});
}

TEST_F(EndToEnd, BadFramesAndOtherTablesLeaveTheConnectionAndStateAlone)
{
    reportNetwork();
    ASSERT_TRUE(QTest::qWaitFor([] { return Socket::shared().status() == S::checkedIn; }, 5000));
    // First comes a frame that is not JSON, then a batch with the number 7 where a message object
    // belongs. Neither may stop the frames that follow.
    server.sendText("not json");
    server.sendText(R"({"Response": "ServerMsg", "ServerMsg": [{"MsgType": 21, "IdTable": 4}, 7]})");
    // The message expected to raise an alert is the very last one sent. Once its alert is there,
    // everything before it has been handled, so the checks for silence are not made too early.
    server.sendText(R"({"Response": "ServerMsg", "ServerMsg": [{"MsgType": 777777}, {"MsgType": 21, "IdTable": 99},
                       {"MsgType": 21, "ErrorCode": 10, "Text2": "OBSOLETE, USE PREVIOUS MESSAGE"},
                       {"MsgType": 21, "ErrorCode": 9, "Text": "blocked"}]})");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts->alerts.empty(); }, 5000));
    EXPECT_TRUE(window.calls.isEmpty());
    // Exactly one alert: the message with error code 10 raises none. The one with code 9 shows the
    // localized text, not the "blocked" the server sent.
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_EQ(alerts->alerts[0].message, clean("TEXT.BLACKLISTEDADDRESS"));
    EXPECT_EQ(Socket::shared().status(), S::checkedIn);
    // Still one client on the server and still checked in, so the bad frames led neither to a drop
    // nor to a second connection.
    EXPECT_EQ(server.clientCount(), 1);
}

} // namespace
} // namespace tessaly::testing
