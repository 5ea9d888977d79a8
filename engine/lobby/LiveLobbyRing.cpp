/*
 * Fills one cash table's live statistics from six numeric JSON fields, with tableID telling which
 * table they describe.
 */
#include "engine/lobby/LiveLobbyRing.h"

#include "engine/foundation/JsonReader.h"

namespace tessaly {

LiveLobbyRing::LiveLobbyRing(const JsonReader& json)
    : tableID(json["IdTable"].toInt())
    , numOfPlayers(json["NbPlayers"].toInt())
    , averagePot(json["AveragePot"].toInt())
    , playerFlop(json["PlayerFlop"].toInt())
    , handPerHr(json["HandPerHour"].toInt())
    , waitingList(json["WaitingList"].toInt())
{
}

} // namespace tessaly
