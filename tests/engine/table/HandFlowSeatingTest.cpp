// Snapshots, seats, statuses, the dealer button, tournament tables opening
// with their first snapshot, and the work that waits for a snapshot.
#include "HandFlowFixture.h"

#include "engine/lobby/LobbyList.h"

#include <QJsonDocument>

namespace tessaly::testing {
namespace {

// Feeds seating messages as JSON into the shared TableManager and checks the table model, the kept
// tournament entries and the recorded posts. Messages that need a snapshot wait in
// operationsBeforeInfo until handleInfo runs them. A tournament table is not opened by hand:
// handleInfo builds it from a kept registration or a lobby entry when its first snapshot comes, so
// the registration, details or start must be handled before that snapshot. Later snapshots renew
// the table's info while the model itself stays.
class HandFlowSeatingTest : public HandFlowFixture {
protected:
    TableManager& tm() { return TableManager::shared(); }

    // Three places: the user at index 0, Bob with id 8 at index 1, and an empty one at index 2
    // made from a JSON null. The tests below address seats by these indexes.
    std::shared_ptr<ActiveTableModel> seated()
    {
        auto table = openTable();
        tm().handleInfo(snapshot(tableId, QJsonArray{seat(me, "Me", 1000), seat(8, "Bob", 1000), QJsonValue()}));
        return table;
    }
};

TEST_F(HandFlowSeatingTest, SnapshotOfAClosedTableStillRunsItsQueuedWork)
{
    // Table 9 is not open, yet the work is queued under its id, since a snapshot may still come.
    tm().handleOtherPlayerHiddenCards(
        JsonReader(QJsonObject{{"IdTable", 9}, {"IdPlayer", 8}, {"Cards", QJsonArray{QJsonObject{}}}}));
    ASSERT_EQ(tm().operationsBeforeInfo.value(9).size(), 1);
    // The queue is emptied although no table results from this snapshot. If it were run only for
    // open tables, the entry for 9 would stay behind.
    tm().handleInfo(snapshot(9, QJsonArray{seat(8, "Bob", 1000)}));
    EXPECT_TRUE(tm().activeTables.empty());
    EXPECT_FALSE(tm().operationsBeforeInfo.contains(9));
}

TEST_F(HandFlowSeatingTest, HiddenCardsBeforeTheSnapshotWaitForIt)
{
    auto table = openTable();
    // The waiting message has two cards and the snapshot one, yet the seat ends with 2, not 1 + 2
    // = 3. A message handled live appends as many cards as it carries, as the next test shows.
    tm().handleOtherPlayerHiddenCards(JsonReader(
        QJsonObject{{"IdTable", tableId}, {"IdPlayer", 8}, {"Cards", QJsonArray{QJsonObject{}, QJsonObject{}}}}));
    QJsonObject bob = seat(8, "Bob", 1000);
    bob.insert("Cards", QJsonArray{QJsonObject{}});
    tm().handleInfo(snapshot(tableId, QJsonArray{bob}));
    ASSERT_TRUE(table->info->players.at(0).cards);
    EXPECT_EQ(table->info->players.at(0).cards->size(), 2) << "one face-down card more than the snapshot gave";
}

TEST_F(HandFlowSeatingTest, OtherPlayersCardsAppendFaceUpOnlyWithARank)
{
    auto table = seated();
    const auto deal = [&](QJsonArray cards) {
        tm().handleOtherPlayerHiddenCards(JsonReader(QJsonObject{{"IdTable", tableId}, {"IdPlayer", 8}, {"Cards", cards}}));
    };
    // Neither an empty object nor a Number of 0 gives a rank. A face-down card is a null entry in
    // the list, so code reading a seat's cards must check each one before using it. Two here and
    // one below make three.
    deal({QJsonObject{}, QJsonObject{{"Number", 0}}});
    deal({card(14, 3)});
    const auto& cards = *table->info->players.at(1).cards;
    ASSERT_EQ(cards.size(), 3);
    EXPECT_FALSE(cards.at(0));
    ASSERT_TRUE(cards.at(2));
    EXPECT_EQ(cards.at(2)->name, CardNumberType(14));
}

TEST_F(HandFlowSeatingTest, SeatsOutsideTheSnapshotAreIgnored)
{
    auto table = seated();
    // The snapshot has places 0 to 2, so -1 and 3 are the nearest indexes outside it. The list
    // must neither grow nor take the player.
    for (int seatIndex : {-1, 3, 1000}) {
        tm().handlePlayerSatDown(
            JsonReader(QJsonObject{{"IdTable", tableId}, {"Value", seatIndex}, {"PlayerData", seat(20, "X", 5)}}));
    }
    EXPECT_EQ(table->info->players.size(), 3);
    EXPECT_FALSE(table->info->getPlayerById(20));
}

TEST_F(HandFlowSeatingTest, TheUserTakingASeatIsBroughtForward)
{
    auto table = openTable();
    tm().handleInfo(snapshot(tableId, QJsonArray{QJsonValue(), QJsonValue()}));
    EXPECT_FALSE(table->myPlayerStatus);
    // Value is the index of the seat. Because the player is the user, the same message also sets
    // the summary's seat flag and posts the jump to the table; a seat taken by another player has
    // no such reason to bring the table forward.
    tm().handlePlayerSatDown(
        JsonReader(QJsonObject{{"IdTable", tableId}, {"Value", 1}, {"PlayerData", seat(me, "Me", 4000)}}));
    EXPECT_EQ(table->info->players.at(1).id, me);
    EXPECT_TRUE(table->summary->isImSitOnTheTable);
    EXPECT_EQ(postCount(NotificationNames::handleJumpToTable), 1);
}

TEST_F(HandFlowSeatingTest, StatusesAndLeavingNextHand)
{
    auto table = seated();
    const auto status = [&](qint64 player, int value) {
        tm().handlePlayerStatus(JsonReader(QJsonObject{{"IdTable", tableId}, {"IdPlayer", player}, {"Value", value}}));
    };
    // Neither 0 nor 9 changes anything: the seat still reads ready afterwards.
    status(8, 0);
    status(8, 9);
    EXPECT_EQ(table->info->players.at(1).status, PlayerStatus::ready);
    status(8, 5);
    // A repeated 5 is recorded again, so the list holds Bob twice. The later 1 takes off one
    // entry, not both, and the one left is enough to empty his seat when the hand ends.
    status(8, 5);
    EXPECT_EQ(table->playersLeftNextHand, (QList<qint64>{8, 8}));
    status(8, 3);
    EXPECT_EQ(table->playersLeftNextHand.size(), 2) << "disconnected changes only the status";
    status(8, 1);
    EXPECT_EQ(table->playersLeftNextHand, QList<qint64>{8});

    // One face-down card, so that sitting out has something to take away.
    table->info->players[0].cards = CardList{nullptr};
    status(me, 2);
    EXPECT_EQ(table->myPlayerStatus, PlayerStatus::sitout);
    EXPECT_FALSE(table->info->players.at(0).cards);

    tm().handleHandEndForTable(tableId);
    EXPECT_EQ(table->info->players.at(1).id, 0) << "left at the end of the hand";
    // The seat is emptied in place, with id 0, rather than removed. Removing it would shift the
    // indexes by which the other seats are addressed.
    EXPECT_EQ(table->info->players.size(), 3);
    EXPECT_TRUE(table->playersLeftNextHand.isEmpty());
}

TEST_F(HandFlowSeatingTest, TheUserLeavingForgetsTheRotation)
{
    auto table = seated();
    table->postBigBlind = true;
    // Every seat gets a rotated index, including those of other players, because the user's
    // leaving must reset the whole table to -1 and not just the seat that was left.
    for (Player& p : table->info->players)
        p.fakeIndex = 2;
    tm().handlePlayerLeave(JsonReader(QJsonObject{{"IdTable", tableId}, {"IdPlayer", me}}));
    EXPECT_EQ(table->info->players.at(0).id, 0);
    EXPECT_FALSE(table->myPlayerStatus);
    EXPECT_FALSE(table->postBigBlind);
    for (const Player& p : table->info->players)
        EXPECT_EQ(p.fakeIndex, -1);
}

TEST_F(HandFlowSeatingTest, DealerOfNobodyClearsTheButtonAndStillPosts)
{
    auto table = seated();
    table->info->players[1].isDealer = true;
    // Player 99 sits nowhere. The old button has to be cleared whether or not the new dealer is
    // found, otherwise Bob would keep it.
    tm().handleDealer(msg({{"MsgType", 20}, {"IdTable", tableId}, {"IdPlayer", 99}}));
    for (const Player& p : table->info->players)
        EXPECT_FALSE(p.isDealer);
    EXPECT_EQ(postCount(NotificationNames::updateDealer), 1);
    tm().handleRock(msg({{"MsgType", 35}, {"IdTable", tableId}, {"IdPlayer", 8}}));
    EXPECT_TRUE(table->info->players.at(1).isRock);
    EXPECT_EQ(postCount(NotificationNames::reloadActiveTable), 1);
}

TEST_F(HandFlowSeatingTest, RegisteredTournamentOpensWithItsFirstSnapshot)
{
    tm().setTables({entry(300, {{"Type", 4}, {"Status2", 3}})});
    tm().addRegisteredTournamentWithID(300);
    ASSERT_EQ(tm().registeredTournaments.size(), 1u);
    // A shared pointer to the kept entry itself. The check further down compares pointers, so a
    // copy with equal values would fail it.
    const auto kept = tm().registeredTournaments.front();
    // These details say which table the user was given: table 50 in tournament 300.
    tm().handleTournamentInformation(JsonReader(QJsonObject{
        {"IdTournament", 300}, {"Players", QJsonArray{QJsonObject{{"IdPlayer", me}, {"IdTable", 50}}}}}));
    EXPECT_NE(kept->tourneyInfo, nullptr) << "the details go to the kept entry";
    // Another tab's list by the time the seat's snapshot comes.
    tm().setTables({entry(1)});
    posts.clear();
    tm().handleInfo(snapshot(50, QJsonArray{seat(me, "Me", 1500)}, {{"IdTournament", 300}}));
    const auto table = tm().activeTableWithId(50);
    ASSERT_TRUE(table);
    ASSERT_TRUE(table->info);
    // The very same entry becomes the table's summary, so the details loaded into it earlier stay
    // with the table even though the lobby list no longer has the tournament.
    EXPECT_EQ(table->summary, kept);
    EXPECT_EQ(tm().currentTableId(), 50);
    EXPECT_EQ(postCount(NotificationNames::currentTableChange), 1);
    EXPECT_TRUE(tm().registeredTournaments.empty());
    // The table is already current after this opening, so no jump may follow a second later, as it
    // does for a table opened from the lobby entry.
    clock().advance(1000);
    EXPECT_EQ(postCount(NotificationNames::leaveTournamentInfoAndOpenTable), 0);
    EXPECT_EQ(postCount(NotificationNames::goToTournamentTable), 0);
}

TEST_F(HandFlowSeatingTest, ASummaryReplysEntryOpensTheTableOnceWithoutTheLobby)
{
    // The summary reply comes twice; the lobby never lists the tournament.
    const QJsonObject summary{{"Id", 300}, {"Type", 4}, {"TournamentStartupChips", 1500}};
    tm().handleTournamentSummary(JsonReader(summary));
    tm().handleTournamentSummary(JsonReader(summary));
    // Kept entries are not merged by id: each reply adds one. Opening the table therefore has to
    // drop every entry of the tournament, or the second would be left to build it again.
    ASSERT_EQ(tm().registeredTournaments.size(), 2u);
    tm().handleTournamentInformation(JsonReader(QJsonObject{
        {"IdTournament", 300}, {"Players", QJsonArray{QJsonObject{{"IdPlayer", me}, {"IdTable", 50}}}}}));
    tm().handleInfo(snapshot(50, QJsonArray{seat(me, "Me", 1500)}, {{"IdTournament", 300}}));
    const auto table = tm().activeTableWithId(50);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->summary->id, 300);
    EXPECT_TRUE(tm().registeredTournaments.empty()) << "no entry is left to build the table again";

    // Later details and snapshots keep the open table's model.
    table->chatMessages.append(Message(JsonReader(QJsonObject{{"Text", "hi"}})));
    // The chat message serves as a marker. A rebuilt model would start without it, so its presence
    // shows, along with the pointer check, that the table was kept.
    tm().handleTournamentInformation(JsonReader(QJsonObject{
        {"IdTournament", 300}, {"Players", QJsonArray{QJsonObject{{"IdPlayer", me}, {"IdTable", 50}}}}}));
    tm().handleInfo(snapshot(50, QJsonArray{seat(me, "Me", 1400)}, {{"IdTournament", 300}}));
    EXPECT_EQ(tm().activeTableWithId(50), table);
    EXPECT_EQ(table->chatMessages.size(), 1);
}

TEST_F(HandFlowSeatingTest, ARefusedRegistrationRefreshesTheLobby)
{
    tm().setTables({entry(300, {{"Type", 4}, {"TournamentStartupChips", 1500}})});
    // The flag is set before the observer is added, so that whatever setRegistered posts is not
    // counted and the one refresh belongs to the refusal.
    LobbyList::shared().find(300)->setRegistered(true);
    int refreshes = 0;
    NotificationCenter::shared().addObserver(NotificationNames::lobbyTablesRecieved,
                                             [&refreshes](const Notification&) { ++refreshes; });
    tm().markTournamentUnregistered(300);
    EXPECT_FALSE(LobbyList::shared().find(300)->registered());
    EXPECT_EQ(refreshes, 1);
}

TEST_F(HandFlowSeatingTest, ANewSnapshotOfAnOpenTournamentTable)
{
    tm().setTables({entry(300, {{"Type", 4}})});
    // The start comes before its table exists. It is kept by tournament, and its Value3 of 90
    // becomes the summary's countdown when the snapshot builds the table.
    tm().handleGameStart(msg({{"MsgType", 1}, {"IdTournament", 300}, {"Value3", 90}}));
    tm().handleInfo(snapshot(50, QJsonArray{seat(me, "Me", 1500)}, {{"IdTournament", 300}, {"HandNumber", 10}}));
    const auto table = tm().activeTableWithId(50);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->summary->gameStartsIn, 90);
    // Going from hand 10 to 11 makes 10 the previous hand. That is known only to the old info
    // object, so replacing it by the next snapshot must carry the number over.
    table->info->setHandNumber(11);
    // Lets the delayed jump of the opening fire now; otherwise it would be counted with the one
    // for the second snapshot.
    clock().advance(1000);
    EXPECT_EQ(postCount(NotificationNames::goToTournamentTable), 1) << "the user sits at the new table";
    posts.clear();
    // posts and objects run in parallel, and the lookup below uses an index from one in the other,
    // so both have to be cleared together.
    objects.clear();

    tm().handleInfo(snapshot(50, QJsonArray{seat(me, "Me", 1500)}, {{"IdTournament", 300}, {"HandNumber", 11}}));
    EXPECT_EQ(table->info->previousHandID, 10) << "carried from the old snapshot";
    EXPECT_EQ(postCount(NotificationNames::leaveTournamentInfoAndOpenTable), 1);
    EXPECT_EQ(objects.at(posts.indexOf(rawValue(NotificationNames::leaveTournamentInfoAndOpenTable))),
              QVariant::fromValue(qint64(300)));
    // The jump comes exactly one second after the snapshot: nothing at 999 ms, one post at 1000.
    clock().advance(999);
    EXPECT_EQ(postCount(NotificationNames::goToTournamentTable), 0);
    clock().advance(1);
    EXPECT_EQ(postCount(NotificationNames::goToTournamentTable), 1);

    // The first hand drops the kept start; a later snapshot leaves the countdown.
    tm().handleHandStart(msg({{"MsgType", 3}, {"IdTable", 50}, {"Value", 12}, {"Values", QJsonArray{0, 9}}}));
    EXPECT_TRUE(tm().gameStartObjectForTournaments.isEmpty());
    // A value unlike the start's 90, so that a start applied again would show as 90 instead of 7.
    table->summary->gameStartsIn = 7;
    tm().handleInfo(snapshot(50, QJsonArray{seat(me, "Me", 1500)}, {{"IdTournament", 300}}));
    EXPECT_EQ(table->summary->gameStartsIn, 7);
}

// A hand start's seat count is taken only when it is one of a table's sizes
// (two to ten places): any other leaves the count as it was, so that no
// claim removes every seat or adds empty ones the table does not have.
TEST_F(HandFlowSeatingTest, AHandStartsSeatCountIsOneOfATablesSizesOrNone)
{
    auto table = seated();
    struct Case {
        QJsonValue sent;
        qint64 seats;
    };
    // The rows run in order on one table, and each rejected value is expected to leave the count
    // of the row before. So 11 still gives 9, while 1e300 and the string "7" give 6 because 6 was
    // accepted just before them. Moving a row changes what the next ones must expect. The last two
    // rows are the limits, 10 and 2.
    const Case cases[] = {
        {9, 9},  {2000000000, 9}, {-5, 9}, {0, 9}, {1, 9}, {11, 9}, {6, 6},
        {1e300, 6}, {"7", 6}, {10, 10}, {2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QJsonDocument(QJsonArray{c.sent}).toJson(QJsonDocument::Compact).toStdString());
        tm().handleHandStart(msg({{"MsgType", 3}, {"IdTable", tableId}, {"Value", 5}, {"Values", QJsonArray{0, c.sent}}}));
        EXPECT_EQ(table->summary->seatsOnTable, c.seats);
        EXPECT_EQ(table->summary->tableSeats(), c.seats);
    }
}

TEST_F(HandFlowSeatingTest, KeptTournamentStartsOnePerTournament)
{
    tm().handleGameStart(msg({{"MsgType", 1}, {"IdTournament", 1}, {"Value3", 10}}));
    tm().handleGameStart(msg({{"MsgType", 1}, {"IdTournament", 2}, {"Value3", 20}}));
    // Replaces the first start of tournament 1, so its countdown is 30, not 10, and the list stays
    // at two.
    tm().handleGameStart(msg({{"MsgType", 1}, {"IdTournament", 1}, {"Value3", 30}}));
    ASSERT_EQ(tm().gameStartObjectForTournaments.size(), 2);
    // The argument is a tournament id, despite the method's name: no table is open in this test.
    EXPECT_EQ(tm().gameStartsInForTableID(1), 30);
    EXPECT_EQ(tm().gameStartsInForTableID(2), 20);
    tm().handleGameStart(msg({{"MsgType", 1}, {"IdTournament", 4}, {"Value3", 1e300}}));
    EXPECT_EQ(tm().gameStartsInForTableID(4), 0) << "a countdown that is no whole number counts as none";
}

} // namespace
} // namespace tessaly::testing
