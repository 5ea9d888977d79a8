#pragma once

#include <QtGlobal>

namespace tessaly {

// One step of a mixed-game rotation.
class MixTableRotation {
public:
    // Raw values of the variant and of the betting limit.
    qint64 variant = 0;
    qint64 limit = 0;
    qint64 ante = 0;
    qint64 blind = 0;
    qint64 bringIn = 0;
};

} // namespace tessaly
