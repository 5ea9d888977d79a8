/*
 * Reads one prize place from a JSON object, taking its three values as integers.
 */
#include "engine/lobby/TournamentPrize.h"

#include "engine/foundation/JsonReader.h"

namespace tessaly {

TournamentPrize::TournamentPrize(const JsonReader& json)
    : amount(json["Amount"].toInt())
    , percentage(json["Percentage"].toInt())
    , position(json["Position"].toInt())
{
}

} // namespace tessaly
