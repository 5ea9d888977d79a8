#include "engine/table/SentDecision.h"

#include "engine/lobby/Player.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/TableInfo.h"

#include <algorithm>
#include <limits>

namespace tessaly {

namespace {

// What the seat has put in this hand: earlier rounds' bets and this one's
// (both never negative: the snapshot and the bids clamp them).
qint64 committedOf(const Player* seat)
{
    if (!seat)
        return 0;
    return seat->moneyBidTotal + std::min(seat->moneyBid, std::numeric_limits<qint64>::max() - seat->moneyBidTotal);
}

} // namespace

SentDecision::SentDecision(const TableInfo& table, const PlayerTurnChange& turn, qint64 amount)
    : handNumber_(table.handNumber())
    , amount_(amount)
    , committed_(committedOf(table.myPlayer()))
    , board_(table.publicCards.size())
    , highestBet_(turn.highestBet)
    , alreadyBet_(turn.playerAlreadyBet)
{
}

SentDecision::Fate SentDecision::bySnapshot(const TableInfo& snapshot) const
{
    const Player* seat = snapshot.myPlayer();
    if (snapshot.handNumber() != handNumber_ || !seat)
        return Fate::unknowable;
    const qint64 committed = committedOf(seat);
    // Nobody but the player puts his chips in while his turn is open.
    if (committed > committed_)
        return Fate::arrived;
    if (seat->hasFolded) {
        if (amount_ < 0)
            return Fate::arrived;
        // Folded with what he had in before his bet: the server's clock ran
        // out on a turn it never had his answer for. A check leaves no
        // trace: folded later, or for it, cannot be told apart; nor can a
        // snapshot whose amounts do not agree with what was there.
        return addsChips() && committed == committed_ ? Fate::lost : Fate::unknowable;
    }
    // The server deals the next street only once he has acted.
    if (snapshot.publicCards.size() > board_)
        return Fate::arrived;
    return Fate::undecided;
}

SentDecision::Fate SentDecision::byTurn(const TableInfo& table, const PlayerTurnChange& turn) const
{
    if (table.handNumber() != handNumber_)
        return Fate::unknowable;
    // Nobody acts after him before he has.
    if (!turn.isMine())
        return Fate::arrived;
    const bool sameTurn = table.publicCards.size() == board_ && turn.highestBet == highestBet_ &&
                          turn.playerAlreadyBet == alreadyBet_;
    return sameTurn ? Fate::lost : Fate::arrived;
}

} // namespace tessaly
