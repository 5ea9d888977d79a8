#pragma once

#include "engine/foundation/RandomSource.h"

#include <algorithm>

namespace tessaly::testing {

// Draws the same fraction of every bound: 0 gives the shortest reconnection
// waits, 1 the longest.
class FixedRandom final : public RandomSource {
public:
    explicit FixedRandom(double fraction) : fraction_(fraction) {}
    quint32 bounded(quint32 bound) override
    {
        return bound == 0 ? 0 : std::min(bound - 1, quint32(fraction_ * bound));
    }

private:
    double fraction_;
};

} // namespace tessaly::testing
