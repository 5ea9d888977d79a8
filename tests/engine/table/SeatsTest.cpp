/*
 * These tests check how seats and table snapshots are read from JSON and what can then be asked of
 * them. Player reads one seat; TableInfo reads the whole snapshot, with its seats, board and pots,
 * and answers lookups by position, by id and for the logged-in user. Reading is lenient: missing
 * or unreadable fields fall back to defaults, and negative amounts or ones too large to hold
 * become 0 with a log line. The questions about the user's own seat and notes depend on the shared
 * login state, so those tests check the answers before and after logging in.
 */
#include "engine/connection/Preferences.h"
#include "engine/lobby/CellPosition.h"
#include "engine/lobby/HandStrength.h"
#include "engine/lobby/Player.h"
#include "engine/lobby/TournamentInfo.h"
#include "engine/table/TableInfo.h"
#include "tests/engine/table/TableFixture.h"
#include "tests/support/LogRecorder.h"

namespace tessaly::testing {
namespace {

using SeatsTest = TableFixture;

TEST_F(SeatsTest, ReadsASeatLeniently)
{
    const Player empty(json("{}"));
    EXPECT_EQ(empty.id, 0);
    EXPECT_EQ(empty.name, "");
    EXPECT_EQ(empty.money, 0);
    EXPECT_FALSE(empty.status);
    EXPECT_FALSE(empty.cards);
    // Defaults to -1 and not 0, so that an unset value can be told from a real 0; the same goes
    // for fakeIndex, where 0 would be a seat.
    EXPECT_EQ(empty.drawCardsAmount, -1);
    EXPECT_EQ(empty.fakeIndex, -1);

    // PlayerId goes before Id when both are there, but only if it can be read as a number;
    // otherwise Id is used.
    EXPECT_EQ(Player(json(R"({"Id": 5, "PlayerId": 9})")).id, 9);
    EXPECT_EQ(Player(json(R"({"Id": 5, "PlayerId": "x"})")).id, 5);
    // Codes outside the known statuses, here 0 and 9, leave the status unset instead of forcing
    // some default on the seat.
    EXPECT_FALSE(Player(json(R"({"Status": 0})")).status);
    EXPECT_FALSE(Player(json(R"({"Status": 9})")).status);
    const Player cashier(json(R"({"Status": 6})"));
    EXPECT_EQ(cashier.status, PlayerStatus::cashier);
    // The next status after cashier is cashier itself, while ready and sitOutNextBB lead on to
    // another one.
    EXPECT_EQ(nextMessage(*cashier.status), PlayerStatus::cashier);
    EXPECT_EQ(nextMessage(PlayerStatus::ready), PlayerStatus::sitoutNextHand);
    EXPECT_EQ(nextMessage(PlayerStatus::sitOutNextBB), PlayerStatus::ready);

    // Stacks stay exact integers beyond single precision.
    EXPECT_EQ(Player(json(R"({"Money": 16777217, "MoneyBid": 16777217})")).money, 16777217);
    // 16777217 is 2 to the power of 24 plus 1, the first whole number a float cannot hold. Reading
    // the amount through one would give 16777216.
    EXPECT_EQ(Player(json(R"({"Money": 16777217, "MoneyBid": 16777217})")).moneyBid, 16777217);
}

TEST_F(SeatsTest, HoleCardsKeepFaceDownEntries)
{
    // An empty list means no hand at all, while a list of empty objects is a hand of face-down
    // cards: two entries, each null. Whoever walks the cards must therefore test each entry before
    // using it.
    EXPECT_FALSE(Player(json(R"({"Cards": []})")).cards);
    const Player backs(json(R"({"Cards": [{}, {}]})"));
    ASSERT_TRUE(backs.cards);
    EXPECT_EQ(backs.cards->size(), 2);
    EXPECT_FALSE(backs.cards->at(0) || backs.cards->at(1));
    const Player mixed(json(R"({"Cards": [{"Number": 12, "Suit": 1}, {"Number": 0}]})"));
    // The face-down card keeps its place as a null entry, so the second card does not slide into
    // the first position.
    ASSERT_EQ(mixed.cards->size(), 2);
    EXPECT_EQ(mixed.cards->at(0)->name, CardNumberType::queen);
    EXPECT_FALSE(mixed.cards->at(1));
    // A card out of range is a null entry, never a crash.
    EXPECT_FALSE(Player(json(R"({"Cards": [{"Number": 44, "Suit": 1}]})")).cards->at(0));
}

TEST_F(SeatsTest, SeatQuestions)
{
    Player ready(json(R"({"Status": 1, "Cards": [{}, {}]})"));
    // Cards are shown for a seat that is ready, has cards and has not folded. The same two cards
    // at a seat with status 6 are not.
    EXPECT_TRUE(ready.showCards());
    ready.hasFolded = true;
    EXPECT_FALSE(ready.showCards());
    EXPECT_FALSE(Player(json(R"({"Status": 6, "Cards": [{}, {}]})")).showCards());

    // An empty stack alone is not all-in; there must also be a bet on the table. So 0 with a bet
    // of 20 is all-in, and 1 with the same bet is not.
    EXPECT_FALSE(Player(json(R"({"Money": 0})")).isAllIn());
    EXPECT_TRUE(Player(json(R"({"Money": 0, "MoneyBid": 20})")).isAllIn());
    EXPECT_FALSE(Player(json(R"({"Money": 1, "MoneyBid": 20})")).isAllIn());
    // Amounts are whole numbers in the currency's smallest unit: 1250 divided by 100 gives 12.5.
    EXPECT_DOUBLE_EQ(Player(json(R"({"Money": 1250})")).getMoney(makeCurrency(1, 100, 2)), 12.5);

    struct Frame {
        const char* json;
        const char* image;
    } frames[] = {
        {R"({"Status": 1, "HasFold": true})", "mac_player_frame_fold"},
        {R"({"Status": 1})", "mac_player_frame_default"},
        {R"({"Status": 3})", "mac_player_frame_disconnected"},
        {R"({"Status": 5})", "mac_player_frame_default"},
        {R"({"Status": 8})", "mac_player_frame_sitout"},
        {R"({})", "mac_player_frame_default"},
    };
    for (const Frame& frame : frames)
        EXPECT_EQ(Player(json(frame.json)).getPlayerFrameBackgroundImage(), frame.image) << frame.json;
    Player active(json(R"({"Status": 1})"));
    // The active frame depends on this flag, set on the seat after reading; with status 1 alone
    // the same seat gets the default frame.
    active.isActive = true;
    EXPECT_EQ(active.getPlayerFrameBackgroundImage(), "mac_player_frame_active");

    EXPECT_FALSE(cellPositionFrom(10));
    EXPECT_EQ(playerSide(CellPosition::e), HorizontalPlayerSide::Right);
    EXPECT_EQ(verticalSide(CellPosition::e), PlayerVerticalSide::bottom);
    EXPECT_EQ(playerSide(CellPosition::i), HorizontalPlayerSide::Left);
    EXPECT_EQ(verticalSide(CellPosition::i), PlayerVerticalSide::top);

    const Player mock = Player::createMock(1);
    EXPECT_EQ(mock.money, 13000);
    EXPECT_TRUE(mock.isDealer);
    EXPECT_FALSE(Player::createMock(2).isDealer);
    EXPECT_EQ(Player::generate(10).size(), 10);
}

TEST_F(SeatsTest, NotesNeedALoggedInUser)
{
    const Player player(json(R"({"Id": 9})"));
    // First nobody is logged in, then a user is who has nothing stored about player 9. Both answer
    // no.
    EXPECT_FALSE(player.hasNote());
    login(7);
    EXPECT_FALSE(player.hasNote());
    // A colour alone counts as a note. The preferences are keyed by the player's id written as
    // text.
    UserManager::shared().updateCurrentUser([](User& user) { user.preferences.playerColor[QStringLiteral("9")] = "FF0000"; });
    EXPECT_TRUE(player.hasNote());
    // The colour is cleared in the same update, so the next answer can rest only on the written
    // note.
    UserManager::shared().updateCurrentUser([](User& user) {
        user.preferences.playerColor.clear();
        user.preferences.playerNotes[QStringLiteral("9")] = QStringLiteral("tight");
    });
    EXPECT_TRUE(player.hasNote());
}

TEST_F(SeatsTest, DimsTheCardsThatDidNotWin)
{
    Player player(json(R"({"Cards": [{"Number": 14, "Suit": 3}, {"Number": 13, "Suit": 3}]})"));
    const CardList winning = Card::cardsOf(
        json(R"([{"Number": 14, "Suit": 3}, {"Number": 12, "Suit": 0}, {"Number": 11, "Suit": 0}])"));
    // The 14 of suit 3 is among the winning cards and stays bright; the 13 of suit 3 is not and is
    // dimmed.
    player.disolveCardsNotIn(winning);
    EXPECT_FALSE(player.cards->at(0)->isDisolved);
    EXPECT_TRUE(player.cards->at(1)->isDisolved);

    Player both(json(R"({"Cards": [{"Number": 14, "Suit": 3}, {"Number": 13, "Suit": 3}]})"));
    // The same two cards in reverse order: cards are matched by what they are, not by their
    // position.
    both.disolveCardsNotIn(Card::cardsOf(json(R"([{"Number": 13, "Suit": 3}, {"Number": 14, "Suit": 3}])")));
    EXPECT_FALSE(both.cards->at(0)->isDisolved || both.cards->at(1)->isDisolved);

    Player backs(json(R"({"Cards": [{}, {}]})"));
    // Face-down entries are null and must be passed over, not dereferenced.
    backs.disolveCardsNotIn(winning);
    EXPECT_FALSE(backs.cards->at(0));
}

TEST_F(SeatsTest, SnapshotLookups)
{
    TableInfo info(json(R"({"Id": 12, "HandNumber": 500, "Status": 2, "Players": [{"Id": 0}, {"Id": 7}, {"Id": 0}]})"));
    EXPECT_EQ(info.tableID, 12);
    // Three seats, but the two with id 0 are empty and do not count.
    EXPECT_EQ(info.getTotalPlayers(), 1);
    // An empty seat answers like an index outside the list: nothing. Callers get a pointer only
    // when somebody sits there.
    EXPECT_FALSE(info.getPlayerByIndex(0));
    ASSERT_TRUE(info.getPlayerByIndex(1));
    EXPECT_EQ(info.getPlayerByIndex(1)->id, 7);
    EXPECT_FALSE(info.getPlayerByIndex(2));
    EXPECT_FALSE(info.getPlayerByIndex(3));
    EXPECT_FALSE(info.getPlayerByIndex(-1));
    // The index is a 64-bit number and has to be checked at that width; cut down to 32 bits, this
    // value would turn into -1.
    EXPECT_FALSE(info.getPlayerByIndex(std::numeric_limits<qint64>::max()));
    // Unlike the lookup by index, the lookup by id does not rule out empty seats: id 0 finds the
    // first of them. The pointer leads into the snapshot's own list, so a change made through it
    // changes the snapshot.
    EXPECT_EQ(info.getPlayerById(0), &info.players[0]);

    EXPECT_FALSE(info.imPlaying());
    EXPECT_FALSE(info.myCards());
    login(7);
    EXPECT_TRUE(info.imPlaying());
    EXPECT_EQ(info.getIndexOfPlayerID(7), 1);
    // Once set, fakeIndex replaces the position in the list for getIndexOfPlayerID.
    // getRealIndexOfPlayerID ignores it and still gives 1, the place to use when reaching into
    // players.
    info.players[1].fakeIndex = 4;
    EXPECT_EQ(info.getIndexOfPlayerID(7), 4);
    EXPECT_EQ(info.getRealIndexOfPlayerID(7), 1);

    // Three answers are kept apart: no value while the user is not at the table, an empty list
    // when seated without visible cards, and the cards themselves. Two face-down entries count as
    // no visible cards.
    EXPECT_EQ(info.myCards(), CardList{});
    info.players[1].cards = CardList{nullptr, nullptr};
    EXPECT_EQ(info.myCards(), CardList{});
    info.players[1].cards = Card::cardsOf(json(R"([{"Number": 14, "Suit": 3}, {"Number": 13, "Suit": 3}])"));
    ASSERT_TRUE(info.myCards());
    EXPECT_EQ(info.myCards()->size(), 2);

    EXPECT_EQ(TableInfo(json(R"({"IdTournament": 33})")).IdTournament, 33);
    // Here the tournament id must be a number; the same digits sent as text leave it unset.
    EXPECT_FALSE(TableInfo(json(R"({"IdTournament": "33"})")).IdTournament);
}

// Ruled: absurd amounts of the seats are shown clamped and logged, never
// acted on. A snapshot's negative stack, bet or pot, or one past any amount,
// is shown as 0 with a log line; what a well-formed snapshot holds stays as
// it came.
TEST_F(SeatsTest, RulingASnapshotsNegativeStacksBetsAndPotsAreShownAsZeroAndLogged)
{
    struct Case {
        const char* seat;
        const char* pot;
        // What the seat and the pot must hold after reading, in the order of the fields checked
        // below.
        qint64 money, moneyBid, moneyBidTotal, amount, rake;
        // How many log lines are expected, one for each amount replaced by 0.
        int logged;
    };
    // An amount of 0 and the largest 64-bit amount are both valid and pass without a log line.
    // Amounts sent as text are read too, so "-25" is negative and logged like a number. The
    // fraction 2.5 is cut to 2 silently, which is why the last case expects two lines, for 1e30
    // and 1e300, and not three.
    const Case cases[] = {
        {R"({"Id": 7, "Money": 1500, "MoneyBid": 200, "MoneyBidTotal": 300})", R"({"Amount": 900, "AmountRake": 10})",
         1500, 200, 300, 900, 10, 0},
        {R"({"Id": 7, "Money": 0, "MoneyBid": 0, "MoneyBidTotal": 0})", R"({"Amount": 0})", 0, 0, 0, 0, 0, 0},
        {R"({"Id": 7, "Money": 9223372036854775807})", R"({"Amount": 9223372036854775807})",
         std::numeric_limits<qint64>::max(), 0, 0, std::numeric_limits<qint64>::max(), 0, 0},
        {R"({"Id": 7, "Money": -1500, "MoneyBid": 200, "MoneyBidTotal": 300})", R"({"Amount": 900})", 0, 200, 300, 900, 0, 1},
        {R"({"Id": 7, "Money": 1500, "MoneyBid": -1, "MoneyBidTotal": -300})", R"({"Amount": 900})", 1500, 0, 0, 900, 0, 2},
        {R"({"Id": 7, "Money": 1500})", R"({"Amount": -900, "AmountRake": -10})", 1500, 0, 0, 0, 0, 2},
        {R"({"Id": 7, "Money": -1e30, "MoneyBid": "-25"})", R"({"Amount": -9223372036854775808})", 0, 0, 0, 0, 0, 3},
        // Past any amount: read as none, and told.
        {R"({"Id": 7, "Money": 1e30, "MoneyBidTotal": 2.5})", R"({"Amount": 1e300, "AmountRake": 3})", 0, 0, 2, 0, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seat);
        // A new recorder for each case, so its lines start from none.
        LogRecorder log;
        // The seat under test sits between an empty one and an ordinary one, and its pot follows
        // an ordinary pot. That shows whether a bad amount spoils its neighbours.
        const TableInfo info(json(QStringLiteral(R"({"Id": 12, "Players": [{"Id": 0}, %1, {"Id": 8, "Money": 40}],
            "PotsDetails": [{"Amount": 60}, %2]})")
                                      .arg(QLatin1StringView(c.seat), QLatin1StringView(c.pot))
                                      .toUtf8()
                                      .constData()));
        ASSERT_EQ(info.players.size(), 3);
        const Player& seat = info.players.at(1);
        EXPECT_EQ(seat.id, 7);
        EXPECT_EQ(seat.money, c.money);
        EXPECT_EQ(seat.moneyBid, c.moneyBid);
        EXPECT_EQ(seat.moneyBidTotal, c.moneyBidTotal);
        // The seats and pots beside it are untouched.
        EXPECT_EQ(info.players.at(2).money, 40);
        ASSERT_EQ(info.potDetails.size(), 2);
        EXPECT_EQ(info.potDetails.at(0).amount, 60);
        EXPECT_EQ(info.potDetails.at(1).amount, c.amount);
        EXPECT_EQ(info.potDetails.at(1).amountRake, c.rake);
        const QStringList lines = log.lines.filter(QStringLiteral("shown as 0"));
        EXPECT_EQ(lines.size(), c.logged) << lines.join(u'\n').toStdString();
        // Each line has to name the table by its id, 12, so an entry in the log can be traced to
        // its snapshot.
        for (const QString& line : lines)
            EXPECT_TRUE(line.startsWith(QStringLiteral("Table 12: the snapshot's "))) << line.toStdString();
    }
}

TEST_F(SeatsTest, HandNumberRemembersThePreviousHand)
{
    TableInfo info(json(R"({"HandNumber": 500})"));
    EXPECT_FALSE(info.previousHandID);
    info.setHandNumber(501);
    EXPECT_EQ(info.previousHandID, 500);
    // Setting the same number again must leave the previous hand alone; otherwise a repeated
    // message would make it 501, the current hand itself.
    info.setHandNumber(501);
    EXPECT_EQ(info.previousHandID, 500);
    info.setHandNumber(502);
    EXPECT_EQ(info.previousHandID, 501);
}

TEST_F(SeatsTest, PlayingAndClearingTheHand)
{
    TableInfo info(json(R"({"Players": [{"Id": 1, "Cards": [{}, {}]}, {"Id": 2}],
        "PublicCards": [{"Number": 2, "Suit": 0}, {"Number": 99, "Suit": 0}], "PotsDetails": [{"Amount": 5}]})"));
    // The card numbered 99 is dropped from the board, unlike in a player's hand, where a bad card
    // stays as a null entry.
    EXPECT_EQ(info.publicCards.size(), 1);
    // One player with cards is not yet a hand in play; it takes two who hold cards and have not
    // folded. Face-down cards are enough.
    EXPECT_FALSE(info.isPlaying());
    info.players[1].cards = CardList{nullptr, nullptr};
    EXPECT_TRUE(info.isPlaying());
    info.players[1].hasFolded = true;
    EXPECT_FALSE(info.isPlaying());

    info.tableCardsT1 = info.publicCards;
    info.handStrength = std::make_shared<HandStrength>(HandType::pair, CardList{});
    // Clears both kinds of board, the pots and the hand strength, but leaves the players' own
    // cards where they are.
    info.clearHandCards();
    EXPECT_TRUE(info.publicCards.isEmpty() && info.tableCardsT1.isEmpty() && info.potDetails.isEmpty());
    EXPECT_FALSE(info.handStrength);
    EXPECT_TRUE(info.players[0].cards);
}

TEST_F(SeatsTest, TournamentBountiesGoToTheFirstOpenTableOfTheTournament)
{
    // Both seats begin with bounties of their own, so an update that touches the wrong seat or
    // comes from another tournament shows.
    const auto table = openTable(3, "{}", R"({"IdTournament": 44, "Players": [{"Id": 7, "Bounty": 1}, {"Id": 8, "Bounty": 2}]})");
    const auto tournament = TournamentInfo::fromJson(json(R"({"IdTournament": 45, "Players": [{"IdPlayer": 7, "Bounty": 50}]})"));
    ASSERT_TRUE(tournament);
    // The update belongs to tournament 45 and the table to 44, so nothing may change, even though
    // player 7 is in both.
    table->info->updatePlayersBountyWithInfo(*tournament);
    EXPECT_EQ(table->info->players[0].bounty, 1);
    // With the ids now equal, the same update applies: player 7 goes from 1 to 50, and player 8,
    // whom it does not name, keeps 2.
    tournament->id = 44;
    table->info->updatePlayersBountyWithInfo(*tournament);
    EXPECT_EQ(table->info->players[0].bounty, 50);
    EXPECT_EQ(table->info->players[1].bounty, 2);
}

} // namespace
} // namespace tessaly::testing
