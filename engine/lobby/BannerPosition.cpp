#include "engine/lobby/BannerPosition.h"

#include <array>
#include <utility>

namespace tessaly {

namespace {

constexpr std::array<std::pair<BannerPosition, QStringView>, 7> rawValues{{
    {BannerPosition::bottom, u"Bottom"},
    {BannerPosition::left, u"Left"},
    {BannerPosition::right, u"Right"},
    {BannerPosition::top, u"Top"},
    {BannerPosition::lobby, u"Lobby"},
    {BannerPosition::tournament, u"Tournament"},
    {BannerPosition::none, u"none"},
}};

} // namespace

QString rawValue(BannerPosition position)
{
    for (const auto& [candidate, raw] : rawValues) {
        if (candidate == position)
            return raw.toString();
    }
    return {};
}

template <>
std::optional<BannerPosition> fromRawValue<BannerPosition>(QStringView text)
{
    for (const auto& [position, raw] : rawValues) {
        if (raw == text)
            return position;
    }
    return std::nullopt;
}

} // namespace tessaly
