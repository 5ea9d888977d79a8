/*
 * Maps the variant codes of one request to enum cases and display names, all through the single
 * table below, whose row order is also the order of allVariants.
 */
#include "engine/foundation/Variant.h"

#include "engine/foundation/VariantEntry.h"

namespace tessaly {

namespace {

constexpr VariantEntry<Variant> entries[] = {
    {Variant::TexasHoldEm, "LABEL.HOLDEM"},
    {Variant::Omaha, "LABEL.OMAHA"},
    {Variant::Omaha5, "LABEL.OMAHA5"},
    {Variant::Omaha6, "TEXT.VARIANT.OMAHA6"},
    {Variant::CapOmaha5, "TEXT.VARIANT.CAPOMAHA5"},
    {Variant::CapOmaha6, "TEXT.VARIANT.CAPOMAHA6"},
    {Variant::SevenStud, "LABEL.SEVENSTUD"},
    {Variant::TriOmaha, "LABEL.TRIOMAHA"},
    {Variant::MixTable, "LABEL.MIXTABLE"},
    {Variant::All, "LABEL.ALL"},
    {Variant::allOmaha, "LABEL.ALLOMAHA"},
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
    // The comparison is made in 64 bits, so 4294967296 yields nothing instead of being cut down to
    // 0, the code of TexasHoldEm.
    return findCode(entries, raw);
}

QString getStringName(Variant variant)
{
    return nameIn(entries, variant);
}

} // namespace tessaly
