/*
 * Converts banner actions to and from their text form through a single table, so both directions
 * agree.
 */
#include "engine/lobby/BannerAction.h"

namespace tessaly {

namespace {

// The singular "Tournament" belongs to singleTournament and the plural to tournaments, so mixing
// them up changes the click's target.
constexpr RawEntry<BannerAction> rawValues[] = {
    {BannerAction::cashier, u"Cashier"},
    {BannerAction::url, u"Url"},
    {BannerAction::profile, u"Profile"},
    {BannerAction::rings, u"Rings"},
    {BannerAction::sng, u"SnG"},
    {BannerAction::tournaments, u"Tournaments"},
    {BannerAction::singleTournament, u"Tournament"},
};

} // namespace

QString rawValue(BannerAction action)
{
    return rawValueIn(rawValues, action);
}

template <>
std::optional<BannerAction> fromRawValue<BannerAction>(QStringView text)
{
    return findRawValue(rawValues, text);
}

} // namespace tessaly
