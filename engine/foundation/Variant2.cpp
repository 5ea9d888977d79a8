/*
 * Translates between server codes, enum cases and two kinds of text, the shown name and the
 * base-language name. The entries table answers the lookups that start from a code or a case, and
 * its row order is what allVariant2s returns. Going back from text to a case uses matchOrder
 * instead, so the menu order and the order of preference can change separately. A new case needs a
 * row in both tables and a higher variant2Count.
 */
#include "engine/foundation/Variant2.h"

#include "engine/foundation/VariantEntry.h"

namespace tessaly {

namespace {

// Declaration order.
constexpr VariantEntry<Variant2> entries[] = {
    {Variant2::all, "LABEL.ALL"},
    {Variant2::TexasHoldEm, "LABEL.HOLDEM"},
    {Variant2::TexasHoldEmRock, "TEXT.VARIANT.ROCK"},
    {Variant2::CapTexasHoldEm, "TEXT.VARIANT.CAPHOLDEM"},
    {Variant2::Omaha, "LABEL.OMAHA"},
    {Variant2::OmahaHiLo, "TEXT.VARIANT.OMAHAHILO"},
    {Variant2::Omaha5, "LABEL.OMAHA5"},
    {Variant2::Omaha5HiLo, "TEXT.VARIANT.OMAHA5HILO"},
    {Variant2::Omaha6, "TEXT.VARIANT.OMAHA6"},
    {Variant2::TriOmaha, "LABEL.TRIOMAHA"},
    {Variant2::CapOmaha, "TEXT.VARIANT.CAPOMAHA"},
    {Variant2::TripleDraw, "TEXT.VARIANT.TRIPLEDRAW"},
    {Variant2::Badugi, "TEXT.VARIANT.BADUGI"},
    {Variant2::Badeucey, "TEXT.VARIANT.BADEUCEY"},
    {Variant2::SevenStud, "LABEL.SEVENSTUD"},
    {Variant2::SevenStudHiLo, "TEXT.VARIANT.SEVENSTUDHILO"},
    {Variant2::CapOmaha5, "TEXT.VARIANT.CAPOMAHA5"},
    {Variant2::CapOmaha6, "TEXT.VARIANT.CAPOMAHA6"},
    {Variant2::Omaha7, "TEXT.VARIANT.OMAHA7"},
    {Variant2::Razz, "TEXT.VARIANT.RAZZ"},
    {Variant2::MixTable, "LABEL.MIXTABLE"},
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
// Checks the number of items only. A case left out of matchOrder could not be found by its text.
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
    // The whole base-language pass comes first, so a stored base name wins even if a variant
    // earlier in matchOrder is shown under the same text in the current language.
    for (Variant2 variant : matchOrder) {
        if (getBaseLanguageName(variant) == text)
            return variant;
    }
    for (Variant2 variant : matchOrder) {
        if (getStringName(variant) == text)
            return variant;
    }
    // Unknown text ends here, so a caller cannot tell it from text that really names all.
    return Variant2::all;
}

} // namespace tessaly
