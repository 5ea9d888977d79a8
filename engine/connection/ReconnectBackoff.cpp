#include "engine/connection/ReconnectBackoff.h"

#include "engine/foundation/RandomSource.h"

#include <algorithm>

namespace tessaly {

int ReconnectBackoff::nextDelayMs(RandomSource& random)
{
    const int attempt = attempts_++;
    if (attempt == 0)
        return firstDelayMs;
    // 2 s, 4 s, 8 s, 16 s, then 30 s; the shift stops before it can overflow.
    const int span = std::min(maxDelayMs, firstDelayMs << std::min(attempt, 5));
    const int half = span / 2;
    return half + int(random.bounded(quint32(span - half) + 1));
}

} // namespace tessaly
