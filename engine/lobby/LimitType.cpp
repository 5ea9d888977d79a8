/*
 * Checks raw betting limit numbers and gives the limits their short names.
 */
#include "engine/lobby/LimitType.h"

#include "engine/foundation/Localization.h"

namespace tessaly {

std::optional<LimitType> limitTypeFrom(qint64 raw)
{
    // Listed one by one because the numbers are not consecutive: 3 lies between potLimit and
    // fixedLimit and gives nothing, which a range check would let through.
    switch (raw) {
    case 0: return LimitType::none;
    case 1: return LimitType::noLimit;
    case 2: return LimitType::potLimit;
    case 4: return LimitType::fixedLimit;
    default: return std::nullopt;
    }
}

QString getString(LimitType limit)
{
    switch (limit) {
    case LimitType::none: return {};
    case LimitType::noLimit: return clean(QStringLiteral("TEXT.LIMIT.NL"));
    case LimitType::potLimit: return clean(QStringLiteral("TEXT.LIMIT.PL"));
    case LimitType::fixedLimit: return clean(QStringLiteral("TEXT.LIMIT.FL"));
    }
    return {};
}

} // namespace tessaly
