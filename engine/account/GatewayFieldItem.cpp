/*
 * Decodes one form field from JSON, builds the gateway dropdown and lists a field's usable
 * choices. Decoding passes each key through one StrictJson reader, and the reader's result call at
 * the end settles whether the item or an error comes back.
 */
#include "engine/account/GatewayFieldItem.h"

#include "engine/foundation/StrictJson.h"

namespace tessaly {

std::optional<GatewayFieldItem> GatewayFieldItem::decode(const QJsonValue& json, QString* error)
{
    StrictJson reader(json, QStringLiteral("GatewayFieldItem"));
    GatewayFieldItem item;
    item.typeOfView = reader.text(QStringLiteral("typeOfView"));
    item.shouldCacheIt = reader.flag(QStringLiteral("shouldCacheIt"));
    item.isAmountField = reader.flag(QStringLiteral("isAmountField"));
    // An absent key leaves the values unset, which stays distinct from an empty list.
    if (const auto values = reader.optionalArray(QStringLiteral("values"))) {
        QStringList texts;
        for (const QJsonValue& value : *values) {
            if (!value.isString()) {
                // The loop stops at the first bad entry; the failure is left with the reader for
                // the final result.
                reader.fail(QStringLiteral("\"values\" holds something other than a text"));
                break;
            }
            texts.append(value.toString());
        }
        item.values = texts;
    }
    item.hint = reader.records<LocalizableServerString>(QStringLiteral("hint"));
    item.inputType = reader.text(QStringLiteral("inputType"));
    item.required = reader.flag(QStringLiteral("required"));
    item.fieldName = reader.text(QStringLiteral("fieldName"));
    item.regex = reader.text(QStringLiteral("regex"));
    return reader.result(std::move(item), error);
}

GatewayFieldItem GatewayFieldItem::createForGateways(const QStringList& choices)
{
    GatewayFieldItem item;
    item.typeOfView = QStringLiteral("dropdown");
    item.values = choices;
    item.required = true;
    return item;
}

QStringList GatewayFieldItem::valueStrings() const
{
    QStringList texts;
    // Unset values count as an empty list. Positions can shift: from "", "A", "B" the result is
    // "A", "B", so an index into it is not an index into values.
    for (const QString& value : values.value_or(QStringList{})) {
        if (!value.isEmpty())
            texts.append(value);
    }
    return texts;
}

} // namespace tessaly
