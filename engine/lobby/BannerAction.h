#pragma once

#include "engine/foundation/RawValue.h"

#include <QString>

#include <optional>

namespace tessaly {

// What a click on a banner does.
enum class BannerAction { cashier, url, profile, rings, sng, tournaments, singleTournament };

QString rawValue(BannerAction action);
template <>
std::optional<BannerAction> fromRawValue<BannerAction>(QStringView text);

} // namespace tessaly
