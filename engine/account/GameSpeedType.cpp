/*
 * Looks up a table speed's seconds to act in the shared user's settings, and gives the speed its
 * display name.
 */
#include "engine/account/GameSpeedType.h"

#include "engine/account/UserManager.h"
#include "engine/foundation/Localization.h"

namespace tessaly {

std::optional<qint64> getTimeToPlay(GameSpeedType speed)
{
    const std::optional<Setting>& setting = UserManager::shared().setting;
    if (!setting)
        return std::nullopt;
    // Every speed but fast takes the normal time, so a newly added enumerator would too.
    const qint64 seconds = speed == GameSpeedType::fast ? setting->TimeToPlayFast : setting->TimeToPlayNormal;
    if (seconds <= 0)
        return std::nullopt;
    return seconds;
}

QString getName(GameSpeedType speed)
{
    return speed == GameSpeedType::fast ? QStringLiteral("Fast") : clean(QStringLiteral("LABEL.NORMAL"));
}

} // namespace tessaly
