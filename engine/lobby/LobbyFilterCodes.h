#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace tessaly {

// The codes the lobby list request uses for the filter choices, and the
// drop-down option texts (localisation keys) they come from.

enum class StakeTypeFilter : int { micro = 1, low = 2, med = 3, high = 4 };
enum class LimitTypeFilter : int { noLimit = 1, pot = 2, fixed = 4 };
enum class SpeedTypeFilter : int { normal = 1, fast = 2 };
enum class VariantTypeFilter : int {
    texasHoldEm = 1,
    texasHoldEmRock = 2,
    capTexasHoldEm = 3,
    omaha = 10,
    omahaHiLo = 11,
    omaha5 = 12,
    omaha5HiLo = 13,
    omaha6 = 14,
    triOmaha = 15,
    capOmaha = 16,
    sevenStud = 20,
    capOmaha5 = 22,
    capOmaha6 = 23,
    mixTable = 100,
};

std::optional<StakeTypeFilter> stakeTypeFilterFrom(qint64 raw);
std::optional<LimitTypeFilter> limitTypeFilterFrom(qint64 raw);
std::optional<SpeedTypeFilter> speedTypeFilterFrom(qint64 raw);
std::optional<VariantTypeFilter> variantTypeFilterFrom(qint64 raw);

// "LABEL.MICRO" … "LABEL.HIGH"; nothing for any other text.
std::optional<StakeTypeFilter> stakeTypeFilterFromString(const QString& option);
// "LABEL.NO" no limit, "BUTTON.POT" pot limit, anything else fixed.
LimitTypeFilter limitTypeFilterFromString(const QString& option);
// "LABEL.NORMAL" normal, anything else fast.
SpeedTypeFilter speedTypeFilterFromString(const QString& option);

template <class E>
constexpr int rawValue(E code)
    requires(std::is_same_v<E, StakeTypeFilter> || std::is_same_v<E, LimitTypeFilter>
             || std::is_same_v<E, SpeedTypeFilter> || std::is_same_v<E, VariantTypeFilter>)
{
    return static_cast<int>(code);
}

} // namespace tessaly
