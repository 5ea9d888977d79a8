/*
 * These tests cover hands whose remaining board is dealt twice, and the request for rabbit
 * hunting. Each feeds server messages to TableManager for one open table with the user and a
 * second player seated, then checks the table's state and the notifications posted. The players'
 * choices, the start of the double run, the two boards and the end of the hand arrive as separate
 * messages, and the table's mark for a double run lasts from the second of these to the last.
 */
#include "engine/connection/Card.h"
#include "engine/table/CommunityCards.h"
#include "tests/engine/table/HandFlowFixture.h"
#include "tests/support/ShownText.h"

namespace tessaly::testing {
namespace {

class RunItTwiceTest : public HandFlowFixture {
protected:
    static constexpr qint64 other = 3;

    void SetUp() override
    {
        HandFlowFixture::SetUp();
        // Both the name and the object of each post are kept; the tests count posts by name.
        for (auto name : {NotificationNames::updatedGameSetting, NotificationNames::dealerChatMessageRecieved})
            NotificationCenter::shared().addObserver(name, [this](const Notification& n) {
                posts << n.name;
                objects << n.object;
            });
        table = openTable();
        table->info = snapshot(tableId, QJsonArray{seat(me, "me", 1000), seat(other, "ann", 1000)});
    }

    // The table defaults to the open one; another id sends the choice for a table the user does
    // not have open.
    static ServerMsg choice(qint64 player, qint64 value, qint64 table = tableId)
    {
        return msg({{"IdTable", table}, {"IdPlayer", player}, {"Value", value}});
    }

    std::shared_ptr<ActiveTableModel> table;
};

TEST_F(RunItTwiceTest, AShowdownRunTwiceDealsTwoBoards)
{
    TableManager& tables = TableManager::shared();
    tables.handlePlayerSetRunItTwice(choice(me, 1));
    tables.handlePlayerSetRunItTwice(choice(other, 1));
    EXPECT_TRUE(table->info->getPlayerById(me)->runItTwice);
    EXPECT_TRUE(table->info->getPlayerById(other)->runItTwice);

    tables.handleRunningTwice(msg({{"IdTable", tableId}}));
    EXPECT_TRUE(table->isR2TActive);

    // Both runs deal the rest of the board: each lands on its own board.
    const QJsonArray first{card(2, 1), card(3, 1)};
    const QJsonArray second{card(9, 2), card(10, 2)};
    tables.handleCommunityCards(CommunityCards(JsonReader(QJsonObject{
        {"IdTable", tableId}, {"CommunityCardsR2T1", first}, {"CommunityCardsR2T2", second}})));
    ASSERT_EQ(table->info->tableCardsT1.size(), 2);
    ASSERT_EQ(table->info->tableCardsT2.size(), 2);
    // Compares the cards and not the pointers, which would differ even if both runs had landed on
    // the same board.
    EXPECT_FALSE(*table->info->tableCardsT1.first() == *table->info->tableCardsT2.first());
    EXPECT_TRUE(*table->info->tableCardsT1.first() == *Card::getCard(JsonReader(card(2, 1))));

    // The end of the hand clears the mark for the next one.
    tables.handleHandEndForTable(tableId);
    EXPECT_FALSE(table->isR2TActive);
}

TEST_F(RunItTwiceTest, OnlyOneMeansOn)
{
    // The choice is on for exactly 1. Neither 2 nor -1 may count as true, and the 0 after the 1
    // shows that a choice can be taken back.
    for (const qint64 value : {1, 0, 2, -1}) {
        TableManager::shared().handlePlayerSetRunItTwice(choice(other, value));
        EXPECT_EQ(table->info->getPlayerById(other)->runItTwice, value == 1) << value;
    }
}

TEST_F(RunItTwiceTest, TheUsersOwnChoiceRefreshesTheSettingsEvenAwayFromTheTable)
{
    TableManager& tables = TableManager::shared();
    // Table 99 is not open, yet the user's own choice still posts the settings update, since the
    // setting belongs to the user and not to one table.
    tables.handlePlayerSetRunItTwice(choice(me, 1, 99));
    EXPECT_EQ(postCount(NotificationNames::updatedGameSetting), 1);
    tables.handlePlayerSetRunItTwice(choice(other, 1));
    tables.handlePlayerSetRunItTwice(msg({{"IdTable", tableId}, {"Value", 1}}));
    // Another player's choice and a message without a player add no post, so the count stays at 1.
    EXPECT_EQ(postCount(NotificationNames::updatedGameSetting), 1);
}

TEST_F(RunItTwiceTest, RunningTwiceAtATableNotOpenChangesNothing)
{
    TableManager::shared().handleRunningTwice(msg({{"IdTable", 99}}));
    // A message that names no table must not fall back on the open one.
    TableManager::shared().handleRunningTwice(msg({}));
    EXPECT_FALSE(table->isR2TActive);
}

TEST_F(RunItTwiceTest, RabbitHuntingRequestIsOneDealerChatLine)
{
    TableManager& tables = TableManager::shared();
    tables.handleRabbitHuntingStarted(msg({{"IdTable", tableId}, {"IdPlayer", other}}));
    ASSERT_EQ(table->dealerChatMessages.size(), 1);
    EXPECT_EQ(table->dealerChatMessages.first().sender, QStringLiteral("Game"));
    EXPECT_EQ(table->dealerChatMessages.first().itemDataString.plainText(),
              QStringLiteral("Rabbit hunting requested by ") + testing::shown("ann"));
    EXPECT_EQ(postCount(NotificationNames::dealerChatMessageRecieved), 1);

    // Nobody seated by that id, or no player named: no line.
    tables.handleRabbitHuntingStarted(msg({{"IdTable", tableId}, {"IdPlayer", 42}}));
    tables.handleRabbitHuntingStarted(msg({{"IdTable", tableId}}));
    EXPECT_EQ(table->dealerChatMessages.size(), 1);
}

} // namespace
} // namespace tessaly::testing
