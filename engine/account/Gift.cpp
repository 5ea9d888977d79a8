/*
 * Reads a bonus from one JSON object of a server reply, and sorts a list of such bonuses into one
 * list per currency id.
 */
#include "engine/account/Gift.h"

namespace tessaly {

Gift::Gift(const JsonReader& json)
    : amountRemaining(json["AmountRemaining"].toInt())
    , amountTotal(json["AmountTotal"].toInt())
    , currency(json["Currency"].toInt())
    , data(json["Data"].toInt())
    , id(json["Id"].toInt())
    , pointsRequired(json["PointsRequired"].toInt())
    , type(giftTypeFromRawValue(json["Type"].toInt()))
{
}

QHash<qint64, QList<Gift>> Gift::groupByCurrency(const QList<Gift>& gifts)
{
    QHash<qint64, QList<Gift>> groups;
    // The index operator creates an empty list at a currency's first gift, so a currency without
    // gifts has no key.
    for (const Gift& gift : gifts)
        groups[gift.currency].append(gift);
    return groups;
}

} // namespace tessaly
