#include "engine/lobby/MTTTableAssigned.h"

#include "engine/account/StrictJson.h"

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

std::optional<MTTTableAssigned> MTTTableAssigned::decode(const QJsonValue& json, QString* error)
{
    StrictJson read(json, QStringLiteral("MTTTableAssigned"));
    MTTTableAssigned record;
    record.IdPlayer = read.integer(QStringLiteral("IdPlayer"));
    record.IdTournament = read.integer(QStringLiteral("IdTournament"));
    record.IdTable = read.integer(QStringLiteral("IdTable"));
    record.MsgType = read.integer(QStringLiteral("MsgType"));
    const QJsonValue player = json.toObject().value(QStringLiteral("playerData"));
    if (!player.isObject())
        read.fail(QStringLiteral("MTTTableAssigned: \"playerData\" is missing or not an object"));
    record.playerData = JsonReader(player);
    record.Value = read.integer(QStringLiteral("Value"));
    return read.result(record, error);
}

} // namespace tessaly
