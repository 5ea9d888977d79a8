#include "engine/lobby/LimitType.h"

namespace tessaly {

std::optional<LimitType> limitTypeFrom(qint64 raw)
{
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
    case LimitType::noLimit: return QStringLiteral("NL");
    case LimitType::potLimit: return QStringLiteral("PL");
    case LimitType::fixedLimit: return QStringLiteral("FL");
    }
    return {};
}

} // namespace tessaly
