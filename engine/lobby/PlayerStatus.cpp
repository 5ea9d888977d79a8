/*
 * Checks raw server status numbers and decides what the sit-out/back button requests and reads.
 */
#include "engine/lobby/PlayerStatus.h"

#include "engine/foundation/Localization.h"

namespace tessaly {

std::optional<PlayerStatus> playerStatusFrom(qint64 raw)
{
    // The cast accepts any number, so this range must match the enum's ends.
    if (raw < 1 || raw > 8)
        return std::nullopt;
    return static_cast<PlayerStatus>(raw);
}

PlayerStatus nextMessage(PlayerStatus status)
{
    switch (status) {
    case PlayerStatus::ready: return PlayerStatus::sitoutNextHand;
    case PlayerStatus::cashier: return PlayerStatus::cashier;
    default: return PlayerStatus::ready;
    }
}

// Groups the statuses as nextMessage does; caption and request have to change together.
QString getStringValue(PlayerStatus status)
{
    switch (status) {
    case PlayerStatus::ready: return clean(QStringLiteral("BUTTON.SITOUT"));
    case PlayerStatus::cashier: return clean(QStringLiteral("BUTTON.BUY"));
    default: return clean(QStringLiteral("BUTTON.IMBACK"));
    }
}

} // namespace tessaly
