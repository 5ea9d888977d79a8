#include "engine/table/PlayerTurnCardsReturnChange.h"

#include "engine/connection/ServerMsg.h"

#include <cstdio>

namespace tessaly {

PlayerTurnCardsReturnChange::PlayerTurnCardsReturnChange(const ServerMsg& msg)
    : tableID(msg.IdTable.value_or(0))
    , playerID(msg.IdPlayer.value_or(0))
    , handNumber(msg.Value)
    , timeToPlay(msg.values && !msg.values->isEmpty() ? double(msg.values->first()) : 0.0)
    , countdown(tableID, playerID)
{
}

PlayerTurnCardsReturnChange::~PlayerTurnCardsReturnChange()
{
    std::puts("PlayerTurnCardsReturnChange: Reclaiming memory");
}

void PlayerTurnCardsReturnChange::runTimer(std::optional<double> value)
{
    countdown.cancel();
    if (value)
        timeToPlay = *value;
    std::puts("PlayerTurnCardsReturnChange: Creating timer");
    countdown.start(
        &timeToPlay,
        [this] {
            std::printf("Ticking time for playerID: %lld\n", static_cast<long long>(playerID));
            report();
        },
        [this] { stopTimer(); });
}

void PlayerTurnCardsReturnChange::stopTimer()
{
    std::puts("PlayerTurnCardsReturnChange: Stopping timer.");
    countdown.cancel();
    timeToPlay = 0;
    report();
}

void PlayerTurnCardsReturnChange::report() const
{
    if (onTimeChange)
        onTimeChange();
}

} // namespace tessaly
