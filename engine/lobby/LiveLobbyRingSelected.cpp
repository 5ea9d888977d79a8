/*
 * Reads the selected table's seats and waiting list, and answers who sits there by scanning the
 * seats.
 */
#include "engine/lobby/LiveLobbyRingSelected.h"

#include "engine/foundation/JsonReader.h"

#include <algorithm>

namespace tessaly {

LiveLobbyRingSelected::LiveLobbyRingSelected(const JsonReader& json)
    : tableID(json["IdTable"].toInt())
    , waitingPlayerNames(json["WaitingListName"].toTextList().value_or(QStringList{}))
{
    for (const JsonReader& seat : json["Players"].toList())
        players.append(Player(seat));
}

qint64 LiveLobbyRingSelected::getTotalPlayersSitting() const
{
    // Empty seats stay in players with id 0, so six seats with two of them empty count as four
    // players here but six in getSeatCount.
    return std::count_if(players.begin(), players.end(), [](const Player& seat) { return seat.id != 0; });
}

bool LiveLobbyRingSelected::seatsPlayer(std::optional<qint64> playerId) const
{
    // Without a player id there is nobody to look for, so the answer is false.
    if (!playerId)
        return false;
    return std::any_of(players.begin(), players.end(),
                       [&](const Player& seat) { return seat.id == *playerId; });
}

} // namespace tessaly
