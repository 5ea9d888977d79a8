#include "engine/lobby/BannerAction.h"

#include <array>
#include <utility>

namespace tessaly {

namespace {

constexpr std::array<std::pair<BannerAction, QStringView>, 7> rawValues{{
    {BannerAction::cashier, u"Cashier"},
    {BannerAction::url, u"Url"},
    {BannerAction::profile, u"Profile"},
    {BannerAction::rings, u"Rings"},
    {BannerAction::sng, u"SnG"},
    {BannerAction::tournaments, u"Tournaments"},
    {BannerAction::singleTournament, u"Tournament"},
}};

} // namespace

QString rawValue(BannerAction action)
{
    for (const auto& [candidate, raw] : rawValues) {
        if (candidate == action)
            return raw.toString();
    }
    return {};
}

template <>
std::optional<BannerAction> fromRawValue<BannerAction>(QStringView text)
{
    for (const auto& [action, raw] : rawValues) {
        if (raw == text)
            return action;
    }
    return std::nullopt;
}

} // namespace tessaly
