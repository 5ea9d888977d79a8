/*
 * Converts banner positions to and from their text form through a single table, so both directions
 * agree.
 */
#include "engine/lobby/BannerPosition.h"

namespace tessaly {

namespace {

// none has an entry of its own, so the text "none" is a known position, unlike a word the table
// lacks.
constexpr RawEntry<BannerPosition> rawValues[] = {
    {BannerPosition::bottom, u"Bottom"},
    {BannerPosition::left, u"Left"},
    {BannerPosition::right, u"Right"},
    {BannerPosition::top, u"Top"},
    {BannerPosition::lobby, u"Lobby"},
    {BannerPosition::tournament, u"Tournament"},
    {BannerPosition::none, u"none"},
};

} // namespace

QString rawValue(BannerPosition position)
{
    return rawValueIn(rawValues, position);
}

template <>
std::optional<BannerPosition> fromRawValue<BannerPosition>(QStringView text)
{
    return findRawValue(rawValues, text);
}

} // namespace tessaly
