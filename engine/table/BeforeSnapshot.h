#pragma once

#include "engine/foundation/JsonReader.h"

#include <QtGlobal>

namespace tessaly {

// What a table's snapshot makes of an event of that table read before it:
// the snapshot (TableInfo) holds the hand number, every seat (who sits
// there, stack, bet, status, cards, dealer and rock marks), the boards, the
// pots, the hand's strength and the bounty ring, and TableManager::handleInfo
// puts it in place of all of that. What the table keeps outside it (whose
// turn it is, the draw, the game status, a running hand's questions, the
// player's own account) the snapshot does not hold.
enum class BeforeSnapshot {
    // Writes only what the snapshot holds: the hand's flow and other
    // players' seats. Dropped.
    replaced,
    // Only the latest of its kind still open counts (a turn, a draw turn,
    // the turn's clock, the game status): applied behind the snapshot.
    latestBehind,
    // A question or state of the running hand: applied behind the snapshot
    // unless the hand ended since.
    handBehind,
    // Anything else, the player's own seat, a stack bought or won outside
    // the hand's flow included: applied ahead of the snapshot in its order,
    // so that what it wrote of a seat is then the snapshot's.
    ahead,
};

BeforeSnapshot beforeSnapshot(const JsonReader& message);

// Events after which no one is on turn until the next turn comes.
bool endsTheTurns(qint64 kind);
// A hand's start or end: what was open in the hand is over.
bool endsTheHand(qint64 kind);

} // namespace tessaly
