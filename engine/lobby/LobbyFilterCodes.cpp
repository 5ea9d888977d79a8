/*
 * Maps raw numbers and drop-down option texts to the filter codes of the lobby list request. The
 * number readers return nothing for a code outside their enum, so their casts never produce an
 * unnamed value. Of the text readers, the stake one rejects unknown options, while limit and speed
 * fall back to a default choice.
 */
#include "engine/lobby/LobbyFilterCodes.h"

namespace tessaly {

std::optional<StakeTypeFilter> stakeTypeFilterFrom(qint64 raw)
{
    if (raw < 1 || raw > 4)
        return std::nullopt;
    return static_cast<StakeTypeFilter>(raw);
}

std::optional<LimitTypeFilter> limitTypeFilterFrom(qint64 raw)
{
    // The codes are 1, 2 and 4, so a range check like the stake one would let 3 through.
    switch (raw) {
    case 1: return LimitTypeFilter::noLimit;
    case 2: return LimitTypeFilter::pot;
    case 4: return LimitTypeFilter::fixed;
    default: return std::nullopt;
    }
}

std::optional<SpeedTypeFilter> speedTypeFilterFrom(qint64 raw)
{
    if (raw < 1 || raw > 2)
        return std::nullopt;
    return static_cast<SpeedTypeFilter>(raw);
}

std::optional<VariantTypeFilter> variantTypeFilterFrom(qint64 raw)
{
    // The codes have gaps, so each is listed; a new enumerator needs its case here or it reads as
    // nothing.
    switch (raw) {
    case 1: case 2: case 3: case 10: case 11: case 12: case 13: case 14: case 15: case 16: case 20: case 22:
    case 23: case 100:
        return static_cast<VariantTypeFilter>(raw);
    default:
        return std::nullopt;
    }
}

std::optional<StakeTypeFilter> stakeTypeFilterFromString(const QString& option)
{
    if (option == u"LABEL.MICRO")
        return StakeTypeFilter::micro;
    if (option == u"LABEL.LOW")
        return StakeTypeFilter::low;
    if (option == u"LABEL.MEDIUM")
        return StakeTypeFilter::med;
    if (option == u"LABEL.HIGH")
        return StakeTypeFilter::high;
    return std::nullopt;
}

LimitTypeFilter limitTypeFilterFromString(const QString& option)
{
    if (option == u"LABEL.NO")
        return LimitTypeFilter::noLimit;
    if (option == u"BUTTON.POT")
        return LimitTypeFilter::pot;
    return LimitTypeFilter::fixed;
}

SpeedTypeFilter speedTypeFilterFromString(const QString& option)
{
    return option == u"LABEL.NORMAL" ? SpeedTypeFilter::normal : SpeedTypeFilter::fast;
}

} // namespace tessaly
