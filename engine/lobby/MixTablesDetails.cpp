/*
 * Reads a table's rotation in two stages: an unknown current variant rejects the whole object,
 * whereas an unreadable step costs only that step.
 */
#include "engine/lobby/MixTablesDetails.h"

#include "engine/foundation/Logger.h"
#include "engine/foundation/Variant2.h"

namespace tessaly {

std::optional<MixTablesDetails> MixTablesDetails::fromJson(const JsonReader& json)
{
    const qint64 current = json["CurrentVariant"].toInt();
    if (!variant2From(current)) {
        debugPrintPretty(QStringLiteral("tessaly.MixTablesDetails"),
                         QStringLiteral("Dropping a rotation with variant %1").arg(current));
        return std::nullopt;
    }
    MixTablesDetails details;
    details.tableID = json["IdTable"].toInt();
    details.rotateEvery = json["RotateEvery"].toInt();
    details.rotateIndex = json["RotateIndex"].toInt();
    details.type = json["Type"].toInt();
    details.currentVariant = current;
    // The steps that remain keep their order and close up: of three sent with the second
    // unreadable, tables holds two, the third now at index 1.
    for (const JsonReader& entry : json["Tables"].toList()) {
        if (auto step = MixTableRotation::fromJson(entry))
            details.tables.push_back(*step);
    }
    return details;
}

} // namespace tessaly
