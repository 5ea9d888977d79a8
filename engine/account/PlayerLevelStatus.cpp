/*
 * Reads the player's loyalty state in one currency from JSON and works out the amount earned
 * within the current level.
 */
#include "engine/account/PlayerLevelStatus.h"

#include "engine/foundation/Skin.h"

namespace tessaly {

// Members are initialised in the order the class declares them, so currencyId must stay declared
// before currency, whose lookup reads it.
PlayerLevelStatus::PlayerLevelStatus(const JsonReader& json)
    : currencyId(json["Currency"].toInt())
    , currency(Skin::shared().currencyWithID(currencyId))
    , level(playerLevelFromRawValue(json["Level"].toInt()).value_or(PlayerLevel::Basic))
    , progress(json["Progress"].toInt())
    , currentLevelAmount(json["AmountCurrentLevel"].toInt())
    , nextLevelAmount(json["AmountNextLevel"].toInt())
    , amountRakebackPaid(json["AmountRakebackPaid"].toInt())
    , totalRakebackEarned(json["TotalRakebackEarned"].toInt())
    , levelUp(json["IsPromotion"].toBool())
    , rewardPercentage(json["RewardPercentage"].toDouble())
    , rewardPercentageNextLevel(json["RewardPercentageNextLevel"].toDouble())
    , playerID(json["IdPlayer"].toInt())
{
}

// Thresholds 1000 and 5000 with progress 25 give 4000 × 25 / 100 = 1000, which does not include
// the 1000 of the current threshold.
qint64 PlayerLevelStatus::playerRankCurrentLevelEarned() const
{
    // Wide arithmetic: thresholds near the 64-bit limit must not wrap.
    const __int128 earned = (__int128(nextLevelAmount) - currentLevelAmount) * progress / 100;
    return qint64(qBound<__int128>(std::numeric_limits<qint64>::min(), earned, std::numeric_limits<qint64>::max()));
}

} // namespace tessaly
