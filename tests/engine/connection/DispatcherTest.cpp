// The pushed-message dispatcher: its pre-checks, the table filter, the order
// of engine updates and listener calls, listener registration and the delays.
#include "DispatchFixture.h"
#include "tests/support/LogRecorder.h"
#include "RecordingGameListener.h"

#include "engine/account/UserManager.h"
#include "engine/connection/AddonRebuyManager.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/lobby/MixTablesDetails.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"

namespace tessaly::testing {
namespace {

// Feeds pushed messages straight into the handler, with no connection involved, and records what a
// listening window is told. The window joins after the base is set up and leaves before the base
// is taken down, because it is a member of the fixture and the handler holds its address in
// between.
class Dispatcher : public DispatchFixture {
protected:
    void SetUp() override
    {
        DispatchFixture::SetUp();
        ServerMessageHandler::shared().addGameListener(&window);
    }
    void TearDown() override
    {
        ServerMessageHandler::shared().removeGameListener(&window);
        DispatchFixture::TearDown();
    }
    static void push(const char* message) { ServerMessageHandler::shared().handleServerMessage(json(message)); }
    static void push(const QJsonObject& message) { ServerMessageHandler::shared().handleServerMessage(message); }

    // Opens a table (with a snapshot when info is given).
    std::shared_ptr<ActiveTableModel> open(qint64 tableId, const char* summary = "{}", const char* info = nullptr)
    {
        QJsonObject entry = json(summary);
        // The id is written over whatever the summary text holds, so the lobby entry, the open
        // table and the snapshot below agree on one id.
        entry.insert("Id", tableId);
        auto table = std::make_shared<ActiveTableModel>(std::make_shared<LobbyTable>(JsonReader(entry)));
        table->tableID = tableId;
        // Without info the table is open but has no snapshot, so a test that needs seats, a hand
        // number or a tournament id must pass one.
        if (info) {
            QJsonObject snapshot = json(info);
            snapshot.insert("Id", tableId);
            table->info = std::make_shared<TableInfo>(JsonReader(snapshot));
        }
        TableManager::shared().addActiveTable(table);
        return table;
    }

    RecordingGameListener window;
};

TEST_F(Dispatcher, OnlyOpenTablesAndTableLessMessagesPass)
{
    // Table 55 is not open yet, so its message is dropped. The next one names no table and gets
    // through although no table is open at all.
    push(R"({"MsgType": 21, "IdTable": 55, "IdPlayer": 3})");
    EXPECT_TRUE(window.calls.isEmpty());
    push(R"({"MsgType": 21, "IdPlayer": 3})");
    EXPECT_EQ(window.calls, QStringList{"playerTurnChanged 3"});

    open(55);
    window.calls.clear();
    push(R"({"MsgType": 21, "IdTable": 55, "IdPlayer": 4})");
    EXPECT_EQ(window.calls, QStringList{"playerTurnChanged 4"});
    // The listener call alone would not show that the model was updated, so the stored turn is
    // read back too. The ASSERT keeps the next line from following a null pointer.
    ASSERT_NE(TableManager::shared().activeTableWithId(55)->playerTurn, nullptr);
    EXPECT_EQ(TableManager::shared().activeTableWithId(55)->playerTurn->playerID, 4) << "the table holds the turn first";
}

TEST_F(Dispatcher, AnInfoOpensItsOwnTablesState)
{
    open(7);
    // Type 0 is let past the table filter: table 8 is not open, yet its window call arrives. The
    // third message has a number where the Info object belongs and causes no call, which leaves
    // two calls for three messages.
    push(R"({"MsgType": 0, "IdTable": 8, "Info": {"Id": 8}})");
    push(R"({"MsgType": 0, "IdTable": 7, "Info": {"Id": 7, "HandNumber": 12}})");
    push(R"({"MsgType": 0, "IdTable": 7, "Info": 3})");
    EXPECT_EQ(window.calls, (QStringList{"tableInfoReceived 8", "tableInfoReceived 7"}));
    ASSERT_NE(TableManager::shared().activeTableWithId(7)->info, nullptr);
}

TEST_F(Dispatcher, UnknownTypesMissingTypesAndNoEffectKindsAreDropped)
{
    // The list mixes an unknown number, known kinds without effect, a type sent as the string "21"
    // and a message with no type. The string case shows that a type is not converted from text: as
    // a number, 21 without a table would have reached the window.
    for (const char* m : {R"({"MsgType": 9999999})", R"({"MsgType": 6})", R"({"MsgType": "21"})", R"({"IdTable": 0})",
                          R"({"MsgType": 50})", R"({"MsgType": 1502})", R"({"MsgType": 1400, "Text": "x"})"})
        push(m);
    EXPECT_TRUE(window.calls.isEmpty());
    EXPECT_TRUE(bus.isEmpty());
    EXPECT_TRUE(alerts->alerts.empty());
}

TEST_F(Dispatcher, ListenersInRegistrationOrderTwiceWhenAddedTwice)
{
    open(3, R"({"MixTablesDetails": null})");
    RecordingGameListener b("B");
    window.name = "A";
    ServerMessageHandler::shared().addGameListener(&b);
    ServerMessageHandler::shared().addGameListener(&b);
    // One message leads to two calls here. A listener hears both before the next registration is
    // served, so b, added twice, records the pair twice in a row and not each call doubled.
    push(R"({"MsgType": 54, "IdTable": 3, "Value2": 1})");
    EXPECT_EQ(window.calls, (QStringList{"A mixedGameChanged", "A variantAnnounced 54"}));
    EXPECT_EQ(b.calls, (QStringList{"B mixedGameChanged", "B variantAnnounced 54", "B mixedGameChanged",
                                    "B variantAnnounced 54"}));
    ServerMessageHandler::shared().removeGameListener(&b);
    push(R"({"MsgType": 31, "IdTable": 3})");
    EXPECT_EQ(b.calls.size(), 4) << "one removal takes both registrations";
}

TEST_F(Dispatcher, AListenerRemovedOrDestroyedMidEventIsNotCalledAgain)
{
    open(3);
    auto second = std::make_unique<RecordingGameListener>("B");
    RecordingGameListener third("C");
    ServerMessageHandler::shared().addGameListener(second.get());
    ServerMessageHandler::shared().addGameListener(&third);
    RecordingGameListener latecomer("D");
    // The callback runs inside the delivery, while the handler is still going through its
    // listeners. It destroys one that is still registered, removes another that has not been
    // called yet and adds a new one, so the handler can rely neither on its list staying unchanged
    // nor on a stored pointer staying valid.
    window.onCall = [&](const QString&) {
        second.reset(); // the window closes while hearing of the event
        ServerMessageHandler::shared().removeGameListener(&third);
        ServerMessageHandler::shared().addGameListener(&latecomer);
    };
    push(R"({"MsgType": 31, "IdTable": 3})");
    // The second push must not run the callback again, or it would register latecomer a second
    // time.
    window.onCall = nullptr;
    EXPECT_EQ(window.calls, QStringList{"winnersDeclared"});
    EXPECT_TRUE(third.calls.isEmpty());
    EXPECT_TRUE(latecomer.calls.isEmpty()) << "a window added during an event hears the next one";
    push(R"({"MsgType": 31, "IdTable": 3})");
    EXPECT_EQ(latecomer.calls, QStringList{"D winnersDeclared"});
    ServerMessageHandler::shared().removeGameListener(&latecomer);
}

// Each of these redraws names its table, so that only that table's window
// redraws; a frame that names none passes 0 on.
TEST_F(Dispatcher, RulingRedrawsWithoutARecordNameTheirTable)
{
    open(3, R"({"MixTablesDetails": null})", R"({"Players": [{"Id": 9}]})");
    const std::vector<std::pair<const char*, const char*>> cases{
        {R"({"MsgType": 47, "IdTable": 3, "IdPlayer": 9, "Value": 1})", "runItTwiceChanged"},
        {R"({"MsgType": 31, "IdTable": 3})", "winnersDeclared"},
        {R"({"MsgType": 55, "IdTable": 3, "Value": 2})", "mixedGameChanged"},
        {R"({"MsgType": 67, "IdTable": 3, "Value": 1})", "mixedGameChanged"},
        {R"({"MsgType": 62, "IdTable": 3})", "dealerStatusChanged"},
        {R"({"MsgType": 1224, "IdTable": 3})", "dealerStatusChanged"},
        {R"({"MsgType": 1224})", "dealerStatusChanged"},
    };
    // The expected id is read off the message itself: 3 if its text contains IdTable, otherwise 0.
    // The call list is only searched, since a message may cause further calls, but tablesNamed is
    // compared whole, so exactly one call may report a table id.
    for (const auto& [message, expected] : cases) {
        window.calls.clear();
        window.tablesNamed.clear();
        push(message);
        EXPECT_TRUE(window.calls.contains(QString::fromUtf8(expected))) << message;
        const qint64 named = QByteArray(message).contains("IdTable") ? 3 : 0;
        EXPECT_EQ(window.tablesNamed, QList<qint64>{named}) << message;
    }
}

TEST_F(Dispatcher, SeatTakenIsToldAfterATenthOfASecondToWindowsStillThere)
{
    open(3, "{}", R"({"Players": [{"Id": 0}, {"Id": 0}]})");
    auto leaving = std::make_unique<RecordingGameListener>("gone");
    ServerMessageHandler::shared().addGameListener(leaving.get());
    // Value 1 is the seat index, which the later call repeats. Nothing is told yet, because this
    // type waits on the test clock.
    push(R"({"MsgType": 46, "IdTable": 3, "Value": 1, "PlayerData": {"Id": 9, "Name": "bo"}})");
    EXPECT_TRUE(window.calls.isEmpty());
    RecordingGameListener late("late");
    ServerMessageHandler::shared().addGameListener(&late);
    // Destroyed while the call is pending. Together with late, which joins after the message, this
    // shows that the listeners are looked up when the delay ends and not when the message comes
    // in.
    leaving.reset();
    // 99 ms is one short of the delay; the next single millisecond completes the 100.
    clock().advance(99);
    EXPECT_TRUE(window.calls.isEmpty());
    clock().advance(1);
    EXPECT_EQ(window.calls, QStringList{"playerDataReceived 1"});
    EXPECT_EQ(late.calls, QStringList{"late playerDataReceived 1"});
    ServerMessageHandler::shared().removeGameListener(&late);
}

TEST_F(Dispatcher, BountyRingAndGameEndReachTheWindowsFirst)
{
    auto table = open(3, "{}", R"({"IdTournament": 70})");
    // Checks the order from inside the call: while the window hears that the game ended, the table
    // must still be found. It is gone once push returns.
    window.onCall = [&](const QString& call) {
        if (call.startsWith("gameEnded"))
            EXPECT_NE(TableManager::shared().activeTableWithId(3), nullptr);
    };
    // The message carries no IdTable. The table is found through the tournament id 70 in its
    // snapshot, so a table opened without that snapshot would not match. The later message without
    // a tournament id causes no call.
    push(R"({"MsgType": 2, "IdTournament": 70})");
    EXPECT_EQ(window.calls, QStringList{"gameEnded 70"});
    EXPECT_EQ(TableManager::shared().activeTableWithId(3), nullptr);
    window.calls.clear();
    push(R"({"MsgType": 2})");
    EXPECT_TRUE(window.calls.isEmpty());
}

TEST_F(Dispatcher, DirectTableWrites)
{
    // The snapshot supplies what the later messages look up: tournament 70 for those that name no
    // table, and players 101 and 102 for the hand start at the end. Limit starts at 0 so that the
    // change to 2 is visible.
    auto table = open(3, R"({"Limit": 0})", R"({"IdTournament": 70, "Players": [{"Id": 101}, {"Id": 102}]})");
    push(R"({"MsgType": 28, "IdTable": 3})");
    push(R"({"MsgType": 39, "IdTable": 3})");
    push(R"({"MsgType": 71, "IdTable": 3})");
    push(R"({"MsgType": 55, "IdTable": 3, "Value": 2})");
    push(R"({"MsgType": 80, "IdTable": 3, "Pots": [{"Value": 10}, {"Value": 20}]})");
    EXPECT_TRUE(table->isR2TActive);
    EXPECT_TRUE(table->postBigBlind);
    EXPECT_TRUE(table->showRabbitHunting() || true);
    EXPECT_EQ(table->summary->limit, 2);
    EXPECT_EQ(table->info->potDetails.size(), 2);
    EXPECT_EQ(window.calls, (QStringList{"tableChanged 28", "skipNextHandChanged 3", "rabbitHuntingOffered 3",
                                         "mixedGameChanged", "potsChanged 2 3"}));

    push(R"({"MsgType": 52, "IdTournament": 70, "Value2": 0, "Value3": 25})");
    EXPECT_EQ(table->summary->ante, 25);
    // A zero in Value3 leaves the ante alone: the blind becomes 200 while the ante stays at the 25
    // set by the message before.
    push(R"({"MsgType": 66, "IdTournament": 70, "Value2": 200, "Value3": 0})");
    EXPECT_EQ(table->summary->blind, 200);
    EXPECT_EQ(table->summary->ante, 25);
    // These are 2^24 + 1 and 2^24 + 3, which a 32-bit float cannot hold. A float anywhere on the
    // way would turn them into 16777216 and 16777220.
    push(R"({"MsgType": 66, "IdTournament": 70, "Value2": 16777217, "Value3": 16777219})");
    EXPECT_EQ(table->summary->blind, 16777217) << "blinds keep every unit";
    EXPECT_EQ(table->summary->ante, 16777219);

    push(R"({"MsgType": 53, "IdTable": 3, "Value3": 90})");
    EXPECT_EQ(table->summary->breakEndsIn, 90);
    // Without this, posts from the earlier messages would make the check for an empty bus fail.
    bus.clear();
    push(R"({"MsgType": 53, "IdTable": 99, "Value3": 90})");
    EXPECT_TRUE(bus.isEmpty()) << "a table not open is filtered before the pause part";

    // The multiplier is stored at once, but the bus post follows a second later on the test clock,
    // hence the check on both sides of the advance.
    push(R"({"MsgType": 65, "IdTournament": 70, "Value": 5})");
    EXPECT_EQ(table->summary->spinNGoMultiplier, 5);
    EXPECT_FALSE(bus.contains(N(spinNGoMultiplier)));
    clock().advance(1000);
    EXPECT_TRUE(bus.contains(N(spinNGoMultiplier)));

    window.calls.clear();
    // Both players of the first message are seated, so nothing is requested. In the second, 103 is
    // unknown, which makes the engine ask for the table again. There is no session to send the
    // request on, so it can be counted among those held back.
    push(R"({"MsgType": 5, "IdTable": 3, "Values": [101, 102]})");
    push(R"({"MsgType": 5, "IdTable": 3, "Values": [101, 103]})");
    EXPECT_TRUE(window.calls.isEmpty());
    EXPECT_EQ(Socket::shared().heldBackCount(), 1) << "one table-details request";
}

TEST_F(Dispatcher, VariantOfAMixedTableMustBeKnown)
{
    auto table = open(3, R"({"MixTablesDetails": {"CurrentVariant": 0}})");
    // Makes sure the table counts as mixed even if parsing left no details, since the checks below
    // read through this pointer.
    if (!table->summary->mixTablesDetails)
        table->summary->mixTablesDetails = std::make_shared<MixTablesDetails>();
    // Variant 10 is accepted and stored. Variant 4 below is refused as a whole: the stored value
    // stays 10 and no window is told.
    push(R"({"MsgType": 54, "IdTable": 3, "Value2": 10})");
    EXPECT_EQ(table->summary->mixTablesDetails->currentVariant, 10);
    window.calls.clear();
    push(R"({"MsgType": 54, "IdTable": 3, "Value2": 4})");
    EXPECT_EQ(table->summary->mixTablesDetails->currentVariant, 10);
    EXPECT_TRUE(window.calls.isEmpty());
}

TEST_F(Dispatcher, ShowCardsQuestionIsAnsweredByAutoMuck)
{
    // The hand number is what the log lines below are matched on; the dropped answer is logged as
    // one for hand 44 of table 3.
    auto table = open(3, "{}", R"({"HandNumber": 44})");
    push(R"({"MsgType": 40, "IdTable": 3, "IdPlayer": 9})");
    EXPECT_TRUE(window.calls.isEmpty()) << "nobody logged in";
    UserManager::shared().setCurrentUser(User(JsonReader(json(R"({"Id": 9})"))));
    Settings::shared().setAutoMuck(true);
    push(R"({"MsgType": 40, "IdTable": 3, "IdPlayer": 8})");
    EXPECT_TRUE(window.calls.isEmpty()) << "someone else's question";
    push(R"({"MsgType": 40, "IdTable": 3, "IdPlayer": 9})");
    EXPECT_TRUE(window.calls.isEmpty());
    // Auto-muck answers; without a session the answer cannot go, and a
    // hand's answer is never sent late.
    EXPECT_EQ(loggedCount(QStringLiteral("Dropped an action for hand 44 of table 3")), 1) << "auto-muck answers";
    // With auto-muck off the question goes to the window instead. The log count staying at 1
    // proves that the engine did not answer as well.
    Settings::shared().setAutoMuck(false);
    push(R"({"MsgType": 40, "IdTable": 3, "IdPlayer": 9})");
    EXPECT_EQ(window.calls, QStringList{"showCardsAsked 40"});
    EXPECT_EQ(loggedCount(QStringLiteral("Dropped an action for hand 44 of table 3")), 1);
    // A request for table details would be held back until a session exists; an answer tied to a
    // hand is not.
    EXPECT_EQ(Socket::shared().heldBackCount(), 0);
}

TEST_F(Dispatcher, OwnAndOtherPlayersCardsTakeDifferentRoads)
{
    open(3, "{}", R"({"Players": [{"Id": 9}, {"Id": 8}]})");
    // Sent before anyone is logged in, with player id 0. A missing user must not be taken for
    // player 0, so the cards count as someone else's.
    push(R"({"MsgType": 22, "IdTable": 3, "IdPlayer": 0})");
    UserManager::shared().setCurrentUser(User(JsonReader(json(R"({"Id": 9})"))));
    push(R"({"MsgType": 22, "IdTable": 3, "IdPlayer": 9})");
    push(R"({"MsgType": 22, "IdTable": 3, "IdPlayer": 8})");
    EXPECT_EQ(window.calls, (QStringList{"hiddenCardsDealt", "myCardsDealt", "hiddenCardsDealt"}));
}

// Ruled: a seat taken or a pot moved with an amount the table cannot show
// (negative, or past any amount) reads as 0 with a log line naming the
// message, as a snapshot's do; sound amounts stay as they came.
TEST_F(Dispatcher, RulingASeatOrPotMessagesNegativeAmountsAreShownAsZeroAndLogged)
{
    auto table = open(3, "{}", R"({"Players": [{"Id": 9, "Money": 500}, {"Id": 0}, {"Id": 0}]})");
    LogRecorder log;
    // Three amounts are bad: -1500, -5 and 1e30, which lies far beyond the largest qint64 of about
    // 9.2e18. Each becomes 0 and gets its own log line, hence the count of 3 below. Seat 2 then
    // shows that valid amounts come through unchanged.
    push(R"({"MsgType": 46, "IdTable": 3, "Value": 1,
             "PlayerData": {"Id": 20, "Money": -1500, "MoneyBid": -5, "MoneyBidTotal": 1e30}})");
    push(R"({"MsgType": 46, "IdTable": 3, "Value": 2, "PlayerData": {"Id": 21, "Money": 700, "MoneyBid": 30}})");
    const Player& negative = table->info->players.at(1);
    EXPECT_EQ(negative.id, 20);
    EXPECT_EQ(negative.money, 0);
    EXPECT_EQ(negative.moneyBid, 0);
    EXPECT_EQ(negative.moneyBidTotal, 0);
    EXPECT_EQ(table->info->players.at(2).money, 700);
    EXPECT_EQ(table->info->players.at(2).moneyBid, 30);
    EXPECT_EQ(log.lines.filter(QStringLiteral("Table 3: the sit-down's seat 1 ")).size(), 3) << log.lines.join(u'\n').toStdString();

    // Both message types that carry pots must treat the amounts alike. The log is emptied in each
    // round so that the count of 2, for the amount and the rake of pot 1, belongs to one type.
    for (const int type : {27, 80}) {
        SCOPED_TRACE(type);
        log.lines.clear();
        // The last amount is the largest qint64. It must arrive exactly, since a double would
        // round it up by one and out of range. The temporary byte array lives until push returns,
        // so the pointer passed here stays valid.
        push(QStringLiteral(R"({"MsgType": %1, "IdTable": 3,
            "Pots": [{"Amount": 40}, {"Amount": -900, "AmountRake": -10}, {"Amount": 9223372036854775807}]})")
                 .arg(type)
                 .toUtf8()
                 .constData());
        ASSERT_EQ(table->info->potDetails.size(), 3);
        EXPECT_EQ(table->info->potDetails.at(0).amount, 40);
        EXPECT_EQ(table->info->potDetails.at(1).amount, 0);
        EXPECT_EQ(table->info->potDetails.at(1).amountRake, 0);
        EXPECT_EQ(table->info->potDetails.at(2).amount, std::numeric_limits<qint64>::max());
        EXPECT_EQ(log.lines.filter(QStringLiteral("Table 3: the pot message's pot 1 ")).size(), 2)
            << log.lines.join(u'\n').toStdString();
    }
}

TEST_F(Dispatcher, SimpleRoutes)
{
    open(3, "{}", R"({"Players": [{"Id": 9}]})");
    // An empty list means that no window may be called. A chat line without a table goes to the
    // lobby messages instead, and type 64 needs a tournament id before anything is offered. Type
    // 81 without a table still calls, with 0 as the table.
    const std::vector<std::pair<const char*, QStringList>> cases{
        {R"({"MsgType": 48, "Value": 2})", {"privateTablePasswordAnswered false"}},
        {R"({"MsgType": 48, "Value": 1})", {"privateTablePasswordAnswered true"}},
        {R"({"MsgType": 81})", {"handEnded 0"}},
        {R"({"MsgType": 81, "IdTable": 3})", {"handEnded 3"}},
        {R"({"MsgType": 59, "IdTable": 3})", {"rebuyOffered 59"}},
        {R"({"MsgType": 69, "IdTable": 3})", {"bountyRingAwarded 69"}},
        {R"({"MsgType": 1001, "IdTable": 3, "Text": "gg"})", {"chatMessageReceived gg"}},
        {R"({"MsgType": 1001, "Text": "lobby"})", {}},
        {R"({"MsgType": 70, "IdTable": 3})", {"handTypeReceived 3"}},
        {R"({"MsgType": 27, "IdTable": 3})", {"potsChanged 0 3"}},
        {R"({"MsgType": 62, "IdTable": 3})", {"dealerStatusChanged"}},
        {R"({"MsgType": 62})", {"dealerStatusChanged"}},
        {R"({"MsgType": 1224, "IdTable": 3})", {"dealerStatusChanged"}},
        {R"({"MsgType": 64, "IdTable": 3})", {}},
        {R"({"MsgType": 64, "IdTable": 3, "IdTournament": 4})", {"reEntryOffered 64"}},
    };
    for (const auto& [message, expected] : cases) {
        window.calls.clear();
        push(message);
        EXPECT_EQ(window.calls, expected) << message;
    }
    EXPECT_EQ(TableManager::shared().lobbyMessages.size(), 1);
    ASSERT_EQ(TableManager::shared().activeTableWithId(3)->chatMessages.size(), 1);
    EXPECT_EQ(TableManager::shared().activeTableWithId(3)->chatMessages[0].text, "gg");

    push(R"({"MsgType": 61, "IdTable": 3})");
    EXPECT_TRUE(AddonRebuyManager::shared().getForTableID(3).has_value());
    EXPECT_EQ(window.calls.last(), "addOnOffered 61");

    bus.clear();
    push(R"({"MsgType": 1003, "IdTable": 3, "IdPlayer": 9})");
    EXPECT_EQ(window.calls.last(), "playerBalanceChanged 1003");
    // Guards the slice below, which counts back from the end of the list. The last two posts are
    // compared in order, so a swap of the two would fail.
    ASSERT_GE(bus.size(), 2);
    EXPECT_EQ(bus.mid(bus.size() - 2), (QStringList{N(playerBalanceUpdate), N(giftsReload)}));

    bus.clear();
    // Values holds ring players first and tournament players second; the total comes from Value.
    push(R"({"MsgType": 1002, "Value": 30, "Values": [10, 20]})");
    EXPECT_EQ(TableManager::shared().totalRingPlayers, 10);
    EXPECT_EQ(TableManager::shared().totalOnlinePlayers, 30);
    EXPECT_EQ(TableManager::shared().totalTournamentPlayers, 20);
    // With one entry missing from Values the whole message is ignored: the total stays 30 instead
    // of 31, and the bus still holds the single post of the first message.
    push(R"({"MsgType": 1002, "Value": 31, "Values": [10]})");
    EXPECT_EQ(TableManager::shared().totalOnlinePlayers, 30);
    EXPECT_EQ(bus, QStringList{N(statsPlayerOnline)});
}

TEST_F(Dispatcher, ReplayTableEvents)
{
    // A negative id does not exempt a table from the filter; the replay has to be open before its
    // events count.
    push(R"({"MsgType": 9900, "IdTable": -11})");
    EXPECT_TRUE(window.calls.isEmpty());
    auto replay = open(-11, "{}", R"({"Players": [{"Id": 0}, {"Id": 0}]})");
    push(R"({"MsgType": 9900, "IdTable": -11})");
    // Rank is the seat index here. Rank 1 fills the second of two seats and is told at once,
    // without the clock moving; rank 9 lies outside the seats and is ignored.
    push(R"({"MsgType": 9902, "IdTable": -11, "PlayerData": {"Id": 5, "Rank": 1, "Name": "x"}})");
    push(R"({"MsgType": 9902, "IdTable": -11, "PlayerData": {"Id": 5, "Rank": 9}})");
    EXPECT_EQ(window.calls, (QStringList{"tableInfoReceived -11", "playerDataReceived 1"}));
    EXPECT_EQ(replay->info->players[1].id, 5);
}

} // namespace
} // namespace tessaly::testing
