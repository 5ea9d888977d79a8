// Turns to act: pre-actions armed on one turn, carried while others act, and
// sent through the real connection when the user's turn comes; the my-turn
// list and the time bank.
#include "HandFlowFixture.h"

#include "engine/foundation/Settings.h"
#include "engine/table/GameStatus.h"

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

} // namespace
} // namespace tessaly::testing
