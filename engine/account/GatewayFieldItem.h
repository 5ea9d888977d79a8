#pragma once

#include "engine/account/LocalizableServerString.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {

// One input of a gateway's deposit or withdrawal form, as the server
// describes it.
class GatewayFieldItem {
public:
    // Strict: every key but "values" is required with its kind.
    static std::optional<GatewayFieldItem> decode(const QJsonValue& json, QString* error = nullptr);

    // A required dropdown choosing among the given texts.
    static GatewayFieldItem createForGateways(const QStringList& choices);

    // The non-empty choices, in order.
    QStringList valueStrings() const;

    QString typeOfView;
    bool shouldCacheIt = false;
    bool isAmountField = false;
    std::optional<QStringList> values;
    QList<LocalizableServerString> hint;
    QString inputType;
    bool required = false;
    QString fieldName;
    QString regex;
};

} // namespace tessaly
