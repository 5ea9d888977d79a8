/*
 * Plays the card exchange of a draw game at one open table with two seats, the user's and one
 * other. A return turn starts a countdown in the table's playerReturnCardsTurn, and the end of the
 * period drops it, takes cards from the hand and adds the count to the player's list in
 * tripleDrawValues. The messages go through TableManager, while the results are read from the
 * table and its seats. SetUp writes the snapshot straight into table->info, and each test starts
 * with five cards in both hands.
 */
#include "engine/table/PlayerTurnCardsReturnChange.h"
#include "tests/engine/table/HandFlowFixture.h"

namespace tessaly::testing {
namespace {

class DrawGameTest : public HandFlowFixture {
protected:
    static constexpr qint64 other = 3;

    void SetUp() override
    {
        HandFlowFixture::SetUp();
        table = openTable();
        table->info = snapshot(tableId, QJsonArray{seat(me, "me", 1000), seat(other, "ann", 1000)});
        for (qint64 player : {me, other})
            table->info->getPlayerById(player)->cards = fiveCards();
    }

    // Gives 2 to 6 of one suit: five different cards, so the sizes checked below are 5 minus the
    // number taken.
    static CardList fiveCards()
    {
        CardList cards;
        for (int number = 2; number <= 6; ++number)
            cards.append(Card::getCard(JsonReader(card(number, 1))));
        return cards;
    }

    // The countdown length is the first entry of Values, in seconds. Value repeats the HandNumber
    // that snapshot() puts in the table.
    static std::unique_ptr<PlayerTurnCardsReturnChange> returnTurn(qint64 player, int seconds)
    {
        return std::make_unique<PlayerTurnCardsReturnChange>(
            msg({{"IdTable", tableId}, {"IdPlayer", player}, {"Value", 1233}, {"Values", QJsonArray{seconds}}}));
    }

    static ServerMsg periodOver(qint64 player, qint64 replaced)
    {
        return msg({{"IdTable", tableId}, {"IdPlayer", player}, {"Value", replaced}});
    }

    // Dereferences the lookup unchecked, so it is only for players seated by SetUp. The last test
    // reads tripleDrawValues for player 42 instead.
    const Player& seatOf(qint64 player) const { return *table->info->getPlayerById(player); }

    std::shared_ptr<ActiveTableModel> table;
};

TEST_F(DrawGameTest, ADrawRoundWithDiscards)
{
    TableManager& tables = TableManager::shared();
    tables.handlePlayerTurnCardsReturnChange(returnTurn(other, 10));
    ASSERT_NE(table->playerReturnCardsTurn, nullptr);
    EXPECT_TRUE(table->playerReturnCardsTurn->isTimerRunning());
    clock().advance(1500);
    EXPECT_LT(table->playerReturnCardsTurn->timeToPlay, 10.0);

    tables.handleCardDiscard(msg({{"IdTable", tableId}, {"IdPlayer", other}}));
    // A discard empties the optional itself: the seat has no hand at all, which differs from a
    // hand of zero cards.
    EXPECT_FALSE(seatOf(other).cards.has_value());
    // The hand is dealt again because the end of the period needs cards to take: 5 - 3 leaves 2,
    // and the second round's 2 - 1 leaves 1.
    table->info->getPlayerById(other)->cards = fiveCards();

    tables.handleReplaceCardsPeriodOver(periodOver(other, 3));
    EXPECT_EQ(seatOf(other).cards->size(), 2);
    EXPECT_EQ(seatOf(other).drawCardsAmount, 3);
    EXPECT_EQ(table->playerReturnCardsTurn, nullptr);

    // A second round of the same hand adds to the player's list.
    tables.handleReplaceCardsPeriodOver(periodOver(other, 1));
    EXPECT_EQ(table->tripleDrawValues.value(other), (QList<qint64>{3, 1}));
    EXPECT_EQ(seatOf(other).cards->size(), 1);
}

TEST_F(DrawGameTest, CardsReplacedAreTakenFromOthersOnly)
{
    struct Case {
        qint64 player;
        qint64 replaced;
        qsizetype left;
    };
    // The number taken is held between 0 and the hand's size: 9 from five cards leaves 0, and -2
    // leaves all 5. The user's own hand keeps its five cards even when 3 were replaced.
    for (const Case& c : {Case{other, 3, 2}, Case{other, 5, 0}, Case{other, 9, 0}, Case{other, 0, 5},
                          Case{other, -2, 5}, Case{me, 3, 5}}) {
        table->info->getPlayerById(c.player)->cards = fiveCards();
        // Counts pile up for each player across rounds, so without this the second case would find
        // {3, 5} instead of {5}.
        table->tripleDrawValues.clear();
        TableManager::shared().handleReplaceCardsPeriodOver(periodOver(c.player, c.replaced));
        EXPECT_EQ(seatOf(c.player).cards->size(), c.left) << c.player << " " << c.replaced;
        // The count is stored as the server sent it, so 9 and -2 appear here unchanged although
        // the cards taken were limited.
        EXPECT_EQ(table->tripleDrawValues.value(c.player), QList<qint64>{c.replaced});
        EXPECT_EQ(seatOf(c.player).drawCardsAmount, c.replaced);
    }
}

TEST_F(DrawGameTest, ANewReturnTurnStopsTheOldCountdown)
{
    TableManager& tables = TableManager::shared();
    tables.handlePlayerTurnCardsReturnChange(returnTurn(other, 10));
    const int timersWithOne = clock().pendingCount();
    tables.handlePlayerTurnCardsReturnChange(returnTurn(me, 10));
    // The first count is a baseline that includes any other pending timers. An equal count after
    // the second turn means its timer took the old one's place; a leaked countdown would make it
    // one higher.
    EXPECT_EQ(clock().pendingCount(), timersWithOne);
    EXPECT_EQ(table->playerReturnCardsTurn->playerID, me);

    // The period ends whoever's turn it was.
    tables.handleReplaceCardsPeriodOver(periodOver(other, 2));
    EXPECT_EQ(table->playerReturnCardsTurn, nullptr);
}

TEST_F(DrawGameTest, MessagesMissingTheirTableOrPlayerChangeNothing)
{
    TableManager& tables = TableManager::shared();
    // The discard lacks its player here and names a table that is not open next; the two period
    // messages repeat both cases. A null turn must be accepted and ignored as well.
    tables.handleCardDiscard(msg({{"IdTable", tableId}}));
    tables.handleCardDiscard(msg({{"IdTable", 99}, {"IdPlayer", other}}));
    tables.handleReplaceCardsPeriodOver(msg({{"IdTable", tableId}, {"Value", 3}}));
    tables.handleReplaceCardsPeriodOver(msg({{"IdTable", 99}, {"IdPlayer", other}, {"Value", 3}}));
    tables.handlePlayerTurnCardsReturnChange(nullptr);
    EXPECT_EQ(seatOf(other).cards->size(), 5);
    EXPECT_TRUE(table->tripleDrawValues.isEmpty());

    // A player not seated still gets the period counted at the table.
    tables.handleReplaceCardsPeriodOver(periodOver(42, 2));
    EXPECT_EQ(table->tripleDrawValues.value(42), QList<qint64>{2});
}

} // namespace
} // namespace tessaly::testing
