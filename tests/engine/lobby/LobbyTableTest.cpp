/*
 * Turns JSON texts into lobby entries and checks the fields, derived values and notifications that
 * result. A test parses an entry, then may push setters, live records or mix-table details into it
 * and read it again. The fixture counts tournamentInfoReceived posts, which separates a state
 * change that was announced from one that was not. Parsing can itself move the state and post, so
 * tests interested in a later step set the counter back to zero after parsing.
 */
#include "LobbyJson.h"

#include "engine/foundation/NotificationCenter.h"
#include "engine/lobby/LiveLobbyRing.h"
#include "engine/lobby/LiveLobbyRingSelected.h"
#include "engine/lobby/LiveLobbyTournament.h"
#include "engine/lobby/LobbyExt.h"
#include "engine/lobby/MixTablesDetails.h"
#include "engine/lobby/TournamentInfo.h"
#include "tests/support/EngineFixture.h"

using namespace tessaly;
using namespace tessaly::testing;

namespace {

class LobbyTableTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The lambda captures the fixture's this, so it must not run after the fixture is gone.
        NotificationCenter::shared().addObserver(NotificationNames::tournamentInfoReceived,
                                                 [this](const Notification&) { ++statePosts; });
    }
    int statePosts = 0;
};

TEST_F(LobbyTableTest, ReadsACashTable)
{
    // Several values come in a loose form on purpose: a number or a text for a flag, a text for a
    // number, and a text where an id is expected.
    const auto table = entry(R"({"Id": 5012, "Type": 1, "Name": "Andromeda", "Blind": 50, "Ante": 0,
        "Currency": 2, "PlayerCount": 4, "MaxPlayers": 6, "TakeSeatMin": 40, "TakeSeatMax": 100,
        "TakeSeatDefault": 100.5, "IsFast": true, "IsStraddle": "yes", "Limit": 1, "Variant2": 10,
        "AveragePot": "1250", "WaitingList": 2, "BountyRing": 2, "HouseFeePercentage": 0.05,
        "IsAccessLimited": 1, "IdSkin": "abc", "Ext": {"Cap": 3}, "options": 7, "rebuyCost": true})");
    EXPECT_EQ(table->id, 5012);
    EXPECT_EQ(table->modelType, LobbyModelType::ring);
    EXPECT_EQ(table->name(), "Andromeda");
    EXPECT_EQ(table->blind, 50);
    EXPECT_EQ(table->currency, 2);
    // A cash entry carries the sent currency in both fields; the sit-and-go below shows them
    // differing.
    EXPECT_EQ(table->tournamentCurrency, 2);
    // With no TournamentNbSeatsPerTable sent, the seat count comes from MaxPlayers.
    EXPECT_EQ(table->seatsOnTable, 6);
    EXPECT_DOUBLE_EQ(table->takeSeatDefault, 100.5);
    EXPECT_TRUE(table->isFast);
    EXPECT_TRUE(table->isStraddle);
    EXPECT_TRUE(table->isAccessLimited);
    EXPECT_EQ(table->averagePot, 1250);
    EXPECT_EQ(table->bountyRing, BountyRing::twoBB);
    EXPECT_EQ(table->options, 7);
    EXPECT_TRUE(table->rebuyCost);
    // "abc" is no number, so the optional stays empty rather than becoming 0.
    EXPECT_FALSE(table->idSkin.has_value());
    ASSERT_TRUE(table->extra);
    EXPECT_EQ(table->extra->cap, 3);
    EXPECT_FALSE(table->extra->visibleOnlyTo.has_value());
    EXPECT_EQ(table->tournamentState, PlayerTournamentState::None);
    // Four players on six seats leave room.
    EXPECT_FALSE(table->tableFull());
    // The state stays None for a cash table, so parsing posts nothing.
    EXPECT_EQ(statePosts, 0);
}

TEST_F(LobbyTableTest, RebuyCounts)
{
    // Three allowed less one used leaves two.
    const auto table = entry(R"({"ReBuyNbLimit": 3, "NbRebuyUsed": 1})");
    EXPECT_TRUE(table->rebuyEnabled());
    EXPECT_TRUE(table->canRebuy());
    EXPECT_EQ(table->rebuysRemaining(), 2);
    // 3 minus the smallest qint64 does not fit in a qint64, so the result must stop at the maximum
    // instead of overflowing.
    table->nbRebuyUsed = std::numeric_limits<qint64>::min();
    EXPECT_EQ(table->rebuysRemaining(), std::numeric_limits<qint64>::max());
    // A limit of zero means rebuys are off.
    EXPECT_FALSE(entry(R"({"ReBuyNbLimit": 0})")->rebuyEnabled());
    EXPECT_EQ(entry(R"({"Limit": 4})")->limitType(), LimitType::fixedLimit);
    // An unknown limit code gives an empty optional, while an unknown variant below falls back to
    // TexasHoldEm.
    EXPECT_FALSE(entry(R"({"Limit": 3})")->limitType());
    EXPECT_EQ(entry(R"({"Variant2": 99})")->newVariant(), Variant2::TexasHoldEm);
}

TEST_F(LobbyTableTest, ReadsASitAndGoASpinAndATournament)
{
    const auto sng = entry(R"({"Id": 7, "Type": 2, "Blind": 0, "BlindStart": 10, "MaxPlayers": 9,
        "NbPlayersActive": 3, "EntryFee": 500, "Currency": 1, "TournamentStartupChips": 1500, "Status2": 2})");
    EXPECT_EQ(sng->modelType, LobbyModelType::sng);
    // Blind was sent as 0, so BlindStart's 10 stands in for it.
    EXPECT_EQ(sng->blind, 10);
    EXPECT_EQ(sng->blindStart, 10);
    // The sent currency 1 survives only in tournamentCurrency; currency itself reads 8 for this
    // entry.
    EXPECT_EQ(sng->currency, 8);
    EXPECT_EQ(sng->tournamentCurrency, 1);
    EXPECT_EQ(sng->tournamentState, PlayerTournamentState::NotRegistered);

    // Sent without startup chips or Status2, so it adds nothing to the post count checked at the
    // end.
    const auto spin = entry(R"({"Id": 8, "Type": 16, "SpinNGoMultiplier": 5, "MaxPlayers": 3})");
    EXPECT_EQ(spin->modelType, LobbyModelType::spinNGo);
    EXPECT_EQ(spin->spinNGoMultiplier, 5);

    const auto tourney = entry(R"({"Id": 9, "Type": 4, "TournamentNbSeatsPerTable": 6, "MaxPlayers": 180,
        "TournamentStartupChips": 5000, "Status2": 2, "ImRegistered": true, "Currency": 2,
        "Ext": {"Cap": 2.5, "VisibleOnlyTo": [4, 5]}, "Bounty": 25})");
    EXPECT_EQ(tourney->modelType, LobbyModelType::tourney);
    // TournamentNbSeatsPerTable takes precedence: MaxPlayers is 180 here, the whole field rather
    // than one table.
    EXPECT_EQ(tourney->seatsOnTable, 6);
    EXPECT_EQ(tourney->tournamentState, PlayerTournamentState::Registered);
    EXPECT_TRUE(tourney->isBountyTournament());
    ASSERT_TRUE(tourney->extra);
    EXPECT_EQ(tourney->extra->visibleOnlyTo, (QList<qint64>{4, 5}));
    // The Cap of 2.5 is not kept here, whereas the cash entry's 3 was.
    EXPECT_FALSE(tourney->extra->cap.has_value());
    // The sit-and-go and the tournament each moved from None once.
    EXPECT_EQ(statePosts, 2);
}

// Windows walk a table's seats by its count, so a claim beyond the ten
// places a table has must not reach them; the lobby still shows the claim.
TEST_F(LobbyTableTest, TheSeatsAWindowLaysOutStayWithinATablesPlaces)
{
    // claimed is what seatsOnTable must repeat unchanged; laidOut is the same number held within 0
    // to 10 by tableSeats().
    struct Case {
        const char* text;
        qint64 claimed;
        qint64 laidOut;
    };
    // Covers both sides of the upper bound (10 stays, 11 becomes 10) and a negative claim, which
    // lays out no seats. The last claim is wider than 32 bits, so it has to be clamped before any
    // narrowing.
    const Case cases[] = {
        {R"({"MaxPlayers": 9})", 9, 9},
        {R"({"MaxPlayers": 10})", 10, 10},
        {R"({"MaxPlayers": 2000000000})", 2000000000, 10},
        {R"({"MaxPlayers": 11})", 11, 10},
        {R"({"MaxPlayers": -4})", -4, 0},
        {R"({"MaxPlayers": 500, "TournamentNbSeatsPerTable": 6})", 6, 6},
        {R"({"MaxPlayers": 6, "TournamentNbSeatsPerTable": 9000000000000})", 9000000000000, 10},
    };
    for (const Case& c : cases) {
        const auto table = entry(c.text);
        EXPECT_EQ(table->seatsOnTable, c.claimed) << c.text;
        EXPECT_EQ(table->tableSeats(), c.laidOut) << c.text;
    }
}

TEST_F(LobbyTableTest, JunkGivesAnEntryOfDefaults)
{
    // Two texts are not objects at all, and the third is an object whose values have the wrong
    // type or range; 1e300, for one, is far beyond a qint64 and reads as 0. The caller still gets
    // an entry in each case, not null.
    for (const char* text : {"[]", "7", R"({"Type": "x", "Ext": "str", "BountyRing": 9, "Blind": 1e300})"}) {
        const auto table = entry(text);
        EXPECT_EQ(table->modelType, LobbyModelType::ring) << text;
        EXPECT_EQ(table->seatsOnTable, 0) << text;
        EXPECT_EQ(table->bountyRing, BountyRing::none) << text;
        EXPECT_FALSE(table->extra) << text;
        EXPECT_EQ(table->blind, 0) << text;
    }
    EXPECT_EQ(entry(R"({"Type": 3})")->modelType, LobbyModelType::ring);
    // An empty Ext object still creates extra, with its cap unset; only a missing or non-object
    // Ext leaves extra null.
    EXPECT_EQ(entry(R"({"Ext": {}})")->extra->cap, std::nullopt);
}

TEST_F(LobbyTableTest, TournamentStateFollowsTheFlags)
{
    using S = PlayerTournamentState;
    // next is the value nextRegistrationValue() should give: 0 for a registered player, 1 for one
    // who is not or who may re-enter.
    struct Case {
        qint64 status2;
        bool registered, eliminated, reEntry;
        S state;
        bool buttonEnabled;
        int next;
    };
    // The same flags mean different things by status. With all three set, status 3 offers re-entry
    // and enables the button, while status 4 gives plain elimination and disables it. Status 5
    // counts a registered player as eliminated even without the flag, and status 6 reports
    // NotRegistered although the next value is still 0.
    const Case cases[] = {
        {2, true, false, false, S::Registered, true, 0},
        {2, false, false, false, S::NotRegistered, true, 1},
        {3, true, true, true, S::RegisteredAndEliminatedAndReEntry, true, 1},
        {3, true, true, false, S::RegisteredAndEliminated, false, 0},
        {3, true, false, false, S::RegisteredAndPlaying, false, 0},
        {4, true, false, false, S::RegisteredAndPlaying, false, 0},
        {4, true, true, true, S::RegisteredAndEliminated, false, 0},
        {5, true, false, false, S::RegisteredAndEliminated, false, 0},
        {6, true, false, false, S::NotRegistered, false, 0},
        {1, false, false, false, S::NotRegistered, false, 1},
    };
    for (const Case& c : cases) {
        const auto table = entry(R"({"TournamentStartupChips": 1000, "Status2": 0})");
        // Assigning status2 does not recompute the state, so it is set before the setters;
        // setRegistered, which does recompute, comes last, when the other inputs are in place.
        table->status2 = c.status2;
        table->setCanReEntry(c.reEntry);
        table->setEliminated(c.eliminated);
        table->setRegistered(c.registered);
        EXPECT_EQ(table->tournamentState, c.state) << c.status2;
        EXPECT_EQ(table->tournetRegisterButtonEnabled(), c.buttonEnabled) << c.status2;
        EXPECT_EQ(table->nextRegistrationValue(), c.next) << c.status2;
    }
}

TEST_F(LobbyTableTest, StateChangesPostOnceAndCashTablesNever)
{
    // No Type is sent, so the model is ring; the startup chips are what give this entry a
    // tournament state.
    const auto tourney = entry(R"({"TournamentStartupChips": 1000, "Status2": 2})");
    // Parsing already moved the state from None to NotRegistered and posted once.
    statePosts = 0;
    tourney->setRegistered(true);
    EXPECT_EQ(statePosts, 1);
    // Repeating the same value leaves the state as it was, so there is no second post.
    tourney->setRegistered(true);
    EXPECT_EQ(statePosts, 1);
    // A status change alone waits for the next refresh.
    tourney->status2 = 5;
    EXPECT_EQ(tourney->tournamentState, PlayerTournamentState::Registered);
    tourney->applyTournamentState();
    EXPECT_EQ(tourney->tournamentState, PlayerTournamentState::RegisteredAndEliminated);
    EXPECT_EQ(statePosts, 2);

    // Without startup chips the state stays None, whatever Status2 and the registration flag say.
    const auto ring = entry(R"({"Status2": 2})");
    ring->setRegistered(true);
    EXPECT_EQ(ring->tournamentState, PlayerTournamentState::None);
    EXPECT_EQ(statePosts, 2);
}

TEST_F(LobbyTableTest, CheckmarkByModel)
{
    // A tournament shows the mark for being registered, a cash table for the player sitting at it.
    const auto tourney = entry(R"({"Type": 4, "TournamentStartupChips": 1000, "Status2": 2})");
    EXPECT_FALSE(tourney->showCheckmarkIcon());
    tourney->setRegistered(true);
    EXPECT_TRUE(tourney->showCheckmarkIcon());
    const auto ring = entry(R"({"ImSitOnTheTable": true})");
    EXPECT_TRUE(ring->showCheckmarkIcon());
}

TEST_F(LobbyTableTest, LiveRecordsCopyTheirFields)
{
    const auto table = entry(R"({"Id": 3, "ImSitOnTheTable": true})");
    table->updateByLiveLobbyRingObject(LiveLobbyRing(json(R"({"IdTable": 3, "NbPlayers": 5, "AveragePot": 900,
        "WaitingList": 2, "PlayerFlop": 40})")));
    EXPECT_EQ(table->playerCount, 5);
    EXPECT_EQ(table->averagePot, 900);
    EXPECT_EQ(table->waitingList, 2);

    // Id 0 marks an empty seat: it counts as one of the three seats but not as one of the two
    // players sitting.
    auto selected = std::make_shared<LiveLobbyRingSelected>(json(R"({"IdTable": 3,
        "WaitingListName": ["ann", "bob"], "Players": [{"Id": 11}, {"Id": 0}, {"Id": 4, "PlayerId": 12}]})"));
    EXPECT_EQ(selected->getSeatCount(), 3);
    EXPECT_EQ(selected->getTotalPlayersSitting(), 2);
    // The third seat has both ids, and PlayerId wins: player 12 is found there, while a search for
    // 4 below finds nobody.
    table->updateByLiveLobbyRingSelectedObject(selected, 12);
    EXPECT_TRUE(table->isImSitOnTheTable);
    EXPECT_EQ(table->waitingListName, (QStringList{"ann", "bob"}));
    // The entry points to the very record it was given.
    EXPECT_EQ(table->liveLobbySelectedItem, selected);
    table->updateByLiveLobbyRingSelectedObject(selected, 4);
    EXPECT_FALSE(table->isImSitOnTheTable);
    table->updateByLiveLobbyRingSelectedObject(selected, std::nullopt);
    EXPECT_FALSE(table->isImSitOnTheTable);

    // One name that is not text discards the whole waiting list, "ann" included, and an object in
    // place of the Players array counts as no seats.
    const LiveLobbyRingSelected mixed(json(R"({"WaitingListName": ["ann", 3], "Players": {}})"));
    EXPECT_TRUE(mixed.waitingPlayerNames.isEmpty());
    EXPECT_EQ(mixed.getSeatCount(), 0);
}

TEST_F(LobbyTableTest, LiveTournamentRecord)
{
    // A missing status reads as Hidden, but a number outside the known ones, such as 7 or -1,
    // reads as Canceled.
    const LiveLobbyTournament empty(json("{}"));
    EXPECT_EQ(empty.Status2, TournamentStatus::Hidden);
    EXPECT_EQ(empty.idTournament, 0);
    EXPECT_EQ(LiveLobbyTournament(json(R"({"Status2": 7})")).Status2, TournamentStatus::Canceled);
    EXPECT_EQ(LiveLobbyTournament(json(R"({"Status2": -1})")).Status2, TournamentStatus::Canceled);

    const auto table = entry(R"({"TournamentStartupChips": 100, "Status2": 2, "ImRegistered": true})");
    statePosts = 0;
    // Status2 4 would make a registered player RegisteredAndPlaying, but this update copies fields
    // without recomputing the state.
    table->updateByLiveLobbyTournamentObject(LiveLobbyTournament(json(R"({"Status2": 4, "Status": 9,
        "NbPlayersRegistered": 80, "NbPlayersActive": 70, "BlindIncreaseIn": 30, "StartIn": 5,
        "RegistrationsStartIn": 6, "BreakIn": 7, "BreakEndIn": 8, "ReBuyEndIn": 9, "Blind": 400})")));
    EXPECT_EQ(table->status2, 4);
    EXPECT_EQ(table->status, 9);
    EXPECT_EQ(table->nbPlayerRegistered, 80);
    EXPECT_EQ(table->nbPlayersActive, 70);
    EXPECT_EQ(table->BlindIncreaseIn, 30);
    EXPECT_EQ(table->startIn, 5);
    EXPECT_EQ(table->registrationsStartIn, 6);
    EXPECT_EQ(table->breakIn, 7);
    EXPECT_EQ(table->breakEndsIn, 8);
    EXPECT_EQ(table->rebuyEndIn, 9);
    // The record's Blind of 400 is not copied.
    EXPECT_EQ(table->blind, 0);
    // No refresh and nothing posted.
    EXPECT_EQ(table->tournamentState, PlayerTournamentState::Registered);
    EXPECT_EQ(statePosts, 0);
}

TEST_F(LobbyTableTest, MixedGameRotationStaysInStep)
{
    const auto table = entry(R"({"Variant2": 100, "Blind": 1, "Limit": 1})");
    auto details = std::make_shared<MixTablesDetails>();
    // Row 2 holds variant 20, limit 4, ante 5 and blind 20, all different from the entry's own
    // values, so a copy is easy to see.
    details->tables = {{1, 1, 0, 1, 0}, {10, 2, 0, 2, 0}, {20, 4, 5, 20, 2}};
    table->mixTablesDetails = details;
    // Choosing the row changes only the shared details here; the sync that follows brings blind,
    // ante and limit to the entry.
    table->setMixTableVariantIndex(2);
    table->syncMixTableDetailsObjectWithSummary();
    EXPECT_EQ(details->currentVariant, 20);
    EXPECT_EQ(table->blind, 20);
    EXPECT_EQ(table->ante, 5);
    EXPECT_EQ(table->limit, 4);

    table->setMixTableCurrentHandIndex(3);
    EXPECT_EQ(details->rotateIndex, 3);
    // No hand index resets the rotation to 0, unlike a missing variant index, which leaves the
    // current variant alone.
    table->setMixTableCurrentHandIndex(std::nullopt);
    EXPECT_EQ(details->rotateIndex, 0);

    // An index past the rotation is ignored, never read.
    table->setMixTableVariantIndex(7);
    EXPECT_EQ(details->currentVariant, 20);
    // A marker value: if the sync still used row 2 it would write 20 over it. After index 7 there
    // is no row to copy from, so 99 stays.
    table->blind = 99;
    table->syncMixTableDetailsObjectWithSummary();
    EXPECT_EQ(table->blind, 99);
    table->setMixTableVariantIndex(std::nullopt);
    EXPECT_EQ(details->currentVariant, 20);
}

} // namespace
