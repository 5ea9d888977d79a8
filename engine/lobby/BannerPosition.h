#pragma once

#include "engine/foundation/RawValue.h"

#include <QString>

#include <optional>

namespace tessaly {

// Where a banner is shown; only the four sides rotate.
enum class BannerPosition { bottom, left, right, top, lobby, tournament, none };

QString rawValue(BannerPosition position);
template <>
std::optional<BannerPosition> fromRawValue<BannerPosition>(QStringView text);

} // namespace tessaly
