/*
 * Maps the server's number for the phone check to a status and the status to a localised word. The
 * strict reading reports an unlisted number as nothing; the profile's reading builds on it and
 * fills that gap.
 */
#include "engine/account/PhoneStatus.h"

#include "engine/foundation/Localization.h"

namespace tessaly {

std::optional<PhoneStatus> phoneStatusFromRawValue(qint64 raw)
{
    // The values jump from 4 to 999, so each is listed instead of testing a range.
    switch (raw) {
    case 0: return PhoneStatus::Unverified;
    case 1: return PhoneStatus::Rejected;
    case 2: return PhoneStatus::Locked;
    case 3: return PhoneStatus::Verified;
    case 4: return PhoneStatus::Duplicated;
    case 999: return PhoneStatus::unknown;
    default: return std::nullopt;
    }
}

PhoneStatus phoneStatusFromProfile(qint64 raw)
{
    // Both 7 and a sent 999 end as unknown here, so a caller cannot tell them apart.
    return phoneStatusFromRawValue(raw).value_or(PhoneStatus::unknown);
}

QString name(PhoneStatus status)
{
    switch (status) {
    case PhoneStatus::Unverified: return QString();
    case PhoneStatus::Rejected: return clean(QStringLiteral("LABEL.REJECTED"));
    case PhoneStatus::Locked: return clean(QStringLiteral("LABEL.LOCKED"));
    case PhoneStatus::Verified: return clean(QStringLiteral("LABEL.VERIFIED"));
    case PhoneStatus::Duplicated: return clean(QStringLiteral("LABEL.DUPLICATED"));
    case PhoneStatus::unknown: break;
    }
    return clean(QStringLiteral("LABEL.UNKNOWN"));
}

} // namespace tessaly
