#pragma once

#include "engine/connection/ServerMessage.h"
#include "engine/table/BeforeSnapshot.h"

#include <QtGlobal>

#include <optional>
#include <span>

namespace tessaly {

// The kinds of table event that ask the player something (his turn or draw
// turn and their clock, show cards, rebuy, add-on, re-entry, a deal, rabbit
// hunting): the one list the tables' catch-up (handed on at once, never
// held), the dispatcher (the server's countdown shortened by the time its
// frame waited in the client) and the snapshot rule read, so they agree.
struct PlayerQuestion {
    ServerMessage kind;
    // Asks only when it names the player; otherwise it asks whoever reads it.
    bool namesThePlayer = false;
    // Where the server's countdown is, counted from when it sent the event.
    enum class Clock : qint8 {
        // No countdown of its own.
        none,
        // The turn's own, read from its fields by the turn's handler.
        turnsOwn,
        // Seconds in "Value".
        value,
        // Whole seconds in "Value2".
        value2,
        // Seconds, the first of "Values".
        firstOfValues,
        // Read by the window from the time the event waited.
        readsTheWait,
    } clock = Clock::none;
    // What the table's snapshot makes of the event when it is another's.
    BeforeSnapshot beforeSnapshot = BeforeSnapshot::ahead;
};

std::span<const PlayerQuestion> playerQuestions();
// The kind's entry; null for a kind that asks nothing.
const PlayerQuestion* playerQuestion(qint64 kind);
// Whether the event asks the logged-in player (player: whom it names).
bool asksThePlayer(qint64 kind, std::optional<qint64> player);
// Whether the event carries a countdown the server started when it sent it.
bool countsDown(qint64 kind);

} // namespace tessaly
