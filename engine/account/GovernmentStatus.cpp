/*
 * Maps the server's number for the identity check to a status and the status to a localised word,
 * with a strict reading and a forgiving one for the profile.
 */
#include "engine/account/GovernmentStatus.h"

#include "engine/foundation/Localization.h"

namespace tessaly {

std::optional<GovernmentStatus> governmentStatusFromRawValue(qint64 raw)
{
    // The values jump from 2 to 999, so each is listed; a range test would let 3 through.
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
    // The fallback covers unlisted numbers: 5 becomes unverified, while a sent 999 is listed and
    // stays unknown.
    return governmentStatusFromRawValue(raw).value_or(GovernmentStatus::unverified);
}

QString name(GovernmentStatus status)
{
    switch (status) {
    case GovernmentStatus::unverified: return clean(QStringLiteral("LABEL.NOTVERIFIED"));
    case GovernmentStatus::pending: return clean(QStringLiteral("TEXT.VERIFICATIONPENDING"));
    case GovernmentStatus::verified: return clean(QStringLiteral("LABEL.VERIFIED"));
    case GovernmentStatus::unknown: break;
    }
    return clean(QStringLiteral("LABEL.UNKNOWN"));
}

} // namespace tessaly
