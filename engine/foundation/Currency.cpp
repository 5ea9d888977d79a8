/*
 * Builds currency records from JSON and filters lists of them. The server's currencies and the
 * built-in tournament one both pass through fromJson, which finishes each record with the skin's
 * club names; withoutTourney then tells them apart by id alone.
 */
#include "engine/foundation/Currency.h"

#include "engine/foundation/Engine.h"
#include "engine/foundation/Skin.h"

#include <QJsonObject>

namespace tessaly {

namespace {

constexpr qint64 worldCurrencyId = 6;

} // namespace

Currency Currency::fromJson(const JsonReader& json)
{
    Currency currency;
    currency.symbol = json["Symbol"].toText();
    currency.symbolAfter = json["SymbolAfter"].toBool();
    currency.id = json["Id"].toInt();
    currency.code = json["Code"].toText();
    currency.multiplier = json["Multiplier"].toInt();
    currency.decimalsVisible = json["NbDecimalVisible"].toInt();
    currency.name = json["Name"].toText();
    currency.iso = json["Iso"].toText();
    // The skin is reached through the engine; with none alive the code and ISO stay as read.
    if (Engine::exists())
        currency.applyClubNames(Skin::shared().config().clubCurrencyNames());
    return currency;
}

Currency Currency::tournamentCurrency()
{
    return fromJson(JsonReader(QJsonObject{
        {"Symbol", ""},
        {"SymbolAfter", false},
        {"Id", tournamentId},
        {"Code", "Tourney"},
        {"Multiplier", 1},
        {"NbDecimalVisible", 0},
        {"Name", "Tournament"},
        {"Iso", ""},
    }));
}

void Currency::applyClubNames(bool clubNames)
{
    if (!clubNames)
        return;
    // Currency 6 gets "World" and any other, the tournament one with id 8 included, gets "Club";
    // name and symbol stay.
    code = iso = id == worldCurrencyId ? QStringLiteral("World") : QStringLiteral("Club");
}

QList<Currency> withoutTourney(const QList<Currency>& currencies)
{
    QList<Currency> kept;
    for (const Currency& currency : currencies) {
        if (!currency.isTourney())
            kept.append(currency);
    }
    return kept;
}

} // namespace tessaly
