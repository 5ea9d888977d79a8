#include "engine/lobby/LiveLobbyRingSelected.h"

#include <algorithm>

namespace tessaly {

LiveLobbyRingSelected::LiveLobbyRingSelected(const JsonReader& json)
    : tableID(json["IdTable"].toInt())
    , waitingPlayerNames(json["WaitingListName"].toTextList().value_or(QStringList{}))
    , players(json["Players"].toList())
{
}

qint64 LiveLobbyRingSelected::seatPlayerId(const JsonReader& seat)
{
    if (seat.contains(QStringLiteral("PlayerId")))
        return seat["PlayerId"].toInt();
    return seat["Id"].toInt();
}

qint64 LiveLobbyRingSelected::getTotalPlayersSitting() const
{
    return std::count_if(players.begin(), players.end(), [](const JsonReader& seat) { return seatPlayerId(seat) != 0; });
}

bool LiveLobbyRingSelected::seatsPlayer(std::optional<qint64> playerId) const
{
    if (!playerId)
        return false;
    return std::any_of(players.begin(), players.end(),
                       [&](const JsonReader& seat) { return seatPlayerId(seat) == *playerId; });
}

} // namespace tessaly
