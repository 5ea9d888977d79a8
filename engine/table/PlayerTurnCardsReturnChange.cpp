/*
 * Reads a draw turn from its message and runs its countdown directly on timeToPlay, reporting
 * through onTimeChange.
 */
#include "engine/table/PlayerTurnCardsReturnChange.h"

#include "engine/connection/ServerMsg.h"
#include "engine/table/TableConsole.h"

namespace tessaly {

// countdown is built from tableID and playerID, so it must stay declared after them in the class:
// members initialise in declaration order, not in the order of this list.
PlayerTurnCardsReturnChange::PlayerTurnCardsReturnChange(const ServerMsg& msg)
    : tableID(msg.IdTable.value_or(0))
    , playerID(msg.IdPlayer.value_or(0))
    , handNumber(msg.Value)
    , timeToPlay(msg.values && !msg.values->isEmpty() ? msg.values->first().toDouble() : 0.0)
    , countdown(tableID, playerID)
{
}

PlayerTurnCardsReturnChange::~PlayerTurnCardsReturnChange()
{
    printHandFlow(this, QStringLiteral("PlayerTurnCardsReturnChange: Reclaiming memory"));
}

void PlayerTurnCardsReturnChange::runTimer(std::optional<double> value)
{
    // The old countdown works on timeToPlay, so it is cancelled before the value changes. Without
    // a value the count goes on from what is left, which is 0 after stopTimer.
    countdown.cancel();
    if (value)
        timeToPlay = *value;
    printHandFlow(this, QStringLiteral("PlayerTurnCardsReturnChange: Creating timer"));
    countdown.start(
        &timeToPlay,
        [this] {
            printHandFlow(this, [this] { return QStringLiteral("Ticking time for playerID: ") + QString::number(playerID); });
            report();
        },
        [this] { stopTimer(); });
}

void PlayerTurnCardsReturnChange::stopTimer()
{
    printHandFlow(this, QStringLiteral("PlayerTurnCardsReturnChange: Stopping timer."));
    countdown.cancel();
    timeToPlay = 0;
    report();
}

void PlayerTurnCardsReturnChange::report() const
{
    // The callback is optional; calling an empty std::function would throw.
    if (onTimeChange)
        onTimeChange();
}

} // namespace tessaly
