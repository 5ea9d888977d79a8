#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

namespace tessaly {

// The variant codes of the hand-strength request (not the lobby's codes).
enum class Variant : int {
    TexasHoldEm = 0,
    Omaha = 1,
    Omaha5 = 2,
    Omaha6 = 16,
    CapOmaha5 = 22,
    CapOmaha6 = 23,
    SevenStud = 4,
    TriOmaha = 8,
    MixTable = 256,
    All = 257,
    allOmaha = 258,
};

inline constexpr int variantCount = 11;

const std::array<Variant, variantCount>& allVariants();
std::optional<Variant> variantFrom(qint64 raw);
constexpr int rawValue(Variant variant) { return static_cast<int>(variant); }
QString getStringName(Variant variant);

} // namespace tessaly
