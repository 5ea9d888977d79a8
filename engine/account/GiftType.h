#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace tessaly {

// The kinds of gift (bonus) an account can hold.
enum class GiftType {
    signup = 1,
    deposit = 2,
    rakeBack = 3,
    referFriendRegister = 4,
    referFriendReferrer = 5,
};

std::optional<GiftType> giftTypeFromRawValue(qint64 raw);
QString textLabel(GiftType type);

} // namespace tessaly
