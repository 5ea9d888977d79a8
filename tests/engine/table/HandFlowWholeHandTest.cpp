// A whole cash hand played into the table manager in the order the server
// sends it, with the model checked after each step and the betting bar's
// amounts, texts and requests at each of the user's turns.
#include "HandFlowFixture.h"

#include "engine/lobby/HandStrength.h"
#include "engine/table/BetManager.h"
#include "engine/table/BidType.h"
#include "engine/table/CommunityCards.h"
#include "engine/table/GameStatus.h"
#include "engine/table/PotDetail.h"
#include "engine/table/PotResult.h"
#include "tests/support/TurnTokens.h"

namespace tessaly::testing {
namespace {

// The values are the suit numbers the card JSON carries, in the order hearts, diamonds, clubs,
// spades. Changing the order would change which cards the payloads below describe.
constexpr int hearts = 0, diamonds = 1, clubs = 2, spades = 3;

class HandFlowWholeHandTest : public ConnectedHandFlowFixture {
protected:
    // The base SetUp runs first because openTable() relies on the fixture it prepares. The
    // BetManager gets its table id before it is added to the shared list, so it is already tied to
    // the table when other code finds it there.
    void SetUp() override
    {
        ConnectedHandFlowFixture::SetUp();
        table = openTable();
        bets = std::make_shared<BetManager>();
        bets->tableID = tableId;
        UserManager::shared().betManagers.push_back(bets);
    }

    // Returns a reference into the live model, looked up again on each call, so a check sees the
    // state after the latest message. It needs table->info, which is there once the snapshot has
    // been handled, and an index from 0 to 3, as nothing is checked here.
    Player& seatAt(qsizetype index) { return table->info->players[index]; }

    // Joins sender and text with one space. A line with no sender gets no leading space, which is
    // why the new hand separator can be compared as plain text at the end of the hand.
    QStringList chat() const
    {
        QStringList lines;
        for (const auto& line : table->dealerChatMessages)
            lines << (line.sender.isEmpty() ? QString() : line.sender + QStringLiteral(" ")) +
                         line.itemDataString.plainText();
        return lines;
    }

    // The street's type is passed directly and not read from the JSON. AllCards holds the whole
    // board so far, so the turn sends four cards and the river five.
    void street(GameStatusType type, const QJsonArray& allCards)
    {
        tm().handleGameStatusChange(
            GameStatus(type, JsonReader(QJsonObject{{"IdTable", tableId}, {"AllCards", allCards}})));
    }

    TableManager& tm() { return TableManager::shared(); }
    std::shared_ptr<ActiveTableModel> table;
    std::shared_ptr<BetManager> bets;
};

// Amounts are in hundredths, so 50 is shown as 0.50 $. Each step builds on the state left by the
// steps before it, so a message moved or removed changes the values expected further down.
TEST_F(HandFlowWholeHandTest, CashHandFromSnapshotToEndOfHand)
{
    const auto B = [](BidType kind) { return rawValue(kind); };
    // Posts still queued from opening the table are delivered first and then thrown away. Clearing
    // without the flush would let them arrive later and be counted by postCount below.
    flush();
    posts.clear();

    // Snapshot: the user in seat 0, Bob, Cy, and an empty fourth seat.
    tm().handleInfo(snapshot(tableId, QJsonArray{seat(me, "Me", 10000), seat(8, "Bob", 10000),
                                                    seat(9, "Cy", 10000), QJsonValue()}));
    // This is an assertion that stops the test, because seatAt() and the checks below dereference
    // info.
    ASSERT_TRUE(table->info);
    EXPECT_EQ(table->myPlayerStatus, PlayerStatus::ready);
    EXPECT_EQ(table->amounts.size(), 4);
    // The default of -1 tells a missing entry from a real zero, so this shows that the empty
    // fourth seat has an entry of its own.
    EXPECT_EQ(table->amounts.value(3, -1), 0);

    // Dee sits in the empty seat; Cy has the button.
    tm().handlePlayerSatDown(JsonReader(QJsonObject{
        {"IdTable", tableId}, {"Value", 3}, {"PlayerData", seat(10, "Dee", 5000)}}));
    EXPECT_EQ(seatAt(3).id, 10);
    EXPECT_EQ(seatAt(3).money, 5000);
    tm().handleDealer(msg({{"MsgType", 20}, {"IdTable", tableId}, {"IdPlayer", 9}}));
    EXPECT_TRUE(seatAt(2).isDealer);
    EXPECT_EQ(postCount(NotificationNames::updateDealer), 1);

    // Hand start.
    tm().handleHandStart(msg({{"MsgType", 3}, {"IdTable", tableId}, {"Value", 1234}, {"Values", QJsonArray{0, 4}}}));
    EXPECT_EQ(table->info->handNumber(), 1234);
    EXPECT_EQ(table->info->previousHandID, 1233);
    EXPECT_EQ(table->summary->seatsOnTable, 4);
    EXPECT_EQ(chat().last(), QStringLiteral("Game Hand started. (#1234)"));

    // Blinds.
    tm().handleBidCallObject(bid(B(BidType::BidSmallBlind), me, 50, 9950));
    tm().handleBidCallObject(bid(B(BidType::BidBigBlind), 8, 100, 9900));
    // The small blind takes 50 from 10000 and leaves 9950. The bid is kept both on the seat and in
    // the table's amounts, which are keyed by seat index, and the two have to agree.
    EXPECT_EQ(seatAt(0).moneyBid, 50);
    EXPECT_EQ(seatAt(0).money, 9950);
    EXPECT_EQ(seatAt(1).moneyBid, 100);
    EXPECT_EQ(table->amounts.value(0), 50);
    EXPECT_EQ(table->amounts.value(1), 100);

    // Hole cards: the user's face up, the others' face down.
    tm().handleMyHiddenCards(JsonReader(QJsonObject{
        {"IdTable", tableId}, {"IdPlayer", me}, {"AllCards", QJsonArray{card(14, hearts), card(13, hearts)}}}));
    // Two empty objects tell how many cards a player holds without telling which ones.
    for (qint64 other : {8, 9, 10}) {
        tm().handleOtherPlayerHiddenCards(JsonReader(
            QJsonObject{{"IdTable", tableId}, {"IdPlayer", other}, {"Cards", QJsonArray{QJsonObject{}, QJsonObject{}}}}));
    }
    ASSERT_TRUE(seatAt(0).cards);
    ASSERT_EQ(seatAt(0).cards->size(), 2);
    EXPECT_EQ(seatAt(0).cards->at(0)->name, CardNumberType(14));
    ASSERT_TRUE(seatAt(1).cards);
    // Face-down cards are kept as null pointers, so the count of two is known, but code that walks
    // a player's cards has to expect null entries.
    EXPECT_EQ(*seatAt(1).cards, (CardList{nullptr, nullptr}));

    // Cy calls, Dee folds.
    tm().handlePlayerTurnChange(turn(9, 100, 200, 10000, 10000, 0, 150, 100));
    EXPECT_EQ(table->playerTurn->playerID, 9);
    EXPECT_TRUE(tm().myTurnTableIds.isEmpty());
    // The bar takes its values from the table's current turn when it is refreshed, so refresh()
    // has to follow the turn message before any amount is read.
    bets->refresh();
    EXPECT_EQ(bets->currentBetValue(), 0) << "another player's turn sets no amount";
    tm().handleBidCallObject(bid(B(BidType::BidCall), 9, 100, 9900));
    tm().handlePlayerTurnChange(turn(10, 100, 200, 5000, 5000, 0, 250, 100));
    tm().handleBidCallObject(bid(B(BidType::Fold), 10, 0, 5000));
    // A fold sets two flags with different lifetimes: foldedThisRound is cleared when the flop
    // comes, while hasFolded stays until the hand ends.
    EXPECT_TRUE(seatAt(3).hasFolded);
    EXPECT_TRUE(seatAt(3).foldedThisRound);
    EXPECT_EQ(chat().last(), QStringLiteral("Dee folded."));

    // The user's turn: call 0.50 or raise from 2.00.
    tm().handlePlayerTurnChange(turn(me, 100, 200, 10000, 9950, 50, 250, 100));
    EXPECT_EQ(tm().myTurnTableIds, QList<qint64>{tableId});
    bets->refresh();
    // The bar starts at the minimum raise of 200, which is also the zero point of the slider's
    // percentage. The call button shows what is still to be paid: 100 to match less the 50 already
    // posted as small blind, so 0.50 $.
    EXPECT_EQ(bets->currentBetValue(), 200);
    EXPECT_EQ(bets->callButtonText(), QStringLiteral("Call\n0.50 $"));
    EXPECT_EQ(bets->defaultRaiseValue(), QStringLiteral("2.00 $"));
    EXPECT_EQ(bets->currentBetString(), QStringLiteral("2.00 $"));
    EXPECT_EQ(bets->currentBetAmountString(), QStringLiteral("2.00"));
    EXPECT_DOUBLE_EQ(bets->percentageBet(), 0);
    // The pot is 250 here (blinds of 50 and 100 and Cy's call of 100), so half of it is 125, less
    // than the minimum raise of 200.
    EXPECT_EQ(bets->oneHalfBetValue(), 125);
    EXPECT_FALSE(bets->oneHalfAvailable()) << "half the pot is below the minimum raise";
    EXPECT_TRUE(bets->potAvailable());
    // One tap adds 50 to the 200 selected.
    bets->plusTapped();
    EXPECT_EQ(bets->currentBetValue(), 250);
    // The slider runs between the minimum of 200 and the maximum of 10000: 200 + 50% of 9800 =
    // 5100. It replaces the 250 set by the tap.
    bets->handleSliderMovedToPercentage(50);
    EXPECT_EQ(bets->currentBetValue(), 5100);
    bets->betAction(tokenAt(*bets->tableID));
    // The request carries the hand number from the hand start message, 1234, next to the table and
    // the amount.
    EXPECT_EQ(bids(1), QStringList{bidText(tableId, 5100, 1234)});
    // Sending marks the turn as played but leaves it in place; it goes away when the server's bid
    // message for the user arrives below.
    EXPECT_TRUE(table->playerTurn->played);

    tm().handleBidCallObject(bid(B(BidType::BidRaise), me, 5100, 4850));
    EXPECT_FALSE(table->playerTurn) << "the user's own bid ends the turn";
    EXPECT_TRUE(tm().myTurnTableIds.isEmpty());
    EXPECT_TRUE(table->hadRaiseThisRound);
    EXPECT_EQ(table->amounts.value(0), 5100);
    EXPECT_EQ(chat().last(), QStringLiteral("Me raised to 51.00 $."));

    tm().handlePlayerTurnChange(turn(8, 5000, 10000, 9900, 9900, 100, 5350, 5100));
    // A bid's value is the player's total for the street, not what is added. Bob had 100 in and
    // adds 5000, so the value is 5100 and his stack drops from 9900 to 4900.
    tm().handleBidCallObject(bid(B(BidType::BidCall), 8, 5100, 4900));
    tm().handlePlayerTurnChange(turn(9, 5000, 10000, 9900, 9900, 100, 10450, 5100));
    tm().handleBidCallObject(bid(B(BidType::Fold), 9, 100, 9900));

    // The bets go into the pot.
    tm().handleMoveToPot({PotDetail(JsonReader(QJsonObject{{"Amount", 10300}}))}, tableId);
    // The pot is 5100 from the user, 5100 from Bob and the 100 Cy had called before he folded,
    // 10300 in all.
    EXPECT_EQ(table->info->potDetails.size(), 1);
    EXPECT_EQ(table->info->potDetails.first().amount, 10300);
    // Moving to the pot shifts each seat's street bid into moneyBidTotal and zeroes moneyBid. The
    // table's amounts are emptied altogether, not set to zero per seat.
    EXPECT_EQ(seatAt(0).moneyBid, 0);
    EXPECT_EQ(seatAt(0).moneyBidTotal, 5100);
    EXPECT_EQ(seatAt(2).moneyBidTotal, 100);
    EXPECT_TRUE(table->amounts.isEmpty());
    EXPECT_FALSE(table->playerTurn);

    // Flop: the user checks.
    street(GameStatusType::Flop, QJsonArray{card(2, clubs), card(7, diamonds), card(11, hearts)});
    ASSERT_EQ(table->info->publicCards.size(), 3);
    // A new street resets what belongs to a betting round, the fold-this-round and raise flags,
    // but Dee stays folded for the hand.
    EXPECT_FALSE(seatAt(3).foldedThisRound);
    EXPECT_TRUE(seatAt(3).hasFolded);
    EXPECT_FALSE(table->hadRaiseThisRound);
    EXPECT_EQ(table->summary->gameStatus->newStatus, GameStatusType::Flop);
    // The flop's cards are marked as turned here so that the next street, which sends them again,
    // can be seen to carry the mark over.
    for (const auto& c : table->info->publicCards)
        c->didUnfold = true;

    tm().handlePlayerTurnChange(turn(me, 0, 100, 4850, 4850, 0, 10300, 0));
    bets->refresh();
    // With nothing to pay the call button becomes a check, while the bar's amount still starts at
    // the minimum bet of 100.
    EXPECT_EQ(bets->callButtonText(), QStringLiteral("Check"));
    EXPECT_EQ(bets->currentBetValue(), 100);
    bets->callAction(tokenAt(*bets->tableID));
    // A check goes out as a bid of 0, the second request of the hand.
    EXPECT_EQ(bids(2).last(), bidText(tableId, 0, 1234));
    tm().handleBidCallObject(bid(B(BidType::BidCheck), me, 0, 4850));
    tm().handlePlayerTurnChange(turn(8, 0, 100, 4900, 4900, 0, 10300, 0));
    tm().handleBidCallObject(bid(B(BidType::BidCheck), 8, 0, 4900));
    EXPECT_EQ(seatAt(1).moneyBid, 0);
    EXPECT_EQ(seatAt(1).money, 4900);

    // Turn and river keep the flop's turned cards turned.
    street(GameStatusType::Turn,
           QJsonArray{card(2, clubs), card(7, diamonds), card(11, hearts), card(12, spades)});
    ASSERT_EQ(table->info->publicCards.size(), 4);
    // Cards already on the board keep their state when the longer list arrives; the new fourth
    // card starts unturned.
    EXPECT_TRUE(table->info->publicCards.at(2)->didUnfold);
    EXPECT_FALSE(table->info->publicCards.at(3)->didUnfold);
    street(GameStatusType::River, QJsonArray{card(2, clubs), card(7, diamonds), card(11, hearts),
                                             card(12, spades), card(10, spades)});
    tm().handlePlayerTurnChange(turn(me, 0, 100, 4850, 4850, 0, 10300, 0));
    tm().handleBidCallObject(bid(B(BidType::BidCheck), me, 0, 4850));
    // No bid follows this turn, so it is still open when the showdown status arrives, and that
    // status has to clear it.
    tm().handlePlayerTurnChange(turn(8, 0, 100, 4900, 4900, 0, 10300, 0));

    // Showdown: Bob shows trips, the user's straight wins.
    street(GameStatusType::Showdown, QJsonArray{card(2, clubs), card(7, diamonds), card(11, hearts),
                                                card(12, spades), card(10, spades)});
    EXPECT_FALSE(table->playerTurn);
    EXPECT_EQ(seatAt(0).drawCardsAmount, -1);
    tm().handleRevealOrMuckCard(JsonReader(QJsonObject{
        {"IdTable", tableId}, {"IdPlayer", 8}, {"Cards", QJsonArray{card(11, diamonds), card(11, spades)}}}));
    ASSERT_EQ(seatAt(1).cards->size(), 2);
    EXPECT_TRUE(chat().last().startsWith(QStringLiteral("Bob reveals")));

    // The user's A and K of hearts make the straight with the board's Q, J and 10. Bob's two jacks
    // and the jack on the board make his trips, with the board's Q and 10 beside them.
    const QJsonArray straight{card(14, hearts), card(13, hearts), card(12, spades), card(11, hearts), card(10, spades)};
    const QJsonArray trips{card(11, hearts), card(11, diamonds), card(11, spades), card(12, spades), card(10, spades)};
    tm().handlePotResult(PotResult(JsonReader(QJsonObject{
        {"IdTable", tableId},
        {"Pot", QJsonObject{{"Amount", 10300},
                            {"Winners", QJsonArray{QJsonObject{{"IdPlayer", me}, {"HandResult", 5}, {"Cards", straight}}}},
                            {"Loosers", QJsonArray{QJsonObject{{"IdPlayer", 8}, {"HandResult", 4}, {"Cards", trips}}}}}}})));
    ASSERT_TRUE(seatAt(0).handStrength);
    EXPECT_EQ(seatAt(0).handStrength->type, HandType::straight);
    ASSERT_TRUE(seatAt(1).handStrength);
    EXPECT_EQ(seatAt(1).handStrength->type, HandType::tripple);
    // Cards outside the winning five are dissolved: the 2 and the 7 on the board, and Bob's jack
    // too, although it is part of his own trips. The board's J and 10 and the user's ace belong to
    // the straight and stay.
    const CardList& board = table->info->publicCards;
    EXPECT_TRUE(board.at(0)->isDisolved);
    EXPECT_TRUE(board.at(1)->isDisolved);
    EXPECT_FALSE(board.at(2)->isDisolved);
    EXPECT_FALSE(board.at(4)->isDisolved);
    EXPECT_FALSE(seatAt(0).cards->at(0)->isDisolved);
    EXPECT_TRUE(seatAt(1).cards->at(0)->isDisolved);

    tm().handleWinner(JsonReader(QJsonObject{{"MsgType", 32},
                                                {"IdTable", tableId},
                                                {"IdPlayer", me},
                                                {"Value", 10300},
                                                {"Value2", 15150},
                                                {"Cards", straight}}));
    // The winner's stack is 4850 + 10300 = 15150; Bob's stays at 4900.
    EXPECT_EQ(seatAt(0).money, 15150);
    EXPECT_EQ(seatAt(1).money, 4900);

    // End of hand: nothing of the hand is left; stacks and seats stay.
    flush();
    // The count starts from zero after the flush, so what is counted below comes from the end of
    // the hand alone.
    posts.clear();
    tm().handleHandEndForTable(tableId);
    // The loop takes in the folded seats as well, since Cy and Dee must start the next hand with
    // no leftovers either.
    for (const Player& p : table->info->players) {
        EXPECT_FALSE(p.cards);
        EXPECT_FALSE(p.handStrength);
        EXPECT_EQ(p.moneyBid, 0);
        EXPECT_EQ(p.moneyBidTotal, 0);
        EXPECT_FALSE(p.hasFolded);
    }
    EXPECT_TRUE(table->info->publicCards.isEmpty());
    EXPECT_TRUE(table->info->potDetails.isEmpty());
    EXPECT_EQ(seatAt(0).money, 15150);
    EXPECT_EQ(table->info->players.size(), 4);
    EXPECT_EQ(chat().mid(chat().size() - 2),
              (QStringList{QStringLiteral("Game End of hand."), QStringLiteral("===== NEW HAND =====")}));
    EXPECT_EQ(postCount(NotificationNames::activeTablesChanged), 0) << "folded into the end of the loop turn";
    flush();
    EXPECT_EQ(postCount(NotificationNames::activeTablesChanged), 1);
    // The two requests are the raise to 5100 and the check on the flop. The user's river check was
    // played in as a server message without a tap on the bar, so it sends nothing.
    EXPECT_EQ(bids(2).size(), 2) << "no other request went out";
}

} // namespace
} // namespace tessaly::testing
