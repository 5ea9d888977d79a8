// What the server's word on a table, after the connection a decision went on
// was lost unanswered, says of that decision: a snapshot that shows it
// played, or shows the hand gone on without it, or cannot tell; and the turn
// that follows such a snapshot.
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/SentDecision.h"
#include "engine/table/TableInfo.h"
#include "tests/engine/table/TableFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tessaly::testing {
namespace {

constexpr qint64 me = 1001;
constexpr qint64 hand = 7;

using Fate = SentDecision::Fate;

QJsonArray flop()
{
    return {QJsonObject{{"Number", 14}, {"Suit", 0}}, QJsonObject{{"Number", 9}, {"Suit", 1}},
            QJsonObject{{"Number", 2}, {"Suit", 3}}};
}

// The player's seat as a snapshot has it (none: not seated), with Ada beside him.
struct Seat {
    qint64 bid = 0;
    qint64 bidTotal = 0;
    bool folded = false;
    bool seated = true;
};

TableInfo snapshot(qint64 handNumber, Seat seat, const QJsonArray& board = {})
{
    QJsonArray players{QJsonObject{{"Id", 11}, {"Name", "Ada"}, {"Money", 5000}, {"Status", 1}, {"MoneyBid", 100}}};
    if (seat.seated)
        players.append(QJsonObject{{"Id", me}, {"Name", "me"}, {"Money", 4000}, {"Status", 1}, {"MoneyBid", seat.bid},
                                   {"MoneyBidTotal", seat.bidTotal}, {"HasFold", seat.folded}});
    const QJsonObject info{{"Id", 102}, {"HandNumber", handNumber}, {"Players", players}, {"PublicCards", board}};
    return TableInfo(JsonReader(info));
}

// A turn of playerId: minimum bet 100, the given highest bet and what the
// player has in already.
std::unique_ptr<PlayerTurnChange> turnOf(qint64 playerId, qint64 highestBet, qint64 alreadyBet)
{
    const QJsonObject turn{{"IdTable", 102}, {"IdPlayer", playerId}, {"Value", highestBet}, {"Value2", 200},
                           {"Value3", 4000}, {"Values", QJsonArray{4000, alreadyBet, 0, 150, highestBet, 15}}};
    return std::make_unique<PlayerTurnChange>(JsonReader(turn));
}

// Sent on hand 7 before the flop, the player's small blind of 50 in, facing
// the big blind of 100: a call (100), a fold (-1); or, his big blind in and
// nobody raising, a check (100).
enum class Sent { call, fold, check };

SentDecision decision(Sent sent)
{
    const bool check = sent == Sent::check;
    const TableInfo before = snapshot(hand, {.bid = check ? 100 : 50});
    const auto turn = turnOf(me, 100, check ? 100 : 50);
    return SentDecision(before, *turn, sent == Sent::fold ? -1 : 100);
}

class SentDecisionTest : public TableFixture {
protected:
    void SetUp() override
    {
        TableFixture::SetUp();
        login(me);
    }
};

struct SnapshotCase {
    const char* name;
    Sent sent;
    qint64 handNumber;
    Seat seat;
    bool flopDealt;
    Fate fate;
};

TEST_F(SentDecisionTest, TheSnapshotShowsItPlayedGoneWithoutItOrLeavesItToTheTurn)
{
    const SnapshotCase cases[] = {
        {"the call in his bet", Sent::call, hand, {.bid = 100}, false, Fate::arrived},
        {"the call in the hand's bets, the flop dealt", Sent::call, hand, {.bidTotal = 100}, true, Fate::arrived},
        {"folded on the server's clock with his blind in", Sent::call, hand, {.bid = 50, .folded = true}, false,
         Fate::lost},
        {"folded, with amounts that were never his", Sent::call, hand, {.folded = true}, false, Fate::unknowable},
        {"his blind in and nothing more", Sent::call, hand, {.bid = 50}, false, Fate::undecided},
        {"a snapshot without his bets", Sent::call, hand, {}, false, Fate::undecided},
        {"another hand", Sent::call, hand + 1, {.bid = 100}, false, Fate::unknowable},
        {"his seat gone", Sent::call, hand, {.seated = false}, false, Fate::unknowable},
        {"the fold in the hand", Sent::fold, hand, {.bid = 50, .folded = true}, false, Fate::arrived},
        {"the fold not yet played", Sent::fold, hand, {.bid = 50}, false, Fate::undecided},
        {"a check, the flop dealt", Sent::check, hand, {.bidTotal = 100}, true, Fate::arrived},
        {"a check, folded since", Sent::check, hand, {.bid = 100, .folded = true}, false, Fate::unknowable},
        {"a check, the street as it was", Sent::check, hand, {.bid = 100}, false, Fate::undecided},
    };
    for (const SnapshotCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decision(c.sent).bySnapshot(snapshot(c.handNumber, c.seat, c.flopDealt ? flop() : QJsonArray())),
                  c.fate);
    }
}

struct TurnCase {
    const char* name;
    qint64 player;
    qint64 highestBet;
    qint64 alreadyBet;
    bool flopDealt;
    qint64 handNumber;
    Fate fate;
};

TEST_F(SentDecisionTest, TheTurnAfterTheSnapshotIsHisSameTurnStillOpenOrTheGameGoneOn)
{
    const TurnCase cases[] = {
        {"his same turn", me, 100, 50, false, hand, Fate::lost},
        {"his turn again after a raise behind him", me, 300, 100, false, hand, Fate::arrived},
        {"his turn on the flop", me, 0, 0, true, hand, Fate::arrived},
        {"another player's turn", 11, 100, 100, false, hand, Fate::arrived},
        {"his turn in another hand", me, 100, 50, false, hand + 1, Fate::unknowable},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TableInfo table = snapshot(c.handNumber, {.bid = 50}, c.flopDealt ? flop() : QJsonArray());
        EXPECT_EQ(decision(Sent::call).byTurn(table, *turnOf(c.player, c.highestBet, c.alreadyBet)), c.fate);
    }
    // A check on the flop, his turn there again with nothing bet: the street
    // as it was, the same turn.
    const TableInfo onTheFlop = snapshot(hand, {}, flop());
    const SentDecision check(onTheFlop, *turnOf(me, 0, 0), 0);
    EXPECT_EQ(check.byTurn(onTheFlop, *turnOf(me, 0, 0)), Fate::lost);
}

} // namespace
} // namespace tessaly::testing
