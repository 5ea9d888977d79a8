#pragma once

#include "engine/account/GatewayFieldItem.h"
#include "engine/account/LocalizableServerString.h"

#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace tessaly {

// One payment gateway the server offers for deposits or withdrawals.
class GatewayResponseInfo {
public:
    static constexpr qint64 everyCurrency = -1;

    // Strict: every key but "fields" is required with its kind.
    static std::optional<GatewayResponseInfo> decode(const QJsonValue& json, QString* error = nullptr);
    // A whole list of the reply; one bad gateway fails it, and the reason is
    // logged. Anything but a list is no list.
    static QList<GatewayResponseInfo> decodeList(const QJsonValue& json);

    QList<GatewayFieldItem> fieldsObjects() const { return fields.value_or(QList<GatewayFieldItem>{}); }
    bool isVoucher() const { return name == QLatin1String("PerfectMoneyVoucher"); }

    QString name;
    QString logo;
    QList<LocalizableServerString> displayName;
    QList<LocalizableServerString> description;
    std::optional<QList<GatewayFieldItem>> fields;
    qint64 currencyId = 0;
    qint64 trustLevel = 0;
    bool onlyVerified = false;
    bool showAmountField = false;
    bool showSubmit = false;
};

// The gateways of the given currency, then those for every currency, each in
// list order. Nothing without a currency.
QList<GatewayResponseInfo> currentCurrencyGateways(const QList<GatewayResponseInfo>& gateways,
                                                   std::optional<qint64> currencyId);
// The same for the skin's current currency.
QList<GatewayResponseInfo> currentCurrencyGateways(const QList<GatewayResponseInfo>& gateways);

} // namespace tessaly
