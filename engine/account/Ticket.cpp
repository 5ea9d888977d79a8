/*
 * Reads a tournament ticket from JSON and converts its worth from server units to whole currency
 * units.
 */
#include "engine/account/Ticket.h"

#include "engine/foundation/Skin.h"

#include <QJsonObject>

namespace tessaly {

Ticket::Ticket(const JsonReader& json)
    : name(json["Name"].toText())
    , value(json["Value"].toInt())
    , amount(json["Qty"].toInt())
    , currency(json["Currency"].toInt())
    , id(json["Id"].toInt())
{
}

Ticket Ticket::demo()
{
    return Ticket(JsonReader(QJsonObject{{"Qty", 1}, {"Name", "10+1"}, {"Value", 110000}, {"Currency", 0}, {"Id", 16}}));
}

double Ticket::getEntry() const
{
    const auto found = Skin::shared().currencyWithID(currency);
    // A multiplier below 1 also gives 0, which rules out dividing by zero. Otherwise 1100 with
    // multiplier 100 gives 11.
    if (!found || found->multiplier < 1)
        return 0;
    return double(value) / double(found->multiplier);
}

} // namespace tessaly
