#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace tessaly {

// Where the verification of the player's identity document stands.
enum class GovernmentStatus {
    unverified = 0,
    pending = 1,
    verified = 2,
    unknown = 999,
};

std::optional<GovernmentStatus> governmentStatusFromRawValue(qint64 raw);
// The profile's reading: any number outside the table counts as unverified.
GovernmentStatus governmentStatusFromProfile(qint64 raw);
QString name(GovernmentStatus status);

} // namespace tessaly
