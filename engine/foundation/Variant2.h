#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

namespace tessaly {

// A poker variant as the server codes it ("Variant" of lobby entries, mixed
// games, hand histories). The codes have gaps; all is -10.
enum class Variant2 : int {
    all = -10,
    TexasHoldEm = 1,
    TexasHoldEmRock = 2,
    CapTexasHoldEm = 3,
    Omaha = 10,
    OmahaHiLo = 11,
    Omaha5 = 12,
    Omaha5HiLo = 13,
    Omaha6 = 14,
    TriOmaha = 15,
    CapOmaha = 16,
    TripleDraw = 17,
    Badugi = 18,
    Badeucey = 19,
    SevenStud = 20,
    SevenStudHiLo = 21,
    CapOmaha5 = 22,
    CapOmaha6 = 23,
    Omaha7 = 24,
    Razz = 25,
    MixTable = 100,
};

inline constexpr int variant2Count = 21;

// Every case in declaration order: all first, MixTable last (the lobby's
// filter menu lists them so).
const std::array<Variant2, variant2Count>& allVariant2s();

// The case whose code is raw, or nothing for any other number.
std::optional<Variant2> variant2From(qint64 raw);

constexpr int rawValue(Variant2 variant) { return static_cast<int>(variant); }

// The text shown for a variant, in the language of the moment for the
// variants that have a localised name.
QString getStringName(Variant2 variant);

// The text of a variant in the base language: what the lobby's variant filter
// stores, so the choice means the same whatever the language.
QString getBaseLanguageName(Variant2 variant);
// The case whose base-language or shown text is exactly text; all when none
// is.
Variant2 variant2FromStringName(const QString& text);

constexpr bool isCapOmaha(Variant2 variant)
{
    return variant == Variant2::CapOmaha || variant == Variant2::CapOmaha5 || variant == Variant2::CapOmaha6;
}

} // namespace tessaly
