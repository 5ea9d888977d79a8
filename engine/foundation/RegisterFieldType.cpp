/*
 * Turns a raw id into its enum case by range, relying on values without gaps.
 */
#include "engine/foundation/RegisterFieldType.h"

namespace tessaly {

std::optional<RegisterFieldType> registerFieldTypeFrom(qint64 raw)
{
    if (raw < qint64(RegisterFieldType::firstName) || raw > qint64(RegisterFieldType::address))
        return std::nullopt;
    return static_cast<RegisterFieldType>(raw);
}

} // namespace tessaly
