/*
 * Checks how tournament details are read from JSON and what they change once they reach a lobby
 * entry. The tests turn literal JSON into a record with info(), then ask it for its figures or
 * apply it to an entry, directly or through the shared LobbyList. Records are held by shared
 * pointer, so comparing pointers tells a merge into the known record from a replacement by the new
 * one.
 */
#include "LobbyJson.h"

#include "engine/lobby/LobbyList.h"
#include "engine/lobby/TournamentInfo.h"
#include "engine/lobby/TournamentTable.h"
#include "tests/support/EngineFixture.h"

using namespace tessaly;
using namespace tessaly::testing;

namespace {

// Gives null when the record is refused, as with Players missing or not an array.
std::shared_ptr<TournamentInfo> info(const char* text)
{
    return TournamentInfo::fromJson(json(text));
}

std::vector<qint64> ids(const TournamentInfo& info)
{
    std::vector<qint64> result;
    for (const auto& player : info.players)
        result.push_back(player->IdPlayer);
    return result;
}

class TournamentInfoTest : public EngineFixture {};

TEST_F(TournamentInfoTest, ReadsCountsPlayersAndPrizes)
{
    // The field NbPlayersRegistered is filled from the key NbPlayerRegistered: the 99 under the
    // field's own spelling must not win over the 3.
    const auto read = info(R"({"IdTournament": 44, "NbAddonUsed": 2, "NbPlayerRegistered": 3,
        "NbPlayersRegistered": 99, "NbRebuyUsed": 1,
        "Players": [{"IdPlayer": 1, "IdTable": 9, "Name": "ann", "NbChips": 1000, "PositionEnded": 0,
                     "EndingPrice": 0, "Bounty": 50, "BountyEarned": 100},
                    {"IdPlayer": 2}],
        "Prizes": [{"Amount": 5000, "Percentage": 50, "Position": 1}]})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->id, 44);
    EXPECT_EQ(read->NbPlayersRegistered, 3);
    EXPECT_EQ(read->NbAddonUsed, 2);
    EXPECT_EQ(read->NbRebuyUsed, 1);
    ASSERT_EQ(read->players.size(), 2u);
    EXPECT_EQ(read->players[0]->name, "ann");
    EXPECT_EQ(read->players[0]->IdTable, 9);
    EXPECT_EQ(read->players[0]->Bounty, 50);
    EXPECT_EQ(read->players[0]->BountyEarned, 100);
    EXPECT_EQ(read->players[1]->name, "");
    EXPECT_EQ(read->players[1]->chips, 0);
    ASSERT_TRUE(read->prizes);
    EXPECT_EQ(read->prizes->at(0).amount, 5000);

    // Missing Prizes leave the list unset, while an empty array gives a list that is there but
    // empty. With no players the average is 0, not a division by zero.
    const auto bare = info(R"({"Players": []})");
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->prizes);
    EXPECT_EQ(bare->highestStack(), 0);
    EXPECT_EQ(bare->lowestStack(), 0);
    EXPECT_EQ(bare->averageStack(), 0);
    EXPECT_FALSE(bare->isUserStillPlaying(1));
    EXPECT_TRUE(info(R"({"Players": [], "Prizes": []})")->prizes->empty());
    EXPECT_FALSE(info(R"({"Players": {}})"));
    EXPECT_FALSE(info(R"({})"));
}

TEST_F(TournamentInfoTest, StackFigures)
{
    struct Case {
        const char* players;
        qint64 highest, lowest, average;
    };
    // Empty stacks count for neither the lowest nor the average: 1000, 0 and 500 give 500 and 1500
    // / 2 = 750. Fractions are dropped, so 1501 / 2 is 750. The last row's sum is beyond a qint64,
    // so the average cannot come from a plain qint64 total.
    const Case cases[] = {
        {R"([{"NbChips": 1000}, {"NbChips": 0}, {"NbChips": 500}])", 1000, 500, 750},
        {R"([{"NbChips": 1000}, {"NbChips": 501}])", 1000, 501, 750},
        {R"([{"NbChips": 0}, {"NbChips": 0}])", 0, 0, 0},
        {R"([{"NbChips": 9000000000000000000}, {"NbChips": 9000000000000000000}])", 9000000000000000000,
         9000000000000000000, 9000000000000000000},
    };
    for (const Case& c : cases) {
        const auto read = info(QByteArray(R"({"Players": )").append(c.players).append("}").constData());
        EXPECT_EQ(read->highestStack(), c.highest) << c.players;
        EXPECT_EQ(read->lowestStack(), c.lowest) << c.players;
        EXPECT_EQ(read->averageStack(), c.average) << c.players;
    }
}

TEST_F(TournamentInfoTest, StillPlayingAsTheFirstRecordSays)
{
    // Player 7 appears twice and the first record, out in place 3, decides. Player 8 has no
    // PositionEnded, which reads as still playing.
    const auto read = info(R"({"Players": [{"IdPlayer": 7, "PositionEnded": 3}, {"IdPlayer": 8},
        {"IdPlayer": 7, "PositionEnded": 0}]})");
    EXPECT_FALSE(read->isUserStillPlaying(7));
    EXPECT_TRUE(read->isUserStillPlaying(8));
    EXPECT_FALSE(read->isUserStillPlaying(9));
    EXPECT_FALSE(read->isUserStillPlaying(std::nullopt));
}

TEST_F(TournamentInfoTest, PartialDetailsMergeIntoTheKnownList)
{
    const auto table = entry(R"({"Id": 44, "TournamentStartupChips": 100, "ImSitOnTheTable": true})");
    // A first partial record is kept as it is and says nothing of the seat.
    table->applyNewTournamentInfo(info(R"({"IdTournament": 44, "NbPlayerRegistered": 120,
        "Players": [{"IdPlayer": 1}, {"IdPlayer": 2}, {"IdPlayer": 3}]})"), 99);
    EXPECT_EQ(ids(*table->tourneyInfo), (std::vector<qint64>{1, 2, 3}));
    EXPECT_TRUE(table->isImSitOnTheTable);

    // Holds the same record, to show below that the merge changes it in place. Players 1 and 2
    // keep their places whatever the update's order, and 99 goes to the end.
    const auto known = table->tourneyInfo;
    table->applyNewTournamentInfo(info(R"({"IdTournament": 44, "NbPlayerRegistered": 120,
        "Players": [{"IdPlayer": 2, "NbChips": 700}, {"IdPlayer": 99}, {"IdPlayer": 1, "NbChips": 5}],
        "Prizes": [{"Amount": 10}]})"), 99);
    EXPECT_EQ(table->tourneyInfo, known);
    EXPECT_EQ(ids(*known), (std::vector<qint64>{1, 2, 3, 99}));
    EXPECT_EQ(known->players[1]->chips, 700);
    EXPECT_EQ(known->players[0]->chips, 5);
    ASSERT_TRUE(known->prizes);
    EXPECT_EQ(known->NbPlayersRegistered, 120);
    EXPECT_TRUE(table->isImSitOnTheTable);

    // A complete record replaces the details outright.
    const auto complete = info(R"({"NbPlayerRegistered": 1, "Players": [{"IdPlayer": 5}]})");
    // One player of one registered makes this complete, where 3 of 120 was partial. Player 99 is
    // not in it, and the seat flag is cleared.
    table->applyNewTournamentInfo(complete, 99);
    EXPECT_EQ(table->tourneyInfo, complete);
    EXPECT_FALSE(table->isImSitOnTheTable);
}

TEST_F(TournamentInfoTest, PreviewRankingAndOwnPlace)
{
    const auto table = entry(R"({"Id": 1, "TournamentStartupChips": 100, "Status2": 2})");
    table->applyNewTournamentInfo(info(R"({"NbPlayerRegistered": 4, "Players": [
        {"IdPlayer": 1, "Name": "A", "NbChips": 500}, {"IdPlayer": 2, "Name": "B", "NbChips": 900},
        {"IdPlayer": 3, "Name": "C", "PositionEnded": 12}, {"IdPlayer": 4, "Name": "D", "PositionEnded": 11}]})"),
        1);
    EXPECT_EQ(table->getMyPosition(1), std::nullopt); // not running yet
    std::vector<std::pair<QString, qint64>> ranking;
    for (const auto& player : table->tourneyInfo->players)
        ranking.emplace_back(player->name, player->position);
    // Those still in come first by stack, B with 900 before A with 500, and take places 1 and 2;
    // those out follow by the place they ended in.
    EXPECT_EQ(ranking, (std::vector<std::pair<QString, qint64>>{{"B", 1}, {"A", 2}, {"D", 11}, {"C", 12}}));

    // The list stays as it was: the change of status from 2 to 3 is enough to give a place.
    table->status2 = 3;
    EXPECT_EQ(table->getMyPosition(1), 2);
    EXPECT_EQ(table->getMyPosition(77), std::nullopt);
    EXPECT_EQ(table->myPlayer(4)->name, "D");
    EXPECT_EQ(table->totalPlayingPlayers(), 2);
}

TEST_F(TournamentInfoTest, DetailsReachTheEntryTheyName)
{
    LobbyList& list = LobbyList::shared();
    // Two entries share Id 10, and find() gives the first of them. The details must land on the
    // entry whose Id equals their IdTournament.
    list.setTables({entry(R"({"Id": 10})"), entry(R"({"Id": 44})"), entry(R"({"Id": 10, "Name": "dup"})")});
    const auto details = info(R"({"IdTournament": 44, "NbPlayerRegistered": 1, "Players": [{"IdPlayer": 3}]})");
    LobbyTable* applied = list.applyTournamentInfo(details, 3);
    ASSERT_EQ(applied, list.tables()[1].get());
    EXPECT_EQ(applied->tourneyInfo, details);
    EXPECT_FALSE(list.tables()[0]->tourneyInfo);
    EXPECT_EQ(list.applyTournamentInfo(info(R"({"IdTournament": 45, "Players": []})"), 3), nullptr);
    EXPECT_EQ(list.find(10), list.tables()[0].get());

    const TournamentTable empty;
    EXPECT_TRUE(empty.players.empty());
    EXPECT_EQ(empty.id, 0);
}

} // namespace
