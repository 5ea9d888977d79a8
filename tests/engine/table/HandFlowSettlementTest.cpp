// Pots, results, winners, balances, boards and streets on an open table.
#include "HandFlowFixture.h"

#include "engine/foundation/Settings.h"
#include "engine/foundation/SettingsKeys.h"
#include "engine/lobby/HandStrength.h"
#include "engine/table/CommunityCards.h"
#include "engine/table/GameStatus.h"
#include "engine/table/PotDetail.h"
#include "engine/table/PotResult.h"

namespace tessaly::testing {
namespace {

// Settles one hand on a fixed scene and checks what each message does to pots, stacks, card marks,
// streets and the turn. SetUp opens the table and gives two players and a full board through a
// snapshot; the tests then call the TableManager handlers directly and read the same table model.
// Card marks depend on the pot result alone, while stacks and pots are taken from the amounts in
// the messages. The suit numbers are those used in the card messages.
constexpr int hearts = 0, diamonds = 1, clubs = 2, spades = 3;

class HandFlowSettlementTest : public HandFlowFixture {
protected:
    // The base SetUp has to run before a table can be opened. The user's 14 and 13 of hearts
    // continue the board's 12, 11 and 10 of hearts, while the board's 4 of clubs and 5 of diamonds
    // lie outside that run. The dimming tests rely on this split and on the order of the board.
    void SetUp() override
    {
        HandFlowFixture::SetUp();
        table = openTable();
        QJsonObject mine = seat(me, "Me", 1000);
        mine.insert("Cards", QJsonArray{card(14, hearts), card(13, hearts)});
        QJsonObject bob = seat(8, "Bob", 1000);
        bob.insert("Cards", QJsonArray{card(2, spades), card(3, spades)});
        TableManager::shared().handleInfo(snapshot(
            tableId, QJsonArray{mine, bob},
            {{"PublicCards", QJsonArray{card(12, hearts), card(11, hearts), card(10, hearts), card(4, clubs),
                                        card(5, diamonds)}}}));
    }

    TableManager& tm() { return TableManager::shared(); }
    // Gives a reference into the current snapshot's list. Look the seat up again after a handler
    // instead of holding the reference, since a new snapshot brings new players.
    Player& seatAt(qsizetype i) { return table->info->players[i]; }

    static QJsonObject winner(qint64 player, int hand, QJsonArray cards)
    {
        return QJsonObject{{"IdPlayer", player}, {"HandResult", hand}, {"Cards", cards}};
    }
    // Leaving out the losers sends an empty list. The key is spelled Loosers in the message, and
    // the spelling has to stay.
    void result(QJsonArray winners, QJsonArray losers = {})
    {
        tm().handlePotResult(PotResult(JsonReader(QJsonObject{
            {"IdTable", tableId}, {"Pot", QJsonObject{{"Amount", 500}, {"Winners", winners}, {"Loosers", losers}}}})));
    }
    // Reads each card without a null check, so it suits boards with face-up cards only.
    QList<bool> boardDimmed(const CardList& board) const
    {
        QList<bool> dimmed;
        for (const auto& c : board)
            dimmed << c->isDisolved;
        return dimmed;
    }

    std::shared_ptr<ActiveTableModel> table;
};

TEST_F(HandFlowSettlementTest, MoveToPotAndUncalledMoney)
{
    // The bid of 200 has not been added to the total yet. Moving to the pot adds it, 100 + 200 =
    // 300, and sets the bid to 0, so a second move would not count it twice.
    seatAt(0).moneyBid = 200;
    seatAt(0).moneyBidTotal = 100;
    tm().handlePlayerTurnChange(turn(8, 0, 100, 1000, 1000, 0, 0, 0));
    tm().handleMoveToPot({PotDetail(JsonReader(QJsonObject{{"Amount", 300}})), PotDetail(JsonReader(QJsonObject{{"Amount", 50}}))},
                         tableId);
    EXPECT_EQ(seatAt(0).moneyBid, 0);
    EXPECT_EQ(seatAt(0).moneyBidTotal, 300);
    EXPECT_EQ(table->info->potDetails.size(), 2);
    EXPECT_FALSE(table->playerTurn);
    EXPECT_TRUE(table->amounts.isEmpty());

    // The 50 returned comes off the total, 300 - 50 = 250. The stack is simply set to Value2, 850,
    // and not calculated from the 1000 it held.
    tm().handleReturnBackMoney(msg({{"MsgType", 26}, {"IdTable", tableId}, {"IdPlayer", me}, {"Value", 50}, {"Value2", 850}}));
    EXPECT_EQ(seatAt(0).moneyBidTotal, 250);
    EXPECT_EQ(seatAt(0).money, 850);

    // The donation replaces the list of pots: the two from before give way to a single one of 777.
    tm().handlePotDonation(msg({{"MsgType", 37}, {"IdTable", tableId}, {"Value", 777}}));
    ASSERT_EQ(table->info->potDetails.size(), 1);
    EXPECT_EQ(table->info->potDetails.first().amount, 777);
    EXPECT_EQ(postCount(NotificationNames::reloadActiveTable), 1);
}

TEST_F(HandFlowSettlementTest, AWinnerWithoutCardsOnlyClearsOldMarks)
{
    // Marks and a hand strength left from an earlier result, so that the clearing can be seen.
    seatAt(1).cards->at(0)->isDisolved = true;
    table->info->publicCards.at(4)->isDisolved = true;
    seatAt(1).handStrength = std::make_shared<HandStrength>(HandType::pair, CardList{});
    // With no cards named there is nothing to measure against, so no card dims. Both hand
    // strengths go as well, although the result gives a value for each player.
    result({winner(me, 9, {})}, {winner(8, 1, {})});
    EXPECT_FALSE(seatAt(1).cards->at(0)->isDisolved);
    EXPECT_FALSE(table->info->publicCards.at(4)->isDisolved);
    EXPECT_FALSE(seatAt(0).handStrength);
    EXPECT_FALSE(seatAt(1).handStrength);
}

TEST_F(HandFlowSettlementTest, TheWinningHandStaysLitEverythingElseDims)
{
    result({winner(me, 9, {card(14, hearts), card(13, hearts), card(12, hearts), card(11, hearts), card(10, hearts)})},
           {winner(8, 1, {card(12, hearts), card(11, hearts), card(10, hearts), card(5, diamonds), card(3, spades)})});
    EXPECT_EQ(boardDimmed(table->info->publicCards), (QList<bool>{false, false, false, true, true}));
    EXPECT_FALSE(seatAt(0).cards->at(0)->isDisolved);
    EXPECT_TRUE(seatAt(1).cards->at(0)->isDisolved);
    EXPECT_EQ(seatAt(0).handStrength->type, HandType::straightFlush);
    EXPECT_EQ(seatAt(1).handStrength->type, HandType::high);
}

TEST_F(HandFlowSettlementTest, ASplitPotKeepsEveryUsedBoardCardLit)
{
    // The board is measured against both winners together: the 4 of clubs comes from the user's
    // hand and the 5 of diamonds from Bob's. The three hearts are in neither and dim.
    result({winner(me, 1, {card(14, hearts), card(4, clubs)}), winner(8, 1, {card(3, spades), card(5, diamonds)})});
    EXPECT_EQ(boardDimmed(table->info->publicCards), (QList<bool>{true, true, true, false, false}));
    // Bob comes last in the list, so the user's 14 of hearts dims although it is in his own
    // winning hand, and Bob's 3 of spades stays lit.
    EXPECT_TRUE(seatAt(0).cards->at(0)->isDisolved) << "measured against the last winner only";
    EXPECT_FALSE(seatAt(1).cards->at(1)->isDisolved);
}

TEST_F(HandFlowSettlementTest, NoWinnerDimsEveryCard)
{
    // An empty list of winners is a different case from a winner without cards: here everything
    // dims, there nothing does.
    result({});
    EXPECT_EQ(boardDimmed(table->info->publicCards), QList<bool>(5, true));
    EXPECT_TRUE(seatAt(0).cards->at(1)->isDisolved);
}

TEST_F(HandFlowSettlementTest, TwoBoardsAreMeasuredApart)
{
    tm().handleCommunityCards(CommunityCards(JsonReader(QJsonObject{
        {"IdTable", tableId},
        {"CommunityCardsR2T1", QJsonArray{card(2, hearts), card(3, hearts), card(4, hearts)}},
        {"CommunityCardsR2T2", QJsonArray{card(2, clubs), card(3, clubs), card(9, clubs), card(8, clubs), card(7, clubs)}}})));
    ASSERT_EQ(table->info->tableCardsT1.size(), 3);
    // One card from each board. The 3 of hearts lights index 1 of the first, but not the 3 of
    // clubs on the second, so suit and rank must both match. The 9 of clubs lights index 2 of the
    // second.
    result({winner(me, 1, {card(3, hearts), card(9, clubs)})});
    EXPECT_EQ(boardDimmed(table->info->tableCardsT1), (QList<bool>{true, false, true}));
    EXPECT_EQ(boardDimmed(table->info->tableCardsT2), (QList<bool>{true, true, false, true, true}));
}

TEST_F(HandFlowSettlementTest, WinnersBountiesAndBalances)
{
    // 16777217 is 2^24 + 1, the first whole number a 32-bit float cannot hold; it would come back
    // as 16777216. Value2 is the whole new stack, so the 500 won is not added to it.
    tm().handleWinner(JsonReader(QJsonObject{{"IdTable", tableId}, {"IdPlayer", 8}, {"Value", 500}, {"Value2", 16777217}}));
    EXPECT_EQ(seatAt(1).money, 16777217) << "no unit of the stack is lost";
    EXPECT_EQ(seatAt(0).money, 1000);

    // Value2 sets the player's stack and Value3 the bounty pot, both again just past what a float
    // of that size can hold exactly.
    tm().handleBountyRingCollect(msg({{"MsgType", 68}, {"IdTable", tableId}, {"IdPlayer", 8}, {"Value", 20}, {"Value2", 33554433}, {"Value3", 16777217}}));
    EXPECT_EQ(table->info->bountyPotRing, 16777217);
    EXPECT_EQ(seatAt(1).money, 33554433);
    // Smaller amounts than before, which shows that stack and pot are replaced, not added to.
    tm().handleBountyRingCollect(msg({{"MsgType", 68}, {"IdTable", tableId}, {"IdPlayer", 8}, {"Value", 20}, {"Value2", 980}, {"Value3", 120}}));
    EXPECT_EQ(table->info->bountyPotRing, 120);
    EXPECT_EQ(seatAt(1).money, 980);
    tm().handleBountyRingAward(msg({{"MsgType", 69}, {"IdTable", tableId}, {"IdPlayer", me}, {"Value", 120}, {"Value2", 1120}, {"Value3", 0}}));
    EXPECT_EQ(table->info->bountyPotRing, 0);
    EXPECT_EQ(seatAt(0).money, 1120);

    // A chip purchase of another player touches no balance of the user.
    const qint64 before = UserManager::shared().availableHundredths().value(2, -1);
    tm().handlePlayerBalance(msg({{"MsgType", 42}, {"IdTable", tableId}, {"IdPlayer", 8}, {"Value", 5000}, {"Value2", 2}, {"Values", QJsonArray{1}}}));
    EXPECT_EQ(seatAt(1).money, 5000);
    EXPECT_EQ(UserManager::shared().availableHundredths().value(2, -1), before);
    EXPECT_TRUE(table->dealerChatMessages.last().itemDataString.plainText().contains(QStringLiteral("bought up to")));

    // The user's own: the account by its type, and the stack.
    tm().handlePlayerBalance(msg({{"MsgType", 11}, {"IdTable", tableId}, {"IdPlayer", me}, {"Value", 123456}, {"Value2", 2}, {"Values", QJsonArray{1}}}));
    EXPECT_EQ(UserManager::shared().availableHundredths().value(2), 123456);
    EXPECT_EQ(seatAt(0).money, 123456);
    // No table is named, so this concerns the account alone. Kind 4 goes to the money on hold,
    // kept in whole units: 199 hundredths give 1, with the rest cut off.
    tm().handlePlayerBalance(msg({{"MsgType", 11}, {"IdPlayer", me}, {"Value", 199}, {"Value2", 2}, {"Values", QJsonArray{4}}}));
    EXPECT_EQ(UserManager::shared().onHoldWhole().value(2), 1);
    tm().handlePlayerBalance(msg({{"MsgType", 11}, {"IdPlayer", me}, {"Value", 7}, {"Value2", 2}, {"Values", QJsonArray{3}}}));
    // 1e30 fits no integer type, so the kind must be rejected before it is used as a number.
    tm().handlePlayerBalance(msg({{"MsgType", 11}, {"IdPlayer", me}, {"Value", 7}, {"Value2", 2}, {"Values", QJsonArray{1e30}}}));
    EXPECT_EQ(UserManager::shared().availableHundredths().value(2), 123456) << "unknown kinds change no balance";
}

TEST_F(HandFlowSettlementTest, StreetsAndHandTypes)
{
    // Both marks last for one betting round; the change of street below has to clear them for
    // every seat.
    table->hadRaiseThisRound = true;
    seatAt(1).foldedThisRound = true;
    tm().handlePlayerTurnChange(turn(8, 0, 100, 1000, 1000, 0, 0, 0));
    tm().handleGameStatusChange(GameStatus(GameStatusType::ReplaceCards1, JsonReader(QJsonObject{{"IdTable", tableId}})));
    EXPECT_TRUE(table->playerTurn) << "a drawing round keeps the turn";
    EXPECT_FALSE(table->playerTurn->isTimerRunning());
    EXPECT_EQ(seatAt(0).drawCardsAmount, -1);
    EXPECT_FALSE(table->hadRaiseThisRound);
    EXPECT_FALSE(seatAt(1).foldedThisRound);
    EXPECT_EQ(table->info->publicCards.size(), 5) << "no cards in the message: the board stays";

    // Community cards end the turn even when the message has none, whereas the drawing round above
    // stopped the timer and kept it.
    tm().handleCommunityCards(CommunityCards(JsonReader(QJsonObject{{"IdTable", tableId}})));
    EXPECT_FALSE(table->playerTurn);

    // The first message has a card but a value of 10, the second a valid value but no cards. Each
    // is dropped; a strength is stored only when both parts are usable.
    tm().handleHandType(msg({{"MsgType", 70}, {"IdTable", tableId}, {"Value", 10}, {"Cards", QJsonArray{card(2, clubs)}}}));
    tm().handleHandType(msg({{"MsgType", 70}, {"IdTable", tableId}, {"Value", 2}}));
    EXPECT_FALSE(table->info->handStrength);
    tm().handleHandType(msg({{"MsgType", 70}, {"IdTable", tableId}, {"Value", 2}, {"Cards", QJsonArray{card(2, clubs), card(2, hearts)}}}));
    ASSERT_TRUE(table->info->handStrength);
    EXPECT_EQ(table->info->handStrength->type, HandType::pair);
}

TEST_F(HandFlowSettlementTest, OwnHoleCardsReplaceAndClearTheReentryMark)
{
    table->postBigBlind = true;
    Settings::shared().setValue(SettingsKeys::justReentry, true);
    // AllCards is the user's complete hand, so it replaces what was there: two cards become one,
    // and the next message makes two, not three. Cards of other players are appended instead.
    tm().handleMyHiddenCards(JsonReader(QJsonObject{{"IdTable", tableId}, {"AllCards", QJsonArray{card(9, clubs)}}}));
    EXPECT_FALSE(table->postBigBlind);
    EXPECT_EQ(seatAt(0).cards->size(), 1);
    EXPECT_FALSE(Settings::shared().boolOrFalse(SettingsKeys::justReentry));
    tm().handleMyHiddenCards(JsonReader(QJsonObject{{"IdTable", tableId}, {"AllCards", QJsonArray{card(9, clubs), card(8, clubs)}}}));
    EXPECT_EQ(seatAt(0).cards->size(), 2);

    // An empty list reveals nothing and must not wipe out the two cards Bob already shows.
    tm().handleRevealOrMuckCard(JsonReader(QJsonObject{{"IdTable", tableId}, {"IdPlayer", 8}, {"Cards", QJsonArray{}}}));
    EXPECT_EQ(seatAt(1).cards->size(), 2);
}

TEST_F(HandFlowSettlementTest, EndOfHandOnTheReplayTableHasNoSeparatorAndWithoutSnapshotDoesNothing)
{
    auto replay = openTable(TableManager::currentReplayerTableID);
    // The end of a hand needs info to be present. It is assigned directly here, with no seats,
    // while table 6 below is left without it.
    replay->info = snapshot(TableManager::currentReplayerTableID, {});
    tm().handleHandEndForTable(TableManager::currentReplayerTableID);
    ASSERT_EQ(replay->dealerChatMessages.size(), 1);
    EXPECT_EQ(replay->dealerChatMessages.first().itemDataString.plainText(), QStringLiteral("End of hand."));

    auto bare = openTable(6);
    // Opening table 6 queued a post; it is let out first so that the check below sees just the end
    // of the hand.
    flush();
    posts.clear();
    tm().handleHandEndForTable(6);
    flush();
    EXPECT_TRUE(bare->dealerChatMessages.isEmpty());
    EXPECT_TRUE(posts.isEmpty());
}

TEST_F(HandFlowSettlementTest, EndOfHandStopsTheCountdownBeforeDroppingTheTurn)
{
    tm().handlePlayerTurnChange(turn(8, 0, 100, 1000, 1000, 0, 0, 0));
    double reported = -1;
    // The result tells the order of steps: -1 means the callback never ran, -2 that the turn was
    // dropped before the countdown stopped, and 0 that the countdown stopped while the turn was
    // still there.
    table->playerTurn->onTimeChange = [&] { reported = table->playerTurn ? table->playerTurn->timeLeft : -2; };
    tm().handleHandEndForTable(tableId);
    EXPECT_EQ(reported, 0);
    EXPECT_FALSE(table->playerTurn);
    // Runs past the end of the hand with the turn gone. A countdown still going would call back
    // into it here, so there is nothing further to compare.
    clock().advance(5000);
}

} // namespace
} // namespace tessaly::testing
