#pragma once

#include "engine/foundation/JsonReader.h"
#include "engine/lobby/MixTableRotation.h"

#include <QtGlobal>

#include <optional>
#include <vector>
#include <QMetaType>

namespace tessaly {

// The rotation of one mixed-game table.
class MixTablesDetails {
public:
    MixTablesDetails() = default;
    // The object under "MixTablesDetails"; nothing (and a log line) when the
    // current variant is not a known code. Steps that cannot be read are
    // left out.
    static std::optional<MixTablesDetails> fromJson(const JsonReader& json);

    qint64 tableID = 0;
    qint64 rotateEvery = 0;
    qint64 rotateIndex = 0;
    qint64 type = 0;
    // Raw value of the variant being played.
    qint64 currentVariant = 0;
    std::vector<MixTableRotation> tables;
};

} // namespace tessaly

Q_DECLARE_METATYPE(tessaly::MixTablesDetails)
