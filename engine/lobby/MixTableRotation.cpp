/*
 * Reads one rotation step, checking both codes before a step is built, so one returned from here
 * has a variant and limit that convert to known values.
 */
#include "engine/lobby/MixTableRotation.h"

#include "engine/foundation/Logger.h"
#include "engine/foundation/Variant2.h"
#include "engine/lobby/LimitType.h"

namespace tessaly {

std::optional<MixTableRotation> MixTableRotation::fromJson(const JsonReader& json)
{
    const qint64 variant = json["Variant"].toInt();
    const qint64 limit = json["Limit"].toInt();
    // One bad code is enough: limit 3 drops the step even with a known variant. A missing "Limit"
    // reads as 0, which is a known code.
    if (!variant2From(variant) || !limitTypeFrom(limit)) {
        debugPrintPretty(QStringLiteral("tessaly.MixTableRotation"),
                         QStringLiteral("Skipping a rotation step with variant %1 and limit %2").arg(variant).arg(limit));
        return std::nullopt;
    }
    MixTableRotation step;
    step.variant = variant;
    step.limit = limit;
    step.ante = json["Ante"].toInt();
    step.blind = json["Blind"].toInt();
    step.bringIn = json["BringIn"].toInt();
    return step;
}

} // namespace tessaly
