/*
 * Checks what an ActiveTableModel works out from the pieces it holds: the lobby entry in summary,
 * the snapshot in info, the turn in playerTurn and the blind schedule. The tests open tables from
 * short JSON texts, change fields in place and ask again, so an expectation often rests on the
 * state left by the lines above it. Seats, controls and chat depend on whether a seat or turn
 * carries the logged-in user's id. That user, the site settings and the open tables live in shared
 * managers, outside the model.
 */
#include "engine/foundation/Localization.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Setting.h"
#include "engine/lobby/HandStrength.h"
#include "engine/lobby/MTTTableAssigned.h"
#include "engine/lobby/MixTablesDetails.h"
#include "engine/table/GameStatus.h"
#include "tests/engine/table/TableFixture.h"

namespace tessaly::testing {
namespace {

// Helpers that put a table into a given state directly, without a server message passing through
// the managers.
class TableModelTest : public TableFixture {
protected:
    // A table of seats seats with the user (id 7) at index userAt, -1 for none.
    std::shared_ptr<ActiveTableModel> seated(int seats, int userAt, qint64 tableId = 3)
    {
        // The model finds the user's seat by comparing ids with the login, so the two are set up
        // together. With userAt -1 no index matches, the seats hold 100, 101 and so on, and user 7
        // is an onlooker.
        login(7);
        QJsonArray players;
        for (int i = 0; i < seats; ++i)
            players.append(QJsonObject{{QStringLiteral("Id"), i == userAt ? 7 : 100 + i}});
        // Both texts stay in named byte arrays because openTable takes bare char pointers, which
        // must remain valid until it has parsed them.
        const QByteArray lobby = QStringLiteral(R"({"MaxPlayers": %1, "Currency": 1, "Blind": 50})").arg(seats).toUtf8();
        const QByteArray snapshot =
            QJsonDocument(QJsonObject{{QStringLiteral("Players"), players}}).toJson(QJsonDocument::Compact);
        return openTable(tableId, lobby.constData(), snapshot.constData());
    }

    // Reads the drawn position of each seat in list order. A -1 means the seat was never rotated
    // and its list index still counts.
    static QList<qint64> positions(const ActiveTableModel& table)
    {
        QList<qint64> result;
        for (const Player& seat : table.info->players)
            result.append(seat.fakeIndex);
        return result;
    }

    // Replaces the whole status object with one built from an empty message, so nothing of the
    // previous round's status is carried over.
    static void setRound(ActiveTableModel& table, GameStatusType round)
    {
        table.summary->gameStatus = std::make_shared<GameStatus>(round, JsonReader());
    }

    static std::unique_ptr<PlayerTurnChange> turn(const char* text)
    {
        return std::make_unique<PlayerTurnChange>(json(text));
    }
};

// Rotation adds one shift to every list index, modulo the number of seats, so that the user lands
// on the target position for that table size.
TEST_F(TableModelTest, RotatesTheSeatsSoTheUserSitsAtTheTarget)
{
    auto six = seated(6, 1);
    six->make6HSeating();
    EXPECT_TRUE(six->is6HSeating());
    // Six seats have target 4 and the user is at index 1, so the shift is 3: index 0 goes to 3,
    // index 2 to 5, and index 3 wraps round to 0.
    EXPECT_EQ(positions(*six), (QList<qint64>{3, 4, 5, 0, 1, 2}));
    EXPECT_EQ(six->getPlayerByFakeIndex(4)->id, 7);
    // After a rotation this answers with the drawn position, 4, and not with the user's list
    // index, which is still 1.
    EXPECT_EQ(six->info->getIndexOfPlayerID(7), 4);

    // Already at the target, the user needs no shift. The seats keep -1, and a lookup by drawn
    // position falls back to the list index: position 2 is the seat with id 102.
    auto atTarget = seated(6, 4, 4);
    atTarget->make6HSeating();
    EXPECT_FALSE(atTarget->is6HSeating());
    EXPECT_EQ(positions(*atTarget), QList<qint64>(6, -1));
    EXPECT_EQ(atTarget->getPlayerByFakeIndex(2)->id, 102);

    auto nine = seated(9, 0, 5);
    // The return value is the shift. From index 0 to the nine-seat target it is 5, so the last
    // seat, index 8, goes to (8 + 5) % 9 = 4.
    EXPECT_EQ(nine->rearrangePositions(), 5);
    nine->make6HSeating();
    EXPECT_EQ(nine->info->players[8].fakeIndex, 4);

    for (int seats : {2, 3})
        EXPECT_EQ(seated(seats, 0, 10 + seats)->getPlayerTargetIndexPosition(), 1) << seats;
    EXPECT_EQ(seated(11, 0, 21)->getPlayerTargetIndexPosition(), 5) << "eleven claimed seats are a table's ten";

    // With no seat of the user's to bring to the target, the table is left in list order and the
    // shift is 0.
    auto observer = seated(6, -1, 6);
    observer->make6HSeating();
    EXPECT_FALSE(observer->is6HSeating());
    EXPECT_EQ(observer->rearrangePositions(), 0);
}

TEST_F(TableModelTest, ReplayTableIsNeverRotatedAndDuplicatesAreDropped)
{
    // The user sits at index 1 of six, which rotates any ordinary table; here the replay id alone
    // prevents it.
    auto replay = seated(6, 1, LobbyTable::replayId);
    replay->make6HSeating();
    EXPECT_FALSE(replay->is6HSeating());
    EXPECT_EQ(positions(*replay), QList<qint64>(6, -1));

    // The second seat with id 5 is dropped, but id 0 marks an empty seat and may repeat, so four
    // entries become 5, 0, 0.
    const auto table = openTable(8, R"({"MaxPlayers": 6})", R"({"Players": [{"Id": 5}, {"Id": 0}, {"Id": 5}, {"Id": 0}]})");
    table->make6HSeating();
    ASSERT_EQ(table->info->players.size(), 3);
    EXPECT_EQ(table->info->players[2].id, 0);
    EXPECT_EQ(table->firstEmptySeat(), 1);
    // An empty seat and a position beyond the list both give no player, so callers have to check
    // the result before using it.
    EXPECT_FALSE(table->getPlayerByFakeIndex(1));
    EXPECT_FALSE(table->getPlayerByFakeIndex(99));
}

// Which controls the window offers, by the user's seat, the turn and the kind
// of table.
TEST_F(TableModelTest, ControlRulesDecisionTable)
{
    enum Seat { none, ready, folded };
    enum Turn { noTurn, mine, minePlayed, other };
    enum Kind { ring, sitAndGo, replay };
    struct Row {
        Seat seat;
        Turn turn;
        Kind kind;
        bool betting, preBetting, leaveSeat, backOrSitout, addChips, tournament;
    } rows[] = {
        {none, noTurn, ring, false, false, false, false, false, false},
        {none, other, ring, false, false, false, false, false, false},
        {ready, noTurn, ring, false, false, true, true, true, false},
        {ready, mine, ring, true, false, true, true, true, false},
        {ready, minePlayed, ring, false, false, true, true, true, false},
        {ready, other, ring, false, true, true, true, true, false},
        {folded, other, ring, false, false, true, true, true, false},
        {ready, mine, sitAndGo, true, false, false, true, false, true},
        {ready, other, sitAndGo, false, true, false, true, false, true},
        {none, other, sitAndGo, false, false, false, false, false, true},
        {ready, mine, replay, false, false, false, false, false, false},
        {ready, other, replay, false, false, false, false, false, false},
    };
    // Each row is played on a table of its own: player 9 holds two cards in seat 0, and seat 1 is
    // either empty or the user's.
    login(7);
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(index);
        TableManager::shared().activeTables.clear();
        const char* lobby = row.kind == sitAndGo ? R"({"Type": 2, "TournamentStartupChips": 1500, "MaxPlayers": 6})"
                                                 : R"({"Type": 1, "Currency": 1, "MaxPlayers": 6})";
        // A replay is told by its table id alone; its lobby text is the same as a ring game's.
        const qint64 id = row.kind == replay ? LobbyTable::replayId : 20 + index++;
        const auto table = openTable(id, lobby,
                                     R"({"Players": [{"Id": 9, "Money": 500, "Cards": [{}, {}]}, {"Id": 0}]})");
        if (row.seat != none) {
            Player me(json(R"({"Id": 7, "Status": 1, "Money": 1000, "Cards": [{}, {}]})"));
            // The fold is set on the parsed player, so ready and folded rows differ in nothing
            // else: same money, cards and status.
            me.hasFolded = row.seat == folded;
            table->info->players[1] = me;
        }
        if (row.turn != noTurn) {
            table->playerTurn = turn(row.turn == other ? R"({"IdPlayer": 9})" : R"({"IdPlayer": 7})");
            // A turn already played takes the betting buttons away although it still names the
            // user, as the third ready row expects.
            table->playerTurn->played = row.turn == minePlayed;
        }
        EXPECT_EQ(table->showBettingButtons(), row.betting);
        EXPECT_EQ(table->showPreBettingButtons(), row.preBetting);
        EXPECT_EQ(table->showLeaveSeatButton(), row.leaveSeat);
        EXPECT_EQ(table->showBackOrSitoutBtn(), row.backOrSitout);
        EXPECT_EQ(table->showAddChipsButton(), row.addChips);
        EXPECT_EQ(table->showTournamentButton(), row.tournament);
    }
}

TEST_F(TableModelTest, NobodyLoggedInIsNeverSeatedNorOnTurn)
{
    // The empty seat and the turn both carry id 0. If a missing user were compared as id 0, this
    // seat would count as his, with its fold, its run-it-twice flag and its turn.
    const auto table = openTable(3, R"({"Currency": 1})", R"({"Players": [{"Id": 0, "RunItTwice": true, "HasFold": true}]})");
    table->playerTurn = turn(R"({"IdPlayer": 0})");
    EXPECT_FALSE(table->imPlaying());
    EXPECT_FALSE(table->imFolded());
    EXPECT_FALSE(table->r2tEnabled());
    EXPECT_FALSE(table->showBettingButtons());
    EXPECT_FALSE(table->playerTurn->isMine());
    EXPECT_EQ(table->getMyMoney(), 0);
}

TEST_F(TableModelTest, WaitingListStraddleAndPots)
{
    // Six of six seats are taken and the user has none, so the waiting list is offered; one freed
    // seat withdraws it.
    auto full = seated(6, -1);
    EXPECT_TRUE(full->showWaitingList());
    full->info->players[0] = Player();
    EXPECT_FALSE(full->showWaitingList());
    full->info->players[0].id = 55;
    // The table is full again, so the list is now withheld for one reason: the user is recorded as
    // spectating this tournament at this table.
    UserManager::shared().addSpectatingTournamentObject(SpectatingTournament{full->summary->id, full->tableID});
    EXPECT_FALSE(full->showWaitingList());

    const auto table = openTable(4, R"({"IsStraddle": true, "Currency": 1})",
                                 R"({"Players": [{"Id": 1, "Cards": [{}, {}], "MoneyBidTotal": 100, "MoneyBid": 20},
                                                 {"Id": 2, "Cards": [{}, {}], "MoneyBidTotal": 200, "MoneyBid": 30},
                                                 {"Id": 3}]})");
    EXPECT_FALSE(table->showStraddleButton());
    // Two dealt hands are too few for a straddle and the third makes it available. Null cards are
    // enough, since the list's presence is what marks a hand as dealt.
    table->info->players[2].cards = CardList{nullptr, nullptr};
    EXPECT_TRUE(table->showStraddleButton());

    // Every pot empty: the hand's bets stand in for them.
    EXPECT_EQ(table->totalPot(), 300 + 50);
    EXPECT_TRUE(table->showTotalPotAmountOnTable());
    // From here the same table is taken through several rounds, and the round decides whether rake
    // counts in a pot.
    setRound(*table, GameStatusType::Showdown);
    EXPECT_FALSE(table->showTotalPotAmountOnTable());
    // 16777217 is 2^24 + 1, the first whole number a 32-bit float cannot hold, so an amount passed
    // through a float would come out wrong here.
    table->info->potDetails = {PotDetail(json(R"({"Amount": 16777217, "AmountRake": 3})"))};
    EXPECT_EQ(table->totalPot(), 16777217 + 50);
    EXPECT_EQ(table->getValueOfPots(), QList<qint64>{16777217});
    // Before the showdown the rake is still part of the pot: 16777217 + 3 = 16777220. At the
    // showdown above it was left out.
    setRound(*table, GameStatusType::River);
    EXPECT_EQ(table->getValueOfPots(), QList<qint64>{16777220});
    // Without a game status there is no round to go by, and two zero pots come back instead of the
    // real amount.
    table->summary->gameStatus.reset();
    EXPECT_EQ(table->getValueOfPots(), (QList<qint64>{0, 0}));
    // The total is 16777217 + 50 = 16777267 in hundredths, which the dollar currency prints with
    // two decimals.
    EXPECT_EQ(table->totalPotAmountString(), "Pot: 167,772.67 $");
    // Tournament chips have no sign: the pot ends with its last digit.
    const auto sitAndGo = openTable(6, R"({"Type": 2, "Currency": 8})",
                                    R"({"Players": [{"Id": 1, "Cards": [{}, {}], "MoneyBidTotal": 40, "MoneyBid": 20}]})");
    EXPECT_EQ(sitAndGo->totalPotAmountString(), "Pot: 60");

    const auto empty = openTable(5, R"({"Currency": 1})", R"({"Players": [{"Id": 1}]})");
    EXPECT_FALSE(empty->showTotalPotAmountOnTable());
}

TEST_F(TableModelTest, ChatFollowsTheSiteSettingsAndStopsWhileSomeoneIsAllIn)
{
    // The user is seated and ready, which is enough for chat until the site or an all-in stops it.
    auto table = seated(3, 0);
    table->info->players[0].status = PlayerStatus::ready;
    EXPECT_TRUE(table->showChat());
    Setting site(JsonReader(QJsonObject{{QStringLiteral("ChatDisabled"), true}}));
    UserManager::shared().setting = site;
    EXPECT_FALSE(table->showChat());
    UserManager::shared().setting->ChatDisabled = false;
    EXPECT_TRUE(table->showChat());
    // Cards in hand and no money left make player 1 all in, and that silences the table even for
    // the user, who is not in the hand himself.
    table->info->players[1].cards = CardList{nullptr, nullptr};
    table->info->players[1].money = 0;
    EXPECT_FALSE(table->showChat());

    // An onlooker may not chat unless the site allows observers to.
    auto observer = seated(3, -1, 9);
    EXPECT_FALSE(observer->showChat());
    UserManager::shared().setting->ChatObserverCanChat = true;
    EXPECT_TRUE(observer->showChat());
}

TEST_F(TableModelTest, BettingDetails)
{
    auto table = seated(3, 0);
    // The call costs the bet to match less what the player has in already, the second entry of
    // Values: 175 - 50 = 125, shown as 1.25. With 150 it is 100, and with 50 nothing is owed,
    // which makes it a check.
    table->playerTurn = turn(R"({"IdPlayer": 7, "Value": 175, "Value2": 200, "Value3": 1000, "Values": [1000, 50]})");
    EXPECT_TRUE(table->showCustomRaise());
    EXPECT_EQ(table->getDefaultCheckCallString(), "Call\n $ 1.25");
    table->playerTurn->minimumBet = 150;
    EXPECT_EQ(table->getDefaultCheckCallString(), "Call\n $ 1");
    table->playerTurn->minimumBet = 50;
    EXPECT_EQ(table->getDefaultCheckCallString(), "Check");
    // A custom raise needs room between the smallest raise and the largest, 1000. Zero means no
    // raise is possible, and a smallest raise equal to the largest leaves nothing to choose.
    table->playerTurn->minimumRaise = 0;
    EXPECT_FALSE(table->showCustomRaise());
    table->playerTurn->minimumRaise = 1000;
    EXPECT_FALSE(table->showCustomRaise());
    table->playerTurn->minimumRaise = 200;
    // The raise range is open again, 200 to 1000, so it is the table's limit that rules the custom
    // raise out.
    table->summary->limit = 4;
    EXPECT_FALSE(table->showCustomRaise());

    setRound(*table, GameStatusType::preFlop);
    EXPECT_TRUE(table->showBlindButtons());
    // The blind buttons are a preflop offer that ends with the first raise of the round.
    table->hadRaiseThisRound = true;
    EXPECT_FALSE(table->showBlindButtons());
}

TEST_F(TableModelTest, BreaksDrawGamesAndHandTexts)
{
    const auto table = openTable(3, R"({"Type": 2, "TournamentStartupChips": 1500, "Variant2": 17})", "{}");
    // A running countdown to the start is a break until a turn arrives, even an empty one;
    // paused() still holds after that.
    table->summary->gameStartsIn = 30;
    EXPECT_TRUE(table->isBreak());
    table->playerTurn = turn("{}");
    EXPECT_FALSE(table->isBreak());
    EXPECT_TRUE(table->paused());

    EXPECT_TRUE(table->isDrawCardGame());
    // Cards can be picked in a replacing round and no longer in the betting round that follows.
    setRound(*table, GameStatusType::ReplaceCards3);
    EXPECT_TRUE(table->tripleDrawSelectionEnabled());
    setRound(*table, GameStatusType::TripleDrawBettingRound4);
    EXPECT_FALSE(table->tripleDrawSelectionEnabled());

    // In this draw game a high-card hand is read as a low one, and every card is followed by a
    // space, the last one too.
    table->info->handStrength = std::make_shared<HandStrength>(
        HandType::high, Card::cardsOf(json(R"([{"Number": 7, "Suit": 0}, {"Number": 5, "Suit": 1}])")));
    EXPECT_EQ(table->handStrengthString(), "Lo: 7 5 ");

    table->summary->variant = 1;
    auto details = std::make_shared<MixTablesDetails>();
    // The mix's current variant, 18, takes precedence over the table's own variant, 1.
    details->currentVariant = 18;
    details->tables = {{1, 1, 0, 1, 0}, {18, 4, 0, 2, 0}};
    table->summary->mixTablesDetails = details;
    EXPECT_TRUE(table->isBadugi());
    // Index 1 selects the second row of the mix, which sets the limit. Index 7 is past the end of
    // the two rows, so the table's own limit decides.
    table->summary->setMixTableVariantIndex(1);
    EXPECT_TRUE(table->isFixedLimit());
    table->summary->setMixTableVariantIndex(7);
    table->summary->limit = 2;
    EXPECT_TRUE(table->isPotLimit());
}

TEST_F(TableModelTest, NextBlindOfTheSchedule)
{
    // The next blind is the level after the one equal to the current blind. No schedule, or a
    // blind such as 75 that matches no level, gives Unknown; the last level, 200, gives N/A.
    const auto table = openTable(3, R"({"Blind": 100})");
    EXPECT_EQ(table->getNextBlind(), "Unknown");
    for (const char* level : {R"({"Blind": 50})", R"({"Blind": 100})", R"({"Blind": 200})"})
        table->blindInfo.append(BlindInformation(json(level)));
    EXPECT_EQ(table->getNextBlind(), "200/400");
    table->summary->blind = 200;
    EXPECT_EQ(table->getNextBlind(), "N/A");
    table->summary->blind = 75;
    EXPECT_EQ(table->getNextBlind(), "Unknown");
}

TEST_F(TableModelTest, TickCountsDownAndPosts)
{
    // Collects what each tick carries, which is the id of the table, 3, and not the time left.
    QVariantList ticks;
    NotificationCenter::shared().addObserver(NotificationNames::tickSecond,
                                             [&](const Notification& n) { ticks.append(n.object); });
    const auto table = openTable(3, R"({"RegistrationEndIn": 1})");
    table->summary->gameStartsIn = 3;
    // Registration goes from 1 to 0, while the break countdown, which was not running, stays at 0.
    table->tickSecond(1);
    EXPECT_EQ(table->summary->breakEndsIn, 0);
    EXPECT_EQ(table->summary->registrationEndsIn, 0);
    table->tickSecond(5);
    // The start countdown may run below zero: 3 - 1 - 5 = -3.
    EXPECT_EQ(table->summary->gameStartsIn, -3);
    EXPECT_EQ(ticks, (QVariantList{qint64(3), qint64(3)}));
}

TEST_F(TableModelTest, HandBookkeeping)
{
    auto table = seated(3, 0);
    // Player 101 sits at index 1 and 555 nowhere. The seat is emptied, not removed, so the other
    // indexes hold, and the unknown id is dropped along with the list.
    table->playersLeftNextHand = {101, 555};
    table->removePlayersLeftNextHand();
    EXPECT_EQ(table->info->players[1].id, 0);
    EXPECT_TRUE(table->playersLeftNextHand.isEmpty());

    table->appendDrawValueToPlayer(7, 2);
    // A draw of 0 cards is recorded like any other, keeping one entry per draw in order.
    table->appendDrawValueToPlayer(7, 0);
    EXPECT_EQ(table->tripleDrawValues.value(7), (QList<qint64>{2, 0}));

    table->info->publicCards = Card::cardsOf(json(
        R"([{"Number": 2, "Suit": 0}, {"Number": 3, "Suit": 0}, {"Number": 4, "Suit": 0}, {"Number": 5, "Suit": 0}, {"Number": 6, "Suit": 0}])"));
    // Five cards are on the board, so 7 and -1 point at none and are skipped.
    table->disolvePublicCardsAtIndexes({0, 7, -1});
    EXPECT_TRUE(table->info->publicCards[0]->isDisolved);
    EXPECT_FALSE(table->info->publicCards[1]->isDisolved);
    table->resetDisolvedCards();
    EXPECT_FALSE(table->info->publicCards[0]->isDisolved);

    table->info->players[0].cards = CardList{nullptr};
    table->info->players[0].moneyBid = 5;
    table->resetPlayersHandValues();
    EXPECT_FALSE(table->info->players[0].cards);
    EXPECT_EQ(table->info->players[0].moneyBid, 0);
}

TEST_F(TableModelTest, BuyInBoundsAndStack)
{
    auto table = seated(3, 0);
    // Buy-in bounds are whole currency units while a player's money is in hundredths: 40 prints as
    // 40.00, and 1250 is 12.5.
    table->summary->takeSeatMin = 40;
    table->summary->takeSeatMax = 100;
    table->summary->takeSeatDefault = 60;
    table->info->players[0].money = 1250;
    const ChipsScreenModel bounds = table->getChipModel();
    EXPECT_EQ(bounds.minimum, 40);
    EXPECT_EQ(bounds.maximum, 100);
    EXPECT_EQ(bounds.defaultValue, 60);
    EXPECT_EQ(table->info->takeSeatMin, 40);
    EXPECT_DOUBLE_EQ(table->getMyMoney(), 12.5);
    EXPECT_EQ(table->notEnoughtFundsMessage(), clean(QStringLiteral("LABEL.NOTENOUGHFUNDS")) + " (" +
                                                   clean(QStringLiteral("LABEL.MINIMUM")) + " 40.00 $)");
    // Without a snapshot the bounds are zero, although the lobby entry still has its 40.
    table->info.reset();
    EXPECT_EQ(table->getChipModel().minimum, 0);
}

TEST_F(TableModelTest, FollowsATournamentTableAssignment)
{
    QStringList posted;
    NotificationCenter::shared().addObserver(NotificationNames::tournamentInfoReceived,
                                             [&](const Notification& n) { posted.append(n.name); });
    auto table = seated(3, 0);
    // The model does not ask whose move it is: this one names player 9 while user 7 is logged in.
    // Value holds the new table, 12.
    const std::optional<MTTTableAssigned> other(MTTTableAssigned(JsonReader(QJsonDocument::fromJson(
        R"({"IdPlayer": 9, "IdTournament": 4, "IdTable": 3, "MsgType": 1, "playerData": {}, "Value": 12})").object())));
    table->applyTableAssignment(*other);
    EXPECT_EQ(table->tableID, 12);
    // The old table's seats must not show under the new id, so the snapshot is dropped until the
    // new table sends its own.
    EXPECT_FALSE(table->info);
    EXPECT_TRUE(posted.isEmpty());
}

} // namespace
} // namespace tessaly::testing
