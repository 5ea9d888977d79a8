/*
 * Fills a player record from JSON by two routes, a lenient constructor and a strict decode(),
 * which share the fields but not all the key names.
 */
#include "engine/connection/PlayerData.h"

#include "engine/foundation/StrictJson.h"

namespace tessaly {

// Here the id comes from "Id" and amountWon from "Value2", while decode() reads "id" and
// "amountWon". An object written for decode() would leave these two at their defaults.
PlayerData::PlayerData(const JsonReader& json)
    : Avatar(json["Avatar"].toText())
    , Bounty(json["Bounty"].toInt())
    , City(json["City"].toText())
    , Country(json["Country"].toText())
    , id(json["Id"].toInt())
    , Money(json["Money"].toInt())
    , Name(json["Name"].toText())
    , RunItTwice(json["RunItTwice"].toBool())
    , Status(json["Status"].toInt())
    , TimeBank(json["TimeBank"].toInt())
    , EndingPosition(json["EndingPosition"].toInt())
    , Rank(json["Rank"].toInt())
    , amountWon(json["Value2"].toInt())
{
}

std::optional<PlayerData> PlayerData::decode(const QJsonValue& value, QString* error)
{
    StrictJson json(value, QStringLiteral("PlayerData"));
    PlayerData record;
    record.Avatar = json.text(QStringLiteral("Avatar"));
    record.Bounty = json.integer(QStringLiteral("Bounty"));
    record.City = json.text(QStringLiteral("City"));
    record.Country = json.text(QStringLiteral("Country"));
    record.id = json.integer(QStringLiteral("id"));
    record.Money = json.integer(QStringLiteral("Money"));
    record.Name = json.text(QStringLiteral("Name"));
    record.RunItTwice = json.flag(QStringLiteral("RunItTwice"));
    record.Status = json.integer(QStringLiteral("Status"));
    record.TimeBank = json.integer(QStringLiteral("TimeBank"));
    record.EndingPosition = json.integer(QStringLiteral("EndingPosition"));
    record.Rank = json.integer(QStringLiteral("Rank"));
    record.amountWon = json.integer(QStringLiteral("amountWon"));
    // No read above returns early. Whether the filled record or nothing goes out is settled here,
    // once all the keys have been asked for.
    return json.result(record, error);
}

} // namespace tessaly
