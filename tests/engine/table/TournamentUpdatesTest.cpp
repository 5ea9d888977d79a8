/*
 * Feeds tournament and cash-table messages to TableManager and checks where they end up. A
 * tournament's entry can exist in several places at once, in the lobby list and as the summary of
 * an open table, and an update has to reach every one of those copies. Moves between tables, end
 * results and tournament details are followed through to the open tables, the notifications and
 * the alerts. State is shared through singletons, so tests clear recorded posts before the step
 * they count and undo what would leak into the next case.
 */
#include "engine/dispatch/BusObjects.h"
#include "engine/lobby/LiveLobbyRing.h"
#include "engine/lobby/LiveLobbyRingSelected.h"
#include "engine/lobby/LiveLobbyTournament.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/lobby/LobbyList.h"
#include "engine/lobby/MTTTableAssigned.h"
#include "engine/lobby/OpenTournaments.h"
#include "engine/lobby/TournamentInfo.h"
#include "engine/table/BetManager.h"
#include "engine/table/TournamentEndResult.h"
#include "tests/engine/table/HandFlowFixture.h"

#include <algorithm>
#include <functional>

namespace tessaly::testing {
namespace {

// Tournament 77 is played at table 301. The two ids differ, so a message matched against the wrong
// one finds nothing.
class TournamentUpdatesTest : public HandFlowFixture {
protected:
    static constexpr qint64 tournament = 77;
    static constexpr qint64 tournamentTable = 301;

    void SetUp() override
    {
        HandFlowFixture::SetUp();
        NotificationCenter::shared().addObserver(NotificationNames::tournamentInfoReceived,
                                                 [this](const Notification& n) {
                                                     // Name and object are appended together, so the
                                                     // index of a name in posts is also the index of its
                                                     // object.
                                                     posts << n.name;
                                                     objects << n.object;
                                                 });
    }

    // Each call builds a new entry, and the two fixed fields overwrite the same keys in extra.
    static std::shared_ptr<LobbyTable> tournamentEntry(QJsonObject extra = {})
    {
        extra.insert(QStringLiteral("TournamentStartupChips"), 1500);
        extra.insert(QStringLiteral("Status2"), 3);
        return entry(tournament, extra);
    }

    // The user's seat in the tournament, on its own copy of the entry.
    std::shared_ptr<ActiveTableModel> openTournamentTable()
    {
        // The summary made here is not the object in the lobby list, so a test can tell whether an
        // update reached one or both.
        auto table = std::make_shared<ActiveTableModel>(tournamentEntry());
        table->tableID = tournamentTable;
        table->info = snapshot(tournamentTable, QJsonArray{seat(me, "me", 1500)}, {{"IdTournament", tournament}});
        TableManager::shared().addActiveTable(table);
        return table;
    }

    // The figures of one live update for the tournament; the three countdowns vary and the rest
    // stays fixed.
    static LiveLobbyTournament liveFigures(qint64 blindIncreaseIn, qint64 breakIn, qint64 breakEndIn)
    {
        return LiveLobbyTournament(JsonReader(QJsonObject{{"IdTournament", tournament},
                                                          {"Status2", 3},
                                                          {"NbPlayersActive", 40},
                                                          {"BlindIncreaseIn", blindIncreaseIn},
                                                          {"BreakIn", breakIn},
                                                          {"BreakEndIn", breakEndIn}}));
    }
};

TEST_F(TournamentUpdatesTest, BlindAndBreakCountdownsReachTheNamedTournament)
{
    TableManager& tables = TableManager::shared();
    // The tournament stands last of three entries, so an update applied by position instead of id
    // would show on the wrong one.
    tables.setTables({entry(1), entry(2), tournamentEntry()});
    const auto table = openTournamentTable();

    tables.handleLiveLobbyTournament(liveFigures(120, 300, 0));
    // Both copies are compared field by field, since they share no storage.
    for (const LobbyTable* target : {LobbyList::shared().find(tournament), table->summary.get()}) {
        EXPECT_EQ(target->BlindIncreaseIn, 120);
        EXPECT_EQ(target->breakIn, 300);
        EXPECT_EQ(target->breakEndsIn, 0);
        EXPECT_EQ(target->nbPlayersActive, 40);
    }
    EXPECT_EQ(LobbyList::shared().find(1)->breakIn, 0);

    // A new lobby list: the next update goes to the entry it now holds for
    // that id, wherever it stands.
    tables.setTables({tournamentEntry(), entry(1)});
    // The list was rebuilt with the tournament first, not last. A pointer or index kept from the
    // first update would miss the new entry.
    tables.handleLiveLobbyTournament(liveFigures(60, 0, 240));
    EXPECT_EQ(LobbyList::shared().find(tournament)->breakEndsIn, 240);
    EXPECT_EQ(table->summary->breakEndsIn, 240);
    EXPECT_EQ(table->summary->BlindIncreaseIn, 60);

    // With the tournament gone from the list the open table still follows.
    tables.setTables({entry(1)});
    tables.handleLiveLobbyTournament(liveFigures(30, 0, 0));
    // The open table is found through its own summary, so it needs no lobby entry, and the cash
    // table left in the list stays untouched.
    EXPECT_EQ(table->summary->BlindIncreaseIn, 30);
    EXPECT_EQ(LobbyList::shared().find(1)->BlindIncreaseIn, 0);
}

TEST_F(TournamentUpdatesTest, TheBlindScheduleGoesToTheTournamentsTable)
{
    const auto table = openTournamentTable();
    const auto cash = openTable();
    const QList<BlindInformation> levels{BlindInformation(JsonReader(QJsonObject{{"Blind", 10}, {"Period", 1}})),
                                         BlindInformation(JsonReader(QJsonObject{{"Blind", 20}, {"Period", 2}}))};
    // The schedule is addressed to tournament 77, not to a table id, so it reaches table 301 and
    // passes the cash table by.
    TableManager::shared().handleBlindInformationForTourneyID(tournament, levels);
    ASSERT_EQ(table->blindInfo.size(), 2);
    EXPECT_EQ(table->blindInfo.at(1).blindString(), QStringLiteral("20/40"));
    EXPECT_TRUE(cash->blindInfo.isEmpty());
    // A schedule for a tournament nobody has open must be ignored without harm.
    TableManager::shared().handleBlindInformationForTourneyID(999, levels);
}

TEST_F(TournamentUpdatesTest, CashTableFiguresReachTheListAndTheOpenTable)
{
    TableManager& tables = TableManager::shared();
    tables.setTables({entry(tableId)});
    const auto table = openTable();
    tables.handleLiveLobbyRing(LiveLobbyRing(
        JsonReader(QJsonObject{{"IdTable", tableId}, {"NbPlayers", 6}, {"AveragePot", 1200}, {"WaitingList", 2}})));
    // Same rule as for tournaments: the list entry and the open table's summary both take the
    // figures.
    for (const LobbyTable* target : {LobbyList::shared().find(tableId), table->summary.get()}) {
        EXPECT_EQ(target->playerCount, 6);
        EXPECT_EQ(target->averagePot, 1200);
        EXPECT_EQ(target->waitingList, 2);
    }

    // The message names the seated players, and the user's id among them is what marks him as
    // sitting at the table.
    auto selected = std::make_shared<LiveLobbyRingSelected>(JsonReader(QJsonObject{
        {"IdTable", tableId}, {"WaitingListName", QJsonArray{"ann"}}, {"Players", QJsonArray{seat(me, "me", 10)}}}));
    tables.handleLiveLobbyRingSelected(selected);
    EXPECT_TRUE(table->summary->isImSitOnTheTable);
    EXPECT_EQ(LobbyList::shared().find(tableId)->waitingListName, QStringList{"ann"});

    // The same message after a logout: the seat is still listed, but with no user to match it the
    // mark has to be taken back, not left from before.
    UserManager::shared().setCurrentUser(std::nullopt);
    tables.handleLiveLobbyRingSelected(selected);
    EXPECT_FALSE(table->summary->isImSitOnTheTable);
}

TEST_F(TournamentUpdatesTest, AMoveOfTheUserFollowsToTheNewTable)
{
    TableManager& tables = TableManager::shared();
    const auto table = openTournamentTable();
    // The flag for being out is set so that the move has something to clear: a player given a new
    // table is playing again.
    table->summary->setRegistered(true);
    table->summary->setEliminated(true);
    tables.setCurrentTableId(tournamentTable);
    // Making the table current may itself post, and the count below is meant for the move alone.
    posts.clear();

    const auto assignment = [](qint64 player, qint64 from) {
        return MTTTableAssigned(JsonReader(QJsonObject{
            {"IdPlayer", player}, {"IdTournament", tournament}, {"IdTable", from}, {"Value", 402}}));
    };
    // Another player's move from the same table must leave the user's table alone.
    tables.handleMTTTableAssigned(assignment(3, tournamentTable));
    EXPECT_EQ(table->tableID, tournamentTable);
    EXPECT_TRUE(posts.isEmpty());

    tables.handleMTTTableAssigned(assignment(me, tournamentTable));
    // The model is kept and given the new id, its old snapshot is dropped, and the current table
    // follows from 301 to 402 with a single notice.
    EXPECT_EQ(table->tableID, 402);
    EXPECT_EQ(table->info, nullptr);
    EXPECT_FALSE(table->summary->eliminated());
    EXPECT_EQ(tables.currentTableId(), 402);
    EXPECT_EQ(postCount(NotificationNames::currentTableChange), 1);
}

// Ruled: moved with his turn open, the player's old turn stayed on the table
// model under the new table's id: its bar and seat came back with the new
// table's snapshot, and a bid went nowhere. The move ends the turn, its
// countdown and the table's betting logic, and the table is no longer one
// where the player is to act.
TEST_F(TournamentUpdatesTest, RulingAMoveEndsTheTurnOfTheTableLeft)
{
    TableManager& tables = TableManager::shared();
    const auto table = openTournamentTable();
    // The turn has to be truly under way, listed and with its clock running, or the checks after
    // the move would pass without proving anything.
    tables.handlePlayerTurnChange(turn(me, 20, 40, 1000, 1500, 0, 30, 20, tournamentTable));
    ASSERT_TRUE(tables.myTurnTableIds.contains(tournamentTable));
    ASSERT_TRUE(table->playerTurn && table->playerTurn->isTimerRunning());
    // Betting logic is tied to a table by id, so a manager left behind for 301 would go on serving
    // a table the user is no longer at.
    auto bets = std::make_shared<BetManager>();
    bets->tableID = tournamentTable;
    UserManager::shared().betManagers.push_back(bets);

    tables.handleMTTTableAssigned(MTTTableAssigned(JsonReader(QJsonObject{
        {"IdPlayer", me}, {"IdTournament", tournament}, {"IdTable", tournamentTable}, {"Value", 402}})));
    EXPECT_EQ(table->tableID, 402);
    EXPECT_EQ(table->playerTurn, nullptr);
    EXPECT_FALSE(tables.myTurnTableIds.contains(tournamentTable));
    // The turn is ended, not carried over: neither the old id nor the new one may count as waiting
    // for the user.
    EXPECT_FALSE(tables.myTurnTableIds.contains(402));
    EXPECT_TRUE(std::none_of(UserManager::shared().betManagers.begin(), UserManager::shared().betManagers.end(),
                             [](const auto& m) { return m && m->tableID == tournamentTable; }));

    // The new table's snapshot seats him: no turn comes back with it.
    tables.handleInfo(snapshot(402, QJsonArray{seat(me, "me", 1500)}, {{"IdTournament", tournament}}));
    // He is seated again and the old turn was his, so a turn left on the model would bring the
    // betting buttons back here.
    EXPECT_FALSE(table->showBettingButtons());
}

// Ruled: a move from table 0 (a tournament's first seat) or from a table the
// client holds no model of opened a table only while the lobby happened to
// list the tournament. The tournament's entry is taken wherever the client
// keeps one, and the new table opens with its snapshot; with none anywhere,
// the player is told where he sits.
TEST_F(TournamentUpdatesTest, RulingAMoveFromNoOpenTableOpensTheNewOneFromTheTournamentsEntry)
{
    TableManager& tables = TableManager::shared();
    // Each case leaves the tournament's entry in a different single place, and from is a table the
    // client has no model of, or 0.
    const struct {
        const char* kept;
        std::function<void()> keep;
        qint64 from;
    } cases[] = {
        {"the lobby's list", [] { LobbyList::shared().setTables({tournamentEntry()}); }, 0},
        {"the tournament's window", [] {
             // The entry has to be listed when it is retained; emptying the list afterwards leaves
             // the retained one as the sole source.
             LobbyList::shared().setTables({tournamentEntry()});
             OpenTournaments::shared().retain(tournament);
             LobbyList::shared().setTables({});
         }, 0},
        {"the registration", [] { TableManager::shared().registeredTournaments.push_back(tournamentEntry()); }, 0},
        {"another table of the tournament", [this] { openTournamentTable(); }, 999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        c.keep();
        posts.clear();
        tables.handleMTTTableAssigned(MTTTableAssigned(JsonReader(QJsonObject{
            {"IdPlayer", me}, {"IdTournament", tournament}, {"IdTable", c.from}, {"Value", 402}})));
        // Emptied between the move and the snapshot, so the entry must have been taken when the
        // move arrived and not looked up when the table opens.
        LobbyList::shared().setTables({});
        tables.handleInfo(snapshot(402, QJsonArray{seat(me, "me", 1500)}, {{"IdTournament", tournament}}));
        const auto opened = tables.activeTableWithId(402);
        ASSERT_NE(opened, nullptr);
        ASSERT_NE(opened->summary, nullptr);
        EXPECT_EQ(opened->summary->id, tournament);
        // The window is asked for by the time the test clock has moved on, so the count is taken
        // after the advance.
        clock().advance(1000);
        EXPECT_EQ(postCount(NotificationNames::goToTournamentTable), 1) << "its window opens";
        EXPECT_TRUE(alerts->alerts.empty());
        // Every place an entry could be kept is cleared, or the next case might succeed from this
        // one's leftovers.
        tables.removeActiveTableWithID(402);
        tables.removeActiveTableWithID(tournamentTable);
        tables.registeredTournaments.clear();
        OpenTournaments::shared().release(tournament);
    }

    tables.handleMTTTableAssigned(MTTTableAssigned(JsonReader(QJsonObject{
        {"IdPlayer", me}, {"IdTournament", tournament}, {"IdTable", 0}, {"Value", 402}})));
    // With no entry anywhere there is nothing to build a table from: the player gets one message
    // naming table 402, and the snapshot that follows opens nothing.
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_EQ(alerts->alerts.front().message, LocalizationKeys::movedToTable().arg(402));
    tables.handleInfo(snapshot(402, QJsonArray{seat(me, "me", 1500)}, {{"IdTournament", tournament}}));
    EXPECT_EQ(tables.activeTableWithId(402), nullptr);
}

TEST_F(TournamentUpdatesTest, RulingTheEndResultMarksTheUserOutAndLeavesItsBoxToTheTableWindows)
{
    TableManager& tables = TableManager::shared();
    tables.setTables({tournamentEntry()});
    const auto table = openTournamentTable();
    for (LobbyTable* target : {LobbyList::shared().find(tournament), table->summary.get()})
        target->setRegistered(true);

    const auto result = [](qint64 player, qint64 place, qint64 prize) {
        return TournamentEndResult(JsonReader(QJsonObject{
            {"IdPlayer", player}, {"IdTournament", tournament}, {"Value", place}, {"Value2", prize}}));
    };
    // Player 3's result, even a first place, concerns neither the user's flags nor his screen.
    tables.handleTournamentEndResult(result(3, 1, 0));
    EXPECT_TRUE(alerts->alerts.empty());
    EXPECT_FALSE(table->summary->eliminated());

    const TournamentEndResult mine = result(me, 4, 1);
    tables.handleTournamentEndResult(mine);
    // The user's own result marks him out in both copies, and no alert is raised.
    EXPECT_TRUE(table->summary->eliminated());
    EXPECT_TRUE(LobbyList::shared().find(tournament)->eliminated());
    EXPECT_TRUE(alerts->alerts.empty()) << "the table's window shows the place";

    // Without a table of the tournament open: marked out all the same.
    tables.removeActiveTableWithID(tournamentTable);
    // The flag is taken back so that the second delivery has to set it again; with the table
    // closed, the lobby entry is the copy left to mark.
    LobbyList::shared().find(tournament)->setEliminated(false);
    tables.handleTournamentEndResult(mine);
    EXPECT_TRUE(LobbyList::shared().find(tournament)->eliminated());
    EXPECT_TRUE(alerts->alerts.empty());
}

TEST_F(TournamentUpdatesTest, TournamentDetailsReachTheOpenTableAndAreAnnounced)
{
    const auto table = openTournamentTable();
    // Names and objects are cleared together to keep their indexes in step.
    posts.clear();
    objects.clear();
    TableManager::shared().handleTournamentInformation(JsonReader(QJsonObject{
        {"IdTournament", tournament},
        {"Players", QJsonArray{QJsonObject{{"IdPlayer", me}, {"IdTable", tournamentTable}, {"Bounty", 500}}}}}));
    EXPECT_NE(table->summary->tourneyInfo, nullptr);
    // Stops the test if nothing was posted, since the lookup below would then use index -1.
    ASSERT_EQ(postCount(NotificationNames::tournamentInfoReceived), 1);
    // The notice carries the parsed details as a shared pointer, found by the position of its name
    // among the posts.
    const auto info = objects.at(posts.indexOf(rawValue(NotificationNames::tournamentInfoReceived)))
                          .value<std::shared_ptr<TournamentInfo>>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->id, tournament);
}

} // namespace
} // namespace tessaly::testing
