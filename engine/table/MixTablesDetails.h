#pragma once

#include "engine/table/MixTableRotation.h"

#include <QtGlobal>

#include <vector>

namespace tessaly {

// The rotation of one mixed-game table.
class MixTablesDetails {
public:
    qint64 tableID = 0;
    qint64 rotateEvery = 0;
    qint64 rotateIndex = 0;
    qint64 type = 0;
    // Raw value of the variant being played.
    qint64 currentVariant = 0;
    std::vector<MixTableRotation> tables;
};

} // namespace tessaly
