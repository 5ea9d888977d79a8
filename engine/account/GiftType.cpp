/*
 * Checks the server's gift number before it becomes a GiftType, and gives each kind its localised
 * label.
 */
#include "engine/account/GiftType.h"

#include "engine/foundation/Localization.h"

namespace tessaly {

std::optional<GiftType> giftTypeFromRawValue(qint64 raw)
{
    // A range test is enough because the kinds run from 1 to 5 without a gap: 3 gives rakeBack, 0
    // and 6 give nothing. A kind added after the last must move the upper bound.
    if (raw < qint64(GiftType::signup) || raw > qint64(GiftType::referFriendReferrer))
        return std::nullopt;
    return GiftType(raw);
}

QString textLabel(GiftType type)
{
    switch (type) {
    case GiftType::signup: return clean(QStringLiteral("TEXT.GIFT.SIGNUP"));
    case GiftType::deposit: return clean(QStringLiteral("TEXT.GIFT.SURPRISE"));
    case GiftType::rakeBack: return clean(QStringLiteral("TEXT.GIFT.RAKEBACK"));
    case GiftType::referFriendRegister: return clean(QStringLiteral("TEXT.GIFT.REFERRED"));
    case GiftType::referFriendReferrer: return clean(QStringLiteral("TEXT.GIFT.REFERRER"));
    }
    return QString();
}

} // namespace tessaly
