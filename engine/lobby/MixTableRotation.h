#pragma once

#include "engine/foundation/JsonReader.h"

#include <QtGlobal>

#include <optional>

namespace tessaly {

// One step of a mixed-game rotation. The variant and limit are kept as their
// raw values, which reading checks.
class MixTableRotation {
public:
    // Nothing (and a log line) when "Variant" or "Limit" is not a known code:
    // such a step cannot be played or shown.
    static std::optional<MixTableRotation> fromJson(const JsonReader& json);

    // Raw values of the variant and of the betting limit.
    qint64 variant = 0;
    qint64 limit = 0;
    qint64 ante = 0;
    qint64 blind = 0;
    qint64 bringIn = 0;
};

} // namespace tessaly
