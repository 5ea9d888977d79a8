/*
 * Checks the server's loyalty number and supplies the label and colour of a level and of the one
 * after it. The functions for the next level step the enum by one and reuse those for the current
 * level, so they depend on the values being consecutive.
 */
#include "engine/account/PlayerLevel.h"

#include "engine/foundation/Localization.h"

namespace tessaly {

std::optional<PlayerLevel> playerLevelFromRawValue(qint64 raw)
{
    // Valid from 0 to 5: -1 and 6 give nothing.
    if (raw < qint64(PlayerLevel::Basic) || raw > qint64(PlayerLevel::Diamond))
        return std::nullopt;
    return PlayerLevel(raw);
}

QString currentLevelString(PlayerLevel level)
{
    switch (level) {
    case PlayerLevel::Basic: return clean(QStringLiteral("TEXT.LEVEL.BASIC"));
    case PlayerLevel::Bronze: return clean(QStringLiteral("TEXT.LEVEL.BRONZE"));
    case PlayerLevel::Silver: return clean(QStringLiteral("TEXT.LEVEL.SILVER"));
    case PlayerLevel::Gold: return clean(QStringLiteral("TEXT.LEVEL.GOLD"));
    case PlayerLevel::Platinum: return clean(QStringLiteral("TEXT.LEVEL.PLATINUM"));
    case PlayerLevel::Diamond: return clean(QStringLiteral("TEXT.LEVEL.DIAMOND"));
    }
    return QString();
}

QString nextLevelString(PlayerLevel level)
{
    // Platinum already gets the maximum label, while nextLevelColor still returns Diamond's colour
    // for it. Gold (3) steps to 4 and gets Platinum's label.
    if (level >= PlayerLevel::Platinum)
        return clean(QStringLiteral("TEXT.LEVEL.MAX"));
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
    // Stepping on from Diamond would give 6, which has no case in currentColor and would come out
    // white.
    if (level == PlayerLevel::Diamond)
        return currentColor(level);
    return currentColor(PlayerLevel(int(level) + 1));
}

} // namespace tessaly
