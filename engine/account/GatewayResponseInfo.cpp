/*
 * Decodes the payment gateways of a reply and picks those usable with a currency. A single gateway
 * reports its failure through the error text; the list decoder logs that text and returns an empty
 * list instead. The selection works on an already decoded list and copies the matches into a new
 * one.
 */
#include "engine/account/GatewayResponseInfo.h"

#include "engine/foundation/Logger.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/StrictJson.h"

namespace tessaly {

std::optional<GatewayResponseInfo> GatewayResponseInfo::decode(const QJsonValue& json, QString* error)
{
    StrictJson reader(json, QStringLiteral("GatewayResponseInfo"));
    GatewayResponseInfo info;
    info.name = reader.text(QStringLiteral("name"));
    info.logo = reader.text(QStringLiteral("logo"));
    info.displayName = reader.records<LocalizableServerString>(QStringLiteral("displayName"));
    info.description = reader.records<LocalizableServerString>(QStringLiteral("description"));
    info.fields = reader.optionalRecords<GatewayFieldItem>(QStringLiteral("fields"));
    info.currencyId = reader.integer(QStringLiteral("currencyId"));
    info.trustLevel = reader.integer(QStringLiteral("trustLevel"));
    info.onlyVerified = reader.flag(QStringLiteral("onlyVerified"));
    info.showAmountField = reader.flag(QStringLiteral("showAmountField"));
    info.showSubmit = reader.flag(QStringLiteral("showSubmit"));
    return reader.result(std::move(info), error);
}

QList<GatewayResponseInfo> GatewayResponseInfo::decodeList(const QJsonValue& json)
{
    // A missing list, a rejected list and a list with no gateways all come back empty; only the
    // log tells them apart.
    if (!json.isArray()) {
        debugPrintPretty(QStringLiteral("GatewayResponseInfo"), QStringLiteral("Gateway list missing or not a list"));
        return {};
    }
    QString error;
    auto decoded = StrictJson::decodeList<GatewayResponseInfo>(json.toArray(), &error);
    if (!decoded) {
        debugPrintPretty(QStringLiteral("GatewayResponseInfo"), QStringLiteral("Gateway list dropped: ") + error);
        return {};
    }
    return *decoded;
}

QList<GatewayResponseInfo> currentCurrencyGateways(const QList<GatewayResponseInfo>& gateways,
                                                   std::optional<qint64> currencyId)
{
    QList<GatewayResponseInfo> chosen;
    if (!currencyId)
        return chosen;
    // Two passes put the currency's own gateways first. For currency 5 and gateways with ids -1,
    // 5, 7, 5, the result is the second, the fourth, then the first.
    for (const GatewayResponseInfo& gateway : gateways) {
        if (gateway.currencyId == *currencyId)
            chosen.append(gateway);
    }
    for (const GatewayResponseInfo& gateway : gateways) {
        // When the requested id is itself everyCurrency, the first pass has already taken these
        // gateways, and without the second condition each would be listed twice.
        if (gateway.currencyId == GatewayResponseInfo::everyCurrency && *currencyId != GatewayResponseInfo::everyCurrency)
            chosen.append(gateway);
    }
    return chosen;
}

QList<GatewayResponseInfo> currentCurrencyGateways(const QList<GatewayResponseInfo>& gateways)
{
    const auto& current = Skin::shared().currency();
    // Before the skin has a currency this passes on no id, so even the gateways for every currency
    // are left out.
    return currentCurrencyGateways(gateways, current ? std::optional<qint64>(current->id) : std::nullopt);
}

} // namespace tessaly
