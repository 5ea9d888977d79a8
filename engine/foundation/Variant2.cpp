#include "engine/foundation/Variant2.h"

#include "engine/foundation/VariantEntry.h"

namespace tessaly {

namespace {

// Declaration order.
constexpr VariantEntry<Variant2> entries[] = {
    {Variant2::all, "LABEL.ALL", true},
    {Variant2::TexasHoldEm, "LABEL.HOLDEM", true},
    {Variant2::TexasHoldEmRock, "Rock", false},
    {Variant2::CapTexasHoldEm, "CapTexasHoldEm", false},
    {Variant2::Omaha, "LABEL.OMAHA", true},
    {Variant2::OmahaHiLo, "OmahaHiLo", false},
    {Variant2::Omaha5, "LABEL.OMAHA5", true},
    {Variant2::Omaha5HiLo, "Omaha5HiLo", false},
    {Variant2::Omaha6, "Omaha6", false},
    {Variant2::TriOmaha, "LABEL.TRIOMAHA", true},
    {Variant2::CapOmaha, "CapOmaha", false},
    {Variant2::TripleDraw, "TripleDraw", false},
    {Variant2::Badugi, "Badugi", false},
    {Variant2::Badeucey, "Badeucey", false},
    {Variant2::SevenStud, "LABEL.SEVENSTUD", true},
    {Variant2::SevenStudHiLo, "SevenStudHiLo", false},
    {Variant2::CapOmaha5, "CapOmaha5", false},
    {Variant2::CapOmaha6, "CapOmaha6", false},
    {Variant2::Omaha7, "Omaha7", false},
    {Variant2::Razz, "Razz", false},
    {Variant2::MixTable, "LABEL.MIXTABLE", true},
};
static_assert(std::size(entries) == variant2Count);

// When translations make two names equal, the earlier one here wins.
constexpr Variant2 matchOrder[] = {
    Variant2::all,           Variant2::TexasHoldEm, Variant2::Omaha,      Variant2::Omaha5,
    Variant2::Omaha6,        Variant2::SevenStud,   Variant2::MixTable,   Variant2::TriOmaha,
    Variant2::TexasHoldEmRock, Variant2::CapTexasHoldEm, Variant2::OmahaHiLo, Variant2::Omaha5HiLo,
    Variant2::Badeucey,      Variant2::CapOmaha,    Variant2::TripleDraw, Variant2::Badugi,
    Variant2::SevenStudHiLo, Variant2::CapOmaha5,   Variant2::CapOmaha6,  Variant2::Omaha7,
    Variant2::Razz,
};
static_assert(std::size(matchOrder) == variant2Count);

} // namespace

const std::array<Variant2, variant2Count>& allVariant2s()
{
    static const auto all = casesOf(entries);
    return all;
}

std::optional<Variant2> variant2From(qint64 raw)
{
    return findCode(entries, raw);
}

QString getStringName(Variant2 variant)
{
    return nameIn(entries, variant);
}

QString getBaseLanguageName(Variant2 variant)
{
    for (const VariantEntry<Variant2>& entry : entries) {
        if (entry.value == variant)
            return entry.baseName();
    }
    return {};
}

Variant2 variant2FromStringName(const QString& text)
{
    for (Variant2 variant : matchOrder) {
        if (getBaseLanguageName(variant) == text)
            return variant;
    }
    for (Variant2 variant : matchOrder) {
        if (getStringName(variant) == text)
            return variant;
    }
    return Variant2::all;
}

} // namespace tessaly
