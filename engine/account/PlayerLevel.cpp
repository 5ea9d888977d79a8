#include "engine/account/PlayerLevel.h"

namespace tessaly {

std::optional<PlayerLevel> playerLevelFromRawValue(qint64 raw)
{
    if (raw < qint64(PlayerLevel::Basic) || raw > qint64(PlayerLevel::Diamond))
        return std::nullopt;
    return PlayerLevel(raw);
}

QString currentLevelString(PlayerLevel level)
{
    switch (level) {
    case PlayerLevel::Basic: return QStringLiteral("Basic");
    case PlayerLevel::Bronze: return QStringLiteral("Bronze");
    case PlayerLevel::Silver: return QStringLiteral("Silver");
    case PlayerLevel::Gold: return QStringLiteral("Gold");
    case PlayerLevel::Platinum: return QStringLiteral("Platinum");
    case PlayerLevel::Diamond: return QStringLiteral("Diamond");
    }
    return QString();
}

QString nextLevelString(PlayerLevel level)
{
    if (level >= PlayerLevel::Platinum)
        return QStringLiteral("Max Level");
    return currentLevelString(PlayerLevel(int(level) + 1));
}

QColor currentColor(PlayerLevel level)
{
    switch (level) {
    case PlayerLevel::Basic: return QColor(255, 255, 255);
    case PlayerLevel::Bronze: return QColor(135, 75, 40);
    case PlayerLevel::Silver: return QColor(163, 161, 161);
    case PlayerLevel::Gold: return QColor(254, 230, 1);
    case PlayerLevel::Platinum: return QColor(146, 209, 253);
    case PlayerLevel::Diamond: return QColor(253, 0, 10);
    }
    return QColor(255, 255, 255);
}

QColor nextLevelColor(PlayerLevel level)
{
    if (level == PlayerLevel::Diamond)
        return currentColor(level);
    return currentColor(PlayerLevel(int(level) + 1));
}

} // namespace tessaly
