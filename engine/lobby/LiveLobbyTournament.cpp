/*
 * Builds the live state of one tournament straight from a JSON object, one key per field, with no
 * further logic. Two keys describe the stage: Status2 is decoded into the enum with Canceled as
 * the fallback, so its in-class Hidden default never survives construction, while Status keeps the
 * plain number.
 */
#include "engine/lobby/LiveLobbyTournament.h"

#include "engine/foundation/JsonReader.h"

namespace tessaly {

LiveLobbyTournament::LiveLobbyTournament(const JsonReader& json)
    : Status2(tournamentStatusFrom(json["Status2"].toInt()).value_or(TournamentStatus::Canceled))
    , Status(json["Status"].toInt())
    , NbPlayersRegistered(json["NbPlayersRegistered"].toInt())
    , NbPlayersActive(json["NbPlayersActive"].toInt())
    , idTournament(json["IdTournament"].toInt())
    , Blind(json["Blind"].toInt())
    , Ante(json["Ante"].toInt())
    , NextBlind(json["NextBlind"].toInt())
    , NextAnte(json["NextAnte"].toInt())
    , StartIn(json["StartIn"].toInt())
    , RegistrationsStartIn(json["RegistrationsStartIn"].toInt())
    , RegistrationEndIn(json["RegistrationEndIn"].toInt())
    , BlindIncreaseIn(json["BlindIncreaseIn"].toInt())
    , BreakIn(json["BreakIn"].toInt())
    , BreakEndIn(json["BreakEndIn"].toInt())
    , EndedSince(json["EndedSince"].toInt())
    , ReBuyEndIn(json["ReBuyEndIn"].toInt())
{
}

} // namespace tessaly
