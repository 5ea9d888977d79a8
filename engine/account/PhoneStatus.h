#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace tessaly {

// Where the verification of the player's phone number stands.
enum class PhoneStatus {
    Unverified = 0,
    Rejected = 1,
    Locked = 2,
    Verified = 3,
    Duplicated = 4,
    unknown = 999,
};

std::optional<PhoneStatus> phoneStatusFromRawValue(qint64 raw);
// The profile's reading: any number outside the table is unknown.
PhoneStatus phoneStatusFromProfile(qint64 raw);
// Empty for Unverified; the localised word otherwise.
QString name(PhoneStatus status);

} // namespace tessaly
