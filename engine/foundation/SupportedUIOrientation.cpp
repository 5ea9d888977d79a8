/*
 * Turns a raw number into a table orientation, or nothing when unknown.
 */
#include "engine/foundation/SupportedUIOrientation.h"

namespace tessaly {

std::optional<SupportedUIOrientation> supportedUIOrientationFrom(qint64 raw)
{
    // Compared at 64 bits: narrowing first could turn 2^32 into 0, a valid value.
    switch (raw) {
    case qint64(SupportedUIOrientation::all):
        return SupportedUIOrientation::all;
    case qint64(SupportedUIOrientation::landscape):
        return SupportedUIOrientation::landscape;
    case qint64(SupportedUIOrientation::portrait):
        return SupportedUIOrientation::portrait;
    default:
        return std::nullopt;
    }
}

} // namespace tessaly
