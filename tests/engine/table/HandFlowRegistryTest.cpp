// The registry of open tables and the one-second tournament clock.
#include "HandFlowFixture.h"

#include "engine/lobby/LobbyGameModel.h"
#include "engine/lobby/LobbyList.h"
#include "engine/lobby/PokerFilters.h"
#include "engine/table/BetManager.h"

namespace tessaly::testing {
namespace {

// Drives the shared TableManager through the life of open tables: adding, replacing, removing
// singly or by tournament, clearing, and the clock that counts lobby entries and table summaries
// down. Changes to the list of tables are posted from the event loop rather than at once, so the
// tests call flush() to let waiting posts out and clear the recorded ones before the step they
// measure. Time moves only through clock().advance(), which makes each second exact. The lobby
// entries and the open tables' summaries are counted by the same clock, under different
// conditions.
class HandFlowRegistryTest : public HandFlowFixture {
protected:
    TableManager& tm() { return TableManager::shared(); }

    // The tournament id reaches the table through its snapshot alone; the lobby entry gets just a
    // type. Assigning info directly skips handleInfo, so no tournament opening logic runs here.
    std::shared_ptr<ActiveTableModel> tournamentTable(qint64 id, qint64 tournament)
    {
        auto table = openTable(id, {{"Type", 4}});
        table->info = snapshot(id, {}, {{"IdTournament", tournament}});
        return table;
    }
};

TEST_F(HandFlowRegistryTest, AddingReplacesInPlaceAndPostsOncePerLoopTurn)
{
    auto first = openTable(1);
    openTable(2);
    // Opening the two tables has queued a post of its own. It is let out and dropped, so that the
    // count at the end covers just the replacement and table 3.
    flush();
    posts.clear();
    auto replacement = std::make_shared<ActiveTableModel>(entry(1));
    replacement->tableID = 1;
    tm().addActiveTable(replacement);
    ASSERT_EQ(tm().activeTables.size(), 2u);
    EXPECT_EQ(tm().activeTables.front(), replacement);
    EXPECT_EQ(tm().activeTableWithId(1), replacement);
    openTable(3);
    EXPECT_EQ(tm().activeTables.back()->tableID, 3);
    // Still zero after two changes, because the post waits for the loop; the flush then delivers
    // one for both.
    EXPECT_EQ(postCount(NotificationNames::activeTablesChanged), 0);
    flush();
    EXPECT_EQ(postCount(NotificationNames::activeTablesChanged), 1);
}

TEST_F(HandFlowRegistryTest, RemovingTakesEveryBetManagerOfTheTableAndItsTurnEntry)
{
    openTable(1);
    auto& managers = UserManager::shared().betManagers;
    // The window's betting bar keeps a manager of its own beside the hand's:
    // a closed table must leave neither behind, and another table's stays.
    for (const qint64 tableId : {1, 4, 1}) {
        // The ids 1, 4, 1 put a match on each side of the manager that stays. A removal stopping
        // at the first match would leave two managers, not one.
        managers.push_back(std::make_shared<BetManager>());
        managers.back()->tableID = tableId;
    }
    tm().myTurnTableIds = {1, 4};
    tm().removeActiveTableWithID(1);
    EXPECT_TRUE(tm().activeTables.empty());
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers.front()->tableID, 4);
    EXPECT_EQ(tm().myTurnTableIds, QList<qint64>{4});

    flush();
    posts.clear();
    tm().removeActiveTableWithID(42);
    flush();
    EXPECT_EQ(postCount(NotificationNames::activeTablesChanged), 1) << "posted even for a table not open";
}

TEST_F(HandFlowRegistryTest, GameEndRemovesEveryTableOfTheTournament)
{
    tournamentTable(1, 77);
    openTable(2);
    tournamentTable(3, 77);
    UserManager::shared().addSpectatingTournamentObject({77, 1});
    UserManager::shared().addSpectatingTournamentObject({77, 3});
    // Shares its second value, 1, with an entry of tournament 77 and still survives, so the match
    // goes by tournament id.
    UserManager::shared().addSpectatingTournamentObject({78, 1});
    flush();
    posts.clear();
    tm().removeObjectsForTournamentID(77);
    ASSERT_EQ(tm().activeTables.size(), 1u);
    EXPECT_EQ(tm().activeTables.front()->tableID, 2);
    EXPECT_EQ(UserManager::shared().spectatingTournaments(), (QList<SpectatingTournament>{{78, 1}}));
    flush();
    EXPECT_EQ(postCount(NotificationNames::activeTablesChanged), 1);

    posts.clear();
    // No table matches, so nothing is queued. removeActiveTableWithID differs: it posts even when
    // the id is unknown.
    tm().removeObjectsForTournamentID(12);
    flush();
    EXPECT_TRUE(posts.isEmpty());
}

TEST_F(HandFlowRegistryTest, ClearingKeepsTurnsAndMessages)
{
    openTable(1);
    tm().setCurrentTableId(1);
    EXPECT_EQ(tm().currentTable(), tm().activeTableWithId(1));
    tm().myTurnTableIds = {1};
    tm().gameStartObjectForTournaments.append(msg({{"MsgType", 1}, {"IdTournament", 3}}));
    // setCurrentTableId may have posted currentTableChange already. The count below is read
    // without a flush, so clearing has to post that change within the call.
    posts.clear();
    tm().clearEverything();
    EXPECT_TRUE(tm().activeTables.empty());
    EXPECT_TRUE(tm().tables().empty());
    EXPECT_EQ(tm().currentTableId(), -1);
    EXPECT_FALSE(tm().currentTable());
    EXPECT_EQ(postCount(NotificationNames::currentTableChange), 1);
    EXPECT_EQ(tm().myTurnTableIds, QList<qint64>{1});
    EXPECT_EQ(tm().gameStartObjectForTournaments.size(), 1);
}

TEST_F(HandFlowRegistryTest, ReplayTableIsFoundWhileOpen)
{
    EXPECT_FALSE(tm().currentReplayerData());
    openTable(TableManager::currentReplayerTableID);
    EXPECT_TRUE(tm().currentReplayerData());
}

TEST_F(HandFlowRegistryTest, LocalLeaveForgetsTheTableWithoutAPost)
{
    tm().setTables({entry(1)});
    tm().tables().front()->isImSitOnTheTable = true;
    openTable(1);
    flush();
    posts.clear();
    tm().leaveTableWithID(1);
    // A post that was merely queued would come out here, so the empty list rules out delayed posts
    // too.
    flush();
    EXPECT_TRUE(tm().activeTables.empty());
    EXPECT_FALSE(tm().tables().front()->isImSitOnTheTable);
    EXPECT_TRUE(posts.isEmpty());
}

TEST_F(HandFlowRegistryTest, ClockCountsLobbyTournamentsDownOnTheTournamentTabOnly)
{
    tm().setTables({entry(1, {{"Type", 4}})});
    LobbyTable& lobbyEntry = *tm().tables().front();
    lobbyEntry.startIn = 3;
    lobbyEntry.registrationEndsIn = 1;
    auto cash = openTable(10);
    auto sitAndGo = openTable(11, {{"Type", 2}});
    sitAndGo->summary->gameStartsIn = 5;

    PokerFilters::shared().setSelectedGameModel(LobbyGameModel::ring);
    clock().advance(1000);
    EXPECT_EQ(lobbyEntry.startIn, 3);
    EXPECT_EQ(sitAndGo->summary->gameStartsIn, 4);
    EXPECT_EQ(postCount(NotificationNames::tickSecond), 1) << "cash tables are never ticked";
    EXPECT_EQ(objects.last(), QVariant::fromValue(qint64(11)));

    PokerFilters::shared().setSelectedGameModel(LobbyGameModel::tournament);
    // Four seconds for a start of 3 and a registration end of 1: the start goes 3, 2, 1, 0 and
    // then stays at 0, and the registration stops at 0 after the first second.
    for (int second = 0; second < 4; ++second)
        clock().advance(1000);
    EXPECT_EQ(lobbyEntry.startIn, 0);
    EXPECT_EQ(lobbyEntry.registrationEndsIn, 0);
}

TEST_F(HandFlowRegistryTest, ANewLobbyListRestartsTheSecond)
{
    auto sitAndGo = openTable(11, {{"Type", 2}});
    sitAndGo->summary->gameStartsIn = 100;
    tm().setTables({});
    clock().advance(600);
    // The new list arrives 600 ms into a second and starts it again. After 600 ms more only 600
    // count, so the summary is still 100; the last 400 complete the second and give 99.
    tm().setTables({entry(1)});
    clock().advance(600);
    EXPECT_EQ(sitAndGo->summary->gameStartsIn, 100);
    clock().advance(400);
    EXPECT_EQ(sitAndGo->summary->gameStartsIn, 99);
}

TEST_F(HandFlowRegistryTest, CatchingUpAfterAPause)
{
    PokerFilters::shared().setSelectedGameModel(LobbyGameModel::tournament);
    tm().setTables({entry(1, {{"Type", 4}})});
    LobbyTable& lobbyEntry = *tm().tables().front();
    lobbyEntry.startIn = 4;
    lobbyEntry.registrationEndsIn = 30;
    auto waiting = openTable(11, {{"Type", 2}});
    waiting->summary->gameStartsIn = 50;
    auto running = openTable(12, {{"Type", 2}});
    running->summary->breakIn = 50;
    tm().updateTimeBecauseOfBackgroundBy(10);
    // Catching up subtracts the whole pause without stopping at zero: 4 - 10 = -6. The ticking
    // clock, in contrast, holds at 0.
    EXPECT_EQ(lobbyEntry.startIn, -6);
    EXPECT_EQ(lobbyEntry.registrationEndsIn, 30);
    EXPECT_EQ(waiting->summary->gameStartsIn, 40);
    EXPECT_EQ(running->summary->breakIn, 50) << "neither waiting to start nor on a break";
}

} // namespace
} // namespace tessaly::testing
