/*
 * Fills a tournament player from one JSON object; position is not read here and stays 0 until the
 * ranking is written.
 */
#include "engine/lobby/TournamentPlayer.h"

#include "engine/foundation/JsonReader.h"

namespace tessaly {

TournamentPlayer::TournamentPlayer(const JsonReader& json)
    : IdPlayer(json["IdPlayer"].toInt())
    , IdTable(json["IdTable"].toInt())
    , name(json["Name"].toText())
    , chips(json["NbChips"].toInt())
    , positionEnded(json["PositionEnded"].toInt())
    , EndingPrice(json["EndingPrice"].toInt())
    , Bounty(json["Bounty"].toInt())
    , BountyEarned(json["BountyEarned"].toInt())
{
}

} // namespace tessaly
