#pragma once

#include "engine/account/PlayerLevel.h"
#include "engine/foundation/Currency.h"
#include "engine/foundation/JsonReader.h"

#include <QColor>
#include <QString>

#include <optional>

namespace tessaly {

// The player's loyalty state in one currency.
class PlayerLevelStatus {
public:
    explicit PlayerLevelStatus(const JsonReader& json);

    // What the level threshold the player has earned so far amounts to:
    // (next - current threshold) × progress ÷ 100, cut toward zero.
    qint64 playerRankCurrentLevelEarned() const;
    QColor currentColor() const { return tessaly::currentColor(level); }
    QString currentLevelString() const { return tessaly::currentLevelString(level); }

    // The id the server sent under "Currency", and that currency of the skin
    // when the skin knows it.
    qint64 currencyId = 0;
    std::optional<Currency> currency;
    // A level number this client does not know counts as Basic.
    PlayerLevel level = PlayerLevel::Basic;
    qint64 progress = 0;
    qint64 currentLevelAmount = 0;
    qint64 nextLevelAmount = 0;
    qint64 amountRakebackPaid = 0;
    qint64 totalRakebackEarned = 0;
    bool levelUp = false;
    double rewardPercentage = 0;
    double rewardPercentageNextLevel = 0;
    qint64 playerID = 0;
};

} // namespace tessaly
