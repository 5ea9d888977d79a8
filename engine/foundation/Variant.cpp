#include "engine/foundation/Variant.h"

#include "engine/foundation/VariantEntry.h"

namespace tessaly {

namespace {

constexpr VariantEntry<Variant> entries[] = {
    {Variant::TexasHoldEm, "LABEL.HOLDEM", true},
    {Variant::Omaha, "LABEL.OMAHA", true},
    {Variant::Omaha5, "LABEL.OMAHA5", true},
    {Variant::Omaha6, "Omaha6", false},
    {Variant::CapOmaha5, "CapOmaha5", false},
    {Variant::CapOmaha6, "CapOmaha6", false},
    {Variant::SevenStud, "LABEL.SEVENSTUD", true},
    {Variant::TriOmaha, "LABEL.TRIOMAHA", true},
    {Variant::MixTable, "LABEL.MIXTABLE", true},
    {Variant::All, "LABEL.ALL", true},
    {Variant::allOmaha, "LABEL.ALLOMAHA", true},
};
static_assert(std::size(entries) == variantCount);

} // namespace

const std::array<Variant, variantCount>& allVariants()
{
    static const auto all = casesOf(entries);
    return all;
}

std::optional<Variant> variantFrom(qint64 raw)
{
    return findCode(entries, raw);
}

QString getStringName(Variant variant)
{
    return nameIn(entries, variant);
}

} // namespace tessaly
