/*
 * Raises a flag when the oldest waiting frame has waited behindMs, lowers it when nothing waits,
 * and signals real changes only.
 */
#include "engine/connection/FramesBehind.h"

#include "engine/connection/FrameBacklog.h"
#include "engine/foundation/Engine.h"

namespace tessaly {

FramesBehind& FramesBehind::shared()
{
    return Engine::current().service<FramesBehind>();
}

void FramesBehind::follow(const FrameBacklog& waiting, qint64 nowMs)
{
    if (waiting.empty())
        set(false);
    else if (!behind_ && nowMs - waiting.frontStamp() >= behindMs)
        set(true);
}

void FramesBehind::set(bool behind)
{
    if (behind_ == behind)
        return;
    // Stored before the signal, so a slot asking isBehind() gets the new value.
    behind_ = behind;
    emit changed(behind);
}

} // namespace tessaly
