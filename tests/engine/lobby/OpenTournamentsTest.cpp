/*
 * Checks that a tournament's lobby entry outlives the lobby list while a window holds it. retain
 * and release count holders by id, and find gives the list's entry when there is one, otherwise
 * the kept one. When a new list brings the id back, its entry replaces the kept one and inherits
 * the tournament details. The timer also has to count down retained entries.
 */
#include "LobbyJson.h"

#include "engine/foundation/Scheduler.h"
#include "engine/lobby/LobbyList.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/lobby/OpenTournaments.h"
#include "engine/lobby/PokerFilters.h"
#include "engine/lobby/TournamentInfo.h"
#include "engine/table/TableManager.h"
#include "tests/support/EngineFixture.h"

using namespace tessaly;
using namespace tessaly::testing;

namespace {

class OpenTournamentsTest : public EngineFixture {};

TEST_F(OpenTournamentsTest, AnOpenWindowKeepsItsEntryAcrossLobbyLists)
{
    OpenTournaments& open = OpenTournaments::shared();
    LobbyList::shared().setTables({entry(R"({"Id": 5, "Name": "Kept"})"), entry(R"({"Id": 6, "Name": "Other"})")});
    EXPECT_EQ(open.find(5), LobbyList::shared().find(5)) << "without a window, the list's entry";
    open.retain(5);
    // A second holder, so the first release further down must not drop the entry.
    open.retain(5);
    LobbyTable* kept = open.find(5);
    // The later list entry is sent without details, so finding them on it proves they were handed
    // over.
    kept->tourneyInfo = TournamentInfo::fromJson(json(R"({"IdTournament": 5, "Players": []})"));

    LobbyList::shared().clear();
    ASSERT_EQ(open.find(5), kept);
    EXPECT_EQ(open.find(6), nullptr) << "only windows keep entries";
    ASSERT_EQ(open.unlisted().size(), 1u);

    // A new list with the tournament: its entry takes over the known details.
    LobbyList::shared().setTables({entry(R"({"Id": 5, "Name": "Fresh"})")});
    // Look it up again: kept refers to the entry that has just been replaced.
    LobbyTable* fresh = open.find(5);
    EXPECT_EQ(fresh, LobbyList::shared().find(5));
    EXPECT_EQ(fresh->name(), "Fresh");
    EXPECT_TRUE(fresh->tourneyInfo);
    EXPECT_TRUE(open.unlisted().empty());

    // Counted: the entry goes with the last window.
    LobbyList::shared().clear();
    open.release(5);
    EXPECT_NE(open.find(5), nullptr);
    open.release(5);
    EXPECT_EQ(open.find(5), nullptr);
    EXPECT_FALSE(open.isOpen(5));
    // One release more than there were retains must do no harm to the count.
    open.release(5);
}

TEST_F(OpenTournamentsTest, TheClockCountsDownKeptEntriesTheListDropped)
{
    PokerFilters::shared().setSelectedGameModel(LobbyGameModel::ring);
    LobbyList::shared().setTables({entry(R"({"Id": 5, "StartIn": 10, "RegistrationEndIn": 4})")});
    OpenTournaments::shared().retain(5);
    TableManager::shared().setTables({});
    TableManager::shared().runTimer();
    // Three ticks take one each: startIn goes from 10 to 7 and registrationEndsIn from 4 to 1.
    clock().advance(3 * TableManager::tournamentTickMs);
    LobbyTable* kept = OpenTournaments::shared().find(5);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->startIn, 7);
    EXPECT_EQ(kept->registrationEndsIn, 1);
}

} // namespace
