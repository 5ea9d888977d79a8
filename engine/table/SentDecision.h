#pragma once

#include <QtGlobal>

namespace tessaly {

class PlayerTurnChange;
class TableInfo;

// The player's decision as it was written at a table: the amount sent and
// what the table looked like then (the hand, the board, his chips in the
// hand, the bets of his turn). Written to a connection that was lost before
// the server answered it, it is in doubt: only the server's next word on the
// table tells whether it arrived, and nothing of it is sent again. The
// table's snapshot shows it played (his chips in the hand grown, his seat
// folded by his fold, the board dealt on with him still in) or gone without
// it (his seat folded while he bet); where it shows neither, the turn that
// follows does: his same turn still open, or the game gone on.
class SentDecision {
public:
    enum class Fate {
        // Nothing says yet: the table's next turn will.
        undecided,
        arrived,
        lost,
        // The hand is over, the seat gone, or the seat folded after a check:
        // what the server did with it is not to be told from what it says.
        unknowable,
    };

    SentDecision(const TableInfo& table, const PlayerTurnChange& turn, qint64 amount);

    // What the table's snapshot after the loss says of it.
    Fate bySnapshot(const TableInfo& snapshot) const;
    // What a turn at the table says of it, once that snapshot came.
    Fate byTurn(const TableInfo& table, const PlayerTurnChange& turn) const;

    qint64 handNumber() const { return handNumber_; }
    qint64 amount() const { return amount_; }

    // Its connection was lost before the server answered it.
    bool inDoubt = false;
    // The table's snapshot came since the loss.
    bool snapshotSeen = false;

private:
    // A call, bet or raise: chips the seat had not put in for the turn.
    bool addsChips() const { return amount_ > alreadyBet_; }

    qint64 handNumber_ = 0;
    qint64 amount_ = 0;
    qint64 committed_ = 0;
    qsizetype board_ = 0;
    qint64 highestBet_ = 0;
    qint64 alreadyBet_ = 0;
};

} // namespace tessaly
