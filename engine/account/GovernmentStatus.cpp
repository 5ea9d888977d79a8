#include "engine/account/GovernmentStatus.h"

namespace tessaly {

std::optional<GovernmentStatus> governmentStatusFromRawValue(qint64 raw)
{
    switch (raw) {
    case 0: return GovernmentStatus::unverified;
    case 1: return GovernmentStatus::pending;
    case 2: return GovernmentStatus::verified;
    case 999: return GovernmentStatus::unknown;
    default: return std::nullopt;
    }
}

GovernmentStatus governmentStatusFromProfile(qint64 raw)
{
    return governmentStatusFromRawValue(raw).value_or(GovernmentStatus::unverified);
}

QString name(GovernmentStatus status)
{
    switch (status) {
    case GovernmentStatus::unverified: return QStringLiteral("Not verified");
    case GovernmentStatus::pending: return QStringLiteral("Verification pending");
    case GovernmentStatus::verified: return QStringLiteral("Verified");
    case GovernmentStatus::unknown: break;
    }
    return QStringLiteral("Unknown");
}

} // namespace tessaly
