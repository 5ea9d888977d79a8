/*
 * Turns a table-assignment message into a record by two routes: the JsonReader constructor takes
 * the values leniently, while decode passes the keys through one StrictJson, which decides at the
 * end whether the record or nothing is returned.
 */
#include "engine/lobby/MTTTableAssigned.h"

#include "engine/foundation/JsonReader.h"
#include "engine/foundation/StrictJson.h"

namespace tessaly {

MTTTableAssigned::MTTTableAssigned(const JsonReader& json)
    : IdPlayer(json["IdPlayer"].toInt())
    , IdTournament(json["IdTournament"].toInt())
    , IdTable(json["IdTable"].toInt())
    , MsgType(json["MsgType"].toInt())
    , playerData(json["playerData"])
    , Value(json["Value"].toInt())
{
}

// Gives decode a blank record to fill: the player comes from an empty reader and the numbers keep
// their 0 initialisers.
MTTTableAssigned::MTTTableAssigned() : playerData(JsonReader{}) {}

std::optional<MTTTableAssigned> MTTTableAssigned::decode(const QJsonValue& json, QString* error)
{
    StrictJson read(json, QStringLiteral("MTTTableAssigned"));
    MTTTableAssigned record;
    record.IdPlayer = read.integer(QStringLiteral("IdPlayer"));
    record.IdTournament = read.integer(QStringLiteral("IdTournament"));
    record.IdTable = read.integer(QStringLiteral("IdTable"));
    record.MsgType = read.integer(QStringLiteral("MsgType"));
    QString playerError;
    // The nested player has a strict decoder of its own, so its reason is caught separately and
    // reported to the outer reader with the key in front.
    if (auto player = PlayerData::decode(json.toObject().value(QStringLiteral("playerData")), &playerError))
        record.playerData = std::move(*player);
    else
        read.fail(QStringLiteral("\"playerData\": ") + playerError);
    record.Value = read.integer(QStringLiteral("Value"));
    return read.result(record, error);
}

} // namespace tessaly
