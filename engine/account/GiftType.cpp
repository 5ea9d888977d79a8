#include "engine/account/GiftType.h"

namespace tessaly {

std::optional<GiftType> giftTypeFromRawValue(qint64 raw)
{
    if (raw < qint64(GiftType::signup) || raw > qint64(GiftType::referFriendReferrer))
        return std::nullopt;
    return GiftType(raw);
}

QString textLabel(GiftType type)
{
    switch (type) {
    case GiftType::signup: return QStringLiteral("Signup bonus");
    case GiftType::deposit: return QStringLiteral("Surprise");
    case GiftType::rakeBack: return QStringLiteral("Rakeback");
    case GiftType::referFriendRegister: return QStringLiteral("Referer bonus");
    case GiftType::referFriendReferrer: return QStringLiteral("RAF bonus");
    }
    return QString();
}

} // namespace tessaly
