#include "engine/connection/LinkLiveness.h"

#include <algorithm>

namespace tessaly {

void LinkLiveness::opened(qint64 now)
{
    lastHeard_ = lastTick_ = resumedAt_ = now;
    loginAnsweredAt_.reset();
    proved_ = false;
}

void LinkLiveness::loginAnswered(qint64 now)
{
    if (!loginAnsweredAt_)
        loginAnsweredAt_ = now;
}

bool LinkLiveness::heard(qint64 now)
{
    lastHeard_ = now;
    if (proved_ || !loginAnsweredAt_ || now - *loginAnsweredAt_ < pingIntervalMs_)
        return false;
    proved_ = true;
    return true;
}

bool LinkLiveness::ticked(qint64 now)
{
    // Timers drift a little on a loaded machine; half a period more than
    // the period means the event loop was held up.
    const bool late = now - lastTick_ > pingIntervalMs_ + pingIntervalMs_ / 2;
    lastTick_ = now;
    if (late)
        resumedAt_ = now;
    return late;
}

qint64 LinkLiveness::silentFor(qint64 now, qint64 since) const
{
    return now - std::max({since, lastHeard_, resumedAt_});
}

} // namespace tessaly
