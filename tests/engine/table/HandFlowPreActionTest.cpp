// Turns to act: pre-actions armed on one turn, carried while others act, and
// sent through the real connection when the user's turn comes; the my-turn
// list and the time bank.
#include "HandFlowFixture.h"

#include "engine/foundation/Settings.h"
#include "engine/table/GameStatus.h"
#include "engine/table/TurnToken.h"

#include <functional>

namespace tessaly::testing {
namespace {

class HandFlowPreActionTest : public ConnectedHandFlowFixture {
protected:
    void SetUp() override
    {
        ConnectedHandFlowFixture::SetUp();
        table = openTable();
        TableManager::shared().handleInfo(snapshot(
            tableId, QJsonArray{seat(me, "Me", 1000), seat(8, "Bob", 1000), seat(9, "Cy", 1000)}, {{"HandNumber", 40}}));
    }

    // What the pre-action bar does: the action and the highest bet it was
    // armed against.
    void arm(PreAction action)
    {
        table->playerTurn->preAction = action;
        table->playerTurn->preActionMoneyBalance = table->playerTurn->highestBet;
    }

    PreAction armed() const { return table->playerTurn->getPreActionStatus(); }

    TableManager& tm() { return TableManager::shared(); }
    std::shared_ptr<ActiveTableModel> table;
};

TEST_F(HandFlowPreActionTest, ARaiseCancelsAnArmedCall)
{
    tm().handlePlayerTurnChange(turn(8, 100, 200, 1000, 1000, 0, 150, 100));
    arm(PreAction::call);
    tm().handlePlayerTurnChange(turn(9, 300, 500, 1000, 1000, 0, 450, 300));
    EXPECT_EQ(armed(), PreAction::none);
    EXPECT_EQ(table->playerTurn->preActionMoneyBalance, 0);
    tm().handlePlayerTurnChange(turn(me, 300, 500, 1000, 1000, 0, 750, 300));
    EXPECT_TRUE(bidsAfterQuietPeriod().isEmpty());
    EXPECT_EQ(tm().myTurnTableIds, QList<qint64>{tableId}) << "unanswered: the user has to act";
}

TEST_F(HandFlowPreActionTest, CheckFoldBecomesAFoldOnceSomebodyBets)
{
    tm().handlePlayerTurnChange(turn(8, 0, 100, 1000, 1000, 0, 300, 0));
    arm(PreAction::checkFold);
    tm().handlePlayerTurnChange(turn(9, 200, 400, 1000, 800, 0, 500, 200));
    EXPECT_EQ(armed(), PreAction::fold);
    tm().handlePlayerTurnChange(turn(me, 200, 400, 1000, 1000, 0, 500, 200));
    EXPECT_EQ(bids(1), QStringList{bidText(tableId, -1, 40)});
    EXPECT_EQ(armed(), PreAction::none) << "used once";
    EXPECT_TRUE(table->playerTurn->played);
}

TEST_F(HandFlowPreActionTest, CheckFoldChecksWhenNothingWasBet)
{
    tm().handlePlayerTurnChange(turn(8, 0, 100, 1000, 1000, 0, 300, 0));
    arm(PreAction::checkFold);
    tm().handlePlayerTurnChange(turn(me, 0, 100, 1000, 1000, 0, 300, 0));
    EXPECT_EQ(bids(1), QStringList{bidText(tableId, 0, 40)});
}

TEST_F(HandFlowPreActionTest, CallAnyFollowsEveryRaiseAndGoesAllInWhenShort)
{
    tm().handlePlayerTurnChange(turn(8, 100, 200, 1000, 1000, 0, 150, 100));
    arm(PreAction::callAny);
    tm().handlePlayerTurnChange(turn(9, 300, 500, 1000, 1000, 0, 450, 300));
    EXPECT_EQ(armed(), PreAction::callAny);
    EXPECT_EQ(table->playerTurn->preActionMoneyBalance, 300);
    tm().handlePlayerTurnChange(turn(8, 600, 900, 1000, 1000, 0, 900, 600));
    EXPECT_EQ(table->playerTurn->preActionMoneyBalance, 600);
    tm().handlePlayerTurnChange(turn(me, 600, 900, 1000, 1000, 0, 1500, 600));
    EXPECT_EQ(bids(1), QStringList{bidText(tableId, 600, 40)});

    // Next street: armed again, and the stack no longer covers the bet.
    tm().handlePlayerTurnChange(turn(8, 0, 100, 400, 400, 0, 1500, 0));
    arm(PreAction::callAny);
    tm().handlePlayerTurnChange(turn(me, 800, 0, 400, 400, 0, 2300, 800));
    EXPECT_EQ(bids(2).last(), bidText(tableId, 400, 40));
}

TEST_F(HandFlowPreActionTest, CheckArmedWithoutABetIsSentAsACheck)
{
    tm().handlePlayerTurnChange(turn(8, 0, 100, 1000, 1000, 0, 300, 0));
    arm(PreAction::check);
    tm().handlePlayerTurnChange(turn(9, 0, 100, 1000, 1000, 0, 300, 0));
    EXPECT_EQ(armed(), PreAction::check);
    tm().handlePlayerTurnChange(turn(me, 0, 100, 1000, 1000, 0, 300, 0));
    EXPECT_EQ(bids(1), QStringList{bidText(tableId, 0, 40)});
}

TEST_F(HandFlowPreActionTest, AStreetChangeDisarms)
{
    tm().handlePlayerTurnChange(turn(8, 0, 100, 1000, 1000, 0, 300, 0));
    arm(PreAction::checkFold);
    tm().handleGameStatusChange(GameStatus(GameStatusType::Flop, JsonReader(QJsonObject{{"IdTable", tableId}})));
    ASSERT_TRUE(table->playerTurn) << "the turn itself stays";
    EXPECT_EQ(armed(), PreAction::none);
    EXPECT_EQ(table->playerTurn->preActionMoneyBalance, 0);
    tm().handlePlayerTurnChange(turn(me, 0, 100, 1000, 1000, 0, 300, 0));
    EXPECT_TRUE(bidsAfterQuietPeriod().isEmpty());
}

TEST_F(HandFlowPreActionTest, MyTurnListHoldsATableOnceAndJumpsWhenAsked)
{
    Settings::shared().setJumpToTableTo(true);
    tm().handlePlayerTurnChange(turn(me, 0, 100, 1000, 1000, 0, 300, 0));
    tm().handlePlayerTurnChange(turn(me, 0, 100, 1000, 1000, 0, 300, 0));
    EXPECT_EQ(tm().myTurnTableIds, QList<qint64>{tableId});
    EXPECT_EQ(postCount(NotificationNames::handleJumpToTable), 1);
    tm().handlePlayerTurnChange(turn(8, 0, 100, 1000, 1000, 0, 300, 0));
    EXPECT_TRUE(tm().myTurnTableIds.isEmpty());

    tm().handlePlayerTurnChange(turn(me, 0, 100, 1000, 1000, 0, 300, 0));
    tm().handleBidCallObject(bid(14, me, 0, 1000));
    EXPECT_TRUE(tm().myTurnTableIds.isEmpty());
    EXPECT_FALSE(table->playerTurn);
}

TEST_F(HandFlowPreActionTest, ATurnForATableNotOpenChangesNothing)
{
    flush();
    posts.clear();
    tm().handlePlayerTurnChange(turn(me, 0, 100, 1000, 1000, 0, 300, 0, 99));
    flush();
    EXPECT_TRUE(posts.isEmpty());
    EXPECT_TRUE(tm().myTurnTableIds.isEmpty());
    EXPECT_FALSE(table->playerTurn);
}

TEST_F(HandFlowPreActionTest, TimeBankRestartsTheCountdown)
{
    tm().handlePlayerTurnChange(turn(8, 0, 100, 1000, 1000, 0, 300, 0));
    clock().advance(3000);
    EXPECT_LT(table->playerTurn->timeLeft, 13);
    tm().handleTimeBankUsing(msg({{"MsgType", 9}, {"IdTable", tableId}, {"Value", 20}}));
    EXPECT_TRUE(table->playerTurn->timeBank);
    EXPECT_DOUBLE_EQ(table->playerTurn->timeLeft, 20);
    tm().handleTimeBankStatus(msg({{"MsgType", 8}, {"IdTable", tableId}, {"IdPlayer", 8}, {"Value", 45}}));
    EXPECT_FALSE(table->playerTurn->timeBank);
    EXPECT_DOUBLE_EQ(table->playerTurn->timeLeft, 15);
    EXPECT_EQ(table->info->players.at(1).timeBank, 45);
}

TEST_F(HandFlowPreActionTest, TheUsersOwnBidStopsAndDropsTheTurnAnotherOnlyStopsIt)
{
    tm().handlePlayerTurnChange(turn(8, 0, 100, 1000, 1000, 0, 300, 0));
    tm().handleBidCallObject(bid(14, 9, 0, 1000));
    ASSERT_TRUE(table->playerTurn);
    EXPECT_FALSE(table->playerTurn->isTimerRunning());
    tm().handleBidCallObject(bid(14, me, 0, 1000));
    EXPECT_FALSE(table->playerTurn);
}

// Ruled: a check armed at the big blind's 100 stood when the next bet was 80
// (not above the level it was armed at), and the player's turn sent the
// check as the turn's minimum bet: a call of 80 he never chose. An armed
// check goes out only as a check; with a call owed nothing is sent.
TEST_F(HandFlowPreActionTest, RulingAnArmedCheckIsSentOnlyAsACheck)
{
    const struct {
        const char* name;
        PreAction armed;
        QStringList sent;
    } cases[] = {
        {"a check, a call of 80 owed", PreAction::check, {}},
        {"a check or fold, a call of 80 owed", PreAction::checkFold, {bidText(tableId, -1, 40)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tm().handlePlayerTurnChange(turn(8, 0, 200, 1000, 1000, 0, 300, 100));
        arm(c.armed);
        tm().handlePlayerTurnChange(turn(me, 80, 160, 1000, 1000, 0, 380, 80));
        EXPECT_EQ(bidsAfterQuietPeriod(), c.sent);
        tm().handleBidCallObject(bid(14, me, 0, 1000));
        server.clearReceived();
    }
}

// Ruled: the bid road took a table and a hand, so a control drawn for a turn
// that had passed played its amounts for the one open then. It takes the
// token of the turn the control was drawn for and sends nothing for one that
// is not the player's open turn.
TEST_F(HandFlowPreActionTest, RulingTheBidRoadRefusesATokenOfNoOpenTurn)
{
    tm().handlePlayerTurnChange(turn(me, 100, 200, 1000, 1000, 0, 300, 100));
    const TurnToken drawn = *TurnToken::of(*table);
    const struct {
        const char* name;
        std::function<TurnToken()> token;
    } cases[] = {
        {"a turn of the player's that passed, the same amounts",
         [&] {
             tm().handlePlayerTurnChange(turn(me, 100, 200, 1000, 1000, 0, 300, 100));
             return drawn;
         }},
        {"the turn in another round",
         [&] {
             TurnToken t = *TurnToken::of(*table);
             t.street = GameStatusType::River;
             return t;
         }},
        {"the turn in another hand",
         [&] {
             TurnToken t = *TurnToken::of(*table);
             t.handNumber = 39;
             return t;
         }},
        {"the turn with other amounts", [&] {
             TurnToken t = *TurnToken::of(*table);
             t.call = 50;
             return t;
         }},
        {"another player's turn open now",
         [&] {
             tm().handlePlayerTurnChange(turn(8, 100, 200, 1000, 1000, 0, 300, 100));
             return *TurnToken::of(*table);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tm().handlePlayerTurnChange(turn(me, 100, 200, 1000, 1000, 0, 300, 100));
        const TurnToken token = c.token();
        EXPECT_EQ(tm().betOnTableID(token, 100), TableManager::BidOutcome::notMeant);
        EXPECT_FALSE(table->playerTurn->played);
    }
    EXPECT_TRUE(bidsAfterQuietPeriod().isEmpty());
    tm().handlePlayerTurnChange(turn(me, 100, 200, 1000, 1000, 0, 300, 100));
    EXPECT_EQ(tm().betOnTableID(*TurnToken::of(*table), 100), TableManager::BidOutcome::sent);
    EXPECT_EQ(bids(1), QStringList{bidText(tableId, 100, 40)});
}

// Ruled: a hand start while the player's turn was open left the turn, its
// clock and the table among those where he acts; the bar stood for a hand
// that was over. The server ends the turn with the hand; its end does too.
TEST_F(HandFlowPreActionTest, RulingAHandStartOrEndEndsTheOpenTurn)
{
    const struct {
        const char* name;
        std::function<void()> happen;
    } cases[] = {
        {"a hand start", [&] { tm().handleHandStart(msg({{"MsgType", 3}, {"IdTable", tableId}, {"Value", 41}})); }},
        {"an end of hand", [&] { tm().handleHandEndForTable(tableId); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tm().handlePlayerTurnChange(turn(me, 100, 200, 1000, 1000, 0, 300, 100));
        const TurnToken drawn = *TurnToken::of(*table);
        ASSERT_EQ(tm().myTurnTableIds, QList<qint64>{tableId});
        c.happen();
        EXPECT_FALSE(table->playerTurn);
        EXPECT_TRUE(tm().myTurnTableIds.isEmpty());
        EXPECT_EQ(tm().betOnTableID(drawn, 100), TableManager::BidOutcome::notMeant);
    }
    EXPECT_TRUE(bidsAfterQuietPeriod().isEmpty());
}

} // namespace
} // namespace tessaly::testing
